#pragma once

#include "series/varnik/VarnikSpectrumPage.h"

// Voltage Spectrum: the harmonic orders of the voltages AN/AB, BN/CA and CN/BC.
class TFrameQB_THD_V : public TVarnikSpectrumPage
{
    Q_OBJECT
public:
    explicit TFrameQB_THD_V(TFormDeviceUI *AView);
};
