#pragma once

#include "shell/SettingsFieldTable.h"
#include "shell/SettingsImage.h"

// The fields of the Kelvon settings image as data, in image order: the keys the device settings
// file gives them, their groups and types. One image holds the fields of both lines; each line
// uses the shared General fields, its own, and (Kelvon B) the data-log settings. Texts hold what
// the page edits show, integers a list index or number, dates and times day counts.
enum class TKelvonGroup : int {
    General,    // both lines: password, address, baud rate, relays, backlight
    GeneralA,   // Kelvon A: divider, voltage sensor, analog output, alarm
    GeneralB,   // Kelvon B: parity, inputs, relay alarms, input types, analog outputs
    DataLog,    // Kelvon B: the meter's data log
};

constexpr int KelvonGroupCount = int(TKelvonGroup::DataLog) + 1;

// The table, built once.
const TSettingsFieldTable &KelvonFieldTable();

// The settings image of one Kelvon window; every field starts empty, 0, False or day 0.
class TKelvonSettings : public TSettingsImage
{
public:
    TKelvonSettings() : TSettingsImage(KelvonFieldTable()) {}

    bool operator==(const TKelvonSettings &Other) const = default;
};
