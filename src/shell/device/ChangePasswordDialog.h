#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class TFormDeviceLogic;

// The change of a meter's four-digit password from a General settings page on a network
// connection. The old password must be the one last read from the meter, typed as it reads (with
// its leading zeros); the new one, 0 to 9999 typed twice alike, goes to the series' password
// write (QueueChange) and the next write asks for the password again. OK closes the dialog in
// every case; a refusal says why and queues nothing. The passwords are masked and never shown
// or logged.
class TChangePasswordDialog : public QDialog
{
    Q_OBJECT
public:
    QLineEdit *EditOldPassword;
    QLineEdit *EditNewPassword;
    QLineEdit *EditRepeatPassword;
    QPushButton *ButtonOK;
    QPushButton *ButtonCancel;

    void ButtonOKClick();

    // A new password the meter takes: one to four decimal digits, 0000 to 9999.
    static bool IsNewPassword(const QString &Text);

protected:
    TChangePasswordDialog(QWidget *Owner, TFormDeviceLogic *ADevice, const QString &Caption);

    // Appends the write of NewPassword and the read-back of the block that holds it, and keeps
    // the device's address through that write.
    virtual void QueueChange(quint16 NewPassword) = 0;

private:
    // Whether the typed passwords may be written; each refusal says why.
    bool PasswordsAccepted() const;

    TFormDeviceLogic *FDevice;
};
