#pragma once

#include "shell/SettingsFieldTable.h"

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
