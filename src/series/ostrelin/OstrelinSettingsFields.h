#pragma once

#include "shell/settingsfile/SettingsKeyRow.h"

#include <QString>
#include <QStringList>

// The keys of the Ostrelin settings, each described once (OstrelinKeyRows, in image and file
// order): the General group (the block at 0x0100 and the demand window at 0x0113) and the Alarm
// group (the block at 0x0330: nine rules and the delay). Both models hold every key; only an
// "Ostrelin S" reads and writes the demand window. Keys are the device settings file's.
enum class TOstrelinGroup : int { General, Alarm };

constexpr int OstrelinGroupCount = int(TOstrelinGroup::Alarm) + 1;
constexpr int OstrelinAlarmRuleCount = 9;

// How the meter's words hold a field.
enum class TOstrelinCoding {
    Password,   // the meter password: four digits when read, the gate's password over a network
    Address,    // the Modbus address, checked 1..247 when written
    Number,     // a decimal text as the word
    Code,       // an Integer field (a list index or code) as the word
    Relay,      // the same, none (-1) written as FFFF; FFFF reads as the word
    Item,       // an alarm item: the word, FFFF (a rule without a quantity) read and written as -1
    Scaled,     // a number text rounded to the word
    Signed32,   // a number text as a signed pair, high word first
    PulseWidth, // milliseconds, held in steps of 20 ms
    Bit,        // a Boolean field as bit Part of the word
    Setpoint,   // a set-point word, as the alarm item of the Selector field reads it
};

using TOstrelinKeyRow = TSettingsKeyRow<TOstrelinCoding>;
using TOstrelinRows = SettingsKeyRows::TRows<TOstrelinCoding>;

// The blocks the settings are read and written in.
inline constexpr TSettingsBlock OstrelinGeneralBlock = {0x0100, 19};
inline constexpr TSettingsBlock OstrelinDemandBlock = {0x0113, 1};   // "Ostrelin S"
inline constexpr TSettingsBlock OstrelinAlarmBlock = {0x0330, 31};

constexpr int OstrelinPulseWidthStepMs = 20;

// Every key in image and file order, built once.
TOstrelinRows OstrelinKeyRows();
// The type and limit each coding gives its fields.
std::span<const TSettingsCodingInfo> OstrelinCodings();
// The table of the image, built once from the rows.
const TSettingsFieldTable &OstrelinFieldTable();

// The keys of the "Ostrelin" section but the password, in file order (73 keys).
QStringList OstrelinFileKeys();
