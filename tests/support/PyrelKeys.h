#pragma once

// The Pyrel settings file keys the tests name by their numbers; the program reads them from its
// key rows.

#include <QString>

inline QString PyrelSeasonKey(int Season, const char *Field)   // "TOUSeason2FromTime"
{
    return QStringLiteral("TOUSeason%1%2").arg(Season).arg(QLatin1String(Field));
}

inline QString PyrelSectorKey(int Season, int Sector, const char *Field)   // "TOUSeason2Sector5Tariff"
{
    return QStringLiteral("TOUSeason%1Sector%2%3").arg(Season).arg(Sector).arg(QLatin1String(Field));
}

inline QString PyrelAlarmRuleKey(int Rule, const char *Field)   // "AlarmRule12Delay"
{
    return QStringLiteral("AlarmRule%1%2").arg(Rule).arg(QLatin1String(Field));
}

inline QString PyrelAlarmPairKey(int Pair)   // 1: "AlarmRule1And2"
{
    return QStringLiteral("AlarmRule%1And%2").arg(2 * Pair - 1).arg(2 * Pair);
}

inline QString PyrelTriggerKey(int Input)   // "DI3TriggerWaveformCapture"
{
    return QStringLiteral("DI%1TriggerWaveformCapture").arg(Input);
}
