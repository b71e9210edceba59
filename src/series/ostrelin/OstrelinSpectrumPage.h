#pragma once

#include "shell/pages/SpectrumPage.h"

// The Voltage Spectrum and Current Spectrum pages of the classic meters: per phase one bar chart
// of the orders 2..31 ("Harmonic Spectrum <quantity> (2nd~31st)") with its scale buttons. The
// view's decoder fills the series by name.
class TOstrelinSpectrumPage : public TSpectrumPage
{
    Q_OBJECT
public:
    // The ranged phase names of the shared pages; only the plain chart and series are made.
    TOstrelinSpectrumPage(TFormDeviceUI *AView, const char *Panel, const TRangedPhase (&Phases)[3]);
};
