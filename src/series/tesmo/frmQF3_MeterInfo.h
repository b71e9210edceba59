#pragma once

#include "series/tesmo/TesmoMeterInfoPage.h"

// Device Information of every Tesmo model from "3.01": identification, vendor texts, serial
// number, the expansion module, the three run times with their resets, the device clock, and
// the wiring check, seal state and current tariff (Tesmo D only the seal state).
class TFrameQF3_MeterInfo : public TTesmoMeterInfoPage
{
    Q_OBJECT
public:
    explicit TFrameQF3_MeterInfo(TFormDeviceUI *AView);

private:
    void AddStatus();
    void LayOut();
};
