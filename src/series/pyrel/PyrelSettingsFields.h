#pragma once

#include "shell/settingsfile/SettingsKeyRow.h"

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

// How the meter's words hold a field.
enum class TPyrelCoding {
    Password,     // the password word: four digits over a serial link, none over a network
    Address,      // the Modbus address, checked 1..247 when written
    Code,         // an Integer field (a list index or code) as the word
    CodeOrNone,   // the same, none (-1) as FFFF
    CodeFrom1,    // an Integer field held from 0 that the meter counts from 1
    Number,       // a decimal text as the word
    Tenths,       // a decimal text in tenths
    Tenths32,     // a signed decimal text in tenths, two words, high first
    PulseWidth,   // milliseconds, held in steps of 20 ms
    DemandMethod, // one bit: 2 to the power of the method
    Flag,         // a Boolean field: 1 when set; any other word reads as not set
    Time,         // a time of day: hour, minute and second words
    Date,         // a date: year, month and day words; all three 0 where the meter never set it
    VoltageLimit, // a voltage set-point word, in the meter's PT ratio
    Bit,          // a Boolean field as bit Part of the word
    BitPair,      // an Integer field of 0..3 as bits Part and Part + 1 of the word
    AlarmTarget,  // a set-point word, as the alarm quantity of the Selector field reads it
    AlarmDelay,   // an alarm delay word, shown as its text
};

using TPyrelKeyRow = TSettingsKeyRow<TPyrelCoding>;
using TPyrelRows = SettingsKeyRows::TRows<TPyrelCoding>;

constexpr int PyrelPulseWidthStepMs = 20;

// The keys of the settings, each described once, in file order within each group; every model
// holds them all. A run of numbered keys is described once and numbered when the rows are built.
TPyrelRows PyrelKeyRows();
// The type and limit each coding gives its fields.
std::span<const TSettingsCodingInfo> PyrelCodings();
// The page bindings of the rows of Group that name a control, built once.
std::span<const TFieldBinding> PyrelGroupBindings(TPyrelGroup Group);

// The table, built once.
const TSettingsFieldTable &PyrelFieldTable();
// The caption of the settings page of Group: "General", "Digital I/O", ..., "Other".
QString PyrelGroupName(TPyrelGroup Group);

