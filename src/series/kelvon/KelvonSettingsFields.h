#pragma once

#include "shell/settingsfile/SettingsImage.h"
#include "shell/settingsfile/SettingsKeyRow.h"

// The keys of the Kelvon settings, each described once per line: its field, register and
// coding, page control and file key (KelvonKeyRows, in file order). One image holds the fields of
// both lines; each line uses the shared General fields, its own, and (Kelvon B) the data-log
// settings. Texts hold what the page edits show, integers a list index or number, dates and
// times day counts.
enum class TKelvonGroup : int {
    General,    // both lines: password, address, baud rate, relays, backlight
    GeneralA,   // Kelvon A: divider, voltage sensor, analog output, alarm
    GeneralB,   // Kelvon B: parity, inputs, relay alarms, input types, analog outputs
    DataLog,    // Kelvon B: the meter's data log
};

constexpr int KelvonGroupCount = int(TKelvonGroup::DataLog) + 1;

// How the meter's words hold a field.
enum class TKelvonWordKind {
    Integer,    // an Integer field (a list index) as the word
    Number,     // a decimal text as the word
    Password,   // the meter password: four digits when read, the gate's password over a network
    Address,    // the Modbus address, checked 1..247 when written
    UnitNumber, // a number shown with a unit; written as its integer part
    Umax,       // Kelvon A's divider output: shown with the unit its divider code selects
    Setpoint,   // a float pair, as the alarm channel in Selector reads it
    Limit,      // a float pair, as the analog-output source in Selector reads it
    Bit,        // an Integer field of 0 or 1 as bit Part of the word
    Flag,       // a Boolean field as 1 or 0
    PackedDate, // year of 2000, month and day, one byte each from byte Part
    PackedTime, // hour and minute, one byte each from byte Part
    Channels,   // the data-log channel list: twice its count, then two words per channel
};

using TKelvonKeyRow = TSettingsKeyRow<TKelvonWordKind>;
using TKelvonRows = SettingsKeyRows::TRows<TKelvonWordKind>;

// The blocks the settings are read and written in.
inline constexpr TSettingsBlock KelvonGeneralABlock = {0x0100, 21};
inline constexpr TSettingsBlock KelvonGeneralBBlock = {0x0100, 34};
inline constexpr TSettingsBlock KelvonVSensorBlock = {0x0117, 2};    // Kelvon A
inline constexpr TSettingsBlock KelvonInputTypesBlock = {0x0125, 1}; // Kelvon B, newer firmware
inline constexpr TSettingsBlock KelvonDataLogBlock = {0x0500, 37};   // Kelvon B

// Words a float pair takes.
constexpr int KelvonPairWords = 2;

// The keys of the line Model (kmA, kmB) in file order.
TKelvonRows KelvonKeyRows(int Model);
// The type and limit each coding gives its fields.
std::span<const TSettingsCodingInfo> KelvonCodings();
// The table of the image, built once from the rows of both lines.
const TSettingsFieldTable &KelvonFieldTable();

// The settings image of one Kelvon window; every field starts empty, 0, False or day 0.
class TKelvonSettings : public TSettingsImage
{
public:
    TKelvonSettings() : TSettingsImage(KelvonFieldTable()) {}

    bool operator==(const TKelvonSettings &Other) const = default;
};
