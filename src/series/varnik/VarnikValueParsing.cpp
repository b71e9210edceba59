// The parsers and the alarm-item converters of TVarnikValueConversion.
#include "series/varnik/VarnikValueConversion.h"

#include "comm/protocol/glbMain.h"
#include "platform/EConvertError.h"
#include "series/varnik/VarnikAlarmItems.h"
#include "series/varnik/VarnikFirmware.h"
#include "shell/settingsfile/ValueRules.h"

using namespace ValueRules;

// ---- parsers ----

qint32 TVarnikValueConversion::FrequencyTextToRaw(const QString &Text) const
{
    const double Value = ValueTextToFloat(Text);
    const double PerHertz = FrequencyResolution == 3 ? 10 : 100;
    // "50.02" gives 5002 at the finer step, but 500.2 and so 500 at resolution 3. PerHertz must
    // match the divisor in FormatFrequencyNoUnit.
    return ToRegister(Value * PerHertz, Text, U16Range, 0, PerHertz);
}

qint32 TVarnikValueConversion::LoadTypeTextToRaw(const QString &Text) const
{
    return TextToRegister(Text, 1, U16Range);
}

qint32 TVarnikValueConversion::IntegerTextToRaw(const QString &Text) const
{
    return TextToRegister(Text, 1, Word16Range);
}

qint32 TVarnikValueConversion::AnalogMilliampsTextToRaw(const QString &Text) const
{
    // The inverse of FormatAnalogMilliamps: "10" gives 10 * 204.8 = 2048.
    return TextToRegister(Text, 204.8, U16Range);
}

qint32 TVarnikValueConversion::AnalogVoltsTextToRaw(const QString &Text) const
{
    return TextToRegister(Text, 819.2, U16Range);
}

qint32 TVarnikValueConversion::AnalogTextToRaw(int AnalogType, const QString &Text) const
{
    if (AnalogType == 0 || AnalogType == 1)
        return AnalogMilliampsTextToRaw(Text);
    if (AnalogType == 2 || AnalogType == 3)
        return AnalogVoltsTextToRaw(Text);
    // Another type has no scale: the text is not looked at and the register value is 0, where
    // FormatAnalogRaw gives an empty text.
    return 0;
}

qint32 TVarnikValueConversion::AlarmDelayTextToRaw(const QString &Text) const
{
    // Dividing by 10.0 rather than 10 lets the fraction reach the rounding: "35" becomes 3.5 and
    // then 4, where an integer division would give 3.
    return ToRegister(ValueTextToInt(Text) / 10.0, Text, U16Range);
}

qint32 TVarnikValueConversion::PlainIntegerTextToRaw(const QString &Text) const
{
    return PlainIntegerToRegister(Text, Word16Range);
}

qint32 TVarnikValueConversion::SignedIntegerTextToRaw(const QString &Text) const
{
    return PlainIntegerToRegister(Text, S16Range);
}

// ---- alarm items ----

QString TVarnikValueConversion::FormatDecimal(int Raw) const
{
    return QString::number(Raw);
}

QString TVarnikValueConversion::FormatOnOff(int Raw) const
{
    return OnOffText(Raw != 0);
}

// An angle register holds signed tenths of a degree.
QString TVarnikValueConversion::FormatAngleWord(int Raw) const
{
    // The register arrives as 0..65535, so S16 has to restore the sign first: 65526 is -10, minus
    // one degree.
    return FormatAngle(S16(Raw));
}

QString TVarnikValueConversion::FormatSignedDecimal(int Raw) const
{
    // Shows the count without scaling it to degrees: 65526 gives "-10", which
    // SignedIntegerTextToRaw takes back as -10.
    return QString::number(S16(Raw));
}

// The scaling class of a run of alarm items: its converters. Which version an item needs is
// the alarm item table's (VarnikAlarmItems.h).
struct TVarnikValueConversion::TAlarmItemClass
{
    int First;
    int Last;
    // Display gives the text with its unit and Plain the one without. Parse must undo Plain, not
    // Display, or a value written out and read back would change. Methods inherited from the base
    // class fit these pointers too.
    QString (TVarnikValueConversion::*Display)(int) const;
    QString (TVarnikValueConversion::*Plain)(int) const;
    qint32 (TVarnikValueConversion::*Parse)(const QString &) const;
};

const TVarnikValueConversion::TAlarmItemClass *
TVarnikValueConversion::AlarmItemClassOf(TVarnikAlarmItem Item)
{
    using C = TVarnikValueConversion;
    // The runs cover 0..79 without gap or overlap, both ends included, so the order of the rows
    // does not affect the result. Items 52..79 show ON or OFF but keep the number as plain text: a
    // raw 5 displays "ON", while its plain text "5" parses back to 5.
    static const TAlarmItemClass Classes[] = {
        {0, 0, &C::FormatFrequency, &C::FormatFrequencyNoUnit, &C::FrequencyTextToRaw},
        {1, 8, &C::FormatVoltage, &C::FormatVoltageNoUnit, &C::VoltageTextToRaw},
        {9, 13, &C::FormatCurrent, &C::FormatCurrentNoUnit, &C::CurrentTextToRaw},
        {14, 17, &C::FormatActivePower, &C::FormatActivePowerNoUnit,
         &C::SignedPowerTextToRaw},
        {18, 21, &C::FormatReactivePower, &C::FormatReactivePowerNoUnit,
         &C::SignedPowerTextToRaw},
        {22, 25, &C::FormatApparentPower, &C::FormatApparentPowerNoUnit,
         &C::UnsignedPowerTextToRaw},
        {26, 29, &C::FormatPowerFactor, &C::FormatPowerFactorNoUnit,
         &C::PowerFactorTextToRaw},
        {30, 31, &C::FormatUnbalance, &C::FormatUnbalanceNoUnit, &C::UnbalanceTextToRaw},
        {32, 32, &C::FormatLoadType, &C::FormatLoadTypeNoUnit, &C::LoadTypeTextToRaw},
        {33, 40, &C::FormatPercent, &C::FormatPercentNoUnit, &C::PercentTextToRaw},
        {41, 44, &C::FormatDecimal, &C::FormatDecimal, &C::IntegerTextToRaw},
        {45, 45, &C::FormatActivePower, &C::FormatActivePowerNoUnit,
         &C::SignedPowerTextToRaw},
        {46, 46, &C::FormatReactivePower, &C::FormatReactivePowerNoUnit,
         &C::SignedPowerTextToRaw},
        {47, 47, &C::FormatApparentPower, &C::FormatApparentPowerNoUnit,
         &C::UnsignedPowerTextToRaw},
        {48, 50, &C::FormatCurrent, &C::FormatCurrentNoUnit, &C::CurrentTextToRaw},
        {51, 51, &C::FormatAngleWord, &C::FormatSignedDecimal, &C::SignedIntegerTextToRaw},
        {52, 79, &C::FormatOnOff, &C::FormatDecimal, &C::PlainIntegerTextToRaw},
    };
    for (const TAlarmItemClass &Class : Classes)
        if (Item >= Class.First && Item <= Class.Last)
            return &Class;
    // Reached for a negative item and for 80 and above. Callers must test for null before they use
    // a converter.
    return nullptr;
}

// The current demands follow the version of the identification text, the others the firmware.
bool TVarnikValueConversion::AlarmItemAvailable(TVarnikAlarmItem Item) const
{
    const TVarnikAlarmItemRow *Row = VarnikAlarmItemRow(Item);
    if (!Row)
        return false;
    // The gate picks which version text is compared, because the two come from different sources
    // of the form; the comparison itself is left to the item table.
    const QString Version = Row->Gate == TVarnikAlarmItemGate::From140
                                ? VarnikFirmware::OfIdentText(ConversionIdentText())
                                : ConversionFirmwareText();
    return VarnikAlarmItemAvailable(Item, Version);
}

QString TVarnikValueConversion::FormatAlarmItemValue(TVarnikAlarmItem Item, int Raw) const
{
    const TAlarmItemClass *Class = AlarmItemClassOf(Item);
    // The null test comes first, so the member pointer is never read from a missing class.
    return Class && AlarmItemAvailable(Item) ? (this->*Class->Display)(Raw) : QString();
}

// A rule without an item (none chosen) has no set-point. The set-point of an item without a
// class here (a quantity of a newer meter or firmware) is its word as it is, so that it goes
// back unchanged.
QString TVarnikValueConversion::FormatAlarmItemNoUnit(TVarnikAlarmItem Item, int Raw) const
{
    const TAlarmItemClass *Class = AlarmItemClassOf(Item);
    if (Class && AlarmItemAvailable(Item))
        return (this->*Class->Plain)(Raw);
    // An item that has a class but is not available in this version also ends here: its word is
    // written unscaled, as AlarmItemTextToRaw will read it.
    return Item < 0 ? QString() : QString::number(Raw);
}

qint32 TVarnikValueConversion::AlarmItemTextToRaw(TVarnikAlarmItem Item, const QString &Text) const
{
    const TAlarmItemClass *Class = AlarmItemClassOf(Item);
    if (Class && AlarmItemAvailable(Item))
        return (this->*Class->Parse)(Text);
    // Mirrors FormatAlarmItemNoUnit: no item or a blank text gives 0, and an item without a usable
    // class takes the word unscaled. Item 95 with "7" gives 7.
    return Item < 0 || Text.trimmed().isEmpty() ? 0 : PlainIntegerTextToRaw(Text);
}
