#pragma once

#include "series/tesmo/TesmoOutputPage.h"

// Settings > Digital I/O of every Tesmo model from firmware "3.01": the outputs with four
// types, two alarm limits over the channels of the new map ("None" first), the alarm backlight
// and the digital-input types.
class TFrameQF3_OutputSettings : public TTesmoOutputPage
{
    Q_OBJECT
public:
    explicit TFrameQF3_OutputSettings(TFormDeviceUI *AView);
};
