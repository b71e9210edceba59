/*
 * Builds a small modal password box and runs it to answer a prompt request. The constructor sets
 * default texts and a limit of four characters; Ask replaces those the request fills in, runs the
 * dialog and copies the outcome into a reply. Ask does not call IsValidPassword, so the digit
 * check is a separate step on the returned text.
 */
#include "shell/device/frmPassword.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormPassword::TFormPassword(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPassword"));
    setWindowTitle(QStringLiteral("Password"));
    LabelPassword = new QLabel(QStringLiteral("Input device password:"), this);
    LabelPassword->setObjectName(QStringLiteral("LabelPassword"));
    EditPasswordInput = new QLineEdit(this);
    EditPasswordInput->setObjectName(QStringLiteral("EditPasswordInput"));
    EditPasswordInput->setMaxLength(4);
    EditPasswordInput->setEchoMode(QLineEdit::Password);
    EditPasswordInput->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));   // '*'
    EditPasswordInput->setToolTip(QStringLiteral("Range: 0000~9999"));
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // accept and reject end the exec() in Ask, and their result decides whether the typed text is
    // returned.
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(ButtonOK);
    Buttons->addWidget(ButtonCancel);
    auto *Layout = new QVBoxLayout(this);
    Layout->addWidget(LabelPassword);
    Layout->addWidget(EditPasswordInput);
    Layout->addLayout(Buttons);
}

PromptReply TFormPassword::Ask(const PromptRequest &Request)
{
    TFormPassword Dialog(QApplication::activeWindow());
    if (!Request.caption.isEmpty())
        Dialog.setWindowTitle(Request.caption);
    if (!Request.text.isEmpty())
        Dialog.LabelPassword->setText(Request.text);
    // The limit goes in before the text, because the edit cuts text to its current limit: "123456"
    // with maxLength 6 would otherwise shrink to "1234".
    if (Request.maxLength > 0)
        Dialog.EditPasswordInput->setMaxLength(Request.maxLength);
    if (!Request.hint.isEmpty())
        Dialog.EditPasswordInput->setToolTip(Request.hint);
    Dialog.EditPasswordInput->setText(Request.value);
    PromptReply Reply;
    // Cancelling or closing the box leaves the reply as default-constructed, without the typed
    // text.
    if (Dialog.exec() == QDialog::Accepted) {
        Reply.button = PromptOK;
        Reply.value = Dialog.EditPasswordInput->text();
    }
    return Reply;
}

bool TFormPassword::IsValidPassword(const QString &Text)
{
    if (Text.size() != 4)
        return false;
    // Compares with ASCII '0' to '9', so digits of other scripts fail too.
    for (QChar C : Text)
        if (C < QLatin1Char('0') || C > QLatin1Char('9'))
            return false;
    return true;
}
