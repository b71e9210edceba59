/*
 * Turns raw register values into display text. Integer registers are divided by a fixed step,
 * while register pairs are joined, high word first, into a 32-bit count or a float. The secondary
 * floats are multiplied by the PT and CT ratios before a shared number rule adds the unit, and the
 * constructor hands those rules to the base class. Nothing is cached: the ratios, the frequency
 * resolution and the firmware text are read at the time of the call.
 */
#include "series/varnik/VarnikValueConversion.h"

#include "comm/protocol/glbMain.h"
#include "series/varnik/VarnikFirmware.h"
#include "shell/settingsfile/ValueRules.h"

using namespace ValueRules;

namespace {

// A float power scaled by both ratios; empty while either ratio is unusable.
QString SecondaryPower(double Value, double PT, double CT, const char *Unit)
{
    if (!Usable(PT) || !Usable(CT))
        return QString();
    // The division by 1000 brings the scaled value to the kilo units of the callers: 500 with PT
    // 10 and CT 20 gives 500 * 10 * 20 / 1000 = 100.
    return FloatPowerRule(Value * PT * CT / 1000, QLatin1StringView(Unit));
}

}  // namespace

TVarnikValueConversion::TVarnikValueConversion()
    : TFloatReadingConversion({FloatVoltageRule, FloatCurrentRule, FloatPowerRule, LetterRule})
{
}

// ---- integer registers ----

QString TVarnikValueConversion::FormatFrequencyNoUnit(int Raw) const
{
    // Raw 500 at resolution 3 and raw 5000 otherwise both read 50 Hz. The divisors are doubles, so
    // the fraction is kept.
    return FormatFixed(FrequencyResolution == 3 ? Raw / 10.0 : Raw / 100.0, 2);
}

QString TVarnikValueConversion::FormatLoadTypeNoUnit(int Raw) const
{
    return FormatFixed(Raw, 0);
}

QString TVarnikValueConversion::FormatFrequency(int Raw) const
{
    return WithUnit(FormatFrequencyNoUnit(Raw), " Hz");
}

QString TVarnikValueConversion::FormatLoadType(int Raw) const
{
    return LetterRule(Raw);
}

// ---- register pairs ----

bool TVarnikValueConversion::EnergyIsSigned() const
{
    return VarnikFirmware::AtLeast(ConversionFirmwareText(), "3.01");
}

// Active and reactive energies are signed from "3.01" (secondary ones too), apparent energies
// never.
bool TVarnikValueConversion::EnergySigned(TEnergyKind Kind, bool) const
{
    return Kind != TEnergyKind::Apparent && EnergyIsSigned();
}

QString TVarnikValueConversion::FormatCounter(quint16 Hi, quint16 Lo) const
{
    return QString::number(U32(Hi, Lo));
}

// ---- float pairs ----

QString TVarnikValueConversion::FormatVoltageFloatSecondary(quint16 Hi, quint16 Lo) const
{
    if (!Usable(PTRatio))
        return QString();
    return FloatVoltageRule(F32(Hi, Lo) * PTRatio, QLatin1StringView(" V"));
}

QString TVarnikValueConversion::FormatCurrentFloatSecondary(quint16 Hi, quint16 Lo) const
{
    if (!Usable(CTRatio))
        return QString();
    return FloatCurrentRule(F32(Hi, Lo) * CTRatio, QLatin1StringView(" A"));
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

QString TVarnikValueConversion::FormatAnalogFloat(quint16 Hi, quint16 Lo, bool Current) const
{
    return FloatPairText(Hi, Lo, 1, Fixed3, Current ? " mA" : " V");
}

// ---- analog and alarm plain texts ----

QString TVarnikValueConversion::FormatAnalogMilliamps(int Raw) const
{
    // 204.8 counts make one milliamp, so 4096 reads 20.000. AnalogMilliampsTextToRaw multiplies by
    // the same number; the two must change together.
    return FormatFixed(Raw / 204.8, 3);
}

QString TVarnikValueConversion::FormatAnalogVolts(int Raw) const
{
    return FormatFixed(Raw / 819.2, 3);
}

QString TVarnikValueConversion::FormatAnalogRaw(int AnalogType, int Raw) const
{
    // AnalogTextToRaw groups the types the same way, so a text is parsed with the scale it was
    // shown in.
    if (AnalogType == 0 || AnalogType == 1)
        return FormatAnalogMilliamps(Raw);
    if (AnalogType == 2 || AnalogType == 3)
        return FormatAnalogVolts(Raw);
    return QString();
}

QString TVarnikValueConversion::FormatAlarmDelay(int Raw) const
{
    // One count is ten units of the text, so 6 gives "60". Widening to 64 bits first keeps a large
    // Raw from overflowing.
    return QString::number(qint64(Raw) * 10);
}

QString TVarnikValueConversion::OnOffText(bool Flag)
{
    return Flag ? QStringLiteral("ON") : QStringLiteral("OFF");
}
