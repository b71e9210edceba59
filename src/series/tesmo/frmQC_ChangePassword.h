#pragma once

#include "shell/device/ChangePasswordDialog.h"

class TFormTesmoForm;

// "Change Password" of the Tesmo General settings pages: the new password goes to the password
// register of the meter's register map (0x0100 below "3.01", 0x1000 from "3.01"), and the General
// block of the model's map is read back.
class TFormQC_ChangePassword : public TChangePasswordDialog
{
    Q_OBJECT
public:
    TFormQC_ChangePassword(QWidget *Owner, TFormTesmoForm *ADevice);

    // The write of NewPassword and its read-back for the device's firmware and model.
    static QStringList PasswordRequests(const TFormTesmoForm &Device, quint16 NewPassword);

protected:
    void QueueChange(quint16 NewPassword) override;

private:
    TFormTesmoForm *FDevice;
};
