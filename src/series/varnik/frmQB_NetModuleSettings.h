#pragma once

#include "series/varnik/VarnikIPSettingsPage.h"

// Settings > Power Meter > Net Module: the Ethernet module's IP settings and ports, its MAC
// address (shown by the view's flags) and "Restore to Defaults".
class TFrameQB_NetModuleSettings : public TVarnikIPSettingsPage
{
    Q_OBJECT
public:
    explicit TFrameQB_NetModuleSettings(TFormDeviceUI *AView);

    void LoadSettings() override;
    void StoreSettings() override;
    void ButtonSetNetModuleSettingsClick();
};
