#pragma once

#include "shell/device/ChangePasswordDialog.h"

#include <QStringList>

class TFormPyrelForm;

// "Change Password" of the Pyrel General page on a network link: the new password goes to the
// password register 0x1000, the first word of the General block, which is then read back.
class TFormQHChangePassword : public TChangePasswordDialog
{
    Q_OBJECT
public:
    TFormQHChangePassword(QWidget *Owner, TFormPyrelForm *ADevice);

    // The write of NewPassword and the read-back of the General block.
    static QStringList PasswordRequests(quint16 NewPassword);

protected:
    void QueueChange(quint16 NewPassword) override;

private:
    TFormPyrelForm *FDevice;
};
