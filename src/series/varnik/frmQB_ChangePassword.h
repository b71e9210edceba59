#pragma once

#include "shell/device/ChangePasswordDialog.h"

class TFormVarnikForm;

// "Change password" of the Varnik General settings pages: the new password goes to the
// password register of the General block, which is read back.
class TFormQBChangepassword : public TChangePasswordDialog
{
    Q_OBJECT
public:
    TFormQBChangepassword(QWidget *Owner, TFormVarnikForm *ADevice);

protected:
    void QueueChange(quint16 NewPassword) override;

private:
    TFormVarnikForm *FDevice;
};
