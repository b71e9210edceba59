/*
 * Builds the device view on its base class and names it.
 */
#include "series/dc/frmKelvon.h"

TFormKelvon::TFormKelvon(TFormDeviceLogic *AOwner) : TFormDeviceUI(AOwner)
{
    setObjectName(QStringLiteral("FormKelvon"));
}
