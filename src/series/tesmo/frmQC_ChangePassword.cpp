#include "series/tesmo/frmQC_ChangePassword.h"

#include "comm/protocol/glbMain.h"
#include "series/tesmo/frmTesmoForm.h"

TFormQC_ChangePassword::TFormQC_ChangePassword(QWidget *Owner, TFormTesmoForm *ADevice)
    : TChangePasswordDialog(Owner, ADevice, QStringLiteral("Change Password")), FDevice(ADevice)
{
    setObjectName(QStringLiteral("FormQC_ChangePassword"));
}

// The read-back is the General block the model's map answers with: 13 registers on the oldest
// Tesmo A and B, 19 on the oldest Tesmo D, 20 otherwise; 45 from "3.01".
QStringList TFormQC_ChangePassword::PasswordRequests(const TFormTesmoForm &Device, quint16 NewPassword)
{
    const QString Word = FormatHexWord(NewPassword);
    const TTesmoFirmwareGen Gen = Device.FirmwareGen();
    if (Gen == fgFrom301)
        return {QStringLiteral("01,10,10,00,00,01,02") + Word, QStringLiteral("01,03,10,00,00,2D")};
    QString ReadBack = QStringLiteral("01,03,01,00,00,14");
    if (Gen == fgBefore201 && (Device.SubType == lmA || Device.SubType == lmB))
        ReadBack = QStringLiteral("01,03,01,00,00,0D");
    else if (Gen == fgBefore201 && Device.SubType != lmC)
        ReadBack = QStringLiteral("01,03,01,00,00,13");
    return {QStringLiteral("01,10,01,00,00,01,02") + Word, ReadBack};
}

// The meter acknowledges a write at the start of the General block as an address write: the
// device then adopts its pending address, which must stay the one it talks to.
void TFormQC_ChangePassword::QueueChange(quint16 NewPassword)
{
    FDevice->QueueCommand(PasswordRequests(*FDevice, NewPassword));
    FDevice->PendingAddress = FDevice->DevAddr;
}
