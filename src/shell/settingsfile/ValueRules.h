#pragma once

#include <QString>

#include <bit>
#include <cmath>
#include <initializer_list>

// The number rules and register readings the value converters of every series are made of.
// Texts use FormatFixed (the locale's decimal separator); parsers read with ValueTextToFloat.
namespace ValueRules {

// Register words: the low 16 bits as signed, a pair high word first as unsigned 32 bits or as
// an IEEE 754 single widened to double.
// U32, F32 and Usable are inline: every float reading shown goes through them.
qint16 S16(int Raw);
inline quint32 U32(quint16 Hi, quint16 Lo)
{
    return (quint32(Hi) << 16) | Lo;
}
inline double F32(quint16 Hi, quint16 Lo)
{
    return std::bit_cast<float>(U32(Hi, Lo));
}

// A ratio that can scale: finite and above 0. Converters never divide by another.
inline bool Usable(double Ratio)
{
    return std::isfinite(Ratio) && Ratio > 0;
}
// Number followed by Unit; an empty number stays empty.
QString WithUnit(const QString &Number, const char *Unit);

// A number rule: the first step whose bound the absolute value stays below gives the decimals;
// a value at or above every bound gets Last decimals.
struct TRuleStep
{
    double Below;
    int Decimals;
};
QString RuleText(double Value, std::initializer_list<TRuleStep> Steps, int Last = 0);
// The rule's text followed by Unit, written into one text (FormatFixed with a unit).
QString RuleText(double Value, std::initializer_list<TRuleStep> Steps, int Last,
                 QLatin1StringView Unit);

QString VoltageRule(double V);          // "%.0f" from 1000, else "%.1f"
QString MagnitudeRule(double V);        // 3, 2, 1, 0 decimals below 10, 100, 1000 and above
QString PercentTenthsRule(double V);    // "100" for exactly 100, else "%.1f"
QString PercentHundredthsRule(double V);   // "100" for exactly 100, else "%.2f"
// Readings a meter reports as floats carry more decimals than its registers: voltages 2, 1, 0
// decimals below 1000, 10000 and above; currents 4 .. 0 below 10 .. 10000 and above; powers (kW,
// kvar, kVA) 5 .. 0 below 10 .. 100000 and above.
QString FloatVoltageRule(double V);
QString FloatCurrentRule(double V);
QString FloatPowerRule(double V);
// A number rule that writes Unit after the number into the same text: what WithUnit gives of
// the rule's text and Unit, with one allocation for a reading. The rules float readings are
// written with come in this form too, for the readings shown at every poll.
using TUnitRule = QString (*)(double, QLatin1StringView);
QString VoltageRule(double V, QLatin1StringView Unit);
QString MagnitudeRule(double V, QLatin1StringView Unit);
QString PercentTenthsRule(double V, QLatin1StringView Unit);
QString FloatVoltageRule(double V, QLatin1StringView Unit);
QString FloatCurrentRule(double V, QLatin1StringView Unit);
QString FloatPowerRule(double V, QLatin1StringView Unit);
QString LetterRule(double V, QLatin1StringView Unit);
QString LowByteLetterRule(double V, QLatin1StringView Unit);
// The character whose code the value rounds to; empty when that is no character code or a
// control character (0..31, 127), which has no glyph to show.
QString LetterRule(double V);
// The character whose code is the low byte of the value rounded to an integer (meters that
// report the load-type letter in the low byte of a word); empty when the value is no integer or
// the byte a control character.
QString LowByteLetterRule(double V);

// Limits of the register a parser fills.
struct TRegisterRange
{
    double Min;
    double Max;
};
constexpr TRegisterRange U16Range{0, 65535};
constexpr TRegisterRange S16Range{-32768, 32767};
constexpr TRegisterRange Word16Range{-32768, 65535};   // a register read signed or unsigned
constexpr TRegisterRange Pair32Range{-2147483648.0, 4294967295.0};   // a pair read either way
constexpr TRegisterRange S32Range{-2147483648.0, 2147483647.0};
constexpr TRegisterRange U32Range{0, 4294967295.0};

// Rounds halves to the even neighbour and refuses (EConvertError naming Text) a value the
// register cannot hold; the result is the low 32 bits of the rounded value. A value past the
// range by no more than Slack takes the range's end: a display rounds the register's end
// value off by up to half its last digit ("32768" V for the top word at PT 5).
// Where one unit of the text is PerUnit register units (not 0), the refusal keeps the range of
// texts the register takes (EConvertError::range).
qint32 ToRegister(double Scaled, const QString &Text, TRegisterRange Range, double Slack = 0,
                  double PerUnit = 0);
// Half a step of the last digit Text shows, in register units when one unit of the text is
// Factor register units: how far a shown value may lie off the register's.
double ShownHalfStep(const QString &Text, double Factor);
// The number of Text (a unit after it dropped) times Factor into a register of Range.
qint32 TextToRegister(const QString &Text, double Factor, TRegisterRange Range);
// Refuses (EConvertError) to convert Text while the named ratio cannot scale.
void RequireRatio(double Ratio, const char *Name, const QString &Text);
// A reading text divided by its ratio (refused while the ratio cannot scale), times Scale, into
// a register of Range. The display of such a reading drops digits the register holds, so a text
// that shows the register's end value at its own precision takes that end.
qint32 RatioTextToRegister(const QString &Text, double Ratio, const char *Name, double Scale,
                           TRegisterRange Range);
// A power text divided by both ratios, in thousandths, into a register of Range.
qint32 PowerTextToRegister(const QString &Text, double PT, double CT, TRegisterRange Range);
// A decimal integer text (no unit, no fraction) that fits Range.
qint32 PlainIntegerToRegister(const QString &Text, TRegisterRange Range);

}  // namespace ValueRules
