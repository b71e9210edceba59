// The converters every family with PT and CT ratios shares, as one table of readings and one of
// parsers, run under a dot-decimal and a comma-decimal locale.
#include "comm/protocol/glbMain.h"
#include "platform/EConvertError.h"
#include "shell/settingsfile/RatioValueConversion.h"
#include "DecimalLocaleTest.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using C = TRatioValueConversion;

// The defaults of 1 leave values unscaled. In the tables {} keeps both, {100.0} sets PT alone, and
// {1, 20.0} is needed to set CT.
struct Ratios
{
    double PT = 1.0;
    double CT = 1.0;
};

C Make(const Ratios &R)
{
    C Conv;
    Conv.PTRatio = R.PT;
    Conv.CTRatio = R.CT;
    return Conv;
}

struct TextCase
{
    const char *Name;
    Ratios R;
    // The raw reading is written inside the lambda, so one table can hold converters that take
    // different arguments.
    std::function<QString(const C &)> Convert;
    const char *Expected;   // "." for the decimal separator, "°" for the degree sign
};

struct ParseCase
{
    const char *Name;
    Ratios R;
    // The result is signed even where the registers are not: an energy of 429496729.5 is
    // 4294967295 tenths, whose 32 bits read as -1.
    std::function<qint32(const C &, const QString &)> Parse;
    const char *Text;                 // "." for the decimal separator
    std::optional<qint32> Expected;   // nullopt: refused with EConvertError
};

// Adds nothing to its base; it gives these tests a suite name of their own, which DECIMAL_LOCALES
// at the end of the file needs.
class RatioConversion : public DecimalLocaleTest
{
};

}  // namespace

TEST_P(RatioConversion, ReadingTexts)
{
    // Decimals shrink as values grow: 9999 reads "999.9 V", while 10000 reads "1000 V". Active and
    // reactive power take the raw value as signed 16 bits, so 65530 is -6 and reads "-0.006 kW",
    // but apparent power takes it unsigned and reads "65.53 kVA". Ties round away from zero: 10025
    // is 1002.5 and reads "1003 V"; -2001 by a PT ratio of 500 is -1000.5 and reads "-1001 kW". A
    // power factor is not scaled, so it is shown even with a PT ratio of 0.
    const TextCase Cases[] = {
        {"voltage below 1000", {}, [](const C &c) { return c.FormatVoltage(9999); }, "999.9 V"},
        {"voltage at 1000", {}, [](const C &c) { return c.FormatVoltage(10000); }, "1000 V"},
        {"voltage tie away from zero", {}, [](const C &c) { return c.FormatVoltage(10025); }, "1003 V"},
        {"voltage by PT ratio", {100.0}, [](const C &c) { return c.FormatVoltage(2305); }, "23050 V"},
        {"current below 10", {}, [](const C &c) { return c.FormatCurrent(9999); }, "9.999 A"},
        {"current at 10", {}, [](const C &c) { return c.FormatCurrent(10000); }, "10.00 A"},
        {"current told in full", {}, [](const C &c) { return c.FormatCurrent(12340); }, "12.34 A"},
        {"current small", {}, [](const C &c) { return c.FormatCurrent(500); }, "0.500 A"},
        {"current large raw", {}, [](const C &c) { return c.FormatCurrent(65530); }, "65.53 A"},
        {"current at 1000", {1, 20.0}, [](const C &c) { return c.FormatCurrent(50000); }, "1000 A"},
        {"active power S16", {}, [](const C &c) { return c.FormatActivePower(65530); }, "-0.006 kW"},
        {"reactive power S16 smallest", {}, [](const C &c) { return c.FormatReactivePower(0x8000); }, "-32.77 kvar"},
        {"reactive power", {}, [](const C &c) { return c.FormatReactivePower(1500); }, "1.500 kvar"},
        {"apparent power U16", {}, [](const C &c) { return c.FormatApparentPower(65530); }, "65.53 kVA"},
        {"power tie away from zero", {500.0}, [](const C &c) { return c.FormatActivePower(-2001); }, "-1001 kW"},
        {"power factor", {}, [](const C &c) { return c.FormatPowerFactor(0xFC18); }, "-1.000"},
        {"percent 100", {}, [](const C &c) { return c.FormatPercent(10000); }, "100 %"},
        {"percent below 100", {}, [](const C &c) { return c.FormatPercent(9999); }, "99.99 %"},
        {"percent", {}, [](const C &c) { return c.FormatPercent(1234); }, "12.34 %"},
        {"unbalance 100", {}, [](const C &c) { return c.FormatUnbalance(1000); }, "100 %"},
        {"unbalance 99.9", {}, [](const C &c) { return c.FormatUnbalance(999); }, "99.9 %"},
        {"unbalance", {}, [](const C &c) { return c.FormatUnbalance(15); }, "1.5 %"},
        {"crest factor", {}, [](const C &c) { return c.FormatCrestFactor(1414); }, "1.414"},
        {"K factor", {}, [](const C &c) { return c.FormatKFactor(25); }, "2.5"},
        // The angle: one blank, then the degree sign of the system's language; a register is
        // read as passed, a value stored signed shows its sign.
        {"angle of a raw register", {}, [](const C &c) { return c.FormatAngle(1205); }, "120.5 °"},
        {"angle register read unsigned", {}, [](const C &c) { return c.FormatAngle(65416); }, "6541.6 °"},
        {"angle stored signed", {}, [](const C &c) { return c.FormatAngle(-1234); }, "-123.4 °"},
        {"voltage without unit", {}, [](const C &c) { return c.FormatVoltageNoUnit(2300); }, "230.0"},
        // A ratio of 0 is not known yet: nothing that scales by it is shown.
        {"voltage, PT 0", {0.0}, [](const C &c) { return c.FormatVoltage(2300); }, ""},
        {"current, CT 0", {1, 0.0}, [](const C &c) { return c.FormatCurrentNoUnit(100); }, ""},
        {"active power, CT 0", {1, 0.0}, [](const C &c) { return c.FormatActivePower(100); }, ""},
        {"apparent power, CT 0", {1, 0.0}, [](const C &c) { return c.FormatApparentPower(100); }, ""},
        {"power factor, PT 0", {0.0}, [](const C &c) { return c.FormatPowerFactor(500); }, "0.500"},
    };
    for (const TextCase &Case : Cases) {
        // Names the row in a failure, since all rows share one test.
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(Case.Convert(Make(Case.R)), L(Case.Expected));
    }
}

TEST_P(RatioConversion, Parsers)
{
    using std::nullopt;
    // Takes volts to tenths and divides by the PT ratio: 23000 with a ratio of 100 is 230000 / 100
    // = 2300.
    const auto Voltage = [](const C &c, const QString &t) { return c.VoltageTextToRaw(t); };
    const auto Current = [](const C &c, const QString &t) { return c.CurrentTextToRaw(t); };
    // Serves signed and unsigned powers alike, so it accepts from -32768 up to 65535. The text is
    // divided by both ratios: -10 is -10000 thousandths, and / (100 * 2) gives -50.
    const auto Power = [](const C &c, const QString &t) { return c.PowerTextToRaw(t); };
    // Works in thousandths with a narrower range than power: 33 would be 33000 and is refused,
    // though it would fit an unsigned register.
    const auto Factor = [](const C &c, const QString &t) { return c.PowerFactorTextToRaw(t); };
    const auto Unbalance = [](const C &c, const QString &t) { return c.UnbalanceTextToRaw(t); };
    // Works in hundredths. 0.125 is 12.5 and goes to 12, 0.375 is 37.5 and goes to 38; the reading
    // texts round such ties away from zero instead, so the two directions must not share one
    // rounding rule.
    const auto Percent = [](const C &c, const QString &t) { return c.PercentTextToRaw(t); };
    // Works in tenths and may fill 32 bits, unlike the parsers limited to a single register.
    const auto Energy = [](const C &c, const QString &t) { return c.EnergyTextToRaw(t); };
    // Works in thousandths where Energy works in tenths: "1.234" gives 1234.
    const auto Secondary = [](const C &c, const QString &t) {
        return c.SecondaryEnergyTextToRaw(t);
    };
    const ParseCase Cases[] = {
        {"unit and blank removed", {}, Voltage, "230.5 V", 2305},
        {"voltage by PT ratio", {100.0}, Voltage, "23000", 2300},
        {"current", {}, Current, "1.5 A", 1500},
        {"power by both ratios", {100.0, 2.0}, Power, "-10", -50},
        {"power factor", {}, Factor, "-0.5", -500},
        {"unbalance", {}, Unbalance, "99.9 %", 999},
        {"percent", {}, Percent, "12.34", 1234},
        {"secondary energy", {}, Secondary, "1.234", 1234},
        // Halves go to the even neighbour.
        {"percent 12.5", {}, Percent, "0.125", 12},
        {"percent 37.5", {}, Percent, "0.375", 38},
        {"energy 2.5", {}, Energy, "0.25", 2},
        {"energy 7.5 with unit", {}, Energy, "0.75 kWh", 8},
        {"energy -2.5", {}, Energy, "-0.25", -2},
        // Registers keep what fits and refuse the rest instead of wrapping.
        {"voltage largest", {}, Voltage, "6553.5", 65535},
        {"voltage too large", {}, Voltage, "6553.6", nullopt},
        {"voltage negative", {}, Voltage, "-0.1", nullopt},
        {"power smallest", {}, Power, "-32.768", -32768},
        {"apparent power largest", {}, Power, "65.535", 65535},
        {"power too large", {}, Power, "65.536", nullopt},
        {"power factor too large", {}, Factor, "33", nullopt},
        {"energy pair, all 32 bits", {}, Energy, "429496729.5", -1},
        {"energy too large", {}, Energy, "429496729.6", nullopt},
        // A ratio of 0 is not known yet: never divided by.
        {"voltage, PT 0", {0.0}, Voltage, "230", nullopt},
        {"current, CT 0", {1, 0.0}, Current, "5", nullopt},
        {"power, PT 0", {0.0, 1}, Power, "5", nullopt},
        // Texts that are no numbers.
        {"no number", {}, Voltage, "abc", nullopt},
        {"only a unit", {}, Current, " A", nullopt},
        {"only a unit letter", {}, Voltage, "V", nullopt},
    };
    for (const ParseCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Built anew for the row, so a ratio of 0 in one row cannot reach the next.
        const C Conv = Make(Case.R);
        const QString Text = L(Case.Text);
        if (Case.Expected)
            EXPECT_EQ(Case.Parse(Conv, Text), *Case.Expected);
        else
            EXPECT_THROW(Case.Parse(Conv, Text), EConvertError);
    }
}

TEST_P(RatioConversion, RefusalsExplainThemselves)
{
    // Sets the PT ratio to 0 and leaves CT at 1, so the ratio alone is the reason for the first
    // refusal.
    C Conv = Make({0.0});
    try {
        // A valid number in the running locale; otherwise the error could be about the text and
        // not about the ratio.
        Conv.VoltageTextToRaw(L("230.5"));
        FAIL() << "no error";
    } catch (const EConvertError &E) {
        EXPECT_TRUE(E.message().contains(QLatin1String("PT ratio"))) << E.what();
    }
    // The same converter goes on with a usable ratio, so the next refusal can only come from the
    // range.
    Conv.PTRatio = 1.0;
    try {
        // 99999 V is 999990 tenths, far above 65535. The text has no decimal separator, so it is
        // the same in every locale.
        Conv.VoltageTextToRaw(QStringLiteral("99999"));
        FAIL() << "no error";
    } catch (const EConvertError &E) {
        // The message quotes the text as it was entered, not the scaled raw value.
        EXPECT_EQ(E.message(), "'99999' is out of range");
    }
}

// Without this instantiation none of the TEST_P bodies above would run.
DECIMAL_LOCALES(RatioConversion);
