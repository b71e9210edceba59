/*
 * Configures the shared module settings page as number 2 and finishes it with its single panel.
 */
#include "series/varnik/frmQB_IOModules2Settings.h"

TFrameQB_IOModules2Settings::TFrameQB_IOModules2Settings(TFormDeviceUI *AView)
    : TVarnikIOModulesSettingsPage(AView, 2, "Panel21")
{
    setObjectName(QStringLiteral("FrameQB_IOModules2Settings"));
    FinishModulesPage({"Panel21"});
}
