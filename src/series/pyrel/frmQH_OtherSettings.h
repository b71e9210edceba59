#pragma once

#include "series/pyrel/PyrelSettingsPage.h"

#include <span>

// Settings > Other of the Pyrel B, C and D: the max and min recording period and the trending
// log's interval (not on a Pyrel B, which has no trending log).
class TFrameQH_OtherSettings : public TPyrelSettingsPage
{
    Q_OBJECT
public:
    explicit TFrameQH_OtherSettings(TFormDeviceUI *AView);

    void LoadSettings() override;
    void StoreSettings() override;

    void ButtonSetOtherSettingsClick();

    static std::span<const TFieldBinding> Bindings();
};
