#pragma once

#include "shell/device/PageFrame.h"

// Real-Time Metering of Tesmo A and B below "3.01": voltages, currents, powers, power factors,
// frequency, load type, unbalances and demands; the four digital-input states on a Tesmo B
// below "2.01", whose tree has no Digital I/O page. The display decoder writes the values, the
// view the input states.
class TFrameQF_Base : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQF_Base(TFormDeviceUI *AView);
};
