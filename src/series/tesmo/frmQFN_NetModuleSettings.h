#pragma once

#include "shell/pages/IPSettingsPage.h"

class TFormTesmoForm;

// Settings > Net Module of a Tesmo meter: the Ethernet module's automatic or fixed IP settings
// and ports, its MAC address (shown on network links only, as the view sets the flags) and
// "Restore to Defaults", in the register map of the meter's firmware.
class TFrameQFN_NetModuleSettings : public TIPSettingsPage
{
    Q_OBJECT
public:
    explicit TFrameQFN_NetModuleSettings(TFormDeviceUI *AView);

    TFormTesmoForm *Form() const { return FForm; }

    void LoadSettings() override;
    void StoreSettings() override;
    void ButtonSetNetModuleSettingsClick();

private:
    TFormTesmoForm *FForm;
};
