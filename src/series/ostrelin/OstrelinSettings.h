#pragma once

#include "series/ostrelin/OstrelinSettingsFields.h"
#include "shell/settingsfile/SettingsImage.h"

// The settings image of one classic meter: a value for every field of OstrelinFieldTable(), as
// its page shows it (the text of an edit, the item index of a list with -1 for none, the state
// of a check box). Starts empty: texts empty, integers 0, flags False.
class TOstrelinSettings : public TSettingsImage
{
public:
    TOstrelinSettings() : TSettingsImage(OstrelinFieldTable()) {}

    bool operator==(const TOstrelinSettings &Other) const = default;
};
