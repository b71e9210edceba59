// The General settings page of a Varnik window on a network connection to the meter simulator:
// the page shows the meter's General block, Update Device writes what the user typed and the
// page shows what the meter reads back, and a password change reaches the meter while the
// window keeps its address.
#include "VarnikLinkFixture.h"

#include "ScriptedPrompt.h"

#include "series/varnik/VarnikGeneralPage.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/device/PageClasses.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// A Varnik A with firmware 3.01 at unit 5: password 0000, address 5, 9600 baud on both channels,
// the second address 1, PT 10000 V / 100 V, CT 200 A / 5 A, primary energies.
const QString GeneralMeter = QStringLiteral(
    "unit 5\n"
    "hr 0xF000 = 0x4342 0x2032 0x4857 0x3130 0x332E 0x3031 0x3233 0x3034 0x3135\n"
    "hr 0xF112 = 0 0 0\n"
    "hr 0xF1F0 = 0 0\n"
    "hr 0x0FFD = 0*3\n"
    "hr 0x1000 = 0 5 9600 0 0 1 0x86A0 1000 200 5 0*19 0 0 10\n"
    "hr 0x102E = 0 9600 0 1 0*6\n"
    "hr 0x1038 = 0\n"
    "hr 0x109E = 0*40\n") + VarnikRealTimePageBlocks;

class VarnikGeneralOnLink : public VarnikLinkTest
{
protected:
    VarnikGeneralOnLink() : VarnikLinkTest(GeneralMeter) {}

    // The window identified, its view on the General page with the meter's block.
    TFormVarnikForm *OnGeneralPage()
    {
        TFormVarnikForm *Form = AddVarnik(9, 5, QStringLiteral("Incomer"));
        if (!Form || !Link.StartPolling())
            return nullptr;
        if (!WaitFor([&] { return Form->FirmwareText == QLatin1String("3.01") && Form->View
                                  && PageIsOfClass(Form->View->CurrentPage, "TFrameQB_Base"); }))
            return nullptr;
        Form->View->PageControlIndex->setCurrentWidget(Form->View->TabSheetParaSet);
        const bool Shown = WaitFor([&] {
            return PageIsOfClass(Form->View->CurrentPage, "TFrameQBN_BaseSettings")
                && Text(Form, "EditCT1") == QLatin1String("200") && Text(Form, "EditDevAddr2") == QLatin1String("1")
                && Form->DevicePassword == QLatin1String("0000");
        });
        return Shown ? Form : nullptr;
    }

    template <class T = QLineEdit>
    static T *Control(TFormVarnikForm *Form, const char *Name)
    {
        QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
        return Page ? Page->findChild<T *>(QLatin1String(Name)) : nullptr;
    }
    static QString Text(TFormVarnikForm *Form, const char *Name)
    {
        const QLineEdit *Edit = Control(Form, Name);
        return Edit ? Edit->text() : QString();
    }
};

}  // namespace

TEST_F(VarnikGeneralOnLink, UpdateDeviceWritesANewCT1AndThePageShowsTheMetersReadBack)
{
    TFormVarnikForm *Form = OnGeneralPage();
    ASSERT_NE(Form, nullptr);
    EXPECT_EQ(Text(Form, "EditPT1"), "10000.0");
    EXPECT_EQ(Control<QComboBox>(Form, "ComboBaudrate1")->currentText(), "9600");
    EXPECT_EQ(Control<QComboBox>(Form, "ComboBaudrate2")->currentText(), "9600");
    EXPECT_TRUE(Control<QWidget>(Form, "EditPassword")->isHidden());

    Control(Form, "EditCT1")->setText(QStringLiteral("300"));
    const int Mark = int(Sim.requests().size());
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK, QStringLiteral("0000")).reply(PromptYes);
    Control<QPushButton>(Form, "ButtonSetBaseSettings")->click();
    EXPECT_EQ(Prompts.pending(), 0);
    // CT1 (0x1008) is the sixth register of the run from 0x1003.
    ASSERT_TRUE(WaitFor([&] {
        for (const QString &Sent : Requests(Mark))
            if (Sent.startsWith(QLatin1String("05 10 10 03 00 09 12")) && Sent.split(' ').mid(17, 2)
                                                                              == QStringList{"01", "2C"})
                return Requests(Mark).contains(QStringLiteral("05 03 10 38 00 01"));
        return false;
    })) << Requests(Mark).join('\n').toStdString();

    // What the page shows now comes from the meter: the image is spoilt, the page shown anew.
    ASSERT_TRUE(WaitFor([&] { return Form->Settings.Str(u"CT1") == QLatin1String("300"); }));
    Form->Settings.SetStr(u"CT1", QStringLiteral("1"));
    QTreeWidget *Tree = Form->View->TreeViewSettings;
    Tree->setCurrentItem(TFormDeviceUI::FindNodeByPath(Tree, QStringLiteral("Power Meter > Alarm")));
    Tree->setCurrentItem(TFormDeviceUI::FindNodeByPath(Tree, QStringLiteral("Power Meter > General")));
    ASSERT_TRUE(WaitFor([&] { return Text(Form, "EditCT1") == QLatin1String("300"); }));
    EXPECT_EQ(Form->DevAddr, 5);
}

TEST_F(VarnikGeneralOnLink, APasswordChangeReachesTheMeterAndTheWindowKeepsItsAddress)
{
    TFormVarnikForm *Form = OnGeneralPage();
    ASSERT_NE(Form, nullptr);
    auto *Page = qobject_cast<TVarnikGeneralPage *>(Form->View->CurrentPage);
    ASSERT_NE(Page, nullptr);
    ASSERT_FALSE(Control<QWidget>(Form, "ButtonChangePassword")->isHidden());
    Page->ExecDialog = [](QDialog &Dialog) {
        Dialog.findChild<QLineEdit *>(QStringLiteral("EditOldPassword"))->setText(QStringLiteral("0000"));
        Dialog.findChild<QLineEdit *>(QStringLiteral("EditNewPassword"))->setText(QStringLiteral("4321"));
        Dialog.findChild<QLineEdit *>(QStringLiteral("EditRepeatPassword"))->setText(QStringLiteral("4321"));
        Dialog.findChild<QPushButton *>(QStringLiteral("ButtonOK"))->click();
        return Dialog.result();
    };
    const int Mark = int(Sim.requests().size());
    ScriptedPrompt Prompts;
    Control<QPushButton>(Form, "ButtonChangePassword")->click();
    EXPECT_TRUE(Prompts.asked().isEmpty());
    ASSERT_TRUE(WaitFor([&] { return Form->DevicePassword == QLatin1String("4321"); }))
        << Requests(Mark).join('\n').toStdString();
    EXPECT_TRUE(Requests(Mark).contains(QStringLiteral("05 10 10 00 00 01 02 10 E1")));
    EXPECT_EQ(Form->DevAddr, 5);
    // Polling goes on at the same address: the readings come from unit 5.
    const int After = int(Sim.requests().size());
    Form->View->PageControlIndex->setCurrentWidget(Form->View->TabSheetDataView);
    EXPECT_TRUE(WaitFor([&] { return Requests(After).contains(QStringLiteral("05 03 40 00 00 48")); }));
    EXPECT_FALSE(Form->PasswordGiven);
}
