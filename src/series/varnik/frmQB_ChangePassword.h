#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class TFormVarnikForm;

// "Change password": the meter's four-digit password, changed from the General settings pages
// on a network connection. The old password must be the one last read from the meter, typed as
// it reads (with its leading zeros); the new one, typed twice alike, is written to the meter's
// password register and the General block read back. OK closes the dialog in every case.
class TFormQBChangepassword : public QDialog
{
    Q_OBJECT
public:
    TFormQBChangepassword(QWidget *Owner, TFormVarnikForm *ADevice);

    QLineEdit *EditOldPassword;
    QLineEdit *EditNewPassword;
    QLineEdit *EditRepeatPassword;
    QPushButton *ButtonOK;
    QPushButton *ButtonCancel;

    void ButtonOKClick();

    // A new password the meter takes: one to four decimal digits, 0000 to 9999.
    static bool IsNewPassword(const QString &Text);

private:
    // Whether the typed passwords may be written; each refusal says why.
    bool PasswordsAccepted() const;

    TFormVarnikForm *FDevice;
};
