// The Tesmo value conversions as one table of cases, run under a dot-decimal and a
// comma-decimal locale.
#include "TesmoTestPrint.h"

#include "comm/protocol/glbMain.h"
#include "platform/EConvertError.h"
#include "series/tesmo/TesmoValueConversion.h"
#include "shell/settingsfile/MeterTextHelpers.h"
#include "DecimalLocaleTest.h"

#include <QDateTimeEdit>
#include <QLocale>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The converters with the form state they read set directly.
class TestConversion : public TTesmoValueConversion
{
public:
    // Handed back by ConversionFirmwareText() below. It must be set before a conversion runs,
    // because the same words read differently by firmware: 0xFFFF 0xFFFF is 429496729.5 kWh under
    // "2.00" and -0.1 kWh under "3.01".
    QString Firmware;

protected:
    QString ConversionFirmwareText() const override { return Firmware; }
};

// What a case puts into the converter before it runs. The defaults describe an old device with
// every ratio at 1, so a case spells out only what it changes, and a raw word then converts
// without scaling.
struct State
{
    const char *Firmware = "2.00";
    double PT = 1.0;
    double CT = 1.0;
    // The cases that set this to 10 show its effect in both directions: raw 1000 is 1.000 A before
    // the ratio and 10.00 A after it, and the text "10" goes back to raw 1000.
    double I4 = 1.0;
};

// All defaults: firmware "2.00", on the unsigned side of the energy rule.
const State Old{};
// Only the first member is given, so the three ratios keep their default of 1.0. Adding a member
// ahead of Firmware would break this and every braced state in the table.
const State New{"3.01"};

using C = TestConversion;
using H = TMeterTextHelpers;
// A case's text from the converters; Dec turns "." into the locale's decimal separator.
using Fn = std::function<QString(const C &, const std::function<QString(const char *)> &Dec)>;

// One row of the table. The members are filled by position, so their order is part of the table's
// format.
struct Case
{
    // Goes into the failure trace. All rows share one test body, so this is what tells a failing
    // row from its neighbours.
    const char *Name;
    State S;
    // Called once per locale with the prepared converter. It returns text even for a parser, which
    // goes through Num(), so that one comparison serves both directions. Shared helpers that need
    // no converter simply ignore the first argument.
    Fn Run;
    const char *Expected;   // "." for the decimal separator; "refused": EConvertError
};

// Takes 64 bits so that signed and unsigned results both print as they are: -5000 stays negative
// and 65535 does not wrap to -1.
QString Num(qint64 Value)
{
    return QString::number(Value);
}

// The energy rows fix word order and sign. The first word is the high one: 0x0001 0x0000 is 65536
// tenths, 6553.6. Signed, 0xFFFF 0xFFF6 is -10 tenths, -1.0. Secondary energy counts thousandths
// and is signed even on the old firmware: 0xFFFF 0xFC18 is -1000, so -1.000. Delays count steps of
// 300: "900 ms" gives 3, and "599" gives 1 because the remainder is dropped. A row whose input
// text holds a decimal must pass it through Dec, or it would not suit the comma locale.
const Case Cases[] = {
    // Register formatters and their number rules.
    {"fourth current I4 10", {"3.01", 1, 1, 10},
     [](const C &X, auto &) { return X.FormatCurrentI4(1000); }, "10.00 A"},
    {"frequency", Old, [](const C &X, auto &) { return X.FormatFrequency(5002); }, "50.02 Hz"},
    {"load type", Old, [](const C &X, auto &) { return X.FormatLoadType(76); }, "L"},
    {"load type from the low byte", Old,
     [](const C &X, auto &) { return X.FormatLoadType(0x0143); }, "C"},
    // A control character has no glyph: no letter rather than an empty box.
    {"load type code 0", Old, [](const C &X, auto &) { return X.FormatLoadType(0); }, ""},
    {"load type low byte 31", Old, [](const C &X, auto &) { return X.FormatLoadType(0x011F); }, ""},
    {"load type code 127", Old, [](const C &X, auto &) { return X.FormatLoadType(127); }, ""},
    // Register pairs.
    {"energy unsigned below 3.01", Old,
     [](const C &X, auto &) { return X.FormatActiveEnergy(0xFFFF, 0xFFFF); }, "429496729.5 kWh"},
    {"energy signed from 3.01", New,
     [](const C &X, auto &) { return X.FormatActiveEnergy(0xFFFF, 0xFFFF); }, "-0.1 kWh"},
    {"reactive energy from 3.01", New,
     [](const C &X, auto &) { return X.FormatReactiveEnergy(0x0001, 0x0000); }, "6553.6 kvarh"},
    {"apparent energy signed from 3.01", New,
     [](const C &X, auto &) { return X.FormatApparentEnergy(0xFFFF, 0xFFF6); }, "-1.0 kVAh"},
    {"secondary energy", Old,
     [](const C &X, auto &) { return X.FormatActiveEnergySecondary(0xFFFF, 0xFC18); },
     "-1.000 kWh"},
    {"secondary apparent", New,
     [](const C &X, auto &) { return X.FormatApparentEnergySecondary(0, 1234); }, "1.234 kVAh"},
    // Float pairs (0x4366 0x8000 is 230.5, 0x44BB 0x8000 is 1500, 0x4120 0x0000 is 10, 0xBF00
    // 0x0000 is -0.5, 0x4248 0x0000 is 50, 0x4298 0x0000 is 76 ('L'), 0x43A9 0x0000 is 338 (0x152,
    // 'R' in the low byte), 0x7FC0 0x0000 a NaN).
    {"float voltage", New,
     [](const C &X, auto &) { return X.FormatVoltageFloat(0x4366, 0x8000); }, "230.5 V"},
    {"float power", New,
     [](const C &X, auto &) { return X.FormatActivePowerFloat(0x44BB, 0x8000); }, "1.500 kW"},
    {"float current", New,
     [](const C &X, auto &) { return X.FormatCurrentFloat(0x4120, 0x0000); }, "10.00 A"},
    {"float power factor", New,
     [](const C &X, auto &) { return X.FormatPowerFactorFloat(0xBF00, 0x0000); }, "-0.500"},
    {"float frequency", New,
     [](const C &X, auto &) { return X.FormatFrequencyFloat(0x4248, 0x0000); }, "50.00 Hz"},
    {"float load type", New,
     [](const C &X, auto &) { return X.FormatLoadTypeFloat(0x4298, 0x0000); }, "L"},
    {"float load type from the low byte", New,
     [](const C &X, auto &) { return X.FormatLoadTypeFloat(0x43A9, 0x0000); }, "R"},
    {"float load type of a plain word", New,
     [](const C &X, auto &) { return X.FormatLoadTypeFloat(0x0000, 76); }, ""},
    {"float unbalance", New,
     [](const C &X, auto &) { return X.FormatUnbalanceFloat(0x3F80, 0x0000); }, "100 %"},
    {"float NaN", New, [](const C &X, auto &) {
         // Collects the texts of all the float formatters, so the row passes only if every one of
         // them is empty. A formatter that lets a value through shows its text in the failure
         // message.
         QString All;
         // Pointers to members, so one loop covers the formatters. They need one common signature
         // for the type of F to be deduced. Each is called with a NaN and then with 0x7F80 0x0000,
         // which is positive infinity, since neither may reach the screen as a reading.
         for (auto F : {&C::FormatVoltageFloat, &C::FormatCurrentFloat, &C::FormatActivePowerFloat,
                        &C::FormatReactivePowerFloat, &C::FormatApparentPowerFloat,
                        &C::FormatPowerFactorFloat, &C::FormatFrequencyFloat,
                        &C::FormatUnbalanceFloat, &C::FormatLoadTypeFloat})
             All += (X.*F)(0x7FC0, 0x0000) + (X.*F)(0x7F80, 0x0000);
         return All;
     }, ""},
    // Alarm channels and setpoints.
    {"alarm channel 0", New,
     [](const C &X, auto &) { return X.FormatAlarmChannelValue(0, 100); }, ""},
    {"alarm channel 52", New,
     [](const C &X, auto &) { return X.FormatAlarmChannelValue(52, 100); }, ""},
    {"alarm channel 51", New,
     [](const C &X, auto &) { return X.FormatAlarmChannelValue(51, 1205); }, "120.5 °"},
    {"alarm channel 14", {"3.01", 1, 1, 10},
     [](const C &X, auto &) { return X.FormatAlarmChannelValue(14, 1000); }, "10.00 A"},
    {"alarm channel 37", New,
     [](const C &X, auto &) { return X.FormatAlarmChannelValue(37, 65000); }, "65.00 kVA"},
    {"setpoint channel 17", New,
     [](const C &X, auto &Dec) { return Num(X.SetpointTextToRaw(17, Dec("-5"))); }, "-5000"},
    {"setpoint goes out", New,
     [](const C &X, auto &Dec) {
         // The signed result has to survive the cut to a 16-bit register: -5000 becomes 65536 -
         // 5000 = 60536, which is 0xEC78, and is written high byte first.
         return FormatHexWord(quint16(X.SetpointTextToRaw(17, Dec("-5"))));
     },
     ",EC,78"},
    {"setpoint channel 25 unsigned", New,
     [](const C &X, auto &Dec) { return Num(X.SetpointTextToRaw(25, Dec("-5"))); }, "refused"},
    {"setpoint item 11 signed", Old,
     [](const C &X, auto &Dec) { return Num(X.SetpointTextToRaw(11, Dec("-5"))); }, "-5000"},
    {"setpoint item 19 unsigned", Old,
     [](const C &X, auto &Dec) { return Num(X.SetpointTextToRaw(19, Dec("65.5"))); }, "65500"},
    {"setpoint text item 7", Old,
     [](const C &X, auto &) { return X.FormatAlarmSetpoint(7, 5000); }, "5.000"},
    {"setpoint text item 0", Old,
     [](const C &X, auto &) { return X.FormatAlarmSetpoint(0, 4990); }, "49.90"},
    {"setpoint text item 24", Old,
     [](const C &X, auto &) { return X.FormatAlarmSetpoint(24, 1000); }, "100"},
    // An item or channel the lists lack keeps its set-point word; none keeps no set-point.
    {"setpoint text item 35", Old,
     [](const C &X, auto &) { return X.FormatAlarmSetpoint(35, 1000); }, "1000"},
    {"setpoint item 35 keeps its word", Old,
     [](const C &X, auto &) { return Num(X.SetpointTextToRaw(35, QStringLiteral("65535"))); }, "65535"},
    {"setpoint text item none", Old,
     [](const C &X, auto &) { return X.FormatAlarmSetpoint(-1, 1000); }, ""},
    {"setpoint text channel 42", New,
     [](const C &X, auto &) { return X.FormatAlarmSetpoint(42, 1234); }, "12.34"},
    {"setpoint text channel 51", New,
     [](const C &X, auto &) { return X.FormatAlarmSetpoint(51, 65416); }, "65416"},
    {"setpoint channel 51", New,
     [](const C &X, auto &) { return Num(X.SetpointTextToRaw(51, QStringLiteral("1205"))); },
     "1205"},
    {"setpoint channel 51 negative", New,
     [](const C &X, auto &) { return Num(X.SetpointTextToRaw(51, QStringLiteral("-125"))); },
     "refused"},
    {"setpoint channel 0", New, [](const C &X, auto &) { return X.FormatAlarmSetpoint(0, 5); }, ""},
    {"setpoint channel 52", New,
     [](const C &X, auto &) { return Num(X.SetpointTextToRaw(52, QStringLiteral("5"))); }, "5"},
    {"setpoint channel 0 parses as 0", New,
     [](const C &X, auto &) { return Num(X.SetpointTextToRaw(0, QStringLiteral("5"))); }, "0"},
    {"alarm delay text", Old,
     [](const C &X, auto &) { return Num(X.AlarmDelayTextToRaw(QStringLiteral("900 ms"))); }, "3"},
    {"alarm delay remainder", Old,
     [](const C &X, auto &) { return Num(X.AlarmDelayTextToRaw(QStringLiteral("599"))); }, "1"},
    {"alarm delay register", Old, [](const C &X, auto &) { return X.FormatAlarmDelay(3); }, "900"},
    // Parsers of the Tesmo-only readings.
    {"I4 parsed", {"3.01", 1, 1, 10},
     [](const C &X, auto &Dec) { return Num(X.CurrentI4TextToRaw(Dec("10"))); }, "1000"},
    {"frequency parsed", Old,
     [](const C &X, auto &Dec) { return Num(X.FrequencyTextToRaw(Dec("50.02 Hz"))); }, "5002"},
    // Request-text packing and texts from registers (shared helpers).
    {"pack season", Old,
     [](const C &, auto &) { return H::PackTwoDigitGroups(QStringLiteral("3-5 7")); }, "030507"},
    {"pack time", Old,
     [](const C &, auto &) { return H::PackTwoDigitGroups(QStringLiteral("1 2:3:4")); },
     "01020304"},
    {"pack long field", Old,
     [](const C &, auto &) { return H::PackTwoDigitGroups(QStringLiteral("12/25/2024")); },
     "12252024"},
    {"entry with an empty field", Old,
     [](const C &, auto &) { return H::PackEntryText(QStringLiteral("03--05 07")); }, "refused"},
    {"date pairs to bytes", Old,
     [](const C &, auto &) { return H::ThreePairsToHexBytes(QStringLiteral("12252024")); },
     ",0C,19,18"},
    {"hex byte", Old, [](const C &, auto &) { return H::FormatHexByte(2); }, ",02"},
    {"hex byte beyond a byte", Old,
     [](const C &, auto &) { return H::FormatHexByte(300); }, "refused"},
    {"IP octet above 255", Old,
     [](const C &, auto &) { return Num(H::IPTextToOctets(QStringLiteral("192.300.  1. 10"))[1]); },
     "refused"},
    {"day entry", Old, [](const C &, auto &) { return H::FormatMonthDayId(3, 5, 7); }, "03-05 07"},
    {"segment", Old, [](const C &, auto &) { return H::FormatHourMinuteId(8, 30, 2); }, "08:30 02"},
    {"rule date", Old,
     [](const C &, auto &) { return H::FormatPackedDateMDY(0x0C19, 0x1802); }, "12/25/2024"},
    {"stamp date", Old,
     [](const C &, auto &) { return H::FormatStampDate(0x1803, 0x0F0A); }, "2024-03-15"},
    {"stamp time", Old,
     [](const C &, auto &) { return H::FormatStampTime(0x0F0A, 0x1E2D); }, "10:30:45"},
    {"two digits", Old, [](const C &, auto &) { return H::FormatTwoDigits(7); }, "07"},
    {"date MDY", Old,
     [](const C &, auto &) {
         // A round trip: the date is parsed and formatted again, so month and day swapped in just
         // one of the two helpers would show up as 09/03.
         return H::FormatDateMDY(H::ParseDateMDY(QStringLiteral("03/09/2024")));
     },
     "03/09/2024"},
    {"date MDY that does not exist", Old,
     [](const C &, auto &) {
         // The text has the right shape, but February has no 30th. The expected outcome is an
         // EConvertError rather than a date rolled over into March.
         return H::FormatDateMDY(H::ParseDateMDY(QStringLiteral("02/30/2024")));
     },
     "refused"},
};

// Supplies L(), which writes a text with the decimal separator of the locale under test. The cases
// use it on their inputs and the test body on the expected texts.
class TesmoConversion : public DecimalLocaleTest
{
};

}  // namespace

// The whole table runs once per locale. EXPECT rather than ASSERT is used inside the loop, so one
// failing row does not hide the rows after it.
TEST_P(TesmoConversion, EveryCaseOfTheTable)
{
    for (const Case &K : Cases) {
        SCOPED_TRACE(K.Name);
        // A new converter for every row, so no ratio or firmware text carries over from the row
        // before.
        C X;
        X.Firmware = QString::fromLatin1(K.S.Firmware);
        X.PTRatio = K.S.PT;
        X.CTRatio = K.S.CT;
        X.I4Ratio = K.S.I4;
        QString Got;
        // Only EConvertError counts as a refusal. An exception of another type leaves the loop and
        // fails the test, and a parser that accepts bad input returns its number, which then
        // differs from "refused".
        try {
            Got = K.Run(X, &TesmoConversion::L);
        } catch (const EConvertError &) {
            Got = QStringLiteral("refused");
        }
        // The expected text is localized here, so the table is written once with dots: "50.02 Hz"
        // is compared as "50,02 Hz" under the comma locale. "refused" has no dot and stays as it
        // is.
        EXPECT_EQ(Got, L(K.Expected));
    }
}

TEST_P(TesmoConversion, PickersGiveTheirWords)
{
    // Every field has a different value, so swapped fields cannot pass unnoticed.
    QDateTimeEdit Picker(QDateTime(QDate(2024, 3, 15), QTime(10, 30, 45)));
    // Each field takes a full register, high byte first, in the order hour, minute, second: 10 is
    // 00,0A, 30 is 00,1E and 45 is 00,2D.
    EXPECT_EQ(C::TimePickerToHexWords(&Picker), ",00,0A,00,1E,00,2D");
    // Year, month, day. The year is sent whole and not as two digits: 2024 is 0x07E8, hence 07,E8.
    EXPECT_EQ(C::DatePickerToHexWords(&Picker), ",07,E8,00,03,00,0F");
}

// A TEST_P body runs only for a suite that has been given parameters, so a new fixture in this
// file needs such a line of its own.
DECIMAL_LOCALES(TesmoConversion);
