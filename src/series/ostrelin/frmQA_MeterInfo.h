#pragma once

#include "shell/device/PageFrame.h"

class TClockGroup;
class TFormOstrelinForm;

// Device Information: the device temperature, software version, device type and default
// frequency, the device clock, and the clock group that sets it.
class TFrameQA_MeterInfo : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQA_MeterInfo(TFormDeviceUI *AView);

    void ButtonCaliClockClick();

private:
    TFormOstrelinForm *FForm;
    TClockGroup *FClock;
};
