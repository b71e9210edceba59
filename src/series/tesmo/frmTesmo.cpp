#include "series/tesmo/frmTesmo.h"

#include "comm/frmPModbus.h"
#include "shell/frmDeviceLogic.h"

TFormTesmo::TFormTesmo(TFormDeviceLogic *AOwner) : TFormDeviceUI(AOwner)
{
    setObjectName(QStringLiteral("FormTesmo"));
}

void TFormTesmo::SelectFirstPages()
{
    TFormDeviceUI::SelectFirstPages();
    if (Owner()->Connection && Owner()->Connection->IsPolling())
        Owner()->QueueInitialQueries();
}
