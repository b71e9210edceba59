// The Current Month TOU page of a Varnik B on a real network connection to the meter simulator:
// the meter's tariff tables arrive in their cells, a preset changes the meter's pair and the
// page shows it after the read-back, and a clear writes its tariff's clear register.
#include "VarnikLinkFixture.h"
#include "MouseClick.h"

#include "ScriptedPrompt.h"

#include "series/varnik/frmVarnikForm.h"
#include "shell/controls/EnergyLabel.h"
#include "shell/device/PageClasses.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// "CG 3HW103.15230415": a Varnik B at firmware 3.15, unit 5, PT 10000 V / 100 V, CT 200 A / 5 A,
// primary energy. Sharp Ep_imp holds 1234 (123.4 kWh); the Total I C demand is 2500 (100 A at
// the CT ratio) on 2024-03-15 10:30:45.
const QString TariffMeterImage = QStringLiteral(
    "unit 5\n"
    "hr 0xF000 = 0x4347 0x2033 0x4857 0x3130 0x332E 0x3135 0x3233 0x3034 0x3135\n"
    "hr 0xF112 = 0 0 0\n"
    "hr 0xF1F0 = 0 0\n"
    "hr 0x0FFD = 0*3\n"
    "hr 0x1000 = 0 5 9600 0 0 1 0x86A0 1000 200 5 0*19 0 0 10\n"
    "hr 0x1038 = 0*8\n"
    "hr 0x102E = 0*10\n"
    "hr 0x109E = 0*40\n"
    "hr 0x7200 = 0 1234 0*50\n"
    "hr 0x7300 = 0*50\n"
    "hr 0x7500 = 0*156 2500 0x1803 0x0F0A 0x1E2D\n") + VarnikRealTimePageBlocks;

class VarnikTariffOnLink : public VarnikLinkTest
{
protected:
    VarnikTariffOnLink() : VarnikLinkTest(TariffMeterImage) {}

    template <class T = QLabel>
    static T *Control(TFormVarnikForm *Form, const char *Name)
    {
        QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
        return Page ? Page->findChild<T *>(QLatin1String(Name)) : nullptr;
    }
    static QString Label(TFormVarnikForm *Form, const char *Name)
    {
        const QLabel *L = Control(Form, Name);
        return L ? L->text() : QString();
    }
};

}  // namespace

TEST_F(VarnikTariffOnLink, CurrentMonthShowsTheMetersTablesAndWritesPresetsAndClears)
{
    TFormVarnikForm *Form = AddVarnik(10, 5, QStringLiteral("Tariffs"));
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    // The view rebuilt for the identified meter, on its first page.
    ASSERT_TRUE(WaitFor([&] {
        return Form->FirmwareText == "3.15" && Form->View && PageIsOfClass(Form->View->CurrentPage, "TFrameQB_Base")
            && !Label(Form, "LabelF_float").isEmpty();
    }));
    QTreeWidget *Tree = Form->View->TreeViewData;
    QTreeWidgetItem *Node = TFormDeviceUI::FindNodeByPath(Tree, QStringLiteral("Energy > Current Month TOU"));
    ASSERT_NE(Node, nullptr);
    Tree->setCurrentItem(Node);
    ASSERT_TRUE(WaitFor([&] {
        return PageIsOfClass(Form->View->CurrentPage, "TFrameQBT_SumTimeEnergy")
            && Label(Form, "LabelEp_pos_sharp") == "123.4 kWh" && !Label(Form, "labelIcTotal").isEmpty();
    }));
    EXPECT_EQ(Label(Form, "labelIcTotal"), "100.0 A");
    EXPECT_EQ(Label(Form, "labelIcTotalDate"), "2024-03-15");
    EXPECT_EQ(Label(Form, "labelIcTotalTime"), "10:30:45");
    EXPECT_EQ(Label(Form, "LabelEp_pos_peak"), "0.0 kWh");
    EXPECT_FALSE(Control<QWidget>(Form, "GroupBox4")->isHidden());

    // A preset: the meter's pair changes, and the page shows it after the read-back.
    int Mark = int(Sim.requests().size());
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, Form->DevicePassword).reply(PromptOK, QStringLiteral("50"));
        Click(Control(Form, "LabelEp_pos_sharp"));
        EXPECT_EQ(Prompts.pending(), 0);
        EXPECT_EQ(Prompts.asked().last().value, "123.4");
    }
    ASSERT_TRUE(WaitFor([&] { return Label(Form, "LabelEp_pos_sharp") == "50.0 kWh"; }));
    const QStringList Sent = Requests(Mark);
    const qsizetype Write = Sent.indexOf(QStringLiteral("05 10 72 00 00 02 04 00 00 01 F4"));
    ASSERT_GE(Write, 0) << Sent.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Sent.value(Write + 1), "05 03 72 00 00 34");

    // Clear Sharp: 10 goes to the sharp clear register, then the demand block is read back.
    Mark = int(Sim.requests().size());
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, Form->DevicePassword).reply(PromptYes);
        Control<QPushButton>(Form, "ButtonClearSharp")->click();
        EXPECT_EQ(Prompts.pending(), 0);
        EXPECT_EQ(Prompts.texts().last(), "Are you sure you want to reset the sharp demand?");
    }
    ASSERT_TRUE(WaitForCommandsDone({Form}));
    const QStringList After = Requests(Mark);
    const qsizetype Clear = After.indexOf(QStringLiteral("05 10 10 3A 00 01 02 00 0A"));
    ASSERT_GE(Clear, 0);
    EXPECT_EQ(After.value(Clear + 1), "05 03 75 00 00 60");
}
