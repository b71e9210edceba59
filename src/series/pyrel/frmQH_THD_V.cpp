/*
 * Names the page and builds its plain charts for the voltages.
 */
#include "series/pyrel/frmQH_THD_V.h"

TFrameQH_THD_V::TFrameQH_THD_V(TFormDeviceUI *AView) : TSpectrumPage(AView)
{
    setObjectName(QStringLiteral("FrameQH_THD_V"));
    BuildPlainPhases("PanelTHD_V", RangedVoltagePhases);
}
