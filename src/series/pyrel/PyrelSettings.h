#pragma once

#include "series/pyrel/PyrelSettingsFields.h"
#include "shell/settingsfile/SettingsImage.h"

// The settings image of one Pyrel meter: a value for every field of PyrelFieldTable(), in the
// form its page shows it (the text of an edit, the item index of a list, the state of a check
// box, a time of day or a date), reached by key or by index as TSettingsImage says.
class TPyrelSettings : public TSettingsImage
{
public:
    TPyrelSettings() : TSettingsImage(PyrelFieldTable()) {}

    bool operator==(const TPyrelSettings &Other) const = default;
};
