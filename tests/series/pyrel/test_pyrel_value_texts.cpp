// The Pyrel value texts (display and setpoint formatters) as one table of cases, run under a
// dot-decimal and a comma-decimal locale.
#include "PyrelTestLocale.h"

#include "series/pyrel/PyrelValueConversion.h"

#include <functional>

namespace {

using C = TPyrelValueConversion;

// Compares the formatters' output, character for character, with the texts expected for given
// register words. Four tables cover single words, floats held in two registers, 32-bit pairs with
// durations, and setpoints; their rows share one layout of ratios, a callable and the expected
// text. Check sets the ratios on a new converter for each row, runs the callable and compares the
// result after adapting the expected text to the locale. A last test turns display texts back into
// numbers through ValueTextToFloat.
struct PyrelRatios
{
    // The defaults let a row name only what it changes: {} leaves values unscaled, {100} sets PT
    // alone, and {1, 40} must spell out PT to reach CT.
    double PT = 1.0;
    double CT = 1.0;
};

struct PyrelTextCase
{
    const char *Name;
    PyrelRatios R;
    // Takes the converter as its argument, so a row fixes the register words while Check supplies
    // the ratios.
    std::function<QString(const C &)> Convert;
    const char *Expected;   // "." for the decimal separator, "°" for the degree sign
};

// A float formatter of C applied to Value's two registers.
template <class TFormat>
auto OfFloat(TFormat Format, float Value)
{
    // Format and Value are captured by copy because the closure is stored in a table and runs long
    // after OfFloat has returned.
    return [Format, Value](const C &X) {
        // The float is split into its high and low register words, and the formatters take them in
        // that order.
        const auto [Hi, Lo] = PyrelFloatWords(Value);
        return (X.*Format)(Hi, Lo);
    };
}

// A duration of Ms milliseconds.
auto OfDuration(float Ms, bool TimeOnly)
{
    // Durations need their own helper because FormatDuration takes a third argument, which
    // OfFloat's two-word call cannot pass.
    return [Ms, TimeOnly](const C &X) {
        const auto [Hi, Lo] = PyrelFloatWords(Ms);
        return X.FormatDuration(Hi, Lo, TimeOnly);
    };
}

// Decimals shrink as the scaled value grows: 1.234 A, 49.36 A, 230.0 V, 23000 V. Ties go away from
// zero, unlike in the parsers: 10005 is 1000.5 V and shows 1001, where rounding to even would give
// 1000. kW, kvar and power factor words are signed, so 0xFF38 is -200 and shows -0.200 kW; kVA is
// unsigned, so 65530 shows 65.53. A ratio that cannot scale gives an empty text, not a zero.
const PyrelTextCase PyrelWordCases[] = {
    {"voltage 230.0", {}, [](const C &X) { return X.FormatVoltageWord(2300); }, "230.0 V"},
    {"voltage by PT 100, no decimals from 1000", {100}, [](const C &X) { return X.FormatVoltageWord(2300); }, "23000 V"},
    {"voltage tie away from zero", {}, [](const C &X) { return X.FormatVoltageWord(10005); }, "1001 V"},
    {"current CT 1", {}, [](const C &X) { return X.FormatCurrentWord(1234); }, "1.234 A"},
    {"current CT 40", {1, 40}, [](const C &X) { return X.FormatCurrentWord(1234); }, "49.36 A"},
    {"kW signed", {}, [](const C &X) { return X.FormatKwWord(0xFF38); }, "-0.200 kW"},
    {"kW tie away from zero", {500}, [](const C &X) { return X.FormatKwWord(quint16(-2001)); }, "-1001 kW"},
    {"kvar smallest", {}, [](const C &X) { return X.FormatKvarWord(0x8000); }, "-32.77 kvar"},
    {"kVA unsigned", {}, [](const C &X) { return X.FormatKvaWord(65530); }, "65.53 kVA"},
    {"power factor signed", {}, [](const C &X) { return X.FormatPowerFactorWord(0xFC18); }, "-1.000"},
    {"frequency", {}, [](const C &X) { return X.FormatFrequencyWord(5000); }, "50.00 Hz"},
    {"frequency not scaled by PT", {100}, [](const C &X) { return X.FormatFrequencyWord(4999); }, "49.99 Hz"},
    {"unbalance exactly 100", {}, [](const C &X) { return X.FormatUnbalanceWord(1000); }, "100 %"},
    {"unbalance 99.9", {}, [](const C &X) { return X.FormatUnbalanceWord(999); }, "99.9 %"},
    {"load type letter", {}, [](const C &X) { return X.FormatLoadTypeWord(76); }, "L"},
    {"load type without glyph", {}, [](const C &X) { return X.FormatLoadTypeWord(0); }, ""},
    {"harmonic exactly 100", {}, [](const C &X) { return X.FormatHarmonicWord(10000); }, "100 %"},
    {"harmonic", {}, [](const C &X) { return X.FormatHarmonicWord(1234); }, "12.34 %"},
    {"crest factor", {}, [](const C &X) { return X.FormatCrestFactorWord(1414); }, "1.414"},
    {"K factor", {}, [](const C &X) { return X.FormatKFactorWord(25); }, "2.5"},
    {"angle", {}, [](const C &X) { return X.FormatAngleWord(1205); }, "120.5 °"},
    // Ratios that cannot scale: a PT1 or CT1 of 0, or a negative PT1.
    {"voltage, PT 0", {0}, [](const C &X) { return X.FormatVoltageWord(2300); }, ""},
    {"voltage, PT negative", {-100}, [](const C &X) { return X.FormatVoltageWord(2300); }, ""},
    {"current, CT 0", {1, 0}, [](const C &X) { return X.FormatCurrentWord(1234); }, ""},
    {"kW, PT negative", {-1}, [](const C &X) { return X.FormatKwWord(100); }, ""},
    {"kVA, CT 0", {1, 0}, [](const C &X) { return X.FormatKvaWord(100); }, ""},
};

// Power floats arrive in units a thousand times smaller than the kW, kvar or kVA shown: 1000.0 at
// PT 100 and CT 40 becomes 4000.00 kW. The tie inputs are exact in binary, so -15.625 is a true
// tie at five decimals and shows -0.01563. Percentages arrive as fractions, 0.123 giving 12.3 %,
// and exactly 1.0 drops its decimals. The not-a-number row passes raw words, 0x7FC0 then 0, which
// form a quiet NaN and must give an empty text.
const PyrelTextCase PyrelFloatCases[] = {
    {"voltage float", {}, OfFloat(&C::FormatVoltageFloat, 230.5f), "230.50 V"},
    {"voltage float by PT", {100}, OfFloat(&C::FormatVoltageFloat, 230.5f), "23050 V"},
    {"voltage float tie away from zero", {}, OfFloat(&C::FormatVoltageFloat, 1234.25f), "1234.3 V"},
    {"current float", {}, OfFloat(&C::FormatCurrentFloat, 4.56789f), "4.5679 A"},
    {"current float tie away from zero", {}, OfFloat(&C::FormatCurrentFloat, 1.03125f), "1.0313 A"},
    {"current float by CT", {1, 40}, OfFloat(&C::FormatCurrentFloat, 4.56789f), "182.72 A"},
    {"kW float negative tie", {}, OfFloat(&C::FormatKwFloat, -15.625f), "-0.01563 kW"},
    {"kW float one decimal", {}, OfFloat(&C::FormatKwFloat, 12345678.0f), "12345.7 kW"},
    {"kW float by both ratios", {100, 40}, OfFloat(&C::FormatKwFloat, 1000.0f), "4000.00 kW"},
    {"kvar float", {}, OfFloat(&C::FormatKvarFloat, 1500.0f), "1.50000 kvar"},
    {"kVA float no decimals", {}, OfFloat(&C::FormatKvaFloat, 150000000.0f), "150000 kVA"},
    {"power factor float", {}, OfFloat(&C::FormatPowerFactorFloat, -0.5f), "-0.500"},
    {"frequency float", {}, OfFloat(&C::FormatFrequencyFloat, 50.0f), "50.00 Hz"},
    {"percent float", {}, OfFloat(&C::FormatPercentFloat, 0.123f), "12.3 %"},
    {"percent float exactly 100", {}, OfFloat(&C::FormatPercentFloat, 1.0f), "100 %"},
    {"load type float", {}, OfFloat(&C::FormatLoadTypeFloat, 67.0f), "C"},
    {"voltage float not a number", {}, [](const C &X) { return X.FormatVoltageFloat(0x7FC0, 0); }, ""},
    {"voltage float, PT 0", {0}, OfFloat(&C::FormatVoltageFloat, 230.5f), ""},
    {"current float, CT 0", {1, 0}, OfFloat(&C::FormatCurrentFloat, 1.0f), ""},
    {"kVA float, PT negative", {-1}, OfFloat(&C::FormatKvaFloat, 1000.0f), ""},
};

// The first word is the high half: 0x0001 and 0x86A0 make 100000 tenths, shown as 10000.0 kWh.
// Energy pairs are unsigned and ignore the ratios, while the eligibility ratio is signed and
// counts 0.0000001 %, so 0x3B9ACA00, or 1000000000, is exactly 100 %. With time only, a full day
// stays 24:00:00 instead of carrying into a day count. 999.6 ms is rounded to 1000 before it is
// split, so it shows one second and not zero.
const PyrelTextCase PyrelPairCases[] = {
    {"kWh", {}, [](const C &X) { return X.FormatKwhPair(0x0001, 0x86A0); }, "10000.0 kWh"},
    {"kWh unsigned, never scaled", {100, 40}, [](const C &X) { return X.FormatKwhPair(0xFFFF, 0xFFFF); }, "429496729.5 kWh"},
    {"kvarh", {}, [](const C &X) { return X.FormatKvarhPair(0, 15); }, "1.5 kvarh"},
    {"kVAh", {}, [](const C &X) { return X.FormatKvahPair(0, 7); }, "0.7 kVAh"},
    {"eligibility exactly 100", {}, [](const C &X) { return X.FormatEligibilityRatio(0x3B9A, 0xCA00); }, "100 %"},
    {"eligibility one below 100", {}, [](const C &X) { return X.FormatEligibilityRatio(0x3B9A, 0xC9FF); }, "99.9999999 %"},
    {"eligibility signed", {}, [](const C &X) { return X.FormatEligibilityRatio(0xFFFF, 0xFFFF); }, "-0.0000001 %"},
    {"eligibility zero", {}, [](const C &X) { return X.FormatEligibilityRatio(0, 0); }, "0.0000000 %"},
    {"duration one day, time only", {}, OfDuration(86400000.0f, true), "24:00:00"},
    {"duration one day", {}, OfDuration(86400000.0f, false), "1 Days 00:00:00"},
    {"duration a day and a half", {}, OfDuration(129600000.0f, false), "1 Days 12:00:00"},
    {"duration below a day, time only", {}, OfDuration(3723000.0f, true), "01:02:03"},
    {"duration below a day", {}, OfDuration(3723000.0f, false), "0 Days 01:02:03"},
    {"duration rounded to whole milliseconds", {}, OfDuration(999.6f, true), "00:00:01"},
    {"duration not a number", {}, [](const C &X) { return X.FormatDuration(0x7FC0, 0, true); }, ""},
};

// Setpoint texts carry no unit. The same word 0xFF38 reads as -200 for kW and kvar but as 65336
// for kVA, giving -0.200 and 65.34. The alarm delay register counts 10 ms steps, so 6553 shows as
// 65530.
const PyrelTextCase PyrelSetpointCases[] = {
    {"voltage", {}, [](const C &X) { return X.FormatVoltageSetpoint(2300); }, "230.0"},
    {"voltage by PT", {100}, [](const C &X) { return X.FormatVoltageSetpoint(2300); }, "23000"},
    {"current by CT", {1, 40}, [](const C &X) { return X.FormatCurrentSetpoint(1234); }, "49.36"},
    {"kW signed", {}, [](const C &X) { return X.FormatKwSetpoint(0xFF38); }, "-0.200"},
    {"kvar signed", {}, [](const C &X) { return X.FormatKvarSetpoint(0xFF38); }, "-0.200"},
    {"kVA unsigned", {}, [](const C &X) { return X.FormatKvaSetpoint(0xFF38); }, "65.34"},
    {"power factor", {}, [](const C &X) { return X.FormatPowerFactorSetpoint(0xFC18); }, "-1.000"},
    {"frequency", {}, [](const C &X) { return X.FormatFrequencySetpoint(5000); }, "50.00"},
    {"unbalance exactly 100", {}, [](const C &X) { return X.FormatUnbalanceSetpoint(1000); }, "100"},
    {"integer", {}, [](const C &X) { return X.FormatIntegerSetpoint(65535); }, "65535"},
    {"harmonic", {}, [](const C &X) { return X.FormatHarmonicSetpoint(250); }, "2.50"},
    {"alarm delay in milliseconds", {}, [](const C &X) { return X.FormatAlarmDelay(6553); }, "65530"},
    {"voltage, PT 0", {0}, [](const C &X) { return X.FormatVoltageSetpoint(2300); }, ""},
};

class PyrelValueTexts : public DecimalLocaleTest
{
protected:
    // Taking the array by reference keeps its length in the type, so one function walks tables of
    // different sizes and a new row needs no count updated.
    template <std::size_t N>
    void Check(const PyrelTextCase (&Cases)[N])
    {
        for (const PyrelTextCase &Case : Cases) {
            SCOPED_TRACE(Case.Name);
            // A new converter for each row keeps the ratios of one case from reaching the next.
            C Conv;
            Conv.PTRatio = Case.R.PT;
            Conv.CTRatio = Case.R.CT;
            // Only the expected side passes through L; the formatter has to produce the locale's
            // separator by itself.
            EXPECT_EQ(Case.Convert(Conv), L(Case.Expected));
        }
    }
};

}  // namespace

// Each table has its own test, so a failure names the group as well as the row.
TEST_P(PyrelValueTexts, Words) { Check(PyrelWordCases); }
TEST_P(PyrelValueTexts, Floats) { Check(PyrelFloatCases); }
TEST_P(PyrelValueTexts, PairsAndDurations) { Check(PyrelPairCases); }
TEST_P(PyrelValueTexts, Setpoints) { Check(PyrelSetpointCases); }

// A logged value is the display text read back: the shown precision, in either locale.
TEST_P(PyrelValueTexts, DisplayTextsReadBack)
{
    C Conv;
    // Only CT is set. The kW line below also depends on PT, and its -8.0 holds because the
    // converter starts with PT at 1: -0.200 kW times 40.
    Conv.CTRatio = 40;
    EXPECT_DOUBLE_EQ(ValueTextToFloat(Conv.FormatCurrentWord(1234)), 49.36);
    const auto [Hi, Lo] = PyrelFloatWords(4.56789f);
    // 4.56789 times 40 is 182.7156, but the text shows two decimals, so reading it back gives
    // 182.72 and the lost digits do not return.
    EXPECT_DOUBLE_EQ(ValueTextToFloat(Conv.FormatCurrentFloat(Hi, Lo)), 182.72);
    EXPECT_DOUBLE_EQ(ValueTextToFloat(Conv.FormatKwWord(0xFF38)), -8.0);
}

DECIMAL_LOCALES(PyrelValueTexts);
