#pragma once

#include "series/tesmo/TesmoMeterInfoPage.h"

// Device Information of Tesmo A and B below "3.01": identification, serial number, default
// frequency and device temperature (below "2.01"), the expansion module (Tesmo B from "2.01"),
// the run times with their resets, and the device clock.
class TFrameQF_MeterInfo : public TTesmoMeterInfoPage
{
    Q_OBJECT
public:
    explicit TFrameQF_MeterInfo(TFormDeviceUI *AView);

private:
    void LayOut();
};
