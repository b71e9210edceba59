#pragma once

#include "series/kelvon/KelvonGeneralPage.h"

// General settings of a Kelvon A: password, address and baud rate, the analog output's source
// and limits, backlight, the two relays, the current divider, the alarm and the voltage sensor.
class TFrameQKA_GeneralSettings : public TKelvonGeneralPage
{
    Q_OBJECT
public:
    explicit TFrameQKA_GeneralSettings(TFormDeviceUI *AView);

    static std::span<const TFieldBinding> LineBindings();

protected:
    std::span<const TFieldBinding> Bindings() const override { return LineBindings(); }
    bool WriteSettings() override;
};
