#include "series/varnik/frmVarnik.h"

#include "comm/frmPModbus.h"
#include "shell/frmDeviceLogic.h"

TFormVarnik::TFormVarnik(TFormDeviceLogic *AOwner) : TFormDeviceUI(AOwner)
{
    setObjectName(QStringLiteral("FormVarnik"));
}

void TFormVarnik::SelectFirstPages()
{
    TFormDeviceUI::SelectFirstPages();
    if (Owner()->Connection && Owner()->Connection->IsPolling())
        Owner()->QueueInitialQueries();
}
