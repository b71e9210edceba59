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

// Keys of pulse input Input (1..4): "DI1_Name", "DI1_Ratio", "DI1_Category", "DI1_Unit", and
// of its type in the Digital I/O group, "DI1Type".
QString TesmoPulseInputKey(int Input, const char *Field);
QString TesmoInputTypeKey(int Input);

// How the meter's words hold a settings field.
enum class TTesmoWordKind {
    Code,        // an Integer field (a list index or code) as the word
    Number,      // a decimal text as the word
    PulseWidth,  // milliseconds, held in steps of 20 ms
    AlarmDelay,  // the alarm delay word, shown as its text
    Setpoint,    // a set-point word, as the alarm item of the Selector field reads it
    Bit,         // an Integer field of 0 or 1 as bit Part of the word
    Flag,        // a Boolean field as bit Part of the word
    Tenths,      // a decimal text in tenths, one word
    TenthsPair,  // the same in two words, high word first
    PowerFactor, // a signed word in thousandths, shown to three decimals
    Thousandths, // a signed word in thousandths, shown as short as it reads
    Password,    // the meter's password: the password gate's, written as the window checks it
    Address,     // the meter's address as a decimal text, written as the window checks it
    EnergyType,  // a code whose change the user confirms before the writer sends it
    OnAsTen,     // a Boolean field: 10 on, anything else off
    LoadLetter,  // a load type 0..2 held as its letter 'R', 'L' or 'C'; -1 for another word
    OnAsOne,     // a Boolean field: 1 on, anything else off
    IPAddress,   // an IPv4 address text in two words
    Text,        // a text of Words words, two characters each, zero padded
    Label,       // a text the program keeps for a pulse input, which no register holds
    Scale,       // a number the program scales a pulse input's counts by, which no register holds
};

using TTesmoKeyRow = TSettingsKeyRow<TTesmoWordKind>;

constexpr int TesmoPulseWidthStepMs = 20;

// The keys of the General and the Digital I/O settings in image order, each described once:
// Register is where the map from "3.01" holds it, Earlier where the maps below do (0: they hold
// none). The General blocks of the maps below "3.01" differ in how far they reach (13, 19 or 20
// words from 0x0100), not in where a key lies, so one register serves them all; only the Tesmo
// D's block of 19 words holds no demand window.
std::span<const TTesmoKeyRow> TesmoGeneralRows();
std::span<const TTesmoKeyRow> TesmoDigitalIORows();
// The keys of the pulse inputs, by key and then by input ("DI1_Name" .. "DI4_Ratio"), the file's
// order, with what an empty value reads as.
std::span<const TTesmoKeyRow> TesmoPulseInputRows();
// The type each coding gives its fields.
std::span<const TSettingsCodingInfo> TesmoCodings();
