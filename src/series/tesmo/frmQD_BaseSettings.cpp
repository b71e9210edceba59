/*
 * Sets up the shared older general page for the QD kind.
 */
#include "series/tesmo/frmQD_BaseSettings.h"

TFrameQD_BaseSettings::TFrameQD_BaseSettings(TFormDeviceUI *AView)
    : TTesmoOldGeneralPage(AView, TKind::QD)
{
    setObjectName(QStringLiteral("FrameQD_BaseSettings"));
    FinishGeneralPage();
}
