#pragma once

#include "series/varnik/VarnikIPSettingsPage.h"

// Settings > Power Meter > BACnet Module: the module's IP settings and BACnet port, its MAC
// address, the MS/TP node, and "Restore to Defaults".
class TFrameQBN_BACnetModuleSettings : public TVarnikIPSettingsPage
{
    Q_OBJECT
public:
    explicit TFrameQBN_BACnetModuleSettings(TFormDeviceUI *AView);

    void LoadSettings() override;
    void StoreSettings() override;
    void ButtonSetBACnetModuleSettingsClick();
};
