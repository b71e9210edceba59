/*
 * Holds the names, unit suffixes and scaling classes of the alarm items in one table indexed by
 * item number. The name and caption functions go through OstrelinAlarmItemRow, so the range check
 * is made in one place and an unknown item gives an empty text instead of a read outside the
 * table.
 */
#include "series/ostrelin/OstrelinAlarmItems.h"

namespace {

using OstrelinItemClass = TOstrelinValueClass;

// A row's position is its item number, so rows must not be reordered or inserted in the middle.
// "Volts AN" is item 1 and "Unbalance I" item 31; "Watt Demand" follows as item 32 although its
// register is 33, since the load type has no row. One row too many fails to compile, but one too
// few would leave a last row with null texts.
const TOstrelinAlarmItemRow OstrelinAlarmItemTable[OstrelinAlarmItemCount] = {
    {"Frequency", " (Hz)", OstrelinItemClass::Frequency},
    {"Volts AN", " (V)", OstrelinItemClass::Voltage},
    {"Volts BN", " (V)", OstrelinItemClass::Voltage},
    {"Volts CN", " (V)", OstrelinItemClass::Voltage},
    {"Volts LN Average", " (V)", OstrelinItemClass::Voltage},
    {"Volts AB", " (V)", OstrelinItemClass::Voltage},
    {"Volts BC", " (V)", OstrelinItemClass::Voltage},
    {"Volts CA", " (V)", OstrelinItemClass::Voltage},
    {"Volts LL Average", " (V)", OstrelinItemClass::Voltage},
    {"I A", " (A)", OstrelinItemClass::Current},
    {"I B", " (A)", OstrelinItemClass::Current},
    {"I C", " (A)", OstrelinItemClass::Current},
    {"I Average", " (A)", OstrelinItemClass::Current},
    {"I N", " (A)", OstrelinItemClass::Current},
    {"Watt A", " (kW)", OstrelinItemClass::ActivePower},
    {"Watt B", " (kW)", OstrelinItemClass::ActivePower},
    {"Watt C", " (kW)", OstrelinItemClass::ActivePower},
    {"Watt Total", " (kW)", OstrelinItemClass::ActivePower},
    {"VAR A", " (kvar)", OstrelinItemClass::ReactivePower},
    {"VAR B", " (kvar)", OstrelinItemClass::ReactivePower},
    {"VAR C", " (kvar)", OstrelinItemClass::ReactivePower},
    {"VAR Total", " (kvar)", OstrelinItemClass::ReactivePower},
    {"VA A", " (kVA)", OstrelinItemClass::ApparentPower},
    {"VA B", " (kVA)", OstrelinItemClass::ApparentPower},
    {"VA C", " (kVA)", OstrelinItemClass::ApparentPower},
    {"VA Total", " (kVA)", OstrelinItemClass::ApparentPower},
    {"Pwr Factor A", "", OstrelinItemClass::PowerFactor},
    {"Pwr Factor B", "", OstrelinItemClass::PowerFactor},
    {"Pwr Factor C", "", OstrelinItemClass::PowerFactor},
    {"Pwr Factor Total", "", OstrelinItemClass::PowerFactor},
    {"Unbalance V", " (%)", OstrelinItemClass::Unbalance},
    {"Unbalance I", " (%)", OstrelinItemClass::Unbalance},
    {"Watt Demand", " (kW)", OstrelinItemClass::ActivePower},
    {"VAR Demand", " (kvar)", OstrelinItemClass::ReactivePower},
    {"VA Demand", " (kVA)", OstrelinItemClass::ApparentPower},
};

}  // namespace

const TOstrelinAlarmItemRow *OstrelinAlarmItemRow(int Item)
{
    // Item numbers can come straight from a meter's alarm record, so any value has to be accepted
    // here; 35 already gives nullptr.
    return Item >= 0 && Item < OstrelinAlarmItemCount ? &OstrelinAlarmItemTable[Item] : nullptr;
}

QString OstrelinAlarmItemName(int Item)
{
    const TOstrelinAlarmItemRow *Row = OstrelinAlarmItemRow(Item);
    return Row ? QLatin1String(Row->Name) : QString();
}

QString OstrelinAlarmItemCaption(int Item)
{
    const TOstrelinAlarmItemRow *Row = OstrelinAlarmItemRow(Item);
    // The suffix brings its own leading space, so "Volts AN" and " (V)" join without a separator,
    // and a power factor with an empty suffix gets no trailing space.
    return Row ? QLatin1String(Row->Name) + QLatin1String(Row->Suffix) : QString();
}

QStringList OstrelinAlarmItemCaptions()
{
    QStringList Captions;
    // Index in the list equals item number, so a position chosen in a list filled from it can be
    // used as the item.
    for (int Item = 0; Item < OstrelinAlarmItemCount; ++Item)
        Captions << OstrelinAlarmItemCaption(Item);
    return Captions;
}
