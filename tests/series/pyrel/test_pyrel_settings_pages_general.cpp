// The Pyrel General settings page and its change-password dialog: the password row by the link
// type (and again when the link changes type), the meter's own password written over Modbus TCP,
// and the dialog's refusals and its write followed by the read-back.
#include "PasswordDialogEntry.h"
#include "PyrelSettingsPageFixture.h"

#include "platform/RadioGroup.h"
#include "platform/UpDown.h"
#include "series/pyrel/frmQHChangePassword.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>

namespace {

// What the user types into the dialog, and the refusal it gives (nullptr: the change is queued).
struct PyrelPasswordCase
{
    const char *Old;
    const char *New;
    const char *Repeat;
    const char *Message;
};

}  // namespace

// Serial: the masked edit and no button; Modbus TCP: the button and no edit.
TEST_F(PyrelSettingsPageTest, ThePasswordRowFollowsTheLinkType)
{
    for (bool Tcp : {false, true}) {
        SCOPED_TRACE(Tcp);
        OpenFilled(xmD, Tcp);
        ASSERT_TRUE(ShowSettings(qhGeneralSettings));
        EXPECT_EQ(Control("ButtonChangePassword")->isHidden(), !Tcp);
        EXPECT_EQ(Control("EditPassword")->isHidden(), Tcp);
        EXPECT_EQ(Control("Label388")->isHidden(), Tcp);
        EXPECT_EQ(Control<QLineEdit>("EditPassword")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(Control<QLineEdit>("EditPassword")->text(), Tcp ? "" : "1234");
        // the link changes type under the page
        Link->IsTcp = !Tcp;
        Form->NotifyViewLinkState();
        EXPECT_EQ(Control("ButtonChangePassword")->isHidden(), Tcp);
        EXPECT_EQ(Control("EditPassword")->isHidden(), !Tcp);
        TearDown();
    }
}

TEST_F(PyrelSettingsPageTest, TheGeneralPageShowsTheImage)
{
    OpenFilled(xmD);
    ASSERT_TRUE(ShowSettings(qhGeneralSettings));
    EXPECT_EQ(Control<QLineEdit>("EditDevAddr")->text(), "5");
    EXPECT_EQ(Control<QComboBox>("ComboDevBaud")->currentText(), "9600");
    EXPECT_EQ(Control<QComboBox>("ComboVWire")->currentText(), "2LN");
    EXPECT_EQ(Control<QComboBox>("ComboIWire")->currentText(), "2CT");
    EXPECT_EQ(Control<QLineEdit>("EditPT1")->text(), "10000.0");
    EXPECT_EQ(Control<QLineEdit>("EditPT2")->text(), "100.0");
    EXPECT_EQ(Control<QLineEdit>("EditCT1")->text(), "5");
    EXPECT_EQ(Control<TRadioGroup>("RadioGroupIbDirection")->ItemIndex(), 1);
    EXPECT_EQ(Control<QLineEdit>("EditLightTime")->text(), "3");
    auto *Address = Control<QLineEdit>("EditDevAddr");
    Address->setText(QStringLiteral("247"));
    Control<TUpDown>("UpDownDevAddr")->stepUp();
    EXPECT_EQ(Address->text(), "1");
}

// On Modbus TCP the page holds no password, and the write carries the meter's own.
TEST_F(PyrelSettingsPageTest, OverTcpTheGeneralWriteCarriesTheMetersPassword)
{
    OpenFilled(xmD, true);
    ASSERT_TRUE(ShowSettings(qhGeneralSettings));
    EXPECT_TRUE(Form->Settings.Str(u"Password").isEmpty());
    EXPECT_EQ(Click("ButtonSetBaseSettings", {PromptYes}, QStringLiteral("1234")),
              (QStringList{"Input device password:", TSettingsPage::UpdateQuestion()}));
    EXPECT_EQ(Form->CommandQueue, PyrelTest::GoldenGeneral);
    EXPECT_EQ(Form->PendingAddress, 5);
}

// An address outside 1..247 is refused before anything is queued.
TEST_F(PyrelSettingsPageTest, AnInvalidAddressQueuesNothing)
{
    OpenFilled(xmD);
    ASSERT_TRUE(ShowSettings(qhGeneralSettings));
    Control<QLineEdit>("EditDevAddr")->setText(QStringLiteral("248"));
    EXPECT_EQ(Click("ButtonSetBaseSettings", {PromptYes}),
              (QStringList{TSettingsPage::UpdateQuestion(), "Invalid device address"}));
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
}

// The old password is compared as read ("0012", not "12"); the new one is taken only as one to
// four digits, typed twice alike; a valid change queues the write, then the read-back.
TEST_F(PyrelSettingsPageTest, ChangePasswordCases)
{
    const PyrelPasswordCase Cases[] = {
        {"0012", "2024", "2024", nullptr},
        {"0012", "7", "7", nullptr},
        {"12", "2024", "2024", "Old password is incorrect"},
        {"0012", "2024", "2025", "The new password entered twice is inconsistent"},
        {"0012", "2024", "02024", "The new password entered twice is inconsistent"},
        {"0012", "-1", "-1", "The new password must be 0000~9999."},
        {"0012", "", "", "The new password must be 0000~9999."},
    };
    for (const PyrelPasswordCase &C : Cases) {
        SCOPED_TRACE(std::string(C.Old) + " " + C.New + " " + C.Repeat);
        OpenFilled(xmD, true);
        Form->DevicePassword = QStringLiteral("0012");
        Form->PasswordGiven = true;
        ASSERT_TRUE(ShowSettings(qhGeneralSettings));
        QPointer<QDialog> Shown;
        Settings()->ExecDialog = [&](QDialog &Dialog) {
            Shown = &Dialog;
            EXPECT_EQ(Dialog.windowTitle(), "Change Password");
            for (const char *Name : {"EditOldPassword", "EditNewPassword", "EditRepeatPassword"})
                EXPECT_EQ(Dialog.findChild<QLineEdit *>(Name)->maxLength(), 4) << Name;
            return EnterPasswords(Dialog, QLatin1String(C.Old),
                                  QLatin1String(C.New), QLatin1String(C.Repeat));
        };
        ScriptedPrompt Prompts;
        Prompts.setDefault(PromptOK);
        Control<QPushButton>("ButtonChangePassword")->click();
        EXPECT_TRUE(Shown.isNull());
        if (C.Message) {
            EXPECT_EQ(Prompts.texts(), QStringList{QLatin1String(C.Message)});
            EXPECT_TRUE(Form->CommandQueue.isEmpty());
            EXPECT_TRUE(Form->PasswordGiven);
        } else {
            EXPECT_TRUE(Prompts.texts().isEmpty());
            EXPECT_EQ(Form->CommandQueue,
                      TFormQHChangePassword::PasswordRequests(quint16(QString::fromLatin1(C.New).toUInt())));
            EXPECT_EQ(Form->PendingAddress, Form->DevAddr);
            EXPECT_FALSE(Form->PasswordGiven);
        }
        TearDown();
    }
}

// The write of the new password, then the General block read back.
TEST(PyrelChangePassword, RequestsAndRange)
{
    EXPECT_EQ(TFormQHChangePassword::PasswordRequests(2024),
              (QStringList{"01,10,10,00,00,01,02,07,E8", "01,03,10,00,00,13"}));
    EXPECT_EQ(TFormQHChangePassword::PasswordRequests(0),
              (QStringList{"01,10,10,00,00,01,02,00,00", "01,03,10,00,00,13"}));
    for (const char *Text : {"0", "0000", "9999", "12"})
        EXPECT_TRUE(TChangePasswordDialog::IsNewPassword(QLatin1String(Text))) << Text;
    for (const char *Text : {"-1", "10000", "", "12a", " 12", "+12"})
        EXPECT_FALSE(TChangePasswordDialog::IsNewPassword(QLatin1String(Text))) << Text;
}

// Cancel closes the dialog and queues nothing.
TEST_F(PyrelSettingsPageTest, CancelInTheDialogQueuesNothing)
{
    OpenFilled(xmD, true);
    ASSERT_TRUE(ShowSettings(qhGeneralSettings));
    Settings()->ExecDialog = [](QDialog &Dialog) {
        return EnterPasswords(Dialog, QStringLiteral("1234"),
                              QStringLiteral("1"), QStringLiteral("1"), "ButtonCancel");
    };
    ScriptedPrompt Prompts;
    Control<QPushButton>("ButtonChangePassword")->click();
    EXPECT_TRUE(Prompts.texts().isEmpty());
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
}
