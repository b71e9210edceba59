/*
 * Turns meter readings into display text and typed text back into register values. For display, a
 * rule picks the decimals from the value's size and FormatFixed writes the number. For input, a
 * parser reads the text, checks any ratio before dividing by it, scales to register units and ends
 * in ToRegister, which does the rounding, the range check and the refusal. Nothing is kept between
 * calls; refusals leave as EConvertError.
 */
#include "shell/settingsfile/ValueRules.h"

#include "comm/protocol/glbMain.h"
#include "platform/EConvertError.h"

#include <cmath>

namespace ValueRules {

qint16 S16(int Raw)
{
    return qint16(quint16(Raw));
}

QString WithUnit(const QString &Number, const char *Unit)
{
    return Number.isEmpty() ? Number : Number + QLatin1String(Unit);
}

namespace {

// The decimals a rule gives Value: those of the first step whose bound |Value| stays below, else
// Last. Inline, so that a rule's steps are compared as constants.
inline int RuleDecimals(double Value, std::initializer_list<TRuleStep> Steps, int Last)
{
    // The first match wins, so steps must be listed by rising bound. The value is compared before
    // it is rounded: 9.9996 under the magnitude rule still gets 3 decimals. NaN is below no bound
    // and gets Last.
    const double Magnitude = std::fabs(Value);
    for (const TRuleStep &Step : Steps)
        if (Magnitude < Step.Below)
            return Step.Decimals;
    return Last;
}

int VoltageDecimals(double V)
{
    return RuleDecimals(V, {{1000, 1}}, 0);
}

int MagnitudeDecimals(double V)
{
    return RuleDecimals(V, {{10, 3}, {100, 2}, {1000, 1}}, 0);
}

int FloatVoltageDecimals(double V)
{
    return RuleDecimals(V, {{1000, 2}, {10000, 1}}, 0);
}

int FloatCurrentDecimals(double V)
{
    return RuleDecimals(V, {{10, 4}, {100, 3}, {1000, 2}, {10000, 1}}, 0);
}

int FloatPowerDecimals(double V)
{
    return RuleDecimals(V, {{10, 5}, {100, 4}, {1000, 3}, {10000, 2}, {100000, 1}}, 0);
}

}  // namespace

QString RuleText(double Value, std::initializer_list<TRuleStep> Steps, int Last)
{
    return FormatFixed(Value, RuleDecimals(Value, Steps, Last));
}

QString RuleText(double Value, std::initializer_list<TRuleStep> Steps, int Last,
                 QLatin1StringView Unit)
{
    return FormatFixed(Value, RuleDecimals(Value, Steps, Last), Unit);
}

QString VoltageRule(double V)
{
    return FormatFixed(V, VoltageDecimals(V));
}

QString VoltageRule(double V, QLatin1StringView Unit)
{
    return FormatFixed(V, VoltageDecimals(V), Unit);
}

QString MagnitudeRule(double V)
{
    return FormatFixed(V, MagnitudeDecimals(V));
}

QString MagnitudeRule(double V, QLatin1StringView Unit)
{
    return FormatFixed(V, MagnitudeDecimals(V), Unit);
}

QString PercentTenthsRule(double V)
{
    return V == 100 ? QStringLiteral("100") : FormatFixed(V, 1);
}

QString PercentTenthsRule(double V, QLatin1StringView Unit)
{
    // The leading :: is needed: inside this namespace the plain name finds ValueRules::WithUnit,
    // which takes a const char * unit.
    return V == 100 ? ::WithUnit(QStringLiteral("100"), Unit) : FormatFixed(V, 1, Unit);
}

QString PercentHundredthsRule(double V)
{
    return V == 100 ? QStringLiteral("100") : FormatFixed(V, 2);
}

QString FloatVoltageRule(double V)
{
    return FormatFixed(V, FloatVoltageDecimals(V));
}

QString FloatVoltageRule(double V, QLatin1StringView Unit)
{
    return FormatFixed(V, FloatVoltageDecimals(V), Unit);
}

QString FloatCurrentRule(double V)
{
    return FormatFixed(V, FloatCurrentDecimals(V));
}

QString FloatCurrentRule(double V, QLatin1StringView Unit)
{
    return FormatFixed(V, FloatCurrentDecimals(V), Unit);
}

QString FloatPowerRule(double V)
{
    return FormatFixed(V, FloatPowerDecimals(V));
}

QString FloatPowerRule(double V, QLatin1StringView Unit)
{
    return FormatFixed(V, FloatPowerDecimals(V), Unit);
}

namespace {

// A control character (codes 0..31 and 127) would show as an empty box: no letter at all.
QString PrintableLetter(int Code)
{
    return Code < 32 || Code == 127 ? QString() : QString(QChar(Code));
}

}  // namespace

QString LetterRule(double V)
{
    bool Ok = false;
    // Rounding goes through the formatted text, so 65.4 becomes "65" and then 'A'. The bound of
    // 0xFFFF keeps the code within one QChar.
    const int Code = FormatFixed(V, 0).toInt(&Ok);
    return Ok && Code >= 0 && Code <= 0xFFFF ? PrintableLetter(Code) : QString();
}

QString LowByteLetterRule(double V)
{
    bool Ok = false;
    const int Code = FormatFixed(V, 0).toInt(&Ok);
    // The mask leaves 0..255 whatever the high byte holds, so no range check is needed: 321
    // (0x0141) gives 'A'.
    return Ok ? PrintableLetter(Code & 0xFF) : QString();
}

QString LetterRule(double V, QLatin1StringView Unit)
{
    return ::WithUnit(LetterRule(V), Unit);
}

QString LowByteLetterRule(double V, QLatin1StringView Unit)
{
    return ::WithUnit(LowByteLetterRule(V), Unit);
}

// The texts a register of Range takes, one unit of text being PerUnit register units.
QString TextRange(TRegisterRange Range, double PerUnit)
{
    // A negative PerUnit turns the ends round, hence the swap. PerUnit must not be 0. For 0..65535
    // at 10 units the text is "0..6553.5".
    double Low = Range.Min / PerUnit, High = Range.Max / PerUnit;
    if (Low > High)
        std::swap(Low, High);
    return QStringLiteral("%1..%2").arg(QString::number(Low, 'g', 15), QString::number(High, 'g', 15));
}

qint32 ToRegister(double Scaled, const QString &Text, TRegisterRange Range, double Slack, double PerUnit)
{
    // The slack is tested on the unrounded value. With Ratio 5 and Scale 10, "32768" scales to
    // 65536 with a slack of 1, so it takes 65535. With Slack 0 neither branch can apply to a range
    // with whole-number ends.
    double Rounded = std::nearbyint(Scaled);
    if (Rounded > Range.Max && Scaled - Slack <= Range.Max)
        Rounded = Range.Max;
    else if (Rounded < Range.Min && Scaled + Slack >= Range.Min)
        Rounded = Range.Min;
    // NaN passes both comparisons, so the finite test has to stand beside them.
    if (!std::isfinite(Rounded) || Rounded < Range.Min || Rounded > Range.Max)
        throw EConvertError::OutOfRange(Text.trimmed(),
                                        PerUnit != 0 && std::isfinite(PerUnit) ? TextRange(Range, PerUnit) : QString());
    // The step through qint64 is needed because a negative double has no defined conversion to
    // quint32. In a 32-bit range, 4294967295 and -1 both come back as -1.
    return qint32(quint32(qint64(Rounded)));
}

double ShownHalfStep(const QString &Text, double Factor)
{
    const QString Trimmed = Text.trimmed();
    int Last = int(Trimmed.size()) - 1;
    // Skips a unit after the number. For "12.50 kV" the scan stops at the last 0, counts two
    // digits back to the point and gives 0.005 times |Factor|; a text without a fraction gives 0.5
    // times |Factor|.
    while (Last >= 0 && !Trimmed.at(Last).isDigit())
        --Last;
    int Decimals = 0;
    for (int I = Last; I >= 0 && Trimmed.at(I).isDigit(); --I)
        ++Decimals;
    const int Point = Last - Decimals;
    const bool Fraction = Point >= 0 && (Trimmed.at(Point) == QLatin1Char('.') || Trimmed.at(Point) == QLatin1Char(','));
    return 0.5 * std::pow(10.0, Fraction ? -Decimals : 0) * std::fabs(Factor);
}

qint32 TextToRegister(const QString &Text, double Factor, TRegisterRange Range)
{
    return ToRegister(ValueTextToFloat(Text) * Factor, Text, Range, 0, Factor);
}

void RequireRatio(double Ratio, const char *Name, const QString &Text)
{
    if (!Usable(Ratio))
        throw EConvertError(
            QStringLiteral("Cannot convert '%1': the %2 ratio of the meter is not known yet")
                .arg(Text.trimmed(), QLatin1String(Name)));
}

qint32 RatioTextToRegister(const QString &Text, double Ratio, const char *Name, double Scale,
                           TRegisterRange Range)
{
    const double Value = ValueTextToFloat(Text);
    RequireRatio(Ratio, Name, Text);
    // Scale / Ratio is the register units in one unit of text; the slack and the range quoted in a
    // refusal both rest on it.
    return ToRegister(Value / Ratio * Scale, Text, Range, ShownHalfStep(Text, Scale / Ratio), Scale / Ratio);
}

qint32 PowerTextToRegister(const QString &Text, double PT, double CT, TRegisterRange Range)
{
    const double Value = ValueTextToFloat(Text);
    RequireRatio(PT, "PT", Text);
    RequireRatio(CT, "CT", Text);
    // "50" at PT 10 and CT 5 gives 1000. One unit of text is then 20 register units, so the slack
    // is 10.
    return ToRegister(Value / PT / CT * 1000, Text, Range, ShownHalfStep(Text, 1000 / PT / CT), 1000 / PT / CT);
}

qint32 PlainIntegerToRegister(const QString &Text, TRegisterRange Range)
{
    bool Ok = false;
    // Reading 64 bits lets "70000" for a 16-bit register reach the range check and be refused as
    // out of range, not as a malformed integer.
    const qint64 Value = Text.trimmed().toLongLong(&Ok, 10);
    if (!Ok)
        throw EConvertError::OfText(Text, QStringLiteral("is not a valid integer value"));
    return ToRegister(double(Value), Text, Range, 0, 1);
}

}  // namespace ValueRules
