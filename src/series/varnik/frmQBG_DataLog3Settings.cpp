/*
 * Opens the shared data log settings page with zero-based log index 2.
 */
#include "series/varnik/frmQBG_DataLog3Settings.h"

TFrameQBG_DataLog3Settings::TFrameQBG_DataLog3Settings(TFormDeviceUI *AView)
    : TVarnikDataLogSettingsPage(AView, 2)
{
    setObjectName(QStringLiteral("FrameQBG_DataLog3Settings"));
}
