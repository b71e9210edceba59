#pragma once

#include "shell/device/PageFrame.h"

// Real-Time Metering of Tesmo D: the currents (below "3.01" only those of the three phases) and
// the powers. The display decoder writes the values.
class TFrameQD_Base : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQD_Base(TFormDeviceUI *AView);
};
