#pragma once

#include "series/varnik/VarnikSettingsFields.h"
#include "shell/settingsfile/SettingsImage.h"

// The settings image of one Varnik meter: a value for every field of VarnikSettingsFields(),
// starting at the field's initial value, reached by key or by index as TSettingsImage says.
class TVarnikSettings : public TSettingsImage
{
public:
    TVarnikSettings() : TSettingsImage(VarnikFieldTable()) {}

    bool operator==(const TVarnikSettings &Other) const = default;
};
