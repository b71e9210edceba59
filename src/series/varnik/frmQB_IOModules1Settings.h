#pragma once

#include "series/varnik/VarnikIOModulesSettingsPage.h"

// Settings > Power Meter > I/O Modules *1: modules IO11, IO21 and IO31, and the module types of
// the first and third positions.
class TFrameQB_IOModules1Settings : public TVarnikIOModulesSettingsPage
{
    Q_OBJECT
public:
    explicit TFrameQB_IOModules1Settings(TFormDeviceUI *AView);

    void ButtonSetIOModules1SettingsClick() { UpdateDeviceClick(); }
    // The password gate and the question, then the type of each position whose list is enabled
    // and chosen (the third only with the flag the meter last gave), and always the read-back
    // of the types. The model "Varnik" takes them by its function 0xB0, the models A, B and C by
    // 0x6A, both laid out as function 16.
    void ButtonModuleTypeClick();

    // The requests of the module-type command for the page's lists as they stand.
    QStringList ModuleTypeRequests() const;

private:
    void BuildModuleTypePanel();
};
