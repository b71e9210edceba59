#pragma once

#include <QString>
#include <QStringList>

// The 35 alarm items of the classic meters: the quantity an alarm rule watches, the quantity of
// an Alarm Log record. Items 0..31 are the positions of the Real-Time block at 0x0130, items
// 32..34 its demands (registers 33..35); the load type (register 32) is none. Each item reads
// in one of eight scaling classes.

enum class TOstrelinValueClass {
    Frequency,
    Voltage,
    Current,
    ActivePower,
    ReactivePower,
    ApparentPower,
    PowerFactor,
    Unbalance,
};

struct TOstrelinAlarmItemRow
{
    const char *Name;     // as the Alarm Log shows it
    const char *Suffix;   // what the alarm settings lists add to the name: " (V)", or ""
    TOstrelinValueClass Class;
};

constexpr int OstrelinAlarmItemCount = 35;

// The row of Item; nullptr outside 0..34.
const TOstrelinAlarmItemRow *OstrelinAlarmItemRow(int Item);
// "Volts AN"; empty outside 0..34.
QString OstrelinAlarmItemName(int Item);
// "Volts AN (V)", "Pwr Factor A"; empty outside 0..34. The list of all 35 in item order.
QString OstrelinAlarmItemCaption(int Item);
QStringList OstrelinAlarmItemCaptions();
