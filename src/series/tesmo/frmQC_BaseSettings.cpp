/*
 * Builds the General settings page as the QC variant of TTesmoOldGeneralPage.
 */
#include "series/tesmo/frmQC_BaseSettings.h"

TFrameQC_BaseSettings::TFrameQC_BaseSettings(TFormDeviceUI *AView)
    : TTesmoOldGeneralPage(AView, TKind::QC)
{
    setObjectName(QStringLiteral("FrameQC_BaseSettings"));
    FinishGeneralPage();
}
