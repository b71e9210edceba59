#pragma once

#include "shell/settingsfile/SettingsKeyRow.h"

#include <QString>

// The fields of the Tesmo settings image as data (a TSettingsFieldTable), in image order: the
// keys the device settings file gives them, their groups, types, initial values and whether a
// file holds them. The time-of-use groups are the shared records of every series.
enum class TTesmoGroup : int {
    General,
    DigitalIO,
    NetModule,
    NetModule2,
    TOU,
    TenYearHolidays,
    HolidayCodes,
    PulseInputs,
};

constexpr int TesmoGroupCount = int(TTesmoGroup::PulseInputs) + 1;
constexpr int TesmoPulseInputCount = 4;

// The table, built once.
const TSettingsFieldTable &TesmoFieldTable();
QString TesmoGroupName(TTesmoGroup Group);   // "General", "DigitalIO", ...

// Keys of pulse input Input (1..4): "DI1_Name", "DI1_Ratio", "DI1_Category", "DI1_Unit", and
// of its type in the Digital I/O group, "DI1Type".
QString TesmoPulseInputKey(int Input, const char *Field);
QString TesmoInputTypeKey(int Input);

// How the meter's words hold a Digital I/O field.
enum class TTesmoWordKind {
    Code,        // an Integer field (a list index or code) as the word
    Number,      // a decimal text as the word
    PulseWidth,  // milliseconds, held in steps of 20 ms
    AlarmDelay,  // the alarm delay word, shown as its text
    Setpoint,    // a set-point word, as the alarm item of the Selector field reads it
    Bit,         // an Integer field of 0 or 1 as bit Part of the word
};

using TTesmoKeyRow = TSettingsKeyRow<TTesmoWordKind>;

constexpr int TesmoPulseWidthStepMs = 20;

// The keys of the Digital I/O settings in file order, each described once: Register is where the
// map from "3.01" holds it, Earlier where the maps below do.
std::span<const TTesmoKeyRow> TesmoDigitalIORows();
// The type each coding gives its fields.
std::span<const TSettingsCodingInfo> TesmoCodings();
