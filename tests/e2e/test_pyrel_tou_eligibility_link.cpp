// The energy-by-TOU and voltage eligibility pages of a simulated "Pyrel D" over Modbus TCP: the
// cumulative TOU energies and the daily eligibility times the meter holds reach their labels,
// and the reset command's read-back refreshes the eligibility settings page.
#include "MouseClick.h"
#include "PyrelLinkFixture.h"
#include "ScriptedPrompt.h"

#include "series/pyrel/frmPyrel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// Cumulative TOU: 123.4 kWh imported in the total column; the Daily page: a whole day of run
// time, one hour of eligibility of voltage A; the eligibility settings with the reset assigned.
const QString PyrelTOUEligibilityBlocks = QStringLiteral(
    "hr 0x148A = 0*40 0 1234 0*8\n"
    "hr 0x32A8 = 2420 1980 2430 1970 2440 1960 1 0 2024 6 1 0 0 0 0 0 2025 1 2 3 4 5\n"
    "hr 0x32CE = float:86400000 float:3600000 0*6\n"
    "hr 0x32F6 = 0*8\n"
    "hr 0x335E = 0*10\n"
    "hr 0x337C = 0*8\n"
    "hr 0x3394 = 2025 1 31 0 0 0\n");

class PyrelTOUEligibilityOnLink : public PyrelLinkTest
{
protected:
    PyrelTOUEligibilityOnLink() : PyrelLinkTest(PyrelMeterImage(PyrelD) + PyrelTOUEligibilityBlocks) {}

    template <class T = QLabel>
    static T *Control(TFormPyrelForm *Form, const char *Name)
    {
        QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
        return Page ? Page->findChild<T *>(QLatin1String(Name)) : nullptr;
    }

    static bool Shows(TFormPyrelForm *Form, const char *Name, const QString &Text)
    {
        QLabel *Label = Control(Form, Name);
        return Label && Label->text() == Text;
    }

    static void ShowNode(QTreeWidget *Tree, const char *Path)
    {
        Tree->setCurrentItem(TFormDeviceUI::FindNodeByPath(Tree, QLatin1String(Path)));
    }
};

}  // namespace

TEST_F(PyrelTOUEligibilityOnLink, TheMetersEnergiesAndTimesReachTheirPages)
{
    TFormPyrelForm *Form = AddPyrel(3, 10, QStringLiteral("Feeder"));
    ASSERT_TRUE(Form && Link.StartPolling());
    auto *View = static_cast<TFormPyrel *>(Form->View);
    ASSERT_NE(View, nullptr);
    ShowNode(View->TreeViewData, "Energy > Cumulative TOU");
    EXPECT_TRUE(WaitFor([&] { return Shows(Form, "LabelST_Ep_pos_total", Form->FormatKwhPair(0, 1234)); }));
    EXPECT_TRUE(Shows(Form, "LabelST_Es_total", Form->FormatKvahPair(0, 0)));
    ShowNode(View->TreeViewData, "Voltage Eligibility Ratio > Daily");
    EXPECT_TRUE(WaitFor([&] {
        return Shows(Form, "LabelDayVRunTime", QStringLiteral("24:00:00"))
            && Shows(Form, "LabelDayVaETime", QStringLiteral("01:00:00"));
    }));
    EXPECT_TRUE(WaitFor([&] {
        return Shows(Form, "LabelYesterDayVERecTime", QStringLiteral("2025-01-31 00:00:00"));
    }));
}

TEST_F(PyrelTOUEligibilityOnLink, TheResetsReadBackRefreshesTheSettingsPage)
{
    TFormPyrelForm *Form = AddPyrel(3, 10, QStringLiteral("Feeder"));
    ASSERT_TRUE(Form && Link.StartPolling());
    auto *View = static_cast<TFormPyrel *>(Form->View);
    ASSERT_NE(View, nullptr);
    ShowNode(View->TreeViewSettings, "Voltage Eligibility Ratio");
    ASSERT_TRUE(WaitFor([&] {
        auto *Edit = Control<QLineEdit>(Form, "EditVaLimitAbove");
        auto *Assign = Control<QRadioButton>(Form, "RadioButtonVEligibilityClearMode1");
        return Edit && Assign && Assign->isChecked() && Edit->text() == Form->FormatVoltageSetpoint(2420);
    }));

    Sim.control(QStringLiteral("unit 10\nhr 0x32A8 = 2500"));   // changed at the meter
    Form->PasswordGiven = true;   // the gate of a network link passed before
    const int Mark = int(Sim.requests().size());
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        Control<QPushButton>(Form, "ButtonVEligibilityClear")->click();
        EXPECT_EQ(Prompts.pending(), 0);
    }
    ASSERT_TRUE(WaitForCommandsDone({Form}));
    EXPECT_TRUE(Requests(Mark).contains(QStringLiteral("0A 10 32 AE 00 02 04 00 00 00 01")));
    EXPECT_TRUE(WaitFor([&] {
        auto *Edit = Control<QLineEdit>(Form, "EditVaLimitAbove");
        auto *AtOnce = Control<QRadioButton>(Form, "RadioButtonVEligibilityClearMode0");
        return Edit && AtOnce && AtOnce->isChecked() && Edit->text() == Form->FormatVoltageSetpoint(2500);
    }));
    EXPECT_TRUE(Requests(Mark).contains(QStringLiteral("0A 03 32 A8 00 16")));
}
