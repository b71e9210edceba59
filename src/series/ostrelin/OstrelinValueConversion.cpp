/*
 * Turns register words into texts and set-point texts back into raw numbers. For alarm values, the
 * item's row gives a class, and the class picks the formatter in ClassText or the parser in
 * AlarmSetpointToRaw, so a class has to keep the same scale in both. The encoder's interface
 * reaches that parser through AlarmItemTextToRaw.
 */
#include "series/ostrelin/OstrelinValueConversion.h"

#include "comm/protocol/glbMain.h"
#include "shell/settingsfile/ValueRules.h"

namespace {

using OstrelinClass = TOstrelinValueClass;

}  // namespace

QString TOstrelinValueConversion::FormatFrequencyNoUnit(int Raw) const
{
    // The cast takes the low 16 bits as unsigned: 5000 becomes 50.00, and a Raw of -1 would become
    // 655.35.
    return FormatFixed(quint16(Raw) / 100.0, 2);
}

QString TOstrelinValueConversion::FormatFrequency(int Raw) const
{
    return FormatFrequencyNoUnit(Raw) + QStringLiteral(" Hz");
}

QString TOstrelinValueConversion::FormatLoadType(int Raw) const
{
    return ValueRules::LowByteLetterRule(Raw);
}

QString TOstrelinValueConversion::FormatActiveEnergy(quint16 Hi, quint16 Lo) const
{
    return EnergyText(PairCount(Hi, Lo, false), " kWh");
}

QString TOstrelinValueConversion::FormatReactiveEnergy(quint16 Hi, quint16 Lo) const
{
    return EnergyText(PairCount(Hi, Lo, false), " kvarh");
}

QString TOstrelinValueConversion::ClassText(TOstrelinValueClass Class, int Raw, bool WithUnit) const
{
    switch (Class) {
    case OstrelinClass::Frequency: return WithUnit ? FormatFrequency(Raw) : FormatFrequencyNoUnit(Raw);
    case OstrelinClass::Voltage: return WithUnit ? FormatVoltage(Raw) : FormatVoltageNoUnit(Raw);
    case OstrelinClass::Current: return WithUnit ? FormatCurrent(Raw) : FormatCurrentNoUnit(Raw);
    case OstrelinClass::ActivePower: return WithUnit ? FormatActivePower(Raw) : FormatActivePowerNoUnit(Raw);
    case OstrelinClass::ReactivePower:
        return WithUnit ? FormatReactivePower(Raw) : FormatReactivePowerNoUnit(Raw);
    case OstrelinClass::ApparentPower:
        return WithUnit ? FormatApparentPower(Raw) : FormatApparentPowerNoUnit(Raw);
    // A power factor has no unit, so WithUnit makes no difference here.
    case OstrelinClass::PowerFactor: return FormatPowerFactorNoUnit(Raw);
    case OstrelinClass::Unbalance: return WithUnit ? FormatUnbalance(Raw) : FormatUnbalanceNoUnit(Raw);
    }
    // A class without a case ends here with an empty text. The switch has no default label, so a
    // compiler can warn about an enumerator left out.
    return QString();
}

QString TOstrelinValueConversion::FormatAlarmItemValue(int Item, int Raw) const
{
    const TOstrelinAlarmItemRow *Row = OstrelinAlarmItemRow(Item);
    return Row ? ClassText(Row->Class, Raw, true) : QString();
}

// A rule without an item has no set-point. An item the list lacks (a quantity of a newer
// meter) keeps its word as it is, so that it goes back unchanged.
QString TOstrelinValueConversion::FormatAlarmSetpoint(int Item, int Raw) const
{
    // The unit is left off because this text goes back through AlarmSetpointToRaw.
    if (const TOstrelinAlarmItemRow *Row = OstrelinAlarmItemRow(Item))
        return ClassText(Row->Class, Raw, false);
    return Item < 0 ? QString() : QString::number(Raw);
}

qint32 TOstrelinValueConversion::AlarmSetpointToRaw(int Item, const QString &Text) const
{
    using namespace ValueRules;
    const TOstrelinAlarmItemRow *Row = OstrelinAlarmItemRow(Item);
    // This has to come before the test for a missing row: item -1 has no row either, and text left
    // beside it would otherwise be parsed as a plain number instead of giving 0.
    if (Text.trimmed().isEmpty() || Item < 0)
        return 0;
    // The counterpart of the plain number in FormatAlarmSetpoint: word 1234 of an unlisted item is
    // shown as "1234" and parsed back to 1234.
    if (!Row)
        return PlainIntegerToRegister(Text, U16Range);
    switch (Row->Class) {
    // The factor 100 undoes the division in FormatFrequencyNoUnit, so 50.25 stands for 5025.
    case OstrelinClass::Frequency: return TextToRegister(Text, 100, U16Range);
    case OstrelinClass::Voltage: return VoltageTextToRaw(Text);
    case OstrelinClass::Current: return CurrentTextToRaw(Text);
    // Both powers can be negative, which the qint32 result can hold as well as unsigned words up
    // to 65535.
    case OstrelinClass::ActivePower:
    case OstrelinClass::ReactivePower: return SignedPowerTextToRaw(Text);
    case OstrelinClass::ApparentPower: return UnsignedPowerTextToRaw(Text);
    case OstrelinClass::PowerFactor: return PowerFactorTextToRaw(Text);
    case OstrelinClass::Unbalance: return UnbalanceTextToRaw(Text);
    }
    return 0;
}

qint32 TOstrelinValueConversion::AlarmItemTextToRaw(int Item, const QString &Text) const
{
    return AlarmSetpointToRaw(Item, Text);
}

qint32 TOstrelinValueConversion::AnalogTextToRaw(int, const QString &Text) const
{
    // Throws for whatever text it gets, an empty one included, so an analog field cannot be
    // encoded through this class.
    throw EConvertError::OfText(Text, QStringLiteral("has no analog output to go to"));
}

qint32 TOstrelinValueConversion::AlarmDelayTextToRaw(const QString &Text) const
{
    return ValueRules::PlainIntegerToRegister(Text, ValueRules::U16Range);
}
