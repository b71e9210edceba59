#pragma once

#include "shell/device/PageFrame.h"

class TFormVarnikForm;

// Real-Time Metering: voltages, currents, powers, power factors and demands of the meter, and
// the readings of the named analog inputs; "Reset Demand". The display decoder writes the
// values; the current-demand panel shows on meters from firmware "1.40".
class TFrameQB_Base : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQB_Base(TFormDeviceUI *AView);

private:
    void AddAnalogInputPanel();
};
