/*
 * Opens the shared data log settings page with zero-based log index 1.
 */
#include "series/varnik/frmQBG_DataLog2Settings.h"

TFrameQBG_DataLog2Settings::TFrameQBG_DataLog2Settings(TFormDeviceUI *AView)
    : TVarnikDataLogSettingsPage(AView, 1)
{
    setObjectName(QStringLiteral("FrameQBG_DataLog2Settings"));
}
