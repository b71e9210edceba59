#include "series/varnik/frmQB_ChangePassword.h"

#include "comm/glbMain.h"
#include "platform/Prompt.h"
#include "series/varnik/frmVarnikForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit *NewPasswordEdit(QWidget *Parent, const char *Name)
{
    auto *Edit = new QLineEdit(Parent);
    Edit->setObjectName(QLatin1String(Name));
    Edit->setMaxLength(4);
    Edit->setEchoMode(QLineEdit::Password);
    Edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));   // '*'
    Edit->setToolTip(QStringLiteral("Range: 0000~9999"));
    return Edit;
}

void Refuse(const QString &Text)
{
    Prompt::message(QStringLiteral("Confirm"), Text, PromptIcon::Information);
}

}  // namespace

TFormQBChangepassword::TFormQBChangepassword(QWidget *Owner, TFormVarnikForm *ADevice)
    : QDialog(Owner), FDevice(ADevice)
{
    setObjectName(QStringLiteral("FormQBChangepassword"));
    setWindowTitle(QStringLiteral("Change password"));
    EditOldPassword = NewPasswordEdit(this, "EditOldPassword");
    EditNewPassword = NewPasswordEdit(this, "EditNewPassword");
    EditRepeatPassword = NewPasswordEdit(this, "EditRepeatPassword");
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(ButtonOK, &QPushButton::clicked, this, &TFormQBChangepassword::ButtonOKClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *Fields = new QFormLayout;
    Fields->addRow(QStringLiteral("Old password: "), EditOldPassword);
    Fields->addRow(QStringLiteral("New password: "), EditNewPassword);
    Fields->addRow(QStringLiteral("Confirm new password:"), EditRepeatPassword);
    auto *Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(ButtonOK);
    Buttons->addWidget(ButtonCancel);
    auto *Layout = new QVBoxLayout(this);
    Layout->addLayout(Fields);
    Layout->addLayout(Buttons);
}

bool TFormQBChangepassword::IsNewPassword(const QString &Text)
{
    if (Text.isEmpty() || Text.size() > 4)
        return false;
    for (QChar C : Text) {
        if (C < QLatin1Char('0') || C > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Until the General block has been read the meter's password is not known, and nothing typed
// (not even nothing) can match it.
bool TFormQBChangepassword::PasswordsAccepted() const
{
    if (FDevice->DevicePassword.isEmpty()) {
        Refuse(QStringLiteral("The device password has not been read yet. Please try again once "
                              "the General settings have been read."));
        return false;
    }
    if (EditOldPassword->text() != FDevice->DevicePassword) {
        Refuse(QStringLiteral("Old password is incorrect"));
        return false;
    }
    if (EditNewPassword->text() != EditRepeatPassword->text()) {
        Refuse(QStringLiteral("The new password entered twice is inconsistent"));
        return false;
    }
    if (!IsNewPassword(EditNewPassword->text())) {
        Refuse(QStringLiteral("The new password must be 0000~9999."));
        return false;
    }
    return true;
}

// The read-back refreshes the meter's password and the page; the write at 0x1000 keeps the
// address (the device adopts its pending address once the meter acknowledges such a write),
// and the next write asks for the new password.
void TFormQBChangepassword::ButtonOKClick()
{
    if (FDevice && PasswordsAccepted()) {
        const quint16 Value = quint16(EditNewPassword->text().toUInt());
        FDevice->CommandQueue << QStringLiteral("01,10,10,00,00,01,02") + FormatHexWord(Value)
                              << QStringLiteral("01,03,10,00,00,1D");
        FDevice->PendingDeviceAddress = FDevice->DevAddr;
        FDevice->PasswordGiven = false;
    }
    accept();
}
