/*
 * Selects the QF variant of the shared output page and names the frame.
 */
#include "series/tesmo/frmQF_OutputSettings.h"

TFrameQF_OutputSettings::TFrameQF_OutputSettings(TFormDeviceUI *AView)
    : TTesmoOutputPage(AView, TKind::QF)
{
    setObjectName(QStringLiteral("FrameQF_OutputSettings"));
}
