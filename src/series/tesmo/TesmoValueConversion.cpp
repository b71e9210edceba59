#include "series/tesmo/TesmoValueConversion.h"

#include "comm/glbMain.h"
#include "shell/FirmwareGate.h"
#include "shell/ValueRules.h"

#include <cmath>

using namespace ValueRules;

namespace {

QString Fixed(double V, int Decimals)
{
    return FormatFixed(V, Decimals);
}

// A float pair through Rule after scaling; empty for NaN and infinity.
QString FloatText(quint16 Hi, quint16 Lo, double Scale, QString (*Rule)(double), const char *Unit)
{
    const double Value = F32(Hi, Lo);
    if (!std::isfinite(Value))
        return QString();
    return Rule(Value * Scale) + QLatin1String(Unit);
}

QString Fixed2(double V) { return Fixed(V, 2); }
QString Fixed3(double V) { return Fixed(V, 3); }

}  // namespace

bool TTesmoValueConversion::NewMap() const
{
    return FirmwareGate::AtLeast(ConversionFirmwareText(), "3.01");
}

// ---- registers ----

QString TTesmoValueConversion::FormatVoltage(int Raw) const
{
    return WithUnit(VoltageNoUnit(Raw), " V");
}

QString TTesmoValueConversion::FormatCurrent(int Raw) const
{
    return WithUnit(CurrentNoUnit(Raw), " A");
}

QString TTesmoValueConversion::FormatCurrentI4(int Raw) const
{
    return WithUnit(CurrentI4NoUnit(Raw), " A");
}

QString TTesmoValueConversion::FormatActivePower(int Raw) const
{
    return WithUnit(SignedPowerNoUnit(Raw), " kW");
}

QString TTesmoValueConversion::FormatReactivePower(int Raw) const
{
    return WithUnit(SignedPowerNoUnit(Raw), " kvar");
}

QString TTesmoValueConversion::FormatApparentPower(int Raw) const
{
    return WithUnit(UnsignedPowerNoUnit(Raw), " kVA");
}

QString TTesmoValueConversion::FormatPowerFactor(int Raw) const
{
    return PowerFactorNoUnit(Raw);
}

QString TTesmoValueConversion::FormatFrequency(int Raw) const
{
    return FrequencyNoUnit(Raw) + QStringLiteral(" Hz");
}

QString TTesmoValueConversion::FormatUnbalance(int Raw) const
{
    return UnbalanceNoUnit(Raw) + QStringLiteral(" %");
}

QString TTesmoValueConversion::FormatLoadType(int Raw) const
{
    return LowByteLetterRule(Raw);
}

QString TTesmoValueConversion::FormatPercent(int Raw) const
{
    return PercentNoUnit(Raw) + QStringLiteral(" %");
}

QString TTesmoValueConversion::FormatCrestFactor(int Raw) const
{
    return Fixed(Raw / 1000.0, 3);
}

QString TTesmoValueConversion::FormatKFactor(int Raw) const
{
    return Fixed(Raw / 10.0, 1);
}

QString TTesmoValueConversion::FormatAngle(int Raw) const
{
    return Fixed(Raw / 10.0, 1) + QLatin1Char(' ') + DegreeSignText();
}

// ---- register pairs ----

double TTesmoValueConversion::EnergyCount(quint16 Hi, quint16 Lo) const
{
    return NewMap() ? double(qint32(U32(Hi, Lo))) : double(U32(Hi, Lo));
}

QString TTesmoValueConversion::FormatActiveEnergy(quint16 Hi, quint16 Lo) const
{
    return Fixed(EnergyCount(Hi, Lo) / 10, 1) + QStringLiteral(" kWh");
}

QString TTesmoValueConversion::FormatReactiveEnergy(quint16 Hi, quint16 Lo) const
{
    return Fixed(EnergyCount(Hi, Lo) / 10, 1) + QStringLiteral(" kvarh");
}

QString TTesmoValueConversion::FormatApparentEnergy(quint16 Hi, quint16 Lo) const
{
    return Fixed(EnergyCount(Hi, Lo) / 10, 1) + QStringLiteral(" kVAh");
}

QString TTesmoValueConversion::FormatActiveEnergySecondary(quint16 Hi, quint16 Lo) const
{
    return Fixed(qint32(U32(Hi, Lo)) / 1000.0, 3) + QStringLiteral(" kWh");
}

QString TTesmoValueConversion::FormatReactiveEnergySecondary(quint16 Hi, quint16 Lo) const
{
    return Fixed(qint32(U32(Hi, Lo)) / 1000.0, 3) + QStringLiteral(" kvarh");
}

QString TTesmoValueConversion::FormatApparentEnergySecondary(quint16 Hi, quint16 Lo) const
{
    return Fixed(qint32(U32(Hi, Lo)) / 1000.0, 3) + QStringLiteral(" kVAh");
}

// ---- float pairs ----

QString TTesmoValueConversion::FormatVoltageFloat(quint16 Hi, quint16 Lo) const
{
    return FloatText(Hi, Lo, 1, VoltageRule, " V");
}

QString TTesmoValueConversion::FormatCurrentFloat(quint16 Hi, quint16 Lo) const
{
    return FloatText(Hi, Lo, 1, MagnitudeRule, " A");
}

QString TTesmoValueConversion::FormatActivePowerFloat(quint16 Hi, quint16 Lo) const
{
    return FloatText(Hi, Lo, 1 / 1000.0, MagnitudeRule, " kW");
}

QString TTesmoValueConversion::FormatReactivePowerFloat(quint16 Hi, quint16 Lo) const
{
    return FloatText(Hi, Lo, 1 / 1000.0, MagnitudeRule, " kvar");
}

QString TTesmoValueConversion::FormatApparentPowerFloat(quint16 Hi, quint16 Lo) const
{
    return FloatText(Hi, Lo, 1 / 1000.0, MagnitudeRule, " kVA");
}

QString TTesmoValueConversion::FormatPowerFactorFloat(quint16 Hi, quint16 Lo) const
{
    return FloatText(Hi, Lo, 1, Fixed3, "");
}

QString TTesmoValueConversion::FormatFrequencyFloat(quint16 Hi, quint16 Lo) const
{
    return FloatText(Hi, Lo, 1, Fixed2, " Hz");
}

QString TTesmoValueConversion::FormatUnbalanceFloat(quint16 Hi, quint16 Lo) const
{
    return FloatText(Hi, Lo, 100, PercentTenthsRule, " %");
}

QString TTesmoValueConversion::FormatLoadTypeFloat(quint16 Hi, quint16 Lo) const
{
    return FloatText(Hi, Lo, 1, LowByteLetterRule, "");
}

// ---- setpoint texts without unit ----

QString TTesmoValueConversion::FrequencyNoUnit(int Raw) const
{
    return Fixed(Raw / 100.0, 2);
}

QString TTesmoValueConversion::VoltageNoUnit(int Raw) const
{
    return Usable(PTRatio) ? VoltageRule(Raw * PTRatio / 10) : QString();
}

QString TTesmoValueConversion::CurrentNoUnit(int Raw) const
{
    return Usable(CTRatio) ? MagnitudeRule(Raw * CTRatio / 1000) : QString();
}

QString TTesmoValueConversion::CurrentI4NoUnit(int Raw) const
{
    return Usable(I4Ratio) ? MagnitudeRule(Raw * I4Ratio / 1000) : QString();
}

QString TTesmoValueConversion::SignedPowerNoUnit(int Raw) const
{
    return UnsignedPowerNoUnit(S16(Raw));
}

QString TTesmoValueConversion::UnsignedPowerNoUnit(int Raw) const
{
    if (!Usable(PTRatio) || !Usable(CTRatio))
        return QString();
    return MagnitudeRule(Raw * PTRatio * CTRatio / 1000);
}

QString TTesmoValueConversion::PowerFactorNoUnit(int Raw) const
{
    return Fixed(S16(Raw) / 1000.0, 3);
}

QString TTesmoValueConversion::UnbalanceNoUnit(int Raw) const
{
    return PercentTenthsRule(Raw / 10.0);
}

QString TTesmoValueConversion::PercentNoUnit(int Raw) const
{
    return PercentHundredthsRule(Raw / 100.0);
}

QString TTesmoValueConversion::DecimalNoUnit(int Raw) const
{
    return QString::number(Raw);
}
