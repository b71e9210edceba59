// Kelvon value texts and parsers under a dot and a comma locale, the data-log channels and the
// packed dates of the data-log settings.
#include "PrintedCaseName.h"
#include "series/kelvon/frmKelvonForm.h"

#include "platform/EConvertError.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <bit>
#include <functional>

namespace {

using V = TKelvonValueText;
using C = TKelvonChannels;

// One row pairs a formatter call with its expected text. The call is kept as a function and not as
// a finished string, because the table is built before a test has chosen its locale; texts
// formatted then would not follow the locale under test.
struct KelvonTextCase
{
    const char *Name;
    std::function<QString()> Text;
    const char *Expected;   // with "." as the decimal separator
};

// The meter sends a float as two 16-bit words, and this is the first of them. The bits are copied,
// not converted: 250.5f is 0x437A8000, so this gives 0x437A and FloatLo gives 0x8000.
quint16 FloatHi(float Value)
{
    return quint16(std::bit_cast<quint32>(Value) >> 16);
}

quint16 FloatLo(float Value)
{
    return quint16(std::bit_cast<quint32>(Value) & 0xFFFF);
}

// The decimals follow the size of the value before rounding: 99.999 V is still below 100, keeps
// two decimals and shows 100.00, while 100.0 shows one. The sign does not count, as -123.456 shows
// -123.5. Energy and charge pairs are signed hundredths, so 0xFFFF 0xFFFF is -0.01 kWh, but the
// same words as a counter are unsigned, 4294967295. Limit kinds count from 0 for voltage and
// setpoint kinds from 1, with setpoint 0 giving an empty text. The kinds after power show the
// plain number, 0.1f with 15 digits.
const KelvonTextCase KelvonTextCases[] = {
    {"Voltage 99.99", [] { return V::VoltageText(99.99); }, "99.99 V"},
    {"Voltage 100.0", [] { return V::VoltageText(100.0); }, "100.0 V"},
    {"Voltage 99.999", [] { return V::VoltageText(99.999); }, "100.00 V"},
    {"Voltage -123.456", [] { return V::VoltageText(-123.456); }, "-123.5 V"},
    {"Voltage 1000", [] { return V::VoltageText(1000); }, "1000 V"},
    {"Current 9.9999", [] { return V::CurrentText(9.9999); }, "10.000 A"},
    {"Current 10", [] { return V::CurrentText(10); }, "10.00 A"},
    {"Current 100", [] { return V::CurrentText(100); }, "100.0 A"},
    {"Current 1234.5", [] { return V::CurrentText(1234.5); }, "1235 A"},
    {"Power 0.000004", [] { return V::PowerText(0.000004); }, "0.00000 kW"},
    {"Power 12.5", [] { return V::PowerText(12.5); }, "12.5000 kW"},
    {"Power 999.9", [] { return V::PowerText(999.9); }, "999.900 kW"},
    {"Power 5000", [] { return V::PowerText(5000); }, "5000.00 kW"},
    {"Power 99999.5", [] { return V::PowerText(99999.5); }, "99999.5 kW"},
    {"Power 123456.7", [] { return V::PowerText(123456.7); }, "123457 kW"},
    {"Energy 1.25", [] { return V::EnergyText(1.25); }, "1.25 kWh"},
    {"Charge", [] { return V::ChargeText(-0.5); }, "-0.50 Ah"},
    {"Analog B type 1", [] { return V::AnalogOutputTextOf(12.0, kmB, 1); }, "12.000 mA"},
    {"Analog B type 0", [] { return V::AnalogOutputTextOf(12.0, kmB, 0); }, "12.000 V"},
    {"Analog A type 1", [] { return V::AnalogOutputTextOf(12.0, kmA, 1); }, "12.000 V"},
    {"Analog A type 2", [] { return V::AnalogOutputTextOf(12.0, kmA, 2); }, "12.000 mA"},
    {"Energy pair -1", [] { return V::EnergyRegText(0xFFFF, 0xFFFF); }, "-0.01 kWh"},
    {"Charge pair", [] { return V::ChargeRegText(0x0001, 0x0000); }, "655.36 Ah"},
    {"Counter pair", [] { return V::CounterRegText(0xFFFF, 0xFFFF); }, "4294967295"},
    {"Voltage pair", [] { return V::VoltageRegText(FloatHi(230.25f), FloatLo(230.25f)); }, "230.3 V"},
    {"Current pair", [] { return V::CurrentRegText(FloatHi(4.5f), FloatLo(4.5f)); }, "4.500 A"},
    {"Power pair", [] { return V::PowerRegText(FloatHi(-1.0625f), FloatLo(-1.0625f)); }, "-1.06250 kW"},
    {"Limit voltage", [] { return V::LimitValueText(0, FloatHi(20.f), FloatLo(20.f)); }, "20.00"},
    {"Limit current", [] { return V::LimitValueText(1, FloatHi(20.f), FloatLo(20.f)); }, "20.00"},
    {"Limit power", [] { return V::LimitValueText(2, FloatHi(2.f), FloatLo(2.f)); }, "2.00000"},
    {"Limit 3", [] { return V::LimitValueText(3, FloatHi(0.1f), FloatLo(0.1f)); }, "0.100000001490116"},
    {"Setpoint none", [] { return V::SetpointValueText(0, FloatHi(2.f), FloatLo(2.f)); }, ""},
    {"Setpoint voltage", [] { return V::SetpointValueText(1, FloatHi(250.5f), FloatLo(250.5f)); }, "250.5"},
    {"Setpoint current", [] { return V::SetpointValueText(2, FloatHi(2.f), FloatLo(2.f)); }, "2.000"},
    {"Setpoint power", [] { return V::SetpointValueText(3, FloatHi(2.f), FloatLo(2.f)); }, "2.00000"},
    {"Setpoint 4", [] { return V::SetpointValueText(4, FloatHi(-2.5f), FloatLo(-2.5f)); }, "-2.5"},
    {"Channel entry 0200", [] { return C::ChannelListEntry(0x0200); }, "0200: Voltage"},
    {"Channel entry 030E", [] { return C::ChannelListEntry(0x030E); }, "030E: Q_net"},
    {"Channel entry none", [] { return C::ChannelListEntry(0x0201); }, ""},
    {"Channel caption", [] { return C::ChannelCaption(0x0204); }, "Watt (kW)"},
    {"Channel caption counter", [] { return C::ChannelCaption(0x020A); }, "DI Counter 1"},
    {"Channel caption charge", [] { return C::ChannelCaption(0x0308); }, "Q_imp (Ah)"},
    {"Channel name", [] { return C::ChannelName(0x0306); }, "E_net"},
    {"Record energy", [] { return C::RecordValueText(0x0300, 0, 12345); }, "123.45"},
    {"Record charge", [] { return C::RecordValueText(0x030E, 0xFFFF, 0xFF9C); }, "-1.00"},
    {"Record counter", [] { return C::RecordValueText(0x020C, 1, 0); }, "65536"},
    {"Record voltage", [] { return C::RecordValueText(0x0200, FloatHi(12.f), FloatLo(12.f)); }, "12.00"},
    {"Record unnamed", [] { return C::RecordValueText(0x0700, 0, 1); }, ""},
    {"Strip unit", [] { return C::StripUnit(QStringLiteral("  125 kWh ")); }, "125"},
};

// The test parameter is a locale name. The texts and parsers take no locale argument, so the
// fixture changes the default of the whole process around each test.
class KelvonTexts : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLatin1String(GetParam()))); }
    // Back to the C locale, or a test run later in the same process would format with the comma of
    // de_DE.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // The expected text with the decimal separator of the locale on show.
    static QString Localised(const char *Expected)
    {
        QString Text = QLatin1String(Expected);
        // Every dot is replaced, so a row added to the table must not hold a dot that is anything
        // but a decimal separator.
        if (QLocale().decimalPoint() == QLatin1String(",") && !Text.startsWith(QLatin1Char(',')))
            Text.replace(QLatin1Char('.'), QLatin1Char(','));
        return Text;
    }
};

}  // namespace

// Goes through the whole table once per locale. The check does not stop at a failure, so one run
// reports all rows that differ.
TEST_P(KelvonTexts, EveryTextOfTheTable)
{
    for (const KelvonTextCase &Case : KelvonTextCases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(Case.Text().toStdString(), Localised(Case.Expected).toStdString());
    }
}

TEST_P(KelvonTexts, Parsers)
{
    // Holds the separator of the current locale, a dot under en_US. Inputs are joined with it so
    // that the same lines serve both locales.
    const QString Comma = QLocale().decimalPoint();
    // Kind 0 has no value to parse: the text is ignored and gives 0.0, where the other kinds tried
    // here throw on an empty text.
    EXPECT_EQ(V::ParseSetpoint(0, QStringLiteral("not a number")), 0.0);
    EXPECT_THROW(V::ParseSetpoint(4, QString()), EConvertError);
    // The 15 digits shown for 0.1f must parse back to the same float, so that a value left alone
    // returns to the meter with the same two words.
    EXPECT_EQ(float(V::ParseSetpoint(4, QStringLiteral("0") + Comma + QStringLiteral("100000001490116"))), 0.1f);
    EXPECT_EQ(V::ParseSetpoint(1, QStringLiteral("250") + Comma + QStringLiteral("5 V")), 250.5);
    EXPECT_THROW(V::ParseSetpoint(3, QString()), EConvertError);
    EXPECT_EQ(V::ParseLimit(-1, QStringLiteral("x")), 0.0);
    EXPECT_THROW(V::ParseLimit(3, QStringLiteral("x")), EConvertError);
    EXPECT_EQ(V::ParseLimit(0, QStringLiteral("20")), 20.0);
    EXPECT_THROW(V::ParseLimit(2, QStringLiteral("x")), EConvertError);
    EXPECT_EQ(V::ParseIntSetting(QStringLiteral("75 mV")), 75);
    EXPECT_THROW(V::ParseIntSetting(QStringLiteral("mV")), EConvertError);
    // Ties go to the even neighbour: 1.125 is 112.5 hundredths and gives 112, 1.375 is 137.5 and
    // gives 138. Both fractions are exact in binary, so these are real ties.
    EXPECT_EQ(V::ParseHundredths(QStringLiteral("1") + Comma + QStringLiteral("125 kWh")), 112);
    EXPECT_EQ(V::ParseHundredths(QStringLiteral("1") + Comma + QStringLiteral("375")), 138);
    // The minus sign must survive although the whole part is zero.
    EXPECT_EQ(V::ParseHundredths(QStringLiteral("-0") + Comma + QStringLiteral("01")), -1);
    // High word first, read as a signed 32-bit number: 0xFFFFFFFE is -2.
    EXPECT_EQ(V::RegPairToInt(0xFFFF, 0xFFFE), -2);
    EXPECT_EQ(V::RegPairToInt(0x0001, 0x0000), 65536);
}

// One locale with a decimal dot and one with a comma; each runs both tests of the fixture.
INSTANTIATE_TEST_SUITE_P(Locales, KelvonTexts, ::testing::Values("en_US", "de_DE"),
                         PrintedCaseName());

TEST(KelvonChannelTable, RegistersIndexesAndEntries)
{
    // The position in this array is the channel index. It needs at least C::ChannelCount entries,
    // since the loop below reads it up to that bound.
    const quint16 Registers[] = {0x0200, 0x0202, 0x0204, 0x020A, 0x020C, 0x0300, 0x0302,
                                 0x0304, 0x0306, 0x0308, 0x030A, 0x030C, 0x030E};
    for (int I = 0; I < C::ChannelCount; ++I) {
        SCOPED_TRACE(I);
        EXPECT_EQ(C::ChannelRegister(I), Registers[I]);
        EXPECT_EQ(C::ChannelIndex(Registers[I]), I);
        // Round trip from register to list entry and back, which the stored channel list depends
        // on.
        EXPECT_EQ(C::ChannelEntryRegister(C::ChannelListEntry(Registers[I])), Registers[I]);
    }
    // An index outside the table gives 0xFFFF, the same word that fills unused channel places in
    // the data-log block.
    EXPECT_EQ(C::ChannelRegister(-1), 0xFFFF);
    EXPECT_EQ(C::ChannelRegister(13), 0xFFFF);
    EXPECT_EQ(C::ChannelIndex(0x0201), -1);
    EXPECT_EQ(C::ChannelEntryRegister(QStringLiteral("020A: DI Counter 1")), 0x020A);
    EXPECT_EQ(C::ChannelEntryRegister(QString()), 0xFFFF);
    // Four hex digits must open the entry: G is no hex digit, and the 020 below is one digit
    // short.
    EXPECT_EQ(C::ChannelEntryRegister(QStringLiteral("02G0: Voltage")), 0xFFFF);
    EXPECT_EQ(C::ChannelEntryRegister(QStringLiteral("020")), 0xFFFF);
}
