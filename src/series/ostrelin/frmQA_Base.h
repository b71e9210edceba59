#pragma once

#include "shell/device/PageFrame.h"

// Real-Time Metering: voltages and currents, powers, power factors, neutral current, frequency,
// unbalance and load type, and on an "Ostrelin S" the demands.
class TFrameQA_Base : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQA_Base(TFormDeviceUI *AView);
};
