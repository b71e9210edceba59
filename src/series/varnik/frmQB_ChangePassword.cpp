#include "series/varnik/frmQB_ChangePassword.h"

#include "comm/protocol/glbMain.h"
#include "series/varnik/frmVarnikForm.h"

TFormQBChangepassword::TFormQBChangepassword(QWidget *Owner, TFormVarnikForm *ADevice)
    : TChangePasswordDialog(Owner, ADevice, QStringLiteral("Change password")), FDevice(ADevice)
{
    setObjectName(QStringLiteral("FormQBChangepassword"));
}

// The write at 0x1000 keeps the address: the device adopts its pending address once the meter
// acknowledges such a write.
void TFormQBChangepassword::QueueChange(quint16 NewPassword)
{
    FDevice->QueueCommand({QStringLiteral("01,10,10,00,00,01,02") + FormatHexWord(NewPassword),
                           QStringLiteral("01,03,10,00,00,1D")});
    FDevice->PendingDeviceAddress = FDevice->DevAddr;
}
