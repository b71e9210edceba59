#pragma once

#include "shell/device/PageFrame.h"

class TClockGroup;
class TFormKelvonForm;

// Device Information of both Kelvon lines: identification, analog output type, release date and
// serial number (Kelvon B); the run times with their resets and the device clock (Kelvon B, the
// clock from "2.01").
class TFrameQK_DeviceInfo : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQK_DeviceInfo(TFormDeviceUI *AView);

    void ButtonCaliClockClick();

    // The custom-time write of the clock: six registers at 0x0284 from the pickers.
    static QString CustomClockWrite(const TClockGroup &Group);

private:
    void LayOut();

    TFormKelvonForm *FForm;
    TClockGroup *FClock = nullptr;
};
