/*
 * Opens the shared data log settings page with zero-based log index 0.
 */
#include "series/varnik/frmQBG_DataLog1Settings.h"

TFrameQBG_DataLog1Settings::TFrameQBG_DataLog1Settings(TFormDeviceUI *AView)
    : TVarnikDataLogSettingsPage(AView, 0)
{
    setObjectName(QStringLiteral("FrameQBG_DataLog1Settings"));
}
