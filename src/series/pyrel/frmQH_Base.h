#pragma once

#include "shell/device/PageFrame.h"

// Readings > Real-Time Metering of every Pyrel model: voltages, currents, powers, power
// factors, frequency, unbalance and load type, written by the display decoder.
class TFrameQH_Base : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQH_Base(TFormDeviceUI *AView);
};
