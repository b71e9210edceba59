#pragma once

#include "series/tesmo/TesmoOutputPage.h"

// Settings > Digital I/O of a Tesmo C below firmware "2.01" and of every model from "2.01" up
// to "3.01": the QF page with the module's parity, the alarm backlight and the digital-input types;
// from "2.01" the pulse constant counts pulses per kWh and the module runs at up to 57600 bps.
class TFrameQC_OutputSettings : public TTesmoOutputPage
{
    Q_OBJECT
public:
    explicit TFrameQC_OutputSettings(TFormDeviceUI *AView);
};
