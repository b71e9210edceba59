// The Pyrel view on a real connection to a simulated "Pyrel D" over Modbus TCP: the Real-Time
// page shows the meter's floats scaled by the window's PT ratio, a line-to-line wiring disables
// the values it has no use for, a confirmed energy preset changes the meter's register pair, and
// stopping the connection disables the energy values.
#include "MouseClick.h"
#include "PyrelLinkFixture.h"
#include "ScriptedPrompt.h"

#include "series/pyrel/frmPyrel.h"
#include "shell/device/PageClasses.h"

#include <QLabel>
#include <QTreeWidget>

namespace {

// Volts AN 230.5 (0x4366 0x8000) after the frequency, the rest 0; the energy counters.
const QString PyrelViewBlocks = QStringLiteral("hr 0x4000 = float:50 float:230.5 0*62\n"
                                               "hr 0x11B2 = 0 100 0*16\n");

class PyrelViewOnLink : public PyrelLinkTest
{
protected:
    PyrelViewOnLink() : PyrelLinkTest(PyrelMeterImage(PyrelD) + PyrelViewBlocks) {}

    TFormPyrelForm *Polling()
    {
        TFormPyrelForm *Form = AddPyrel(3, 10, QStringLiteral("Feeder"));
        EXPECT_TRUE(Form && Link.StartPolling());
        return Form;
    }

    static QLabel *Label(TFormPyrelForm *Form, const char *Name)
    {
        QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
        return Page ? Page->findChild<QLabel *>(QLatin1String(Name)) : nullptr;
    }
};

}  // namespace

TEST_F(PyrelViewOnLink, TheRealTimePageShowsTheScaledFloatsAndFollowsTheWiring)
{
    TFormPyrelForm *Form = Polling();
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(WaitFor([&] {
        QLabel *Va = Label(Form, "LabelVa_float");
        return Va && !Va->text().isEmpty() && Va->text() == Form->FormatVoltageFloat(0x4366, 0x8000);
    }));
    const double Shown = Label(Form, "LabelVa_float")->text().section(QLatin1Char(' '), 0, 0)
                             .remove(QLocale().groupSeparator()).replace(QLocale().decimalPoint(), QLatin1String("."))
                             .toDouble();
    EXPECT_NEAR(Shown, 230.5 * Form->PTRatio, 0.05 * Form->PTRatio);
    EXPECT_TRUE(Label(Form, "LabelVa_float")->isEnabled());

    Sim.control(QStringLiteral("unit 10\nhr 0x1003 = 2"));
    Form->CommandQueue << QStringLiteral("01,03,10,00,00,13");
    EXPECT_TRUE(WaitFor([&] {
        QLabel *Va = Label(Form, "LabelVa_float");
        return Va && !Va->isEnabled();
    }));
    for (const char *Name : {"LabelVb_float", "LabelPFc_float", "LabelIn_float", "LabelSa_float"})
        EXPECT_FALSE(Label(Form, Name)->isEnabled()) << Name;
    EXPECT_TRUE(Label(Form, "LabelVab_float")->isEnabled());
}

TEST_F(PyrelViewOnLink, AConfirmedPresetChangesTheMetersPairAndAStoppedLinkDisablesTheValues)
{
    TFormPyrelForm *Form = Polling();
    ASSERT_NE(Form, nullptr);
    auto *View = static_cast<TFormPyrel *>(Form->View);
    View->TreeViewData->setCurrentItem(
        TFormDeviceUI::FindNodeByPath(View->TreeViewData, QStringLiteral("Energy > Real-Time")));
    ASSERT_TRUE(WaitFor([&] {
        QLabel *Ep = Label(Form, "LabelEp_pos");
        return Ep && Ep->isEnabled() && Ep->text() == Form->FormatKwhPair(0, 100);
    }));
    Form->PasswordGiven = true;   // the gate of a network link passed before
    const int Mark = int(Sim.requests().size());
    {
        ScriptedPrompt Prompts;
        Prompts.replyText(QStringLiteral("123.4"));
        Click(Label(Form, "LabelEp_pos"));
        EXPECT_EQ(Prompts.pending(), 0);
    }
    ASSERT_TRUE(WaitForCommandsDone({Form}));
    EXPECT_TRUE(Requests(Mark).contains(QStringLiteral("0A 10 11 B2 00 02 04 00 00 04 D2")));
    EXPECT_TRUE(WaitFor([&] {
        QLabel *Ep = Label(Form, "LabelEp_pos");
        return Ep && Ep->text() == Form->FormatKwhPair(0, 1234);
    }));

    ASSERT_TRUE(Link.StopPolling());
    EXPECT_TRUE(WaitFor([&] { return !Label(Form, "LabelEp_pos")->isEnabled(); }));
    for (const char *Name : {"LabelEp_neg", "LabelEq_L", "LabelEq_C", "LabelEp_total", "LabelEp_net",
                             "LabelEq_total", "LabelEq_net", "LabelEs"})
        EXPECT_FALSE(Label(Form, Name)->isEnabled()) << Name;
}
