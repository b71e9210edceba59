/*
 * Names the page and builds its plain charts for the currents.
 */
#include "series/pyrel/frmQH_THD_I.h"

TFrameQH_THD_I::TFrameQH_THD_I(TFormDeviceUI *AView) : TSpectrumPage(AView)
{
    setObjectName(QStringLiteral("FrameQH_THD_I"));
    BuildPlainPhases("PanelTHD_I", RangedCurrentPhases);
}
