#include "series/ostrelin/frmQA_ChangePassword.h"

#include "comm/protocol/glbMain.h"
#include "series/ostrelin/frmOstrelinForm.h"

TFormQAChangePassword::TFormQAChangePassword(QWidget *Owner, TFormOstrelinForm *ADevice)
    : TChangePasswordDialog(Owner, ADevice, QStringLiteral("Change Password")), FDevice(ADevice)
{
    setObjectName(QStringLiteral("FormQAChangePassword"));
}

QStringList TFormQAChangePassword::PasswordRequests(quint16 NewPassword)
{
    return {QStringLiteral("01,10,01,00,00,01,02") + FormatHexWord(NewPassword), OstrelinGeneralRead};
}

// The meter acknowledges a write at the start of the General block as an address write: the
// device then adopts its pending address, which must stay the one it talks to.
void TFormQAChangePassword::QueueChange(quint16 NewPassword)
{
    FDevice->QueueCommand(PasswordRequests(NewPassword));
    FDevice->PendingAddress = FDevice->DevAddr;
}
