#pragma once

#include "series/kelvon/KelvonGeneralPage.h"

// General settings of a Kelvon B: password, address, baud rate and parity, the voltage and
// current inputs, the two analog outputs, backlight, the two relays with their alarms, and
// (from "2.01") whether each digital input is a state or a counter.
class TFrameQKB_GeneralSettings : public TKelvonGeneralPage
{
    Q_OBJECT
public:
    explicit TFrameQKB_GeneralSettings(TFormDeviceUI *AView);

    static std::span<const TFieldBinding> LineBindings();

protected:
    std::span<const TFieldBinding> Bindings() const override { return LineBindings(); }
    bool WriteSettings() override;

private:
    void AddOutputGroups();
    void AddAlarmGroup();
};
