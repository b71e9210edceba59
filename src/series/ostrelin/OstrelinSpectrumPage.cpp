/*
 * Builds a spectrum page for three phases with the shared page's plain charts.
 */
#include "series/ostrelin/OstrelinSpectrumPage.h"

TOstrelinSpectrumPage::TOstrelinSpectrumPage(TFormDeviceUI *AView, const char *Panel,
                                             const TRangedPhase (&Phases)[3])
    : TSpectrumPage(AView)
{
    BuildPlainPhases(Panel, Phases);
}
