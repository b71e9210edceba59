// The Pyrel parsers as one table of cases, run under a dot-decimal and a comma-decimal locale:
// halves to the even neighbour, the register ranges, texts that are not numbers and ratios
// that cannot scale.
#include "PyrelTestLocale.h"

#include "platform/EConvertError.h"
#include "series/pyrel/PyrelValueConversion.h"

#include <functional>
#include <optional>

namespace {

using C = TPyrelValueConversion;

// Checks the parsers that turn typed text into register values, both through a table and through
// two separate tests. Each table row holds a PT and CT ratio, a parser to call, the text and
// either the expected number or an empty optional meaning refusal. The Table test builds a
// converter for each row, rewrites the text for the current locale and compares the result or
// expects the exception. The other tests check the refusal message and feed formatter output back
// into the matching parser.
struct PyrelParseCase
{
    const char *Name;
    double PT;
    double CT;
    // Wrapping each member call in a lambda gives the rows one callable type. The result is signed
    // 32-bit because power may be negative, while an energy count can need all 32 bits.
    std::function<qint32(const C &, const QString &)> Parse;
    const char *Text;                 // "." for the decimal separator
    std::optional<qint32> Expected;   // nullopt: refused with EConvertError
};

const auto Voltage = [](const C &X, const QString &T) { return X.ParseVoltageSetpoint(T); };
// The typed amperes are divided by CT and counted in thousandths: "5.000" at CT 40 gives 0.125,
// stored as 125.
const auto Current = [](const C &X, const QString &T) { return X.ParseCurrentSetpoint(T); };
const auto Power = [](const C &X, const QString &T) { return X.ParsePowerSetpoint(T); };
const auto By1000 = [](const C &X, const QString &T) { return X.ParseScaled1000(T); };
const auto By100 = [](const C &X, const QString &T) { return X.ParseScaled100(T); };
const auto By10 = [](const C &X, const QString &T) { return X.ParseScaled10(T); };
const auto By1 = [](const C &X, const QString &T) { return X.ParseScaled1(T); };
const auto Energy = [](const C &X, const QString &T) { return X.ParseEnergyText(T); };
// The text is in milliseconds and the register counts steps of 10 ms, so "1250" becomes 125.
const auto Delay = [](const C &X, const QString &T) { return X.ParseAlarmDelay(T); };

// Default construction leaves the optional empty, which Table reads as a refusal; a row expecting
// 0 would still hold a value.
const std::optional<qint32> Refused;

// Ties use fractions that binary holds exactly, so the rounding rule really decides: "0.25" in
// tenths is 2.5 and gives 2, "0.75" is 7.5 and gives 8. Power accepts -32768 to 65535, covering
// both signed and unsigned registers. The energy top, 429496729.5, is 4294967295 tenths and comes
// back as the bit pattern 0xFFFFFFFF, which is -1 in a qint32.
const PyrelParseCase PyrelParseCases[] = {
    {"voltage 230.0", 1, 1, Voltage, "230.0", 2300},
    {"voltage with its unit", 1, 1, Voltage, "230.0 V", 2300},
    {"voltage by PT 100", 100, 1, Voltage, "23000", 2300},
    {"voltage half to even down", 1, 1, Voltage, "0.25", 2},
    {"voltage half to even up", 1, 1, Voltage, "0.75", 8},
    {"voltage register top", 1, 1, Voltage, "6553.5", 65535},
    {"voltage above the register", 1, 1, Voltage, "6553.6", Refused},
    {"voltage negative", 1, 1, Voltage, "-0.1", Refused},
    {"voltage, PT 0", 0, 1, Voltage, "230.0", Refused},
    {"voltage, PT negative", -100, 1, Voltage, "230.0", Refused},
    {"current by CT 40", 1, 40, Current, "5.000", 125},
    {"current, CT 0", 1, 0, Current, "5.000", Refused},
    {"power either form, lowest", 1, 1, Power, "-32.768", -32768},
    {"power either form, highest", 1, 1, Power, "65.535", 65535},
    {"power above either form", 1, 1, Power, "65.536", Refused},
    {"power, CT 0", 1, 0, Power, "1.0", Refused},
    {"scaled 1000", 1, 1, By1000, "1.414", 1414},
    {"scaled 1000 half to even", 1, 1, By1000, "0.0625", 62},
    {"scaled 1000 above the register", 1, 1, By1000, "65.536", Refused},
    {"scaled 100", 1, 1, By100, "50.00 Hz", 5000},
    {"scaled 100 half to even", 1, 1, By100, "0.125", 12},
    {"scaled 100 negative", 1, 1, By100, "-0.01", Refused},
    {"scaled 10 quarter down", 1, 1, By10, "0.25", 2},
    {"scaled 10 three quarters up", 1, 1, By10, "0.75", 8},
    {"scaled 10 with percent sign", 1, 1, By10, "99.9 %", 999},
    {"scaled 1 half to even", 1, 1, By1, "2.5", 2},
    {"scaled 1 half to even up", 1, 1, By1, "3.5", 4},
    {"scaled 1 register top", 1, 1, By1, "65535", 65535},
    {"scaled 1 above the register", 1, 1, By1, "65536", Refused},
    {"energy tenths", 1, 1, Energy, "10000.0 kWh", 100000},
    {"energy half to even", 1, 1, Energy, "0.25", 2},
    {"energy counter top", 1, 1, Energy, "429496729.5", qint32(0xFFFFFFFFu)},
    {"energy above the counter", 1, 1, Energy, "429496729.6", Refused},
    {"energy negative", 1, 1, Energy, "-0.1", Refused},
    {"energy not scaled by ratios", 100, 40, Energy, "1.0", 10},
    {"delay 1250 ms", 1, 1, Delay, "1250", 125},
    {"delay half to even up", 1, 1, Delay, "1255", 126},
    {"delay half to even down", 1, 1, Delay, "1265", 126},
    {"delay register top", 1, 1, Delay, "655350", 65535},
    {"delay above the register", 1, 1, Delay, "655360", Refused},
    {"delay with a fraction", 1, 1, Delay, "12.5", Refused},
    {"not a number", 1, 1, By10, "abc", Refused},
    {"empty text", 1, 1, By10, "", Refused},
};

class PyrelValueParsers : public DecimalLocaleTest
{
};

}  // namespace

TEST_P(PyrelValueParsers, Table)
{
    for (const PyrelParseCase &Case : PyrelParseCases) {
        // All rows share one test, so the trace is what tells which row failed.
        SCOPED_TRACE(Case.Name);
        C Conv;
        Conv.PTRatio = Case.PT;
        Conv.CTRatio = Case.CT;
        const QString Text = L(Case.Text);
        if (Case.Expected) {
            // An exception here is not caught by the macro: it ends the test at this row and the
            // later rows do not run.
            EXPECT_EQ(Case.Parse(Conv, Text), *Case.Expected);
        } else {
            EXPECT_THROW(Case.Parse(Conv, Text), EConvertError);
        }
    }
}

// A value that does not fit its register is refused with a message that names the typed text,
// never sent as its low 16 bits.
TEST_P(PyrelValueParsers, RangeRefusalNamesTheText)
{
    C Conv;
    try {
        // 655.36 in hundredths is 65536, one past the largest register value; its low 16 bits
        // would be 0.
        Conv.ParseScaled100(L("655.36"));
        FAIL() << "not refused";
    } catch (const EConvertError &E) {
        EXPECT_TRUE(E.message().contains(L("655.36"))) << E.message().toStdString();
    }
}

// A displayed text parses back to the register it came from.
TEST_P(PyrelValueParsers, DisplayTextsRoundTrip)
{
    // Ratios are chosen so that one register step stays visible in the text: 2301 at PT 100 shows
    // as 23010 V, and 1234 at CT 40 shows as 49.36, which divides back to 1.234.
    C Conv;
    Conv.PTRatio = 100;
    Conv.CTRatio = 40;
    EXPECT_EQ(Conv.ParseVoltageSetpoint(Conv.FormatVoltageWord(2301)), 2301);
    EXPECT_EQ(Conv.ParseCurrentSetpoint(Conv.FormatCurrentSetpoint(1234)), 1234);
    EXPECT_EQ(Conv.ParseScaled100(Conv.FormatFrequencyWord(4999)), 4999);
    EXPECT_EQ(Conv.ParseAlarmDelay(Conv.FormatAlarmDelay(6553)), 6553);
}

DECIMAL_LOCALES(PyrelValueParsers);
