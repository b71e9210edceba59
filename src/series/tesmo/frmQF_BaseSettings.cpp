/*
 * Selects the QF variant of the old general page and finishes it.
 */
#include "series/tesmo/frmQF_BaseSettings.h"

TFrameQF_BaseSettings::TFrameQF_BaseSettings(TFormDeviceUI *AView)
    : TTesmoOldGeneralPage(AView, TKind::QF)
{
    setObjectName(QStringLiteral("FrameQF_BaseSettings"));
    FinishGeneralPage();
}
