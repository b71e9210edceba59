#pragma once

#include "shell/pages/THDTotalPage.h"

// THD: the total harmonic distortion of the voltages and currents, and per phase the odd and
// even distortion, the crest factor and THFF of the voltages and the K factor of the currents.
class TFrameQB_THD_total : public TTHDTotalPage
{
    Q_OBJECT
public:
    explicit TFrameQB_THD_total(TFormDeviceUI *AView);
};
