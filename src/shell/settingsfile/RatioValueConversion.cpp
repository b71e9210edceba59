/*
 * Scales raw register values into display texts and typed texts back into register values. The
 * NoUnit formatters do the arithmetic, and most of the formatters with units only append the unit
 * to their result. Each parser's factor mirrors the divisor of its formatter, so the two must be
 * changed together. The ratios are public state read at every call, so they have to be set before
 * formatting or parsing.
 */
#include "shell/settingsfile/RatioValueConversion.h"

#include "comm/protocol/glbMain.h"

#include <cmath>

using namespace ValueRules;

// The formatters do not look at RatiosRead: they also work with the default ratios of 1. This test
// is for callers that need the meter's own.
bool TRatioValueConversion::RatiosUsable() const
{
    return RatiosRead && Usable(PTRatio) && Usable(CTRatio);
}

// ---- registers ----

QString TRatioValueConversion::FormatVoltageNoUnit(int Raw) const
{
    // The register counts tenths of a volt, so 2305 with a ratio of 1 is 230.5. PTRatio is a
    // double, which keeps the division from truncating.
    return Usable(PTRatio) ? VoltageRule(Raw * PTRatio / 10) : QString();
}

QString TRatioValueConversion::FormatCurrentNoUnit(int Raw) const
{
    // The register counts thousandths of an ampere: 5000 with a ratio of 20 is 100 A.
    return Usable(CTRatio) ? MagnitudeRule(Raw * CTRatio / 1000) : QString();
}

// The sign is resolved here, before the shared scaling: 65436 becomes -100. The apparent-power
// function leaves the number as passed, so the same word stays positive there.
QString TRatioValueConversion::FormatActivePowerNoUnit(int Raw) const
{
    return FormatApparentPowerNoUnit(S16(Raw));
}

QString TRatioValueConversion::FormatReactivePowerNoUnit(int Raw) const
{
    return FormatApparentPowerNoUnit(S16(Raw));
}

QString TRatioValueConversion::FormatApparentPowerNoUnit(int Raw) const
{
    if (!Usable(PTRatio) || !Usable(CTRatio))
        return QString();
    // Both ratios multiply: 1500 with ratios of 10 and 20 gives 300.
    return MagnitudeRule(Raw * PTRatio * CTRatio / 1000);
}

QString TRatioValueConversion::FormatPowerFactorNoUnit(int Raw) const
{
    return FormatFixed(S16(Raw) / 1000.0, 3);
}

QString TRatioValueConversion::FormatUnbalanceNoUnit(int Raw) const
{
    return PercentTenthsRule(Raw / 10.0);
}

QString TRatioValueConversion::FormatPercentNoUnit(int Raw) const
{
    // Percentages count hundredths, unlike the tenths of unbalance: 1234 is 12.34 here.
    return PercentHundredthsRule(Raw / 100.0);
}

QString TRatioValueConversion::FormatVoltage(int Raw) const
{
    return WithUnit(FormatVoltageNoUnit(Raw), " V");
}

QString TRatioValueConversion::FormatCurrent(int Raw) const
{
    return WithUnit(FormatCurrentNoUnit(Raw), " A");
}

QString TRatioValueConversion::FormatActivePower(int Raw) const
{
    return WithUnit(FormatActivePowerNoUnit(Raw), " kW");
}

QString TRatioValueConversion::FormatReactivePower(int Raw) const
{
    return WithUnit(FormatReactivePowerNoUnit(Raw), " kvar");
}

QString TRatioValueConversion::FormatApparentPower(int Raw) const
{
    return WithUnit(FormatApparentPowerNoUnit(Raw), " kVA");
}

QString TRatioValueConversion::FormatPowerFactor(int Raw) const
{
    return FormatPowerFactorNoUnit(Raw);
}

QString TRatioValueConversion::FormatUnbalance(int Raw) const
{
    return WithUnit(FormatUnbalanceNoUnit(Raw), " %");
}

QString TRatioValueConversion::FormatPercent(int Raw) const
{
    return WithUnit(FormatPercentNoUnit(Raw), " %");
}

QString TRatioValueConversion::FormatCrestFactor(int Raw) const
{
    return FormatFixed(Raw / 1000.0, 3);
}

QString TRatioValueConversion::FormatKFactor(int Raw) const
{
    return FormatFixed(Raw / 10.0, 1);
}

// Raw is not read as S16 here, so a caller with a signed angle must convert the word first; -300
// then gives -30.0.
QString TRatioValueConversion::FormatAngle(int Raw) const
{
    return FormatFixed(Raw / 10.0, 1) + QLatin1Char(' ') + DegreeSignText();
}

// ---- parsers ----

qint32 TRatioValueConversion::VoltageTextToRaw(const QString &Text) const
{
    return RatioTextToRegister(Text, PTRatio, "PT", 10, U16Range);
}

qint32 TRatioValueConversion::CurrentTextToRaw(const QString &Text) const
{
    return RatioTextToRegister(Text, CTRatio, "CT", 1000, U16Range);
}

// The range decides what is refused: a count of 40000 fits an unsigned register but not a signed
// one, so the two variants below are stricter for a known kind.
qint32 TRatioValueConversion::PowerTextToRaw(const QString &Text) const
{
    return PowerTextToRegister(Text, PTRatio, CTRatio, Word16Range);
}

qint32 TRatioValueConversion::SignedPowerTextToRaw(const QString &Text) const
{
    return PowerTextToRegister(Text, PTRatio, CTRatio, S16Range);
}

qint32 TRatioValueConversion::UnsignedPowerTextToRaw(const QString &Text) const
{
    return PowerTextToRegister(Text, PTRatio, CTRatio, U16Range);
}

qint32 TRatioValueConversion::PowerFactorTextToRaw(const QString &Text) const
{
    return TextToRegister(Text, 1000, S16Range);
}

qint32 TRatioValueConversion::UnbalanceTextToRaw(const QString &Text) const
{
    return TextToRegister(Text, 10, U16Range);
}

qint32 TRatioValueConversion::PercentTextToRaw(const QString &Text) const
{
    return TextToRegister(Text, 100, U16Range);
}

qint32 TRatioValueConversion::EnergyTextToRaw(const QString &Text, TRegisterRange Range) const
{
    return TextToRegister(Text, 10, Range);
}

qint32 TRatioValueConversion::SecondaryEnergyTextToRaw(const QString &Text, TRegisterRange Range) const
{
    return TextToRegister(Text, 1000, Range);
}

// ---- pieces of the family converters ----

double TRatioValueConversion::PairCount(quint16 Hi, quint16 Lo, bool Signed)
{
    // The cast to qint32 must come before the widening to double: 0xFFFF, 0xFFFF is -1 signed and
    // 4294967295 unsigned. A double holds every 32-bit count exactly.
    return Signed ? double(qint32(U32(Hi, Lo))) : double(U32(Hi, Lo));
}

QString TRatioValueConversion::EnergyText(double Count, const char *Unit)
{
    return WithUnit(FormatFixed(Count / 10, 1), QLatin1String(Unit));
}

// A secondary count of 12345 is 12.345, where EnergyText would show 1234.5.
QString TRatioValueConversion::SecondaryEnergyText(double Count, const char *Unit)
{
    return WithUnit(FormatFixed(Count / 1000, 3), QLatin1String(Unit));
}

QString TRatioValueConversion::FloatPairText(quint16 Hi, quint16 Lo, double Scale,
                                             TUnitRule Rule, const char *Unit)
{
    const double Value = F32(Hi, Lo);
    // Tested before the rule runs, so no rule has to handle NaN or infinity.
    if (!std::isfinite(Value))
        return QString();
    // Scaling comes before the rule, so the rule sees the number in the unit shown: 1500 with a
    // scale of 0.001 reaches it as 1.5.
    return Rule(Value * Scale, QLatin1StringView(Unit));
}
