#include "series/varnik/VarnikValueConversion.h"

#include "comm/glbMain.h"
#include "series/varnik/VarnikFirmware.h"
#include "shell/ValueRules.h"

#include <cmath>

using namespace ValueRules;

namespace {

QString FloatVoltageRule(double V) { return RuleText(V, {{1000, 2}, {10000, 1}}); }
QString FloatCurrentRule(double V)
{
    return RuleText(V, {{10, 4}, {100, 3}, {1000, 2}, {10000, 1}});
}
QString FloatPowerRule(double V)
{
    return RuleText(V, {{10, 5}, {100, 4}, {1000, 3}, {10000, 2}, {100000, 1}});
}
// A float power scaled by both ratios; empty while either ratio is unusable.
QString SecondaryPower(double Value, double PT, double CT, const char *Unit)
{
    if (!Usable(PT) || !Usable(CT))
        return QString();
    return FloatPowerRule(Value * PT * CT / 1000) + QLatin1String(Unit);
}

}  // namespace

// ---- integer registers ----

QString TVarnikValueConversion::FormatVoltageNoUnit(int Raw) const
{
    return Usable(PTRatio) ? VoltageRule(Raw * PTRatio / 10) : QString();
}

QString TVarnikValueConversion::FormatCurrentNoUnit(int Raw) const
{
    return Usable(CTRatio) ? MagnitudeRule(Raw * CTRatio / 1000) : QString();
}

QString TVarnikValueConversion::FormatActivePowerNoUnit(int Raw) const
{
    return FormatApparentPowerNoUnit(S16(Raw));
}

QString TVarnikValueConversion::FormatReactivePowerNoUnit(int Raw) const
{
    return FormatApparentPowerNoUnit(S16(Raw));
}

QString TVarnikValueConversion::FormatApparentPowerNoUnit(int Raw) const
{
    if (!Usable(PTRatio) || !Usable(CTRatio))
        return QString();
    return MagnitudeRule(Raw * PTRatio * CTRatio / 1000);
}

QString TVarnikValueConversion::FormatPowerFactorNoUnit(int Raw) const
{
    return FormatFixed(S16(Raw) / 1000.0, 3);
}

QString TVarnikValueConversion::FormatFrequencyNoUnit(int Raw) const
{
    return FormatFixed(FrequencyResolution == 3 ? Raw / 10.0 : Raw / 100.0, 2);
}

QString TVarnikValueConversion::FormatUnbalanceNoUnit(int Raw) const
{
    return PercentTenthsRule(Raw / 10.0);
}

QString TVarnikValueConversion::FormatLoadTypeNoUnit(int Raw) const
{
    return FormatFixed(Raw, 0);
}

QString TVarnikValueConversion::FormatPercentNoUnit(int Raw) const
{
    return PercentHundredthsRule(Raw / 100.0);
}

QString TVarnikValueConversion::FormatVoltage(int Raw) const
{
    return WithUnit(FormatVoltageNoUnit(Raw), " V");
}

QString TVarnikValueConversion::FormatCurrent(int Raw) const
{
    return WithUnit(FormatCurrentNoUnit(Raw), " A");
}

QString TVarnikValueConversion::FormatActivePower(int Raw) const
{
    return WithUnit(FormatActivePowerNoUnit(Raw), " kW");
}

QString TVarnikValueConversion::FormatReactivePower(int Raw) const
{
    return WithUnit(FormatReactivePowerNoUnit(Raw), " kvar");
}

QString TVarnikValueConversion::FormatApparentPower(int Raw) const
{
    return WithUnit(FormatApparentPowerNoUnit(Raw), " kVA");
}

QString TVarnikValueConversion::FormatPowerFactor(int Raw) const
{
    return FormatPowerFactorNoUnit(Raw);
}

QString TVarnikValueConversion::FormatFrequency(int Raw) const
{
    return WithUnit(FormatFrequencyNoUnit(Raw), " Hz");
}

QString TVarnikValueConversion::FormatUnbalance(int Raw) const
{
    return WithUnit(FormatUnbalanceNoUnit(Raw), " %");
}

QString TVarnikValueConversion::FormatLoadType(int Raw) const
{
    return LetterRule(Raw);
}

QString TVarnikValueConversion::FormatPercent(int Raw) const
{
    return WithUnit(FormatPercentNoUnit(Raw), " %");
}

QString TVarnikValueConversion::FormatCrestFactor(int Raw) const
{
    return FormatFixed(Raw / 1000.0, 3);
}

QString TVarnikValueConversion::FormatKFactor(int Raw) const
{
    return FormatFixed(Raw / 10.0, 1);
}

QString TVarnikValueConversion::FormatAngle(int Raw) const
{
    return FormatFixed(Raw / 10.0, 1) + QLatin1Char(' ') + DegreeSignText();
}

// ---- register pairs ----

bool TVarnikValueConversion::EnergyIsSigned() const
{
    return VarnikFirmware::AtLeast(ConversionFirmwareText(), "3.01");
}

QString TVarnikValueConversion::FormatActiveEnergy(quint16 Hi, quint16 Lo) const
{
    const double Raw = EnergyIsSigned() ? double(qint32(U32(Hi, Lo))) : double(U32(Hi, Lo));
    return FormatFixed(Raw / 10, 1) + QStringLiteral(" kWh");
}

QString TVarnikValueConversion::FormatReactiveEnergy(quint16 Hi, quint16 Lo) const
{
    const double Raw = EnergyIsSigned() ? double(qint32(U32(Hi, Lo))) : double(U32(Hi, Lo));
    return FormatFixed(Raw / 10, 1) + QStringLiteral(" kvarh");
}

QString TVarnikValueConversion::FormatApparentEnergy(quint16 Hi, quint16 Lo) const
{
    return FormatFixed(U32(Hi, Lo) / 10.0, 1) + QStringLiteral(" kVAh");
}

QString TVarnikValueConversion::FormatActiveEnergySecondary(quint16 Hi, quint16 Lo) const
{
    const double Raw = EnergyIsSigned() ? double(qint32(U32(Hi, Lo))) : double(U32(Hi, Lo));
    return FormatFixed(Raw / 1000, 3) + QStringLiteral(" kWh");
}

QString TVarnikValueConversion::FormatReactiveEnergySecondary(quint16 Hi, quint16 Lo) const
{
    const double Raw = EnergyIsSigned() ? double(qint32(U32(Hi, Lo))) : double(U32(Hi, Lo));
    return FormatFixed(Raw / 1000, 3) + QStringLiteral(" kvarh");
}

QString TVarnikValueConversion::FormatApparentEnergySecondary(quint16 Hi, quint16 Lo) const
{
    return FormatFixed(U32(Hi, Lo) / 1000.0, 3) + QStringLiteral(" kVAh");
}

QString TVarnikValueConversion::FormatCounter(quint16 Hi, quint16 Lo) const
{
    return QString::number(U32(Hi, Lo));
}

// ---- float pairs ----

QString TVarnikValueConversion::FormatVoltageFloatSecondary(quint16 Hi, quint16 Lo) const
{
    return Usable(PTRatio) ? FloatVoltageRule(F32(Hi, Lo) * PTRatio) + QStringLiteral(" V")
                           : QString();
}

QString TVarnikValueConversion::FormatCurrentFloatSecondary(quint16 Hi, quint16 Lo) const
{
    return Usable(CTRatio) ? FloatCurrentRule(F32(Hi, Lo) * CTRatio) + QStringLiteral(" A")
                           : QString();
}

QString TVarnikValueConversion::FormatActivePowerFloatSecondary(quint16 Hi, quint16 Lo) const
{
    return SecondaryPower(F32(Hi, Lo), PTRatio, CTRatio, " kW");
}

QString TVarnikValueConversion::FormatReactivePowerFloatSecondary(quint16 Hi, quint16 Lo) const
{
    return SecondaryPower(F32(Hi, Lo), PTRatio, CTRatio, " kvar");
}

QString TVarnikValueConversion::FormatApparentPowerFloatSecondary(quint16 Hi, quint16 Lo) const
{
    return SecondaryPower(F32(Hi, Lo), PTRatio, CTRatio, " kVA");
}

namespace {

// A primary float: empty for NaN and infinity, else the rule's text of the scaled value.
QString PrimaryFloat(quint16 Hi, quint16 Lo, double Scale, QString (*Rule)(double),
                     const char *Unit)
{
    const double Value = F32(Hi, Lo);
    if (!std::isfinite(Value))
        return QString();
    return Rule(Value * Scale) + QLatin1String(Unit);
}

QString Fixed2(double V) { return FormatFixed(V, 2); }
QString Fixed3(double V) { return FormatFixed(V, 3); }

}  // namespace

QString TVarnikValueConversion::FormatVoltageFloat(quint16 Hi, quint16 Lo) const
{
    return PrimaryFloat(Hi, Lo, 1, FloatVoltageRule, " V");
}

QString TVarnikValueConversion::FormatCurrentFloat(quint16 Hi, quint16 Lo) const
{
    return PrimaryFloat(Hi, Lo, 1, FloatCurrentRule, " A");
}

QString TVarnikValueConversion::FormatActivePowerFloat(quint16 Hi, quint16 Lo) const
{
    return PrimaryFloat(Hi, Lo, 1 / 1000.0, FloatPowerRule, " kW");
}

QString TVarnikValueConversion::FormatReactivePowerFloat(quint16 Hi, quint16 Lo) const
{
    return PrimaryFloat(Hi, Lo, 1 / 1000.0, FloatPowerRule, " kvar");
}

QString TVarnikValueConversion::FormatApparentPowerFloat(quint16 Hi, quint16 Lo) const
{
    return PrimaryFloat(Hi, Lo, 1 / 1000.0, FloatPowerRule, " kVA");
}

QString TVarnikValueConversion::FormatPowerFactorFloat(quint16 Hi, quint16 Lo) const
{
    return PrimaryFloat(Hi, Lo, 1, Fixed3, "");
}

QString TVarnikValueConversion::FormatFrequencyFloat(quint16 Hi, quint16 Lo) const
{
    return PrimaryFloat(Hi, Lo, 1, Fixed2, " Hz");
}

QString TVarnikValueConversion::FormatUnbalanceFloat(quint16 Hi, quint16 Lo) const
{
    return PrimaryFloat(Hi, Lo, 100, PercentTenthsRule, " %");
}

QString TVarnikValueConversion::FormatLoadTypeFloat(quint16 Hi, quint16 Lo) const
{
    return PrimaryFloat(Hi, Lo, 1, LetterRule, "");
}

QString TVarnikValueConversion::FormatAnalogFloat(quint16 Hi, quint16 Lo, bool Current) const
{
    return PrimaryFloat(Hi, Lo, 1, Fixed3, Current ? " mA" : " V");
}

// ---- analog and alarm plain texts ----

QString TVarnikValueConversion::FormatAnalogMilliamps(int Raw) const
{
    return FormatFixed(Raw / 204.8, 3);
}

QString TVarnikValueConversion::FormatAnalogVolts(int Raw) const
{
    return FormatFixed(Raw / 819.2, 3);
}

QString TVarnikValueConversion::FormatAnalogRaw(int AnalogType, int Raw) const
{
    if (AnalogType == 0 || AnalogType == 1)
        return FormatAnalogMilliamps(Raw);
    if (AnalogType == 2 || AnalogType == 3)
        return FormatAnalogVolts(Raw);
    return QString();
}

QString TVarnikValueConversion::FormatAlarmDelay(int Raw) const
{
    return QString::number(qint64(Raw) * 10);
}

QString TVarnikValueConversion::OnOffText(bool Flag)
{
    return Flag ? QStringLiteral("ON") : QStringLiteral("OFF");
}
