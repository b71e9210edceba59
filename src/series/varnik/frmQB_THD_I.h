#pragma once

#include "series/varnik/VarnikSpectrumPage.h"

// Current Spectrum: the harmonic orders of the currents A, B and C.
class TFrameQB_THD_I : public TVarnikSpectrumPage
{
    Q_OBJECT
public:
    explicit TFrameQB_THD_I(TFormDeviceUI *AView);
};
