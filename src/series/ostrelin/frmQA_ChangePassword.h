#pragma once

#include "shell/device/ChangePasswordDialog.h"

#include <QStringList>

class TFormOstrelinForm;

// "Change Password" of the classic meters' General page: the new password goes to the password
// register at 0x0100, the first word of the General block, which is then read back.
class TFormQAChangePassword : public TChangePasswordDialog
{
    Q_OBJECT
public:
    TFormQAChangePassword(QWidget *Owner, TFormOstrelinForm *ADevice);

    // The write of NewPassword and the read-back of the General block.
    static QStringList PasswordRequests(quint16 NewPassword);

protected:
    void QueueChange(quint16 NewPassword) override;

private:
    TFormOstrelinForm *FDevice;
};
