#include "series/kelvon/frmQK_ChangePassword.h"

#include "comm/protocol/glbMain.h"
#include "series/kelvon/frmKelvonForm.h"

TFormQK_Changepassword::TFormQK_Changepassword(QWidget *Owner, TFormKelvonForm *ADevice)
    : TChangePasswordDialog(Owner, ADevice, QStringLiteral("Change password")), FDevice(ADevice)
{
    setObjectName(QStringLiteral("FormQK_Changepassword"));
}

QStringList TFormQK_Changepassword::PasswordRequests(const TFormKelvonForm &Device, quint16 NewPassword)
{
    const QString ReadBack = Device.SubType == kmA ? QStringLiteral("01,03,01,00,00,15")
                                                   : QStringLiteral("01,03,01,00,00,22");
    return {QStringLiteral("01,10,01,00,00,01,02") + FormatHexWord(NewPassword), ReadBack};
}

// The meter acknowledges a write at the start of the General block as an address write: the
// device then adopts its pending address, which must stay the one it talks to.
void TFormQK_Changepassword::QueueChange(quint16 NewPassword)
{
    FDevice->QueueCommand(PasswordRequests(*FDevice, NewPassword));
    FDevice->PendingAddress = FDevice->DevAddr;
}
