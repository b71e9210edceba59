/*
 * Selects the QF3 variant of the shared output page and names the frame.
 */
#include "series/tesmo/frmQF3_OutputSettings.h"

TFrameQF3_OutputSettings::TFrameQF3_OutputSettings(TFormDeviceUI *AView)
    : TTesmoOutputPage(AView, TKind::QF3)
{
    setObjectName(QStringLiteral("FrameQF3_OutputSettings"));
}
