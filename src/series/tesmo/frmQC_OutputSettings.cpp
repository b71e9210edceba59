/*
 * Sets up the digital I/O page as TTesmoOutputPage's QC variant.
 */
#include "series/tesmo/frmQC_OutputSettings.h"

TFrameQC_OutputSettings::TFrameQC_OutputSettings(TFormDeviceUI *AView)
    : TTesmoOutputPage(AView, TKind::QC)
{
    setObjectName(QStringLiteral("FrameQC_OutputSettings"));
}
