/*
 * Checks the conversion between register words and text in both directions. Each table row names a
 * starting state, from which Make builds a fresh converter; the row's function then runs on it and
 * the result is compared with the expected text or word. Rows are written with a dot and pass
 * through L, so one table serves both decimal separators. The ratios, frequency selector and
 * firmware text are the state that changes a result, and they have to be set before a conversion
 * is called.
 */
#include "VarnikTestPrint.h"
#include "series/varnik/VarnikValueConversion.h"

#include "comm/protocol/glbMain.h"
#include "platform/EConvertError.h"
#include "DecimalLocaleTest.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// The converters with the form state they read set directly.
class TestConversion : public TVarnikValueConversion
{
public:
    // The base class asks for both texts through the overrides below at conversion time, so
    // setting these fields is enough to act as another firmware.
    QString Firmware;
    QString Ident;

protected:
    QString ConversionFirmwareText() const override { return Firmware; }
    QString ConversionIdentText() const override { return Ident; }
};

// State a case starts from: ratios, frequency selector, firmware (also in the identification).
struct State
{
    // Ratios of 1 leave secondary values unscaled, so a row gives a ratio only where it matters.
    double PT = 1.0;
    double CT = 1.0;
    // 0 reads the frequency word in hundredths of a hertz and 3 in tenths: 5000 is 50.00 Hz or
    // 500.00 Hz.
    int Selector = 0;
    // Empty means that the meter has not been identified yet, which several rows test as a state
    // of its own.
    const char *Firmware = "";
};

TestConversion Make(const State &S)
{
    TestConversion C;
    C.PTRatio = S.PT;
    C.CTRatio = S.CT;
    C.FrequencyResolution = S.Selector;
    C.Firmware = QString::fromLatin1(S.Firmware);
    // An empty firmware must leave the identification empty too; otherwise the state before
    // identification could not be produced.
    C.Ident = C.Firmware.isEmpty() ? QString() : QStringLiteral("CB 2HW10") + C.Firmware + "230415";
    return C;
}

using Fn = std::function<QString(const TestConversion &)>;

struct TextCase
{
    const char *Name;
    State S;
    Fn Convert;
    const char *Expected;   // with "." for the decimal separator
};

struct ParseCase
{
    const char *Name;
    State S;
    // The result is a signed 32-bit value, so a negative setpoint comes back as such and not as
    // its register word.
    std::function<qint32(const TestConversion &, const QString &)> Parse;
    const char *Text;                 // with "." for the decimal separator
    std::optional<qint32> Expected;   // nullopt: refused with EConvertError
};

using C = TestConversion;

// Runs each test once under a dot-decimal and once under a comma-decimal default locale.
class VarnikConversion : public DecimalLocaleTest
{
};

}  // namespace

TEST_P(VarnikConversion, DisplayTexts)
{
    const QString Deg = DegreeSignText();
    // Energy words 0xFFFF, 0xFFFF are 4294967295 tenths when unsigned, shown as 429496729.5. From
    // 3.01 active energy is signed and the same words are -1, shown as -0.1; apparent energy stays
    // unsigned. A secondary float is multiplied by the ratios: 5 * 100 * 2 = 1000 var, shown as
    // 1.00000 kvar. An analog word of 4096 is 20 mA or 5 V, depending on the type. An alarm item
    // that the firmware does not know has no text with a unit, but its plain text is the word
    // itself.
    const TextCase Cases[] = {
        {"frequency 0.01 Hz", {}, [](const C &c) { return c.FormatFrequency(5000); }, "50.00 Hz"},
        {"frequency 0.1 Hz", {1, 1, 3}, [](const C &c) { return c.FormatFrequency(5000); }, "500.00 Hz"},
        {"load type letter", {}, [](const C &c) { return c.FormatLoadType(76); }, "L"},
        // A control character has no glyph: no letter rather than an empty box.
        {"load type code 0", {}, [](const C &c) { return c.FormatLoadType(0); }, ""},
        {"load type code 31", {}, [](const C &c) { return c.FormatLoadType(31); }, ""},
        {"load type code 127", {}, [](const C &c) { return c.FormatLoadType(127); }, ""},
        {"load type code 32", {}, [](const C &c) { return c.FormatLoadType(32); }, " "},
        {"load type number", {}, [](const C &c) { return c.FormatLoadTypeNoUnit(76); }, "76"},
        {"energy U32 below 3.01", {1, 1, 0, "3.00"},
         [](const C &c) { return c.FormatActiveEnergy(0xFFFF, 0xFFFF); }, "429496729.5 kWh"},
        {"energy before identification", {},
         [](const C &c) { return c.FormatReactiveEnergy(0xFFFF, 0xFFFF); }, "429496729.5 kvarh"},
        {"energy S32 from 3.01", {1, 1, 0, "3.01"},
         [](const C &c) { return c.FormatActiveEnergy(0xFFFF, 0xFFFF); }, "-0.1 kWh"},
        {"apparent energy U32", {1, 1, 0, "3.01"},
         [](const C &c) { return c.FormatApparentEnergy(0xFFFF, 0xFFFF); }, "429496729.5 kVAh"},
        {"secondary energy S32", {1, 1, 0, "3.36"},
         [](const C &c) { return c.FormatActiveEnergySecondary(0xFFFF, 0xFFFE); }, "-0.002 kWh"},
        {"secondary apparent energy", {},
         [](const C &c) { return c.FormatApparentEnergySecondary(0x0001, 0x0000); }, "65.536 kVAh"},
        {"counter", {}, [](const C &c) { return c.FormatCounter(0x0001, 0x0000); }, "65536"},
        {"float voltage", {}, [](const C &c) { return c.FormatVoltageFloat(0x4366, 0x0000); }, "230.00 V"},
        {"float voltage NaN", {}, [](const C &c) { return c.FormatVoltageFloat(0x7FC0, 0x0000); }, ""},
        {"float current infinite", {}, [](const C &c) { return c.FormatCurrentFloat(0x7F80, 0); }, ""},
        {"float power", {}, [](const C &c) { return c.FormatActivePowerFloat(0x447A, 0); }, "1.00000 kW"},
        {"float unbalance", {}, [](const C &c) { return c.FormatUnbalanceFloat(0x3F80, 0); }, "100 %"},
        {"float load type", {}, [](const C &c) { return c.FormatLoadTypeFloat(0x4298, 0); }, "L"},
        // The plain word 76 read as a float is about 7e-39: code 0, no letter.
        {"float load type of a plain word", {}, [](const C &c) { return c.FormatLoadTypeFloat(0, 76); }, ""},
        {"float analog current", {}, [](const C &c) { return c.FormatAnalogFloat(0x41A0, 0, true); }, "20.000 mA"},
        {"float analog voltage", {}, [](const C &c) { return c.FormatAnalogFloat(0x40A0, 0, false); }, "5.000 V"},
        {"secondary float current", {1, 2.0},
         [](const C &c) { return c.FormatCurrentFloatSecondary(0x40A0, 0); }, "10.000 A"},
        {"secondary float power", {100.0, 2.0},
         [](const C &c) { return c.FormatReactivePowerFloatSecondary(0x40A0, 0); }, "1.00000 kvar"},
        {"secondary float NaN", {}, [](const C &c) { return c.FormatVoltageFloatSecondary(0x7FC0, 0); }, "NAN V"},
        {"analog milliamps", {}, [](const C &c) { return c.FormatAnalogRaw(1, 4096); }, "20.000"},
        {"analog volts", {}, [](const C &c) { return c.FormatAnalogRaw(3, 4096); }, "5.000"},
        {"analog unknown type", {}, [](const C &c) { return c.FormatAnalogRaw(4, 4096); }, ""},
        {"alarm delay", {}, [](const C &c) { return c.FormatAlarmDelay(3); }, "30"},
        // A ratio of 0 is not known yet: nothing that scales by it is shown.
        {"float secondary, PT 0", {0.0}, [](const C &c) { return c.FormatVoltageFloatSecondary(0x4366, 0); }, ""},
        // Alarm items.
        {"item 0", {}, [](const C &c) { return c.FormatAlarmItemValue(0, 5000); }, "50.00 Hz"},
        {"item 8", {}, [](const C &c) { return c.FormatAlarmItemNoUnit(8, 2300); }, "230.0"},
        {"item 41 integer", {}, [](const C &c) { return c.FormatAlarmItemValue(41, 7); }, "7"},
        {"item 47", {}, [](const C &c) { return c.FormatAlarmItemValue(47, 65530); }, "65.53 kVA"},
        {"item 49 before identification", {}, [](const C &c) { return c.FormatAlarmItemValue(49, 1500); }, ""},
        {"item 49 below 1.40", {1, 1, 0, "1.39"}, [](const C &c) { return c.FormatAlarmItemValue(49, 1500); }, ""},
        {"item 49 from 1.40", {1, 1, 0, "1.40"}, [](const C &c) { return c.FormatAlarmItemValue(49, 1500); }, "1.500 A"},
        {"item 60 below 3.01", {1, 1, 0, "3.00"}, [](const C &c) { return c.FormatAlarmItemValue(60, 1); }, ""},
        {"item 60 from 3.01", {1, 1, 0, "3.01"}, [](const C &c) { return c.FormatAlarmItemValue(60, 1); }, "ON"},
        {"item 79 off", {1, 1, 0, "3.01"}, [](const C &c) { return c.FormatAlarmItemValue(79, 0); }, "OFF"},
        {"item 60 plain", {1, 1, 0, "3.01"}, [](const C &c) { return c.FormatAlarmItemNoUnit(60, 1); }, "1"},
        {"item 51 plain", {1, 1, 0, "3.01"}, [](const C &c) { return c.FormatAlarmItemNoUnit(51, 125); }, "125"},
        {"item 80", {1, 1, 0, "3.36"}, [](const C &c) { return c.FormatAlarmItemValue(80, 1); }, ""},
        {"item -1", {1, 1, 0, "3.36"}, [](const C &c) { return c.FormatAlarmItemNoUnit(-1, 1); }, ""},
        {"item 80 keeps its word", {1, 1, 0, "3.36"}, [](const C &c) { return c.FormatAlarmItemNoUnit(80, 54437); }, "54437"},
    };
    for (const TextCase &Case : Cases) {
        // Names the row in a failure message, since the rows share one assertion.
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(Case.Convert(Make(Case.S)), L(Case.Expected));
    }
    // The angle item: one blank, then the degree sign of the system's language.
    EXPECT_EQ(Make({1, 1, 0, "3.01"}).FormatAlarmItemValue(51, 125), L("12.5 ") + Deg);
}

TEST_P(VarnikConversion, Parsers)
{
    using std::nullopt;
    const auto Delay = [](const C &c, const QString &t) { return c.AlarmDelayTextToRaw(t); };
    // Captures the item number by value, so the returned parser stays valid after this call has
    // ended.
    const auto Item = [](int I) {
        return [I](const C &c, const QString &t) { return c.AlarmItemTextToRaw(I, t); };
    };
    // The analog types here are one below those FormatAnalogRaw takes: 0 is milliamps and 2 is
    // volts, against 1 and 3 there. Delays are divided by ten, so 25 is 2.5 and goes to 2, 35 is
    // 3.5 and goes to 4, and 655360 would be 65536, one more than a word holds. For a signed item
    // -32.768 is the lowest value that fits and 32.768 is one step too high, while an unsigned
    // item takes 40 as 40000. With item -1 the text is not parsed, so even "abc" gives 0.
    const ParseCase Cases[] = {
        {"frequency 0.01 Hz", {}, [](const C &c, const QString &t) { return c.FrequencyTextToRaw(t); }, "50 Hz", 5000},
        {"frequency 0.1 Hz", {1, 1, 3}, [](const C &c, const QString &t) { return c.FrequencyTextToRaw(t); }, "50", 500},
        {"analog milliamps", {}, [](const C &c, const QString &t) { return c.AnalogTextToRaw(0, t); }, "20", 4096},
        {"analog volts", {}, [](const C &c, const QString &t) { return c.AnalogTextToRaw(2, t); }, "5", 4096},
        {"analog unknown type", {}, [](const C &c, const QString &t) { return c.AnalogTextToRaw(7, t); }, "5", 0},
        // Halves go to the even neighbour.
        {"delay 25", {}, Delay, "25", 2},
        {"delay 35", {}, Delay, "35", 4},
        {"load type 76.5", {}, [](const C &c, const QString &t) { return c.LoadTypeTextToRaw(t); }, "76.5", 76},
        {"integer 77.5", {}, [](const C &c, const QString &t) { return c.IntegerTextToRaw(t); }, "77.5", 78},
        // Refused: beyond the register, no number.
        {"delay too large", {}, Delay, "655360", nullopt},
        {"empty delay", {}, Delay, "", nullopt},
        // Alarm items by class and version.
        {"item 1", {}, Item(1), "230 V", 2300},
        {"item 45", {}, Item(45), "1", 1000},
        // Alarm setpoints take the sign their item's register is read with.
        {"item 14, active, negative", {}, Item(14), "-32.768 kW", -32768},
        {"item 14, active, beyond S16", {}, Item(14), "40", nullopt},
        {"item 46, reactive demand, beyond S16", {}, Item(46), "32.768", nullopt},
        {"item 22, apparent, beyond S16", {}, Item(22), "40", 40000},
        {"item 47, apparent demand, negative", {}, Item(47), "-1", nullopt},
        // An item without its class keeps its set-point word; none chosen keeps none.
        {"item 49 below 1.40", {1, 1, 0, "1.39"}, Item(49), "1500", 1500},
        {"item 49 from 1.40", {1, 1, 0, "1.40"}, Item(49), "1.5", 1500},
        {"item 60 below 3.01", {1, 1, 0, "3.00"}, Item(60), "1", 1},
        {"item 60 from 3.01", {1, 1, 0, "3.01"}, Item(60), "1", 1},
        {"item 51 with a point", {1, 1, 0, "3.01"}, Item(51), "1.5", nullopt},
        {"item 51 with a unit", {1, 1, 0, "3.01"}, Item(51), "12 V", nullopt},
        {"item 80", {1, 1, 0, "3.36"}, Item(80), "65535", 65535},
        {"item none", {1, 1, 0, "3.36"}, Item(-1), "abc", 0},
    };
    for (const ParseCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TestConversion Conv = Make(Case.S);
        const QString Text = L(Case.Text);
        // A row without an expected value must throw; returning some number for a refused text
        // counts as a failure.
        if (Case.Expected)
            EXPECT_EQ(Case.Parse(Conv, Text), *Case.Expected);
        else
            EXPECT_THROW(Case.Parse(Conv, Text), EConvertError);
    }
}

// Item 51 is an angle in signed tenths of a degree: its register shows, is stored and is
// written back as the signed value, so a setpoint reads back as it was typed.
TEST_P(VarnikConversion, AngleItemBothWays)
{
    struct Case
    {
        quint16 Word;
        // The text with a unit, in degrees, without the degree sign that is added in the check.
        const char *Shown;
        // The text without a unit, in whole tenths of a degree. It has no decimal separator and so
        // is compared without L.
        const char *Plain;
    };
    // 0xFF83 is -125 as a signed word, shown as -12.5; 0x0708 is 1800, shown as 180.0.
    const Case Cases[] = {
        {0xFF83, "-12.5 ", "-125"}, {0x0000, "0.0 ", "0"}, {0x0708, "180.0 ", "1800"}};
    const TestConversion Conv = Make({1, 1, 0, "3.01"});
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Plain);
        EXPECT_EQ(Conv.FormatAlarmItemValue(51, C.Word), L(C.Shown) + DegreeSignText());
        EXPECT_EQ(Conv.FormatAlarmItemNoUnit(51, C.Word), QLatin1String(C.Plain));
        // The parser returns -125 rather than 65411. Cutting it to 16 bits gives back the register
        // word 0xFF83.
        const qint32 Raw = Conv.AlarmItemTextToRaw(51, QLatin1String(C.Plain));
        EXPECT_EQ(FormatHexWord(quint16(Raw)), FormatHexWord(C.Word));
    }
    // Beyond what a signed register holds.
    for (const char *Text : {"32768", "65411", "-32769"}) {
        SCOPED_TRACE(Text);
        // 32768 and -32769 lie one step outside the signed range. 65411 is 0xFF83 read as
        // unsigned: it has to be refused, because as a register word it would turn into -125.
        EXPECT_THROW(Conv.AlarmItemTextToRaw(51, QLatin1String(Text)), EConvertError);
    }
}

// The TEST_P bodies above are only patterns; this line creates the runs for the two locales.
DECIMAL_LOCALES(VarnikConversion);
