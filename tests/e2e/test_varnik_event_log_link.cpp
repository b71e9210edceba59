// The Event Log page of a Varnik C on a real network connection to the meter simulator, which
// keeps 105 events: the newest ten live, the newest 50 read window by window, Stop, Clear Log;
// a read whose meter does not answer ends with its message and its buttons back.
#include "LogMeterImages.h"

#include "ScriptedPrompt.h"

#include "comm/protocol/QvModbusTcp.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/device/PageClasses.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>

namespace {

// The Event Log page of the meter of 105 events.
class VarnikEventLogOnLink : public VarnikLinkTest
{
protected:
    VarnikEventLogOnLink() : VarnikLinkTest(VarnikEventMeterImage()) {}

    // A polled, identified Varnik C on its Event Log page, the newest ten on show.
    TFormVarnikForm *OnEventLog()
    {
        TFormVarnikForm *Form = AddVarnik(11, 5, QStringLiteral("Quality"));
        if (!Form || !Link.StartPolling())
            return nullptr;
        if (!WaitFor([&] { return Form->FirmwareText == QLatin1String("3.01") && Form->View
                                  && PageIsOfClass(Form->View->CurrentPage, "TFrameQB_Base"); }))
            return nullptr;
        QTreeWidget *Tree = Form->View->TreeViewData;
        Tree->setCurrentItem(TFormDeviceUI::FindNodeByPath(Tree, QStringLiteral("Event Log")));
        const bool Live = WaitFor([&] {
            const QTreeWidget *Events = Control<QTreeWidget>(Form, "ListViewEvent");
            return Events && Events->topLevelItemCount() == 10 && Events->topLevelItem(9)->text(0) == "105"
                && Control<QLabel>(Form, "LabelEventPointer")->text() == "105";
        });
        return Live ? Form : nullptr;
    }

    template <class T = QWidget>
    static T *Control(TFormVarnikForm *Form, const char *Name)
    {
        QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
        return Page ? Page->findChild<T *>(QLatin1String(Name)) : nullptr;
    }

    // The windows selected since Mark, as "first,count".
    QStringList Windows(int Mark) const
    {
        QStringList Out;
        for (const QString &Request : Requests(Mark)) {
            if (!Request.startsWith(QLatin1String("05 10 8C FE 00 02 04 ")))
                continue;
            const QStringList B = Request.split(QLatin1Char(' '));
            Out << QStringLiteral("%1,%2").arg(B.value(7).append(B.value(8)).toInt(nullptr, 16))
                       .arg(B.value(9).append(B.value(10)).toInt(nullptr, 16));
        }
        return Out;
    }

    static bool Idle(TFormVarnikForm *Form)
    {
        return Form->EventToRead == 0 && Control(Form, "ButtonRead")->isEnabled()
            && !Control(Form, "ButtonStop")->isEnabled();
    }
};

}  // namespace

TEST_F(VarnikEventLogOnLink, ReadNewest50ThenStopThenClearLog)
{
    TFormVarnikForm *Form = OnEventLog();
    ASSERT_NE(Form, nullptr);
    auto *Events = Control<QTreeWidget>(Form, "ListViewEvent");
    EXPECT_EQ(Events->topLevelItem(0)->text(3), "Voltage Sag (A/B); Voltage Swell (A)");
    EXPECT_EQ(Events->topLevelItem(0)->text(1), "2026-03-04 05:06:07");
    EXPECT_EQ(Events->topLevelItem(0)->text(2), "96");

    // The newest 50, in five windows.
    Control<QComboBox>(Form, "ComboDataCount")->setCurrentIndex(1);
    int Mark = int(Sim.requests().size());
    Control<QPushButton>(Form, "ButtonRead")->click();
    ASSERT_TRUE(WaitFor([&] { return Idle(Form) && Events->topLevelItemCount() == 50; }));
    // The live window may still have been on its way: it is not part of the read.
    QStringList Selected = Windows(Mark);
    if (Selected.value(0) == QLatin1String("96,10"))
        Selected.removeFirst();
    EXPECT_EQ(Selected, QStringList({"56,10", "66,10", "76,10", "86,10", "96,10"}));
    for (int Row = 0; Row < 50; ++Row) {
        EXPECT_EQ(Events->topLevelItem(Row)->text(0), QString::number(56 + Row)) << Row;
        EXPECT_EQ(Events->topLevelItem(Row)->text(2), QString::number(56 + Row)) << Row;
    }

    // Stop right away: the read ends at once, and none of its windows goes out (a live window
    // still on its way is none of the read's).
    Mark = int(Sim.requests().size());
    Control<QPushButton>(Form, "ButtonRead")->click();
    Control<QPushButton>(Form, "ButtonStop")->click();
    EXPECT_TRUE(Idle(Form));
    ASSERT_TRUE(WaitForCommandsDone({Form}));
    EXPECT_EQ(Events->topLevelItemCount(), 0);
    EXPECT_EQ(Windows(Mark).filter(QRegularExpression("^(?!96,10$)")), QStringList());

    // Clear Log, then Read: nothing to read, no window asked for.
    Form->DevicePassword = QStringLiteral("1234");   // over the network the gate asks first
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK, QStringLiteral("1234")).reply(PromptYes);
    Control<QPushButton>(Form, "ButtonClearLog")->click();
    EXPECT_EQ(Prompts.texts(), QStringList({"Input device password:",
                                            "Are you sure you want to clear all of the event record?"}));
    ASSERT_TRUE(WaitForCommandsDone({Form}));
    EXPECT_TRUE(Requests().contains("05 10 80 0F 00 01 02 00 55"));
    Mark = int(Sim.requests().size());
    ASSERT_TRUE(WaitFor([&] {
        return Control<QLabel>(Form, "LabelEventPointer")->text() == "0"
            && Requests(Mark).count("05 03 8C FD 00 01") >= 2;
    }));
    Control<QPushButton>(Form, "ButtonRead")->click();
    const int AfterRead = int(Sim.requests().size());
    ASSERT_TRUE(WaitFor([&] { return Requests(AfterRead).count("05 03 8C FD 00 01") >= 2; }));
    EXPECT_TRUE(Windows(Mark).isEmpty());
    EXPECT_TRUE(Idle(Form));
    EXPECT_EQ(Events->topLevelItemCount(), 0);
    EXPECT_EQ(Form->ErrorCount, 0);
}

// A read pressed just as the meter stops answering ends when its window is given up, and one
// pressed while the meter is in Failure ends at once: each time with the read's failure message
// and Read enabled again, and no window is asked for once the meter answers again.
TEST_F(VarnikEventLogOnLink, AReadWhoseMeterDoesNotAnswerEndsWithItsMessageAndTheButtonsBack)
{
    Link.ModbusTcp->QueryTimeout = 500;
    Link.ModbusTcp->QueryInterval = 20;
    TFormVarnikForm *Form = OnEventLog();
    ASSERT_NE(Form, nullptr);
    Control<QComboBox>(Form, "ComboDataCount")->setCurrentIndex(1);
    ASSERT_TRUE(WaitFor([&] { return Idle(Form); }));
    struct TCase
    {
        const char *Name;
        bool InFailure;   // pressed once the meter is given up, else as it stops answering
    };
    const TCase Cases[] = {{"as the meter stops answering", false}, {"in Failure", true}};
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Sim.setFault(QStringLiteral("short 0"));
        if (Case.InFailure)
            ASSERT_TRUE(WaitFor([&] { return Form->GivenUp(); }, 60000));
        const int Mark = int(Sim.requests().size());
        ScriptedPrompt Prompts;
        Prompts.setDefault(PromptOK);
        Control<QPushButton>(Form, "ButtonRead")->click();
        ASSERT_TRUE(WaitFor([&] { return Prompts.texts().size() == 1; }, 60000));
        EXPECT_EQ(Prompts.texts().value(0), "Reading the event log failed: the meter does not answer.");
        EXPECT_TRUE(Idle(Form));
        if (Case.InFailure)
            EXPECT_EQ(Windows(Mark), QStringList());
        Sim.clearFault();
        ASSERT_TRUE(WaitFor([&] { return Form->CommState == csNormal; }, 60000));
        const int Back = int(Sim.requests().size());
        EXPECT_TRUE(WaitFor([&] { return Requests(Back).count("05 03 8C FD 00 01") >= 3; }));
        EXPECT_EQ(Windows(Back), QStringList());
        EXPECT_EQ(Prompts.texts().size(), 1) << Prompts.texts().join('|').toStdString();
    }
}
