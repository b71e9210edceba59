/*
 * Configures the shared spectrum page with the ranged voltage phases.
 */
#include "series/ostrelin/frmQA_THD_V.h"

TFrameQA_THD_V::TFrameQA_THD_V(TFormDeviceUI *AView)
    : TOstrelinSpectrumPage(AView, "PanelTHD_V", RangedVoltagePhases)
{
    setObjectName(QStringLiteral("FrameQA_THD_V"));
}
