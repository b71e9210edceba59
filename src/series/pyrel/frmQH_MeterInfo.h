#pragma once

#include "shell/device/PageFrame.h"

class TClockGroup;
class TFormPyrelForm;

// Readings > Device Information: the device type, hardware and software version, default
// frequency and clock of the meter, and the clock group that sets the clock to the PC's time or
// to a chosen date and time.
class TFrameQH_MeterInfo : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQH_MeterInfo(TFormDeviceUI *AView);

    void ButtonCaliClockClick();

private:
    TFormPyrelForm *FForm;
    TClockGroup *FClock;
};
