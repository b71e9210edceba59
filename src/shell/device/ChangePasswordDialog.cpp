/*
 * Asks for the old password once and the new one twice, and turns an accepted entry into a queued
 * write. OK runs ButtonOKClick, where PasswordsAccepted checks the fields in a fixed order and
 * stops at the first failure, so at most one refusal appears. Once the checks pass, the number
 * goes to QueueChange, which a derived class supplies; Cancel closes the dialog without touching
 * the device.
 */
#include "shell/device/ChangePasswordDialog.h"

#include "platform/Prompt.h"
#include "shell/controls/SettingsLayout.h"
#include "shell/device/frmDeviceLogic.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit *NewPasswordEdit(QWidget *Parent, const char *Name)
{
    auto *Edit = new QLineEdit(Parent);
    Edit->setObjectName(QLatin1String(Name));
    // Limits the length only: letters can still be typed, so the content is checked when OK is
    // pressed.
    Edit->setMaxLength(4);
    SettingsLayout::MaskAsPassword(Edit);
    Edit->setToolTip(QStringLiteral("Range: 0000~9999"));
    return Edit;
}

void Refuse(const QString &Text)
{
    Prompt::message(QStringLiteral("Confirm"), Text, PromptIcon::Information);
}

}  // namespace

TChangePasswordDialog::TChangePasswordDialog(QWidget *Owner, TFormDeviceLogic *ADevice,
                                             const QString &Caption)
    : QDialog(Owner), FDevice(ADevice)
{
    setWindowTitle(Caption);
    // Qt's default Tab order follows creation order, so it runs old, new, repeat, then the
    // buttons.
    EditOldPassword = NewPasswordEdit(this, "EditOldPassword");
    EditNewPassword = NewPasswordEdit(this, "EditNewPassword");
    EditRepeatPassword = NewPasswordEdit(this, "EditRepeatPassword");
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(ButtonOK, &QPushButton::clicked, this, &TChangePasswordDialog::ButtonOKClick);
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

bool TChangePasswordDialog::IsNewPassword(const QString &Text)
{
    if (Text.isEmpty() || Text.size() > 4)
        return false;
    for (QChar C : Text) {
        // Compared with plain '0' to '9' because QChar::isDigit would also pass digits of other
        // scripts, which toUInt in ButtonOKClick cannot convert and would turn into 0.
        if (C < QLatin1Char('0') || C > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Until the General block has been read the meter's password is not known, and nothing typed
// (not even nothing) can match it.
bool TChangePasswordDialog::PasswordsAccepted() const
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
    // Two empty fields pass the comparison above and are stopped here, as is 12a4 typed twice.
    if (!IsNewPassword(EditNewPassword->text())) {
        Refuse(QStringLiteral("The new password must be 0000~9999."));
        return false;
    }
    return true;
}

// The read-back refreshes the meter's password and the page; the next write asks for the new
// password.
void TChangePasswordDialog::ButtonOKClick()
{
    if (FDevice && PasswordsAccepted()) {
        // Leading zeros vanish in the number: 0042 and 42 both queue 42. Four digits give at most
        // 9999, which fits quint16.
        QueueChange(quint16(EditNewPassword->text().toUInt()));
        FDevice->PasswordGiven = false;
    }
    accept();
}
