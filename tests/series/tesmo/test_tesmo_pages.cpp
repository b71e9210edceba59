// The Tesmo real-time and digital I/O pages: their layouts by model and firmware, the width
// caps, and the two confirmed commands.
#include "TesmoViewFixture.h"

#include "ScriptedPrompt.h"
#include "series/tesmo/TesmoPage.h"
#include "series/tesmo/TesmoPageCommands.h"
#include "shell/device/PageFrame.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Each test opens the program for a model and firmware, then finds widgets by name on the current
// page and checks their state, or clicks a button and reads the requests in Form->CommandQueue.
// OpenProgram leaves a real-time page on show, so the digital I/O tests call Show first. Tests
// that loop over cases call TearDown after each one; the framework calls it once more at the end,
// so it must bear having nothing open.
bool Shown(QWidget *Control)
{
    // isVisibleTo tells whether the control would appear if its window did, so a hidden parent
    // counts but the window need not be on screen. A null control counts as not shown.
    return Control && !Control->isHidden() && Control->isVisibleTo(Control->window());
}

QStringList Split(const char *Names)
{
    // SkipEmptyParts turns "" into an empty list, so a case with nothing hidden runs no checks
    // instead of looking up an empty name.
    return QString::fromLatin1(Names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

}  // namespace

TEST_F(TesmoViewTest, TheRealTimePagesLayOutByModelAndFirmware)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        const char *Class;
        const char *Visible;
        const char *Hidden;
    };
    const char *const Below301Hidden =
        "LabelVnavg LabelVlavg LabelIavg LabelItotal LabelI4 LabelDmd_I4 Panel174 ButtonResetDemand";
    // Model and firmware decide the class together: lmA gets TFrameQF_Base at "2.00" but
    // TFrameQC_Base at "3.01".
    const Case Cases[] = {
        {lmC, "2.50", "TFrameQC_Base", "LabelVa LabelIn LabelDmd_Ic LabelRT Panel173", Below301Hidden},
        {lmC, "3.01", "TFrameQC_Base",
         "LabelVnavg LabelVlavg LabelIavg LabelItotal LabelI4 LabelDmd_I4 Panel174 LabelPredDmd_I4 "
         "ButtonResetDemand",
         ""},
        {lmA, "3.01", "TFrameQC_Base", "LabelI4 Panel174 ButtonResetDemand", ""},
        {lmB, "2.00", "TFrameQF_Base", "LabelVa LabelDmd_Ic Panel20 LabelDI4", ""},
        {lmA, "2.00", "TFrameQF_Base", "LabelVa", "Panel20"},
        {lmB, "2.50", "TFrameQF_Base", "LabelVa", "Panel20"},
        {lmD, "2.00", "TFrameQD_Base", "LabelIa LabelIb LabelIc LabelPa LabelSsum",
         "LabelIavg LabelItotal LabelIn LabelI4"},
        {lmD, "3.01", "TFrameQD_Base", "LabelIa LabelIavg LabelItotal LabelIn LabelI4 LabelSsum", ""},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Class << " " << C.Model << " " << C.Firmware);
        OpenProgram(C.Model, QLatin1String(C.Firmware));
        ASSERT_TRUE(PageIsOfClass(Page(), C.Class));
        for (const QString &Name : Split(C.Visible))
            EXPECT_TRUE(Shown(Control(Name.toLatin1().constData()))) << Name.toStdString();
        for (const QString &Name : Split(C.Hidden)) {
            QWidget *Hidden = Control(Name.toLatin1().constData());
            // Shown is also false for a missing control, so without this check a misspelt name
            // would pass as hidden.
            ASSERT_NE(Hidden, nullptr) << Name.toStdString();
            EXPECT_FALSE(Shown(Hidden)) << Name.toStdString();
        }
        TearDown();
    }
}

// The QF page has no averages, no fourth current, no prediction and no reset; the QD page
// neither voltages nor demands.
TEST_F(TesmoViewTest, ThePagesHaveOnlyTheirOwnLabels)
{
    OpenProgram(lmB, QStringLiteral("2.00"));
    // Null means the page has no such control at all, which is stricter than being hidden.
    for (const char *Name : {"LabelVnavg", "LabelI4", "LabelDmd_I4", "LabelPredDmd_Psum", "ButtonResetDemand"})
        EXPECT_EQ(Control(Name), nullptr) << Name;
    TearDown();
    OpenProgram(lmD, QStringLiteral("3.01"));
    for (const char *Name : {"LabelVa", "LabelF", "LabelPFa", "LabelDmd_Psum", "ButtonResetDemand"})
        EXPECT_EQ(Control(Name), nullptr) << Name;
}

TEST_F(TesmoViewTest, TheDigitalIOPageShowsOutputsFrom201)
{
    for (const char *Firmware : {"2.00", "2.50", "3.01"}) {
        SCOPED_TRACE(Firmware);
        OpenProgram(lmC, QLatin1String(Firmware));
        ASSERT_TRUE(Show(lpDigitalIO));
        // Of the three, only "2.00" has both a leading '2' and a '0' after the point, so it alone
        // expects no outputs; "2.50" differs by its '5', "3.01" by its '3'.
        const bool Outputs = Firmware[0] != '2' || Firmware[2] != '0';
        EXPECT_EQ(Shown(Control("LabelDO1")), Outputs);
        EXPECT_EQ(Shown(Control("LabelDO2")), Outputs);
        EXPECT_TRUE(Shown(Control("LabelDI4")));
        EXPECT_TRUE(Shown(Control("LabelDI4Counter")));
        EXPECT_EQ(Control<QLabel>("LabelDI1Counter")->palette().color(QPalette::WindowText),
                  QColor(Qt::blue));
        TearDown();
    }
}

TEST_F(TesmoViewTest, ThePanelsTakeNoMoreThanTheBottomPanelsWidth)
{
    const std::pair<int, const char *> Pages[] = {
        {lpRealTimeMetering, "Panel147 Panel148 Panel149 Panel173 Panel174"},
        {lpDigitalIO, "Panel1 Panel20"}};
    OpenProgram(lmC, QStringLiteral("3.01"));
    for (const auto &[Index, Panels] : Pages) {
        ASSERT_TRUE(Show(Index));
        const int Width = TPageFrame::PanelButtomWidth(Page());
        ASSERT_GT(Width, 0);
        // A panel without a cap keeps Qt's default maximum of 16777215 and fails here.
        for (const QString &Name : Split(Panels))
            EXPECT_EQ(Control(Name.toLatin1().constData())->maximumWidth(), Width) << Name.toStdString();
    }
}

// "Clear DI Counters": the write and the read-back of the register map on Yes; nothing on No or
// a refused password.
TEST_F(TesmoViewTest, ClearDICountersQueuesTheWriteAndReadBackOfTheMap)
{
    struct Case
    {
        const char *Firmware;
        QStringList Queued;
    };
    // Each entry is a Modbus request in hex without a checksum. The first (function 10) writes
    // 000A to one register, 03D2 or 1902; the second (function 03) reads eight registers from 03A0
    // or 2160. The write stands first so that the read returns the counters after clearing.
    const Case Cases[] = {
        {"2.00", {"01,10,03,D2,00,01,02,00,0A", "01,03,03,A0,00,08"}},
        {"2.50", {"01,10,03,D2,00,01,02,00,0A", "01,03,03,A0,00,08"}},
        {"3.01", {"01,10,19,02,00,01,02,00,0A", "01,03,21,60,00,08"}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Firmware);
        OpenProgram(lmC, QLatin1String(C.Firmware));
        ASSERT_TRUE(Show(lpDigitalIO));
        // The whole queue is compared below, so anything queued while the page opened has to go
        // first.
        Form->CommandQueue.clear();
        {
            ScriptedPrompt Prompts;
            Prompts.reply(PromptYes);
            Control<QPushButton>("ButtonClearDICounters")->click();
            ASSERT_EQ(Prompts.asked().size(), 1);
            EXPECT_EQ(Prompts.asked().at(0).text, "Are you sure you want to clear DI counters?");
            EXPECT_EQ(Prompts.asked().at(0).caption, "Confirm");
            EXPECT_EQ(Form->CommandQueue, C.Queued);
        }
        Form->CommandQueue.clear();
        {
            ScriptedPrompt Prompts;
            Prompts.reply(PromptNo);
            Control<QPushButton>("ButtonClearDICounters")->click();
            // An empty queue alone would also pass if the click did nothing; a used-up reply
            // proves that the question was asked.
            EXPECT_EQ(Prompts.pending(), 0);
            EXPECT_TRUE(Form->CommandQueue.isEmpty());
        }
        TearDown();
    }
}

// On a network link the password comes first: a wrong one asks nothing more and queues nothing.
TEST_F(TesmoViewTest, ARefusedPasswordQueuesNoCommand)
{
    OpenProgram(lmC, QStringLiteral("3.01"), true);
    Form->DevicePassword = QStringLiteral("1234");
    ASSERT_TRUE(Show(lpDigitalIO));
    Form->CommandQueue.clear();
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptCancel);
        Control<QPushButton>("ButtonClearDICounters")->click();
        EXPECT_EQ(Prompts.asked().size(), 1);
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
    }
    {
        ScriptedPrompt Prompts;
        // The replies are taken in order: the wrong text for the password, then OK for the one
        // prompt that follows it.
        Prompts.replyText(QStringLiteral("9999")).reply(PromptOK);
        Control<QPushButton>("ButtonClearDICounters")->click();
        EXPECT_EQ(Prompts.pending(), 0);
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
    }
    {
        ScriptedPrompt Prompts;
        Prompts.replyText(QStringLiteral("1234")).reply(PromptYes);
        Control<QPushButton>("ButtonClearDICounters")->click();
        // The right password leads on to the confirmation, and Yes queues two requests, the write
        // and the read-back.
        EXPECT_EQ(Form->CommandQueue.size(), 2);
    }
}

TEST_F(TesmoViewTest, ResetDemandQueuesTheResetCode)
{
    OpenProgram(lmA, QStringLiteral("3.01"));
    Form->CommandQueue.clear();
    ScriptedPrompt Prompts;
    Prompts.reply(PromptYes);
    Control<QPushButton>("ButtonResetDemand")->click();
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().at(0).text, "Are you sure you want to reset demand registers?");
    // One register, 1018, gets 000A, the same value that clears the DI counters, but here no
    // read-back follows.
    EXPECT_EQ(Form->CommandQueue, QStringList{"01,10,10,18,00,01,02,00,0A"});
}
