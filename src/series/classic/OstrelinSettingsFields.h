#pragma once

#include "shell/settingsfile/SettingsFieldTable.h"

#include <QString>
#include <QStringList>

// The fields of the Ostrelin settings image as data, in image order: the General group (the
// block at 0x0100 and the demand window at 0x0113) and the Alarm group (the block at 0x0330:
// nine rules and the delay). Keys are the device settings file's.
enum class TOstrelinGroup : int { General, Alarm };

constexpr int OstrelinGroupCount = int(TOstrelinGroup::Alarm) + 1;
constexpr int OstrelinAlarmRuleCount = 9;

// The table, built once.
const TSettingsFieldTable &OstrelinFieldTable();

// "AlarmRule3Items" for Rule 3 and Field "Items".
QString OstrelinRuleKey(int Rule, const char *Field);
// The keys of the "Ostrelin" section in file order: the General keys from "Address" on, the six
// keys of each rule in rule order, "AlarmDelay" (73 keys).
QStringList OstrelinFileKeys();
