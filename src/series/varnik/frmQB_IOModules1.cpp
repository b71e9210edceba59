/*
 * Configures the shared I/O module page as number 1 with its box and panel names, then connects
 * the relay buttons.
 */
#include "series/varnik/frmQB_IOModules1.h"

TFrameQB_IOModules1::TFrameQB_IOModules1(TFormDeviceUI *AView)
    : TVarnikIOModulesPage(AView, {1, {"GroupBox10", "GroupBox13", "GroupBox15"},
                                   {"Panel32", "Panel33", "Panel34"}})
{
    setObjectName(QStringLiteral("FrameQB_IOModules1"));
    ConnectRelayButtons();
}
