// The Pyrel General settings page on real connections to a simulated "Pyrel D": over Modbus TCP
// it offers "Change Password" and no password edit, and an update is read back from the meter
// into the page; on a serial link (a socat pty pair) it shows the meter's password masked and
// no button.
#include "PyrelLinkFixture.h"
#include "ScriptedPrompt.h"

#include "shell/device/SettingsPage.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

class PyrelSettingsOnLink : public PyrelLinkTest
{
protected:
    explicit PyrelSettingsOnLink(TVarnikLinkKind Kind = TVarnikLinkKind::Tcp)
        : PyrelLinkTest(PyrelMeterImage(PyrelD), Kind)
    {
    }

    // The window polling, its General settings page shown and read from the meter.
    TFormPyrelForm *OpenGeneral()
    {
        TFormPyrelForm *Form = AddPyrel(3, 10, QStringLiteral("Feeder"));
        if (!Form || !Link.StartPolling())
            return nullptr;
        TFormDeviceUI *View = Form->View;
        View->PageControlIndex->setCurrentWidget(View->TabSheetParaSet);
        View->TreeViewSettings->setCurrentItem(
            TFormDeviceUI::FindNodeByPath(View->TreeViewSettings, QStringLiteral("General")));
        const bool Read = WaitFor([&] {
            auto *PT1 = Edit(Form, "EditPT1");
            return PT1 && PT1->text() == QLatin1String("400.0") && Form->DevicePassword == QLatin1String("1234");
        });
        return Read ? Form : nullptr;
    }

    static QWidget *Control(TFormPyrelForm *Form, const char *Name)
    {
        QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
        return Page ? Page->findChild<QWidget *>(QLatin1String(Name)) : nullptr;
    }
    static QLineEdit *Edit(TFormPyrelForm *Form, const char *Name)
    {
        return qobject_cast<QLineEdit *>(Control(Form, Name));
    }
};

class PyrelSettingsOnSerialLink : public PyrelSettingsOnLink
{
protected:
    PyrelSettingsOnSerialLink() : PyrelSettingsOnLink(TVarnikLinkKind::Rtu) {}
};

}  // namespace

TEST_F(PyrelSettingsOnLink, OverTcpTheButtonShowsAndAnUpdateIsReadBackFromTheMeter)
{
    TFormPyrelForm *Form = OpenGeneral();
    ASSERT_NE(Form, nullptr);
    EXPECT_FALSE(Control(Form, "ButtonChangePassword")->isHidden());
    EXPECT_TRUE(Control(Form, "ButtonChangePassword")->isEnabled());
    EXPECT_TRUE(Control(Form, "EditPassword")->isHidden());
    EXPECT_TRUE(Edit(Form, "EditPassword")->text().isEmpty());

    Edit(Form, "EditPT1")->setText(QStringLiteral("500"));
    Edit(Form, "EditLightTime")->setText(QStringLiteral("7"));
    const int Mark = int(Sim.requests().size());
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, QStringLiteral("1234")).reply(PromptYes);
        Prompts.setDefault(PromptOK);
        qobject_cast<QPushButton *>(Control(Form, "ButtonSetBaseSettings"))->click();
        EXPECT_EQ(Prompts.texts(), (QStringList{"Input device password:", TSettingsPage::UpdateQuestion()}));
    }
    // The meter's own password and the typed values go out; the page then shows what the meter
    // holds, in its own form ("500.0").
    ASSERT_TRUE(WaitForCommandsDone({Form})) << Requests(Mark).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Requests(Mark).contains(QStringLiteral("0A 10 10 12 00 01 02 00 07")));
    EXPECT_TRUE(Requests(Mark).contains(
        QStringLiteral("0A 10 10 00 00 09 12 04 D2 00 0A 25 80 00 00 00 00 00 00 13 88 03 E8 01 F4")));
    EXPECT_TRUE(WaitFor([&] {
        QLineEdit *PT1 = Edit(Form, "EditPT1");
        return PT1 && PT1->text() == QLatin1String("500.0") && Form->PTRatio == 5.0;
    }));
    EXPECT_EQ(Edit(Form, "EditLightTime")->text(), "7");
    EXPECT_EQ(Form->DevAddr, 10);
    EXPECT_EQ(Form->ErrorCount, 0);
}

TEST_F(PyrelSettingsOnSerialLink, OnASerialLinkTheMaskedPasswordShowsAndNoButton)
{
    TFormPyrelForm *Form = OpenGeneral();
    ASSERT_NE(Form, nullptr);
    EXPECT_TRUE(Control(Form, "ButtonChangePassword")->isHidden());
    EXPECT_FALSE(Control(Form, "EditPassword")->isHidden());
    EXPECT_EQ(Edit(Form, "EditPassword")->text(), "1234");
    EXPECT_EQ(Edit(Form, "EditPassword")->echoMode(), QLineEdit::Password);
}
