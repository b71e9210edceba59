#pragma once

#include "shell/pages/SpectrumPage.h"

// Readings > Harmonics > Current Spectrum: the orders 2..31 of the three currents. One bar chart per phase with its scale
// buttons; the display decoder fills the series.
class TFrameQH_THD_I : public TSpectrumPage
{
    Q_OBJECT
public:
    explicit TFrameQH_THD_I(TFormDeviceUI *AView);
};
