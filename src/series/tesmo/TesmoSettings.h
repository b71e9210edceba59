#pragma once

#include "series/tesmo/TesmoSettingsFields.h"
#include "shell/settingsfile/SettingsImage.h"

// The settings image of one Tesmo meter: a value for every field of TesmoFieldTable(), in the
// form its page shows it (the text of an edit, the item index of a list with -1 for none, the
// state of a check box), reached by key or by index as TSettingsImage says. The pulse-input
// ratios start at 1.0; every other field empty, 0 or False.
class TTesmoSettings : public TSettingsImage
{
public:
    TTesmoSettings() : TSettingsImage(TesmoFieldTable()) {}

    bool operator==(const TTesmoSettings &Other) const = default;
};
