#include "series/tesmo/TesmoValueConversion.h"

#include "comm/glbMain.h"
#include "shell/FirmwareGate.h"
#include "shell/ValueRules.h"

using namespace ValueRules;

TTesmoValueConversion::TTesmoValueConversion()
    : TFloatReadingConversion({VoltageRule, MagnitudeRule, MagnitudeRule, LowByteLetterRule})
{
}

bool TTesmoValueConversion::NewMap() const
{
    return FirmwareGate::AtLeast(ConversionFirmwareText(), "3.01");
}

// ---- registers ----

QString TTesmoValueConversion::FormatCurrentI4(int Raw) const
{
    return WithUnit(CurrentI4NoUnit(Raw), " A");
}

QString TTesmoValueConversion::FormatFrequency(int Raw) const
{
    return FrequencyNoUnit(Raw) + QStringLiteral(" Hz");
}

QString TTesmoValueConversion::FormatLoadType(int Raw) const
{
    return LowByteLetterRule(Raw);
}

// ---- register pairs: every energy is signed from "3.01", the secondary ones always ----

QString TTesmoValueConversion::FormatActiveEnergy(quint16 Hi, quint16 Lo) const
{
    return EnergyText(PairCount(Hi, Lo, NewMap()), " kWh");
}

QString TTesmoValueConversion::FormatReactiveEnergy(quint16 Hi, quint16 Lo) const
{
    return EnergyText(PairCount(Hi, Lo, NewMap()), " kvarh");
}

QString TTesmoValueConversion::FormatApparentEnergy(quint16 Hi, quint16 Lo) const
{
    return EnergyText(PairCount(Hi, Lo, NewMap()), " kVAh");
}

QString TTesmoValueConversion::FormatActiveEnergySecondary(quint16 Hi, quint16 Lo) const
{
    return SecondaryEnergyText(PairCount(Hi, Lo, true), " kWh");
}

QString TTesmoValueConversion::FormatReactiveEnergySecondary(quint16 Hi, quint16 Lo) const
{
    return SecondaryEnergyText(PairCount(Hi, Lo, true), " kvarh");
}

QString TTesmoValueConversion::FormatApparentEnergySecondary(quint16 Hi, quint16 Lo) const
{
    return SecondaryEnergyText(PairCount(Hi, Lo, true), " kVAh");
}

// ---- setpoint texts without unit ----

QString TTesmoValueConversion::FrequencyNoUnit(int Raw) const
{
    return FormatFixed(Raw / 100.0, 2);
}

QString TTesmoValueConversion::CurrentI4NoUnit(int Raw) const
{
    return Usable(I4Ratio) ? MagnitudeRule(Raw * I4Ratio / 1000) : QString();
}

QString TTesmoValueConversion::DecimalNoUnit(int Raw) const
{
    return QString::number(Raw);
}
