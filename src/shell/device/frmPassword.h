#pragma once

#include "platform/Prompt.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The "Password" box of the password gate: a masked edit of at most four characters.
class TFormPassword : public QDialog
{
    Q_OBJECT
public:
    explicit TFormPassword(QWidget *parent = nullptr);

    QLabel *LabelPassword;
    QLineEdit *EditPasswordInput;
    QPushButton *ButtonOK;
    QPushButton *ButtonCancel;

    // Answers a password prompt with this dialog, shown modally (the program's prompt responder).
    static PromptReply Ask(const PromptRequest &Request);

    // A meter password the meter accepts: exactly four decimal digits, "0000".."9999".
    static bool IsValidPassword(const QString &Text);
};
