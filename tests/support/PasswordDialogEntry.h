#pragma once

// What a user does in a change-password dialog: types the old password, the new one and its
// repetition, and presses a button ("ButtonOK" or "ButtonCancel"); the dialog's result.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

inline int EnterPasswords(QDialog &Dialog, const QString &Old, const QString &New,
                          const QString &Repeat, const char *Button = "ButtonOK")
{
    Dialog.findChild<QLineEdit *>(QStringLiteral("EditOldPassword"))->setText(Old);
    Dialog.findChild<QLineEdit *>(QStringLiteral("EditNewPassword"))->setText(New);
    Dialog.findChild<QLineEdit *>(QStringLiteral("EditRepeatPassword"))->setText(Repeat);
    Dialog.findChild<QPushButton *>(QLatin1String(Button))->click();
    return Dialog.result();
}
