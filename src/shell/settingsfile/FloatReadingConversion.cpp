/*
 * Turns pairs of 16-bit register words into display text with a unit. Measured values go through
 * FloatPairText with a scale factor, a formatting rule and a unit; the rules for voltage, current,
 * power and load type come from the TFloatRules given at construction, the others are fixed here.
 * Energies take another path: EnergyPairText reads the pair as a count and chooses the unit and
 * the primary or secondary text.
 */
#include "shell/settingsfile/FloatReadingConversion.h"

#include "comm/protocol/glbMain.h"
#include "shell/settingsfile/ValueRules.h"

TFloatReadingConversion::TFloatReadingConversion(const TFloatRules &Rules)
    : FloatRules(Rules)
{
}

// Has the form of a formatting rule, so that it can be handed to FloatPairText by name, as the
// frequency does.
QString TFloatReadingConversion::Fixed2(double V, QLatin1StringView Unit)
{
    return FormatFixed(V, 2, Unit);
}

QString TFloatReadingConversion::Fixed3(double V, QLatin1StringView Unit)
{
    return FormatFixed(V, 3, Unit);
}

QString TFloatReadingConversion::FormatVoltageFloat(quint16 Hi, quint16 Lo) const
{
    return FloatPairText(Hi, Lo, 1, FloatRules.Voltage, " V");
}

QString TFloatReadingConversion::FormatCurrentFloat(quint16 Hi, quint16 Lo) const
{
    return FloatPairText(Hi, Lo, 1, FloatRules.Current, " A");
}

// The value arrives in watts and is shown in kilowatts, so 12500 becomes 12.5 before the rule
// formats it. The divisor is written 1000.0 because 1 / 1000 in integers would be 0.
QString TFloatReadingConversion::FormatActivePowerFloat(quint16 Hi, quint16 Lo) const
{
    return FloatPairText(Hi, Lo, 1 / 1000.0, FloatRules.Power, " kW");
}

QString TFloatReadingConversion::FormatReactivePowerFloat(quint16 Hi, quint16 Lo) const
{
    return FloatPairText(Hi, Lo, 1 / 1000.0, FloatRules.Power, " kvar");
}

QString TFloatReadingConversion::FormatApparentPowerFloat(quint16 Hi, quint16 Lo) const
{
    return FloatPairText(Hi, Lo, 1 / 1000.0, FloatRules.Power, " kVA");
}

QString TFloatReadingConversion::FormatPowerFactorFloat(quint16 Hi, quint16 Lo) const
{
    return FloatPairText(Hi, Lo, 1, Fixed3, "");
}

QString TFloatReadingConversion::FormatFrequencyFloat(quint16 Hi, quint16 Lo) const
{
    return FloatPairText(Hi, Lo, 1, Fixed2, " Hz");
}

// The meter's value is a fraction, so 0.025 is shown as 2.5 percent.
QString TFloatReadingConversion::FormatUnbalanceFloat(quint16 Hi, quint16 Lo) const
{
    return FloatPairText(Hi, Lo, 100, ValueRules::PercentTenthsRule, " %");
}

QString TFloatReadingConversion::FormatLoadTypeFloat(quint16 Hi, quint16 Lo) const
{
    return FloatPairText(Hi, Lo, 1, FloatRules.LoadTypeLetter, "");
}

// Counts are taken as unsigned for every kind, both primary and secondary; EnergyPairText asks
// this before it joins the two words.
bool TFloatReadingConversion::EnergySigned(TEnergyKind, bool) const
{
    return false;
}

QString TFloatReadingConversion::EnergyPairText(quint16 Hi, quint16 Lo, TEnergyKind Kind,
                                                bool Secondary) const
{
    // Indexed by the numeric value of TEnergyKind, so the order here must follow the enum, and a
    // new kind needs its unit added or the index runs past the end.
    static const char *const Units[] = {" kWh", " kvarh", " kVAh"};
    const double Count = PairCount(Hi, Lo, EnergySigned(Kind, Secondary));
    const char *Unit = Units[int(Kind)];
    return Secondary ? SecondaryEnergyText(Count, Unit) : EnergyText(Count, Unit);
}

QString TFloatReadingConversion::FormatActiveEnergy(quint16 Hi, quint16 Lo) const
{
    return EnergyPairText(Hi, Lo, TEnergyKind::Active, false);
}

QString TFloatReadingConversion::FormatReactiveEnergy(quint16 Hi, quint16 Lo) const
{
    return EnergyPairText(Hi, Lo, TEnergyKind::Reactive, false);
}

QString TFloatReadingConversion::FormatApparentEnergy(quint16 Hi, quint16 Lo) const
{
    return EnergyPairText(Hi, Lo, TEnergyKind::Apparent, false);
}

// The secondary variants differ from the primary ones only in the flag, which EnergyPairText
// passes to EnergySigned and uses to choose SecondaryEnergyText.
QString TFloatReadingConversion::FormatActiveEnergySecondary(quint16 Hi, quint16 Lo) const
{
    return EnergyPairText(Hi, Lo, TEnergyKind::Active, true);
}

QString TFloatReadingConversion::FormatReactiveEnergySecondary(quint16 Hi, quint16 Lo) const
{
    return EnergyPairText(Hi, Lo, TEnergyKind::Reactive, true);
}

QString TFloatReadingConversion::FormatApparentEnergySecondary(quint16 Hi, quint16 Lo) const
{
    return EnergyPairText(Hi, Lo, TEnergyKind::Apparent, true);
}
