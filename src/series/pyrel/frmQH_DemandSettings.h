#pragma once

#include "series/pyrel/PyrelSettingsPage.h"

#include <span>

// Settings > Demand of every Pyrel model: the averaging window and its sub-intervals, the
// demand type, and the digital input that synchronises the demand.
class TFrameQH_DemandSettings : public TPyrelSettingsPage
{
    Q_OBJECT
public:
    explicit TFrameQH_DemandSettings(TFormDeviceUI *AView);

    void LoadSettings() override;
    void StoreSettings() override;

    void ButtonSetDemandSettingsClick();

    static std::span<const TFieldBinding> Bindings();
};
