#pragma once

#include "shell/pages/SpectrumPage.h"

// Readings > Harmonics > Voltage Spectrum: the orders 2..31 of the three voltages. One bar chart per phase with its scale
// buttons; the display decoder fills the series.
class TFrameQH_THD_V : public TSpectrumPage
{
    Q_OBJECT
public:
    explicit TFrameQH_THD_V(TFormDeviceUI *AView);
};
