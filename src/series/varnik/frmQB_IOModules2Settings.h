#pragma once

#include "series/varnik/VarnikIOModulesSettingsPage.h"

// Settings > Power Meter > I/O Modules *2: modules IO12, IO22 and IO32.
class TFrameQB_IOModules2Settings : public TVarnikIOModulesSettingsPage
{
    Q_OBJECT
public:
    explicit TFrameQB_IOModules2Settings(TFormDeviceUI *AView);

    void ButtonSetIOModules2SettingsClick() { UpdateDeviceClick(); }
};
