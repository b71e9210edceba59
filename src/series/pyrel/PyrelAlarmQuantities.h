#pragma once

#include <QString>
#include <QStringList>

// The quantities a Pyrel meter can watch with an alarm rule and names in its alarm log, by
// index 0..246: name, the unit the alarm settings page shows after it, and the value class that
// fixes how the alarm value, the rule's target value and a typed target value convert.
enum class TPyrelAlarmClass : int {
    Frequency,
    Voltage,
    Current,
    ActivePower,
    ReactivePower,
    ApparentPower,
    PowerFactor,
    Unbalance,
    LoadType,
    Harmonic,
    CrestFactor,
    KFactor,
};

struct TPyrelAlarmQuantityRow
{
    QString Name;
    QString Unit;   // "" for none
    TPyrelAlarmClass Class;
};

constexpr int PyrelAlarmQuantityCount = 247;

// The row of Quantity; nullptr outside 0..246.
const TPyrelAlarmQuantityRow *PyrelAlarmQuantityRow(int Quantity);
// The name of Quantity ("Frequency", "2nd Harmonic V A"); "" outside 0..246.
QString PyrelAlarmQuantityName(int Quantity);
// Every name in index order.
QStringList PyrelAlarmQuantityNames();
