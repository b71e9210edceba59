/*
 * Configures the shared I/O module page as number 2 with its box and panel names, then connects
 * the relay buttons.
 */
#include "series/varnik/frmQB_IOModules2.h"

TFrameQB_IOModules2::TFrameQB_IOModules2(TFormDeviceUI *AView)
    : TVarnikIOModulesPage(AView, {2, {"GroupBox16", "GroupBox17", "GroupBox18"},
                                   {"Panel35", "Panel36", "Panel41"}})
{
    setObjectName(QStringLiteral("FrameQB_IOModules2"));
    ConnectRelayButtons();
}
