#pragma once

#include "shell/pages/SpectrumPage.h"

// The layout the Voltage Spectrum and Current Spectrum pages share: per phase three bar charts
// on one place, the plain chart of orders 2..31 (the plain model "Varnik" below firmware
// "3.01"), the R chart of orders 2..31 and the R2 chart of orders 32..63 (every other meter,
// shown in turn by the phase's cycle button), with the buttons that step the scale of all three.
// The view's decoder fills the series by name (ShowBarValues).
class TVarnikSpectrumPage : public TSpectrumPage
{
    Q_OBJECT
public:
    using TPhaseNames = TSpectrumPage::TRangedPhase;
    struct TNames
    {
        const char *Panel;
        const char *RGap;       // what stands before the bracket in the R and R2 titles
        TPhaseNames Phases[3];
    };

    TVarnikSpectrumPage(TFormDeviceUI *AView, const TNames &Names);
};
