#pragma once

#include "series/kelvon/KelvonRTMeteringPage.h"

// Real-Time Metering of a Kelvon A: voltage, current and power, the energy that presets on a
// click and its reset, the two relays, four digital inputs and the analog output.
class TFrameQKA_RTMetering : public TKelvonRTMeteringPage
{
    Q_OBJECT
public:
    explicit TFrameQKA_RTMetering(TFormDeviceUI *AView);

    void LabelEp_totalClick();
};
