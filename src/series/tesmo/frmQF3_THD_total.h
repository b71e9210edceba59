#pragma once

#include "shell/pages/THDTotalPage.h"

// THD from "3.01": the total harmonic distortion of the voltages, the currents and the fourth
// current, and per phase the odd and even distortion, THFF and crest factor of the voltages and
// the K factor of the currents.
class TFrameQF3_THD_total : public TTHDTotalPage
{
    Q_OBJECT
public:
    explicit TFrameQF3_THD_total(TFormDeviceUI *AView);
};
