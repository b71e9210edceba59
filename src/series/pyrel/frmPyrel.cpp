#include "series/pyrel/frmPyrel.h"

TFormPyrel::TFormPyrel(TFormDeviceLogic *AOwner) : TFormDeviceUI(AOwner)
{
    setObjectName(QStringLiteral("FormPyrel"));
}

void TFormPyrel::CheckLogRetrieval() {}
