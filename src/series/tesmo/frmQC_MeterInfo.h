#pragma once

#include "series/tesmo/TesmoMeterInfoPage.h"

// Device Information of Tesmo C and D below "3.01": identification, serial number, default
// frequency (below "2.01"), the expansion module (Tesmo C from "2.01"), the run times with their
// resets, and the device clock (Tesmo C, and every model from "2.01").
class TFrameQC_MeterInfo : public TTesmoMeterInfoPage
{
    Q_OBJECT
public:
    explicit TFrameQC_MeterInfo(TFormDeviceUI *AView);

private:
    void LayOut();
};
