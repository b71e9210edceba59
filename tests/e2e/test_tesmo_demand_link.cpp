// The Maximum Demand page of a Tesmo C at "3.01" on a real network connection to the simulated
// meter: the page polls its demand blocks, and a confirmed clear writes its tariff's clear
// register once.
#include "TesmoLinkFixture.h"

#include "ScriptedPrompt.h"

#include "shell/device/PageClasses.h"

#include <QPushButton>
#include <QTreeWidget>

namespace {

// The demand table the page polls, and the Real-Time Metering page the window opens on.
class TesmoDemandOnLink : public TesmoLinkTest
{
protected:
    TesmoDemandOnLink()
        : TesmoLinkTest(TesmoMeterImage(TesmoC301) + QStringLiteral("unit 5\nhr 0x3B00 = 0*200\nhr 0x2180 = 0*98\n"))
    {
    }
};

}  // namespace

TEST_F(TesmoDemandOnLink, ClearPeakWritesTheCodeIntoThePeakClearRegister)
{
    TFormTesmoForm *Form = AddTesmo(6, 5, QStringLiteral("Feeder"));
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] { return Form->DevicePassword == "1234" && Form->View && Form->View->CurrentPage; }));
    QTreeWidget *Tree = Form->View->TreeViewData;
    QTreeWidgetItem *Node = TFormDeviceUI::FindNodeByPath(Tree, QStringLiteral("Energy > Maximum Demand"));
    ASSERT_NE(Node, nullptr);
    Tree->setCurrentItem(Node);
    auto Clear = [&] {
        QWidget *Page = Form->View->CurrentPage;
        return PageIsOfClass(Page, "TFrameQF3_TouDemand")
            ? Page->findChild<QPushButton *>(QStringLiteral("ButtonClearPeak")) : nullptr;
    };
    ASSERT_TRUE(WaitFor([&] { return Clear() && Clear()->isEnabled(); }));
    // The page's reads: the entry read, then the two demand blocks in turn.
    ASSERT_TRUE(WaitFor([&] {
        const QStringList Sent = Requests();
        return Sent.contains(QStringLiteral("05 03 10 00 00 2D")) && Sent.contains(QStringLiteral("05 03 3B 00 00 64"))
            && Sent.contains(QStringLiteral("05 03 3B 64 00 64"));
    }));

    const int Mark = int(Sim.requests().size());
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, QStringLiteral("1234")).reply(PromptYes);
        Clear()->click();
        EXPECT_EQ(Prompts.pending(), 0);
        EXPECT_EQ(Prompts.texts().last(), "Are you sure you want to reset the peak demand?");
    }
    ASSERT_TRUE(WaitForCommandsDone({Form}));
    EXPECT_EQ(Requests(Mark).count(QStringLiteral("05 10 10 20 00 01 02 00 0A")), 1);
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
}
