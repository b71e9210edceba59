#pragma once

#include "shell/device/ChangePasswordDialog.h"

class TFormKelvonForm;

// "Change password" of the Kelvon General settings pages: the new password goes to the password
// register 0x0100, and the General block of the line is read back.
class TFormQK_Changepassword : public TChangePasswordDialog
{
    Q_OBJECT
public:
    TFormQK_Changepassword(QWidget *Owner, TFormKelvonForm *ADevice);

    // The write of NewPassword and the line's General read-back.
    static QStringList PasswordRequests(const TFormKelvonForm &Device, quint16 NewPassword);

protected:
    void QueueChange(quint16 NewPassword) override;

private:
    TFormKelvonForm *FDevice;
};
