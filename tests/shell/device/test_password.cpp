/*
 * Checks the password dialog's fixed texts and its rule for a new device password: exactly four
 * digits, judged as text and not as a number.
 */
#include "shell/device/frmPassword.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(FormPassword, Controls)
{
    TFormPassword Form;
    EXPECT_EQ(Form.windowTitle(), QStringLiteral("Password"));
    auto *Edit = Form.findChild<QLineEdit *>(QStringLiteral("EditPasswordInput"));
    ASSERT_NE(Edit, nullptr);
    EXPECT_EQ(Edit->maxLength(), 4);
    EXPECT_EQ(Edit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Edit->toolTip(), QStringLiteral("Range: 0000~9999"));
    EXPECT_EQ(Form.LabelPassword->text(), QStringLiteral("Input device password:"));
    EXPECT_EQ(Form.ButtonOK->text(), QStringLiteral("OK"));
    EXPECT_EQ(Form.ButtonCancel->text(), QStringLiteral("Cancel"));
}

TEST(FormPassword, NewPasswordRange)
{
    // Length counts as well as value: 0420 passes, while 420 is refused although it is the same
    // number. A sign or a space takes up one of the four places without being a digit.
    const struct
    {
        const char *Text;
        bool Valid;
    } Cases[] = {
        {"0000", true}, {"9999", true}, {"0420", true}, {"420", false}, {"10000", false},
        {"", false},    {"-123", false}, {"12a4", false}, {" 123", false}, {"+123", false},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Text);
        EXPECT_EQ(TFormPassword::IsValidPassword(QString::fromLatin1(C.Text)), C.Valid);
    }
    // QChar::isDigit would accept these, but only 0 to 9 count.
    EXPECT_FALSE(TFormPassword::IsValidPassword(QStringLiteral("١٢٣٤")));   // other digits
}

}  // namespace
