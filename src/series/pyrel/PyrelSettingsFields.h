#pragma once

#include "shell/settingsfile/SettingsFieldTable.h"

#include <QString>

// The fields of the Pyrel settings image as data (a TSettingsFieldTable), in image order, which
// is the order of the keys of the device settings file: the keys, their settings pages (groups)
// and types. Times of day and dates are Time and Date fields; every field starts empty, 0, False
// or at day 0.
enum class TPyrelGroup : int {
    General,
    DigitalIO,
    Demand,
    Energy,
    TOU,
    Alarm,
    VoltageEligibility,
    Other,
};

constexpr int PyrelGroupCount = int(TPyrelGroup::Other) + 1;
constexpr int PyrelSeasonCount = 4;
constexpr int PyrelSectorCount = 8;
constexpr int PyrelAlarmRuleCount = 16;
constexpr int PyrelDigitalInputCount = 4;

// The table, built once.
const TSettingsFieldTable &PyrelFieldTable();
// The caption of the settings page of Group: "General", "Digital I/O", ..., "Other".
QString PyrelGroupName(TPyrelGroup Group);

// Keys of the numbered fields: Field is the key's tail ("Enabled", "FromTime").
QString PyrelSeasonKey(int Season, const char *Field);                // "TOUSeason2FromTime"
QString PyrelSectorKey(int Season, int Sector, const char *Field);    // "TOUSeason2Sector5Tariff"
QString PyrelAlarmRuleKey(int Rule, const char *Field);               // "AlarmRule12Delay"
QString PyrelAlarmPairKey(int Pair);                                  // 1: "AlarmRule1And2"
QString PyrelTriggerKey(int Input);                                   // "DI3TriggerWaveformCapture"
