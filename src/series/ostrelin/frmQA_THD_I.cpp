/*
 * Configures the shared spectrum page with the ranged current phases.
 */
#include "series/ostrelin/frmQA_THD_I.h"

TFrameQA_THD_I::TFrameQA_THD_I(TFormDeviceUI *AView)
    : TOstrelinSpectrumPage(AView, "PanelTHD_I", RangedCurrentPhases)
{
    setObjectName(QStringLiteral("FrameQA_THD_I"));
}
