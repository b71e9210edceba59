#pragma once

#include "shell/device/PageFrame.h"

// Real-Time Metering of Tesmo C below "3.01" and of Tesmo A, B and C from "3.01": voltages,
// currents, powers, power factors, frequency, load type, unbalances, demands and (from "3.01")
// the averages, the fourth current, the predicted demands and "Reset Demand". The display
// decoder writes the values.
class TFrameQC_Base : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQC_Base(TFormDeviceUI *AView);
};
