#pragma once

#include "shell/pages/NetModule2Page.h"

class TFormTesmoForm;

// Settings > Net Module 2 of a Tesmo meter: the Ethernet module's description, web password and
// mail reports. Each text edit takes at most what the writer sends of it, by the meter's
// register map; below "3.01" the module mails six of the eleven contents, and the others are
// hidden, yet loaded and stored.
class TFrameQFN_NetModuleSettings2 : public TNetModule2Page
{
    Q_OBJECT
public:
    explicit TFrameQFN_NetModuleSettings2(TFormDeviceUI *AView);

    TFormTesmoForm *Form() const { return FForm; }

    void LoadSettings() override;
    void StoreSettings() override;
    void ButtonSetNetModuleSettingsClick() override;

private:
    TFormTesmoForm *FForm;
};
