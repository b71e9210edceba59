#include "series/pyrel/frmQHChangePassword.h"

#include "comm/protocol/glbMain.h"
#include "series/pyrel/frmPyrelForm.h"

TFormQHChangePassword::TFormQHChangePassword(QWidget *Owner, TFormPyrelForm *ADevice)
    : TChangePasswordDialog(Owner, ADevice, QStringLiteral("Change Password")), FDevice(ADevice)
{
    setObjectName(QStringLiteral("FormQHChangePassword"));
}

QStringList TFormQHChangePassword::PasswordRequests(quint16 NewPassword)
{
    return {QStringLiteral("01,10,10,00,00,01,02") + FormatHexWord(NewPassword),
            QStringLiteral("01,03,10,00,00,13")};
}

// The meter acknowledges a write at the start of the General block as an address write: the
// device then adopts its pending address, which must stay the one it talks to.
void TFormQHChangePassword::QueueChange(quint16 NewPassword)
{
    FDevice->QueueCommand(PasswordRequests(NewPassword));
    FDevice->PendingAddress = FDevice->DevAddr;
}
