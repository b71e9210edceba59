#pragma once

#include "shell/pages/THDTotalPage.h"

// Readings > Harmonics > THD: the total harmonic distortion of the three voltages and currents
// and their averages, and, except on a "Pyrel C", per phase the odd and even distortion, crest
// factor and THFF of the voltages and the K factor of the currents.
class TFrameQH_THD_total : public TTHDTotalPage
{
    Q_OBJECT
public:
    explicit TFrameQH_THD_total(TFormDeviceUI *AView);
};
