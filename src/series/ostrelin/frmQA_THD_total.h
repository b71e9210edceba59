#pragma once

#include "shell/pages/THDTotalPage.h"

// THD: the total harmonic distortion of the voltages and currents, and on an "Ostrelin S" per
// phase the odd and even distortion, crest factor and THFF of the voltages and the K factor of
// the currents.
class TFrameQA_THD_total : public TTHDTotalPage
{
    Q_OBJECT
public:
    explicit TFrameQA_THD_total(TFormDeviceUI *AView);
};
