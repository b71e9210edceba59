#pragma once

#include "shell/device/PageFrame.h"

// Device Information: model, versions, serial number, release date and default frequency of
// the meter, and the expansion modules in its eight slots. The display decoder writes them all.
class TFrameQB_MeterInfo : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQB_MeterInfo(TFormDeviceUI *AView);
};
