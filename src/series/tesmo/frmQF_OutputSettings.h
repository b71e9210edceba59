#pragma once

#include "series/tesmo/TesmoOutputPage.h"

// Settings > Digital I/O of a Tesmo A, B or D below firmware "2.01": the outputs, the alarm
// items of the old map and the I/O module's baud rate.
class TFrameQF_OutputSettings : public TTesmoOutputPage
{
    Q_OBJECT
public:
    explicit TFrameQF_OutputSettings(TFormDeviceUI *AView);
};
