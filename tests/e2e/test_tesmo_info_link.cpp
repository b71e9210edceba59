// The Device Information and Energy > Real-Time pages of a Tesmo C from "3.01" on a network
// connection to the simulated meter: what the program polls for them, and an energy preset.
#include "MouseClick.h"
#include "ScriptedPrompt.h"
#include "TesmoLinkFixture.h"

#include "shell/device/PageClasses.h"

#include <QLabel>
#include <QTreeWidget>

namespace {

// Runs a Tesmo C window against a simulated meter whose registers hold known words, and checks
// that they reach the labels of its pages. Each test adds the window, starts polling, waits until
// the firmware is known and the view has settled, then selects a tree node and works on the page
// this opens. The information test waits for label texts decoded from the image; the preset test
// goes the other way, clicking an energy label and waiting for the new value in the simulator's
// registers.
class TesmoC301InfoOnLink : public TesmoLinkTest
{
protected:
    // The registers from 0x2280 begin with year, month, day, hour, minute, second and weekday, so
    // 2026 3 4 5 6 7 3 must show as 2026-03-04 05:06:07, WED. The text at 0xF040 packs two
    // characters into a register, high byte first: 0x534E 0x3132 is SN12, and the zeros after it
    // add nothing.
    TesmoC301InfoOnLink()
        : TesmoLinkTest(TesmoMeterImage(TesmoC301)
                        + QStringLiteral("unit 5\n"
                                         "hr 0x2280 = 2026 3 4 5 6 7 3 0 12345 0 2345 0 345\n"
                                         "hr 0x22C0 = 0 0 1\n"
                                         "hr 0xF025 = 0*7\n"
                                         "hr 0xF040 = 0x534E 0x3132 0*14\n"
                                         "hr 0xF068 = 0*40\n"
                                         "hr 0x2080 = 0*84\n"))
    {
    }

    static void Select(TFormTesmoForm *Form, const char *Path)
    {
        QTreeWidget *Tree = Form->View->TreeViewData;
        Tree->setCurrentItem(TFormDeviceUI::FindNodeByPath(Tree, QLatin1String(Path)));
    }

    // Gives an empty text while the view, the page or the label is absent, so a wait can call it
    // repeatedly without checking pointers first.
    static QString Text(TFormTesmoForm *Form, const char *Name)
    {
        QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
        const auto *Label = Page ? Page->findChild<QLabel *>(QLatin1String(Name)) : nullptr;
        return Label ? Label->text() : QString();
    }
};

}  // namespace

TEST_F(TesmoC301InfoOnLink, TheInformationPageShowsWhatTheMeterHolds)
{
    TFormTesmoForm *Form = AddTesmo(6, 5, QStringLiteral("Feeder"));
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] {
        return Form->FirmwareText == "3.01" && !Form->ViewRebuildPending && Form->View
            && !Form->View->TimerOnShow->isEnabled()
            && PageIsOfClass(Form->View->CurrentPage, "TFrameQC_Base")
            && TFormDeviceUI::FindNodeByPath(Form->View->TreeViewData,
                                             QStringLiteral("Device Information"));
    }));
    QTreeWidget *Tree = Form->View->TreeViewData;
    // The page class is asserted without a wait, so the selection has to swap the page before this
    // call returns.
    Tree->setCurrentItem(TFormDeviceUI::FindNodeByPath(Tree, QStringLiteral("Device Information")));
    ASSERT_TRUE(PageIsOfClass(Form->View->CurrentPage, "TFrameQF3_MeterInfo"));
    ASSERT_TRUE(WaitFor([&] {
        return !Text(Form, "LabelDeviceTime").isEmpty() && !Text(Form, "LabelSerialNo").isEmpty();
    })) << Sim.requests().mid(Sim.requests().size() - 8).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Text(Form, "LabelDeviceTime"), "2026-03-04 05:06:07, WED");
    EXPECT_EQ(Text(Form, "LabelSerialNo"), "SN12");
    EXPECT_FALSE(Text(Form, "LabelDevTotalRunTime").isEmpty());
}

TEST_F(TesmoC301InfoOnLink, AConfirmedEnergyPresetChangesTheMetersPair)
{
    TFormTesmoForm *Form = AddTesmo(6, 5, QStringLiteral("Feeder"));
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    // The password must have been read as well, because the reply to the first prompt below is
    // taken from it.
    ASSERT_TRUE(WaitFor([&] {
        return Form->FirmwareText == "3.01" && !Form->ViewRebuildPending && Form->View
            && !Form->View->TimerOnShow->isEnabled() && !Form->DevicePassword.isEmpty()
            && TFormDeviceUI::FindNodeByPath(Form->View->TreeViewData,
                                             QStringLiteral("Energy > Real-Time"));
    }));
    Select(Form, "Energy > Real-Time");
    ASSERT_TRUE(PageIsOfClass(Form->View->CurrentPage, "TFrameQC_RTEnergy"));
    QLabel *Label = Form->View->CurrentPage->findChild<QLabel *>(QStringLiteral("LabelEp_imp"));
    ASSERT_NE(Label, nullptr);
    ASSERT_TRUE(WaitFor([&] { return Label->isEnabled(); }));
    // Both energies start at zero, so the 12345 seen later can come from the preset alone.
    ASSERT_EQ(ReadPair(0x2080), 0);
    ScriptedPrompt Prompts;
    // Replies are used in order, the password and then the energy, and have to be queued before
    // the click that opens the prompts.
    Prompts.reply(PromptOK, Form->DevicePassword).reply(PromptOK, QStringLiteral("1234.5"));
    Click(Label);
    EXPECT_EQ(Prompts.pending(), 0);
    // The write travels over the link after the click, hence the wait. The pair counts tenths:
    // 1234.5 is stored as 12345.
    EXPECT_TRUE(WaitFor([&] { return ReadPair(0x2080) == 12345; }));
    EXPECT_EQ(ReadPair(0x2082), 0);   // its neighbour keeps its value
}
