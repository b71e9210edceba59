/*
 * Turns Kelvon register pairs into display texts and setting texts back into numbers. A reading
 * passes from its register pair through F32 or RegPairToInt to a number text, then gets its unit.
 * Settings floats are formatted and parsed by a selector, and the two directions must agree on
 * which selectors carry a value.
 */
#include "series/kelvon/KelvonValueText.h"

#include "comm/protocol/glbMain.h"
#include "series/kelvon/KelvonTypes.h"
#include "platform/TextConvert.h"
#include "shell/settingsfile/ValueRules.h"

using ValueRules::F32;
using ValueRules::RuleText;
using ValueRules::WithUnit;

QString TKelvonValueText::VoltageNumberText(double Value)
{
    // Each pair is an upper bound and its decimals, the last argument the decimals beyond them.
    // The unrounded value picks the rule, so 99.996 still gets two decimals and shows as 100.00.
    return RuleText(Value, {{100, 2}, {1000, 1}}, 0);
}

QString TKelvonValueText::CurrentNumberText(double Value)
{
    return RuleText(Value, {{10, 3}, {100, 2}, {1000, 1}}, 0);
}

QString TKelvonValueText::PowerNumberText(double Value)
{
    return RuleText(Value, {{10, 5}, {100, 4}, {1000, 3}, {10000, 2}, {100000, 1}}, 0);
}

QString TKelvonValueText::AnalogNumberText(double Value)
{
    return FormatFixed(Value, 3);
}

QString TKelvonValueText::EnergyNumberText(double Value)
{
    return FormatFixed(Value, 2);
}

QString TKelvonValueText::VoltageText(double Value)
{
    return WithUnit(VoltageNumberText(Value), " V");
}

QString TKelvonValueText::CurrentText(double Value)
{
    return WithUnit(CurrentNumberText(Value), " A");
}

QString TKelvonValueText::PowerText(double Value)
{
    return WithUnit(PowerNumberText(Value), " kW");
}

QString TKelvonValueText::EnergyText(double Value)
{
    return WithUnit(EnergyNumberText(Value), " kWh");
}

QString TKelvonValueText::ChargeText(double Value)
{
    return WithUnit(EnergyNumberText(Value), " Ah");
}

QString TKelvonValueText::AnalogOutputTextOf(double Value, int Model, int AOOutputType)
{
    // Output type 1 has opposite meanings on the two lines; any Model other than kmB follows the
    // Kelvon A rule.
    const bool MilliAmps = Model == kmB ? AOOutputType == 1 : AOOutputType != 1;
    return WithUnit(AnalogNumberText(Value), MilliAmps ? " mA" : " V");
}

QString TKelvonValueText::VoltageRegText(quint16 Hi, quint16 Lo)
{
    return VoltageText(F32(Hi, Lo));
}

QString TKelvonValueText::CurrentRegText(quint16 Hi, quint16 Lo)
{
    return CurrentText(F32(Hi, Lo));
}

QString TKelvonValueText::PowerRegText(quint16 Hi, quint16 Lo)
{
    return PowerText(F32(Hi, Lo));
}

double TKelvonValueText::HundredthsValue(quint16 Hi, quint16 Lo)
{
    // The pair is signed: 0xFFFF, 0xFF9C is -100 and gives -1.0. Dividing by 100.0 rather than 100
    // keeps the fraction.
    return RegPairToInt(Hi, Lo) / 100.0;
}

QString TKelvonValueText::EnergyRegText(quint16 Hi, quint16 Lo)
{
    return EnergyText(HundredthsValue(Hi, Lo));
}

QString TKelvonValueText::ChargeRegText(quint16 Hi, quint16 Lo)
{
    return ChargeText(HundredthsValue(Hi, Lo));
}

QString TKelvonValueText::CounterRegText(quint16 Hi, quint16 Lo)
{
    // Unsigned, unlike energy: 0xFFFF, 0xFFFF shows 4294967295, not -1.
    return QString::number(ValueRules::U32(Hi, Lo));
}

QString TKelvonValueText::LimitValueText(int Selector, quint16 Hi, quint16 Lo)
{
    const double Value = F32(Hi, Lo);
    switch (Selector) {
    case 0: return VoltageNumberText(Value);
    case 1: return CurrentNumberText(Value);
    case 2: return PowerNumberText(Value);
    default: return Selector < 0 ? QString() : TextConvert::FloatToStr(Value);
    }
}

QString TKelvonValueText::SetpointValueText(int Selector, quint16 Hi, quint16 Lo)
{
    const double Value = F32(Hi, Lo);
    switch (Selector) {
    case 1: return VoltageNumberText(Value);
    case 2: return CurrentNumberText(Value);
    case 3: return PowerNumberText(Value);
    // Here 0 means no channel and gives an empty text, whereas in LimitValueText 0 is the voltage
    // source.
    default: return Selector <= 0 ? QString() : TextConvert::FloatToStr(Value);
    }
}

QString TKelvonValueText::IntegerText(qint64 Value)
{
    return QString::number(Value);
}

double TKelvonValueText::ParseSetpoint(int Selector, const QString &Text)
{
    // Without a channel the text is not parsed, so the empty text from SetpointValueText cannot
    // raise a conversion error.
    return Selector >= 1 ? ValueTextToFloat(Text) : 0.0;
}

double TKelvonValueText::ParseLimit(int Selector, const QString &Text)
{
    // The bound is 0, one lower than for a setpoint, because source 0 is a real one.
    return Selector >= 0 ? ValueTextToFloat(Text) : 0.0;
}

int TKelvonValueText::ParseIntSetting(const QString &Text)
{
    return ValueTextToInt(Text);
}

qint32 TKelvonValueText::ParseHundredths(const QString &Text)
{
    // Reverses HundredthsValue: "12.34" stands for register value 1234, within the signed 32-bit
    // range.
    return ValueRules::TextToRegister(Text, 100.0, ValueRules::S32Range);
}

qint32 TKelvonValueText::RegPairToInt(quint16 Hi, quint16 Lo)
{
    return qint32(ValueRules::U32(Hi, Lo));
}
