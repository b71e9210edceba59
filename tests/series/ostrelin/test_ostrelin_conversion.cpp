// The Ostrelin value conversions and alarm items as one table of cases, run under a
// dot-decimal and a comma-decimal locale.
#include "platform/EConvertError.h"
#include "series/ostrelin/OstrelinValueConversion.h"
#include "DecimalLocaleTest.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <functional>

namespace {

using C = TOstrelinValueConversion;
// A case's text; Dec turns "." into the locale's decimal separator for the texts it parses.
using Fn = std::function<QString(const C &, const std::function<QString(const char *)> &Dec)>;

// Runs one table of conversions, register to text and setpoint text back to register, through a
// converter that has only its two ratios set. Each row carries its ratios, a callable and the
// expected text, so a new case needs a row and no new test. The rows are written with a dot, and
// the fixture's L adapts both parsed input and expected output to the locale under test. A second
// test checks the captions and names of the alarm items that the same numbers select.
struct Case
{
    // Printed by SCOPED_TRACE when the row fails, as the rows share one test body.
    const char *Name;
    // Ratios given to the converter before Run; 1 leaves a reading unscaled, and 0 stands for a
    // primary of 0.
    double PT;
    double CT;
    // Takes the converter and the locale's Dec; rows that parse no decimal text leave the second
    // parameter unnamed.
    Fn Run;
    const char *Expected;   // "." for the decimal separator; "refused": EConvertError
};

QString Raw(qint64 Value)
{
    // Setpoint rows yield a number, and turning it into text lets them share the Expected column
    // with the formatting rows.
    return QString::number(Value);
}

const Case Cases[] = {
    {"unbalance 1000 is 100", 1, 1, [](const C &X, auto &) { return X.FormatUnbalance(1000); }, "100 %"},
    {"unbalance 999", 1, 1, [](const C &X, auto &) { return X.FormatUnbalance(999); }, "99.9 %"},
    {"percent 10000 is 100", 1, 1, [](const C &X, auto &) { return X.FormatPercent(10000); }, "100 %"},
    {"percent 9999", 1, 1, [](const C &X, auto &) { return X.FormatPercent(9999); }, "99.99 %"},
    {"voltage ratio 1", 1, 1, [](const C &X, auto &) { return X.FormatVoltage(2300); }, "230.0 V"},
    {"voltage ratio 100", 100, 1, [](const C &X, auto &) { return X.FormatVoltage(2300); }, "23000 V"},
    {"current ratio 1", 1, 1, [](const C &X, auto &) { return X.FormatCurrent(5000); }, "5.000 A"},
    {"current ratio 40", 1, 40, [](const C &X, auto &) { return X.FormatCurrent(5000); }, "200.0 A"},
    {"active power signed", 1, 1, [](const C &X, auto &) { return X.FormatActivePower(0xFF9C); }, "-0.100 kW"},
    {"reactive power signed", 1, 1, [](const C &X, auto &) { return X.FormatReactivePower(0xFF9C); }, "-0.100 kvar"},
    {"apparent power unsigned", 1, 1, [](const C &X, auto &) { return X.FormatApparentPower(0xFF9C); }, "65.44 kVA"},
    {"power factor signed", 1, 1, [](const C &X, auto &) { return X.FormatPowerFactor(0xFE0C); }, "-0.500"},
    {"frequency", 1, 1, [](const C &X, auto &) { return X.FormatFrequency(5002); }, "50.02 Hz"},
    {"load type letter", 1, 1, [](const C &X, auto &) { return X.FormatLoadType(0x004C); }, "L"},
    {"load type low byte", 1, 1, [](const C &X, auto &) { return X.FormatLoadType(0x0143); }, "C"},
    {"active energy unsigned", 1, 1, [](const C &X, auto &) { return X.FormatActiveEnergy(0xFFFF, 0xFFFF); }, "429496729.5 kWh"},
    {"reactive energy", 1, 1, [](const C &X, auto &) { return X.FormatReactiveEnergy(0x0001, 0x0000); }, "6553.6 kvarh"},
    {"crest factor", 1, 1, [](const C &X, auto &) { return X.FormatCrestFactor(1414); }, "1.414"},
    {"K factor", 1, 1, [](const C &X, auto &) { return X.FormatKFactor(15); }, "1.5"},
    {"angle signed", 1, 1, [](const C &X, auto &) { return X.FormatAngle(-1200); }, "-120.0 \u00B0"},
    // Alarm items: value with unit, setpoint without.
    {"item 0 value", 1, 1, [](const C &X, auto &) { return X.FormatAlarmItemValue(0, 4990); }, "49.90 Hz"},
    {"item 1 value by PT", 4, 1, [](const C &X, auto &) { return X.FormatAlarmItemValue(1, 600); }, "240.0 V"},
    {"item 13 value by CT", 1, 100, [](const C &X, auto &) { return X.FormatAlarmItemValue(13, 50); }, "5.000 A"},
    {"item 33 demand var", 1, 1, [](const C &X, auto &) { return X.FormatAlarmItemValue(33, 0xFF9C); }, "-0.100 kvar"},
    {"item 34 demand VA", 1, 1, [](const C &X, auto &) { return X.FormatAlarmItemValue(34, 0xFF9C); }, "65.44 kVA"},
    {"item 35 none", 1, 1, [](const C &X, auto &) { return X.FormatAlarmItemValue(35, 1); }, ""},
    {"item -1 none", 1, 1, [](const C &X, auto &) { return X.FormatAlarmSetpoint(-1, 1); }, ""},
    {"item 26 setpoint", 1, 1, [](const C &X, auto &) { return X.FormatAlarmSetpoint(26, 950); }, "0.950"},
    {"item 30 setpoint 100", 1, 1, [](const C &X, auto &) { return X.FormatAlarmSetpoint(30, 1000); }, "100"},
    {"item 5 setpoint", 4, 1, [](const C &X, auto &) { return X.FormatAlarmSetpoint(5, 1000); }, "400.0"},
    // Setpoint texts back to registers, halves to even.
    {"setpoint PF 0.95", 1, 1, [](const C &X, auto &D) { return Raw(X.AlarmSetpointToRaw(26, D("0.95"))); }, "950"},
    {"setpoint PF -0.5", 1, 1, [](const C &X, auto &D) { return Raw(X.AlarmSetpointToRaw(26, D("-0.5"))); }, "-500"},
    {"setpoint empty", 4, 100, [](const C &X, auto &) { return Raw(X.AlarmSetpointToRaw(1, QString())); }, "0"},
    {"setpoint item -1", 1, 1, [](const C &X, auto &) { return Raw(X.AlarmSetpointToRaw(-1, QStringLiteral("12"))); }, "0"},
    {"item 40 setpoint kept", 4, 100, [](const C &X, auto &) { return X.FormatAlarmSetpoint(40, 54437); }, "54437"},
    {"setpoint item 40", 4, 100, [](const C &X, auto &) { return Raw(X.AlarmSetpointToRaw(40, QStringLiteral("54437"))); }, "54437"},
    {"setpoint frequency", 1, 1, [](const C &X, auto &D) { return Raw(X.AlarmSetpointToRaw(0, D("50.5 Hz"))); }, "5050"},
    {"setpoint voltage", 4, 1, [](const C &X, auto &D) { return Raw(X.AlarmSetpointToRaw(1, D("240.0"))); }, "600"},
    {"setpoint current", 1, 100, [](const C &X, auto &D) { return Raw(X.AlarmSetpointToRaw(9, D("5"))); }, "50"},
    {"setpoint power", 4, 100, [](const C &X, auto &D) { return Raw(X.AlarmSetpointToRaw(17, D("-40"))); }, "-100"},
    {"setpoint apparent", 4, 100, [](const C &X, auto &D) { return Raw(X.AlarmSetpointToRaw(22, D("600"))); }, "1500"},
    {"setpoint unbalance", 1, 1, [](const C &X, auto &D) { return Raw(X.AlarmSetpointToRaw(31, D("12.25"))); }, "122"},
    {"setpoint no number", 1, 1, [](const C &X, auto &) { return Raw(X.AlarmSetpointToRaw(0, QStringLiteral("abc"))); }, "refused"},
    {"setpoint too big", 1, 1, [](const C &X, auto &D) { return Raw(X.AlarmSetpointToRaw(26, D("40"))); }, "refused"},
    // A PT1 or CT1 of 0: nothing is scaled by the ratio, nothing parsed against it.
    {"PT 0 voltage", 0, 1, [](const C &X, auto &) { return X.FormatVoltage(2300); }, ""},
    {"PT 0 power", 0, 1, [](const C &X, auto &) { return X.FormatActivePower(100); }, ""},
    {"CT 0 current", 1, 0, [](const C &X, auto &) { return X.FormatCurrent(100); }, ""},
    {"CT 0 item 22", 1, 0, [](const C &X, auto &) { return X.FormatAlarmSetpoint(22, 100); }, ""},
    {"CT 0 frequency", 1, 0, [](const C &X, auto &) { return X.FormatFrequency(5000); }, "50.00 Hz"},
    {"PT 0 setpoint voltage", 0, 1, [](const C &X, auto &) { return Raw(X.AlarmSetpointToRaw(1, QStringLiteral("230"))); }, "refused"},
    {"CT 0 setpoint current", 1, 0, [](const C &X, auto &) { return Raw(X.AlarmSetpointToRaw(9, QStringLiteral("5"))); }, "refused"},
    {"CT 0 setpoint power", 1, 0, [](const C &X, auto &) { return Raw(X.AlarmSetpointToRaw(14, QStringLiteral("1"))); }, "refused"},
    {"CT 0 setpoint PF", 1, 0, [](const C &X, auto &D) { return Raw(X.AlarmSetpointToRaw(29, D("0.9"))); }, "900"},
};

// Adds nothing to its base; it gives the suite its own name, which TEST_P and DECIMAL_LOCALES
// below both refer to.
class OstrelinConversion : public DecimalLocaleTest
{
};

}  // namespace

TEST_P(OstrelinConversion, EveryCaseOfTheTable)
{
    for (const Case &K : Cases) {
        SCOPED_TRACE(K.Name);
        // A new converter for each row keeps the ratios of one case from reaching the next.
        C X;
        X.PTRatio = K.PT;
        X.CTRatio = K.CT;
        QString Got;
        // A refusal becomes an ordinary text, so it is compared like any result, and a row that
        // should be refused but returns a number fails too. An exception of another type is not
        // caught here and fails the test.
        try {
            Got = K.Run(X, L);
        } catch (const EConvertError &) {
            Got = QStringLiteral("refused");
        }
        // The marker is compared as written, while other expectations pass through L: "230.0 V" is
        // expected as "230,0 V" where the comma is the decimal separator.
        const QString Expected =
            QLatin1String(K.Expected) == QLatin1String("refused") ? QStringLiteral("refused") : L(K.Expected);
        // Standard strings make googletest print both texts readably on a mismatch.
        EXPECT_EQ(Got.toStdString(), Expected.toStdString());
    }
}

TEST_P(OstrelinConversion, TheAlarmItemsNameTheirQuantities)
{
    const QStringList Captions = OstrelinAlarmItemCaptions();
    // Valid items are therefore 0 to 34. The assertion stops the test before at() could index past
    // a shorter list.
    ASSERT_EQ(Captions.size(), 35);
    EXPECT_EQ(Captions.first(), "Frequency (Hz)");
    EXPECT_EQ(Captions.at(13), "I N (A)");
    // A power factor has no unit, so its caption carries no brackets.
    EXPECT_EQ(Captions.at(29), "Pwr Factor Total");
    EXPECT_EQ(Captions.at(31), "Unbalance I (%)");
    EXPECT_EQ(Captions.last(), "VA Demand (kVA)");
    // The name is the caption without its unit; the alarm log uses it as the channel.
    EXPECT_EQ(OstrelinAlarmItemName(32), "Watt Demand");
    // One past the last item and one before the first both give an empty name, not a failure.
    EXPECT_EQ(OstrelinAlarmItemName(35), "");
    EXPECT_EQ(OstrelinAlarmItemName(-1), "");
}

// Supplies the locales as parameters; the TEST_P bodies above run once for each of them.
DECIMAL_LOCALES(OstrelinConversion);
