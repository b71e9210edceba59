#pragma once

#include "shell/device/PageFrame.h"

// Digital I/O: the states of the four digital inputs and (from "2.01") the two digital outputs,
// the four input counters, and "Clear DI Counters". The view writes the states, the display
// decoder the counters.
class TFrameQC_DIDO : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQC_DIDO(TFormDeviceUI *AView);
};
