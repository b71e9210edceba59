// Which requests a Varnik window sends for the page on show: the polled blocks in rotation, the
// one-shot reads of a page, the clock-set write, and what stopping the link resets.
#include "VarnikTestSupport.h"

#include "FakeClock.h"
#include "series/varnik/VarnikPollTables.h"
#include "series/varnik/VarnikRegisterBlocks.h"

#include <gtest/gtest.h>

using namespace VarnikTest;

namespace {

// One row of a test table. Expected is usually the short form that Reads turns into frames, a hex
// start address and a decimal count: "4000x72" becomes "01,03,40,00,00,48". A prefix such as "2:"
// names another unit address. The clock test stores a whole frame there instead.
struct PageCase
{
    int Page;
    const char *Firmware;
    int Model;
    const char *Expected;
    bool Tcp = false;
};

// Fixture that calls the form's scheduling methods directly and compares the frames they hand out.
// No page is shown: the page index, the firmware and the link are set as plain state.
class VarnikScheduleTest : public ::testing::Test
{
protected:
    // The clock-set frame holds the current time, so the fake clock has to be in place before a
    // test asks for a query.
    void SetUp() override { Clock.install(); }

    // The form gets a pointer to a link that the fixture owns. The form is a local of the test and
    // is gone before the fixture's links are.
    std::unique_ptr<TFormVarnikForm> Window(const PageCase &C)
    {
        auto Form = NewForm(C.Model, QString::fromLatin1(C.Firmware), C.Tcp ? &Network : &Serial);
        Form->View->CurrentPageIndex = C.Page;
        return Form;
    }

    // The blocks of one full rotation, starting from a fresh page.
    static QStringList Rotation(TFormVarnikForm &Form, int Calls)
    {
        // Each GetPollQuery call sends the block at PollStep and moves the step on, so a start at
        // 0 gives the list in its own order.
        Form.PollStep = 0;
        QStringList Sent;
        for (int I = 0; I < Calls; ++I) {
            // A new string per call, so a call that hands out nothing shows up as an empty entry
            // and not as the frame before it.
            QString FmtData;
            Form.GetPollQuery(FmtData);
            Sent << FmtData;
        }
        return Sent;
    }

    FakeClock Clock;
    // The first flag tells a network link from a serial one, the second whether the link polls.
    Link Serial{false, true};
    Link Network{true, true};
};

// Names the failing table row in the test output. The firmware is quoted because some rows have an
// empty one.
std::string Trace(const PageCase &C)
{
    return QStringLiteral("page %1, firmware '%2', model %3%4")
        .arg(C.Page).arg(QLatin1String(C.Firmware)).arg(C.Model)
        .arg(C.Tcp ? QStringLiteral(", TCP") : QString())
        .toStdString();
}

}  // namespace

TEST_F(VarnikScheduleTest, PolledBlocksPerPageFirmwareAndModel)
{
    // The rows sit on both sides of each firmware limit. Newer firmware does not always mean more
    // blocks: 7300x50 is polled on "2.35", "3.16" and "3.30" but not on "3.10" or "3.20". Where a
    // block is not available its place can be taken by a repeat, as with 4048x18 on "3.01", so the
    // rotation keeps its length.
    const PageCase Cases[] = {
        {qbRealTimeMetering, "", imA, "4000x72 4381x24"},
        {qbRealTimeMetering, "1.30", imA, "4000x72 4381x24"},
        {qbRealTimeMetering, "1.40", imA, "4000x72 4600x6 4381x24"},
        {qbEnergyRealTime, "3.01", imA, "4048x18 4048x18 4349x56"},
        {qbEnergyRealTime, "3.02", imA, "4048x18 4620x30 4349x56"},
        {qbCurrentMonthTOU, "2.34", imB, "7200x52 7500x96 7560x64"},
        {qbCurrentMonthTOU, "2.35", imB, "7200x52 7300x50 7500x96 7560x64"},
        {qbCurrentMonthTOU, "3.10", imB, "7200x52 7500x96 7560x64"},
        {qbCurrentMonthTOU, "3.16", imB, "7200x52 7300x50 7500x96 7560x64"},
        {qbCurrentMonthTOU, "3.20", imB, "7200x52 7500x96 7560x64"},
        {qbCurrentMonthTOU, "3.30", imB, "7200x52 7300x50 7500x96 7560x64"},
        {qbPriorMonthTOU, "3.16", imB, "7232x50 7332x50"},
        {qbPriorMonthTOU, "3.01", imB, "7232x50"},
        {qbTHD, "3.01", imBase, "405Ax8 4062x102 40C8x99"},
        {qbVoltageSpectrum, "2.90", imBase, "4062x102"},
        {qbVoltageSpectrum, "2.90", imA, "4062x102 4500x96"},
        {qbVoltageSpectrum, "3.01", imBase, "4062x102 4500x96"},
        {qbCurrentSpectrum, "2.90", imBase, "40C8x99"},
        {qbCurrentSpectrum, "3.01", imBase, "40C8x99 4560x96"},
        {qbSequenceComponent, "3.01", imA, "403Cx4 4294x12"},
        {qbPhaseAngles, "3.01", imA, "42A0x9"},
        {qbIOModules1, "3.01", imA, "1:0000x8 2:0000x28 4381x24 4349x56"},
        {qbIOModules2, "1.00", imC, "1:0000x8 2:0000x28 4381x24 4349x56"},
        {qbMaxAndMin, "1.30", imA, "4136x91 4191x84 41E5x91 4240x84"},
        {qbMaxAndMin, "1.40", imA, "4136x91 4191x84 41E5x91 4240x84 4606x21"},
        {qbSOELog, "3.01", imA, "102Ex10 4399x80 43E9x81"},
        {qbAlarmLog, "3.01", imA, "102Ex10 42A9x81 42F9x80"},
        {qbDataLog, "3.01", imA, "6000x4 6100x12 6200x12 6300x12"},
        {qbSystemStatus, "3.01", imBase, "1040x6 102Ex10 101Dx3 FF00x1"},
        {qbSystemStatus, "2.09", imA, "1040x6 102Ex10 102Ex10 FF00x1"},
        {qbSystemStatus, "2.10", imA, "103Fx7 102Ex10 102Ex10 FF00x1"},
        {qbSystemStatus, "", imC, "103Fx7 102Ex10 102Ex10 FF00x1"},
        {qbDeviceInformation, "3.01", imA, "F009x32"},
        {qbWaveformLog, "2.99", imC, "801Ex1"},
        {qbWaveformLog, "3.01", imC, "8E02x2"},
        {qbEventLog, "3.01", imC, "8CFDx1"},
    };
    for (const PageCase &C : Cases) {
        SCOPED_TRACE(Trace(C));
        auto Form = Window(C);
        const QStringList Expected = Reads(C.Expected);
        // One full rotation, then it starts over.
        QStringList Sent = Rotation(*Form, int(Expected.size()) + 1);
        // One call more than the list is long must bring the first block again. It is taken off
        // before the comparison, which leaves exactly one rotation.
        EXPECT_EQ(Sent.takeLast(), Expected.first());
        EXPECT_EQ(Sent, Expected);
    }
}

TEST_F(VarnikScheduleTest, SettingsPagesAndNoViewPollNothing)
{
    // -1 stands for no view on show; the other indexes are pages without a polled block.
    for (int Page : {-1, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 32, 33}) {
        SCOPED_TRACE(Page);
        auto Form = Window({Page, "3.01", imC, ""});
        QString FmtData;
        // A step other than 0, so that both a reset and an advance of the step would be noticed.
        Form->PollStep = 3;
        Form->GetPollQuery(FmtData);
        EXPECT_TRUE(FmtData.isEmpty());
        EXPECT_EQ(Form->PollStep, 3);
    }
}

TEST_F(VarnikScheduleTest, FirmwareChangeKeepsTheStepOnTheNewList)
{
    auto Form = Window({qbMaxAndMin, "1.40", imA, ""});
    Rotation(*Form, 4);   // the next step is 4: 0x4606
    Form->FirmwareText = QStringLiteral("1.30");   // only four blocks now: step 4 is out
    QString FmtData;
    Form->GetPollQuery(FmtData);
    // Step 4 no longer exists in a list of four blocks, so the rotation starts over: block 0 is
    // sent and the step becomes 1, without an empty request or a read past the list.
    EXPECT_EQ(FmtData, Reads("4136x91").first());
    EXPECT_EQ(Form->PollStep, 1);
}

TEST_F(VarnikScheduleTest, ClockWriteGoesBeforeThePollAndTheRotationGoesOn)
{
    Clock.setWallTime(QDateTime(QDate(2026, 1, 5), QTime(3, 45, 7)));   // a Monday
    auto Form = Window({qbRealTimeMetering, "2.10", imA, ""});
    QStringList Sent = Rotation(*Form, 1);
    // Raised after one poll, when the step stands at 1.
    Form->ClockSyncPending = true;
    for (int I = 0; I < 2; ++I) {
        QString FmtData;
        Form->GetPollQuery(FmtData);
        Sent << FmtData;
    }
    // The clock frame writes seven registers from 103F: weekday 1, 07EA = 2026, month 1, day 5,
    // then 3, 2D = 45 and 7 for the time. It doesn't use up a step, so 4600x6, the block at step
    // 1, follows it.
    EXPECT_EQ(Sent, QStringList({"01,03,40,00,00,48",
                                 "01,10,10,3F,00,07,0E,00,01,07,EA,00,01,00,05,00,03,00,2D,00,07",
                                 "01,03,46,00,00,06"}));
    // Handing out the frame clears the flag, otherwise each later call would send the clock again
    // and the polling would stand still.
    EXPECT_FALSE(Form->ClockSyncPending);
}

TEST_F(VarnikScheduleTest, ClockLayoutByFirmwareAndModel)
{
    Clock.setWallTime(QDateTime(QDate(2026, 1, 4), QTime(23, 59, 58)));   // a Sunday
    // Six registers from 1040: 07EA = 2026, month 1, day 4, then 17 = 23, 3B = 59 and 3A = 58.
    const char *const Six = "01,10,10,40,00,06,0C,07,EA,00,01,00,04,00,17,00,3B,00,3A";
    // Starts one register earlier, at 103F, with the weekday in front. Sunday is written as 0,
    // whereas QDate counts it as 7.
    const char *const Seven = "01,10,10,3F,00,07,0E,00,00,07,EA,00,01,00,04,00,17,00,3B,00,3A";
    // The layout with the weekday begins at "2.10", but imBase keeps six registers even on "3.01".
    // An empty firmware is treated like a new one on imB and makes no difference on imBase.
    const PageCase Cases[] = {
        {qbSystemStatus, "2.09", imA, Six},  {qbSystemStatus, "2.10", imA, Seven},
        {qbSystemStatus, "3.01", imBase, Six}, {qbSystemStatus, "", imB, Seven},
        {qbGeneralSettings, "", imBase, Six},
    };
    for (const PageCase &C : Cases) {
        SCOPED_TRACE(Trace(C));
        auto Form = Window(C);
        Form->ClockSyncPending = true;
        QString FmtData;
        Form->GetPollQuery(FmtData);
        EXPECT_EQ(FmtData, QLatin1String(C.Expected));
    }
}

TEST_F(VarnikScheduleTest, OneShotReadsPerPageFirmwareAndModel)
{
    // Order matters as well as content: the frames are compared as a list. Some lengths go back
    // and forth with the firmware, as 0261 has 73 words on "3.15" and "3.31" but 63 on "3.14" and
    // "3.20". The MAC read needs both a network link and more than "2.00". Rows with an empty text
    // are pages that ask for nothing once.
    const PageCase Cases[] = {
        {qbRealTimeMetering, "3.00", imA, "1000x29 101Dx1"},
        {qbRealTimeMetering, "3.01", imA, "1000x29 101Dx3"},
        {qbEnergyRealTime, "3.01", imA, "1000x29"},
        {qbCurrentMonthTOU, "3.01", imB, "1000x29"},
        {qbPriorMonthTOU, "3.01", imB, "1000x29"},
        {qbSequenceComponent, "3.01", imA, "1000x29"},
        {qbPhaseAngles, "3.01", imA, "1000x29"},
        {qbMaxAndMin, "3.01", imA, "1000x29"},
        {qbAlarmLog, "3.01", imA, "1000x29"},
        {qbIOModules1, "3.01", imA, "1000x29 102Ex10 109Ex40"},
        {qbIOModules2, "3.01", imA, "1000x29 102Ex10 109Ex40"},
        {qbDataLog, "3.01", imA, "1000x29 1100x2 1102x117 11C0x2 11C2x117 1280x2 1282x117"},
        {qbDeviceInformation, "3.01", imA, "F000x9 F112x3 F040x16"},
        {qbGeneralSettings, "1.50", imB, "0FFFx1 1000x29 101Dx1 102Fx1 1030x1"},
        {qbGeneralSettings, "1.50", imC, "0FFFx1 1000x29 101Dx1 102Fx1 1030x1"},
        {qbGeneralSettings, "1.50", imA, "1000x29 101Dx1"},
        {qbGeneralSettings, "2.05", imA, "1000x29 101Dx1 102Fx1"},
        {qbGeneralSettings, "2.50", imA, "0FFFx1 1030x1 1000x29 101Dx1 102Fx1"},
        {qbGeneralSettings, "1.50", imBase, "1000x29 101Dx1"},
        {qbGeneralSettings, "2.01", imBase, "1000x29 101Dx1 102Fx1"},
        {qbGeneralSettings, "3.01", imBase, "0FFDx3 1000x29 101Dx3 102Fx4 1038x1"},
        {qbGeneralSettings, "3.01", imA, "0FFDx3 1000x29 101Dx3 102Fx4 1038x1"},
        {qbIOModules1Settings, "2.90", imA, "109Ex40 102Ex10 F200x3"},
        {qbIOModules1Settings, "3.01", imA, "109Ex40 10D0x36 102Ex10 F200x3"},
        {qbIOModules2Settings, "3.01", imA, "109Ex40"},
        {qbAlarmSettings, "3.01", imA, "1046x88"},
        {qbNetModuleSettings, "2.01", imA, "0102x13"},
        {qbNetModuleSettings, "2.01", imA, "0102x13 MAC", true},
        {qbNetModuleSettings, "2.00", imA, "0102x13", true},
        {qbNetModule2Settings, "3.14", imA, "0200x15 020Fx7 0216x75 0261x63"},
        {qbNetModule2Settings, "3.15", imA, "0200x15 020Fx7 0216x75 0261x73"},
        {qbNetModule2Settings, "3.20", imA, "0200x15 020Fx7 0216x75 0261x63"},
        {qbNetModule2Settings, "3.31", imA, "0200x15 020Fx7 0216x75 0261x73"},
        {qbDataLog1Settings, "3.01", imA, "1100x2 1102x117 11B2x8"},
        {qbDataLog2Settings, "3.01", imA, "1100x2 11C0x2 11C2x117 1272x8"},
        {qbDataLog3Settings, "3.01", imA, "1100x2 11C0x2 1280x2 1282x117 1332x8"},
        {qbTOUSettings, "3.01", imB,
         "7700x24 7800x15 7820x36 7844x43 786Ex42 7898x43 78C2x42 78ECx43 7916x42 7940x43 "
         "796Ax42 7994x43 79BEx42 79E8x43 7A12x42 7A3Cx43 7A66x42 7A90x46 7ABDx45"},
        {qbTenYearsHoliday, "3.01", imB,
         "7AEAx3 7B00x93 7B5Cx92 7BB8x93 7C14x92 7C70x93 7CCCx92 7D28x93 7D84x92 7DE0x93 "
         "7E3Cx92 F700x100 F764x50"},
        {qbPulseInputSettings, "3.01", imA, "109Ex40"},
        {qbAnalogInputSettings, "3.01", imA, "102Ex10"},
        {qbWaveformSettings, "3.01", imC, "8001x13"},
        {qbBACnetModuleSettings, "3.01", imA, "0400x20"},
        {qbTHD, "3.01", imA, ""},
        {qbVoltageSpectrum, "3.01", imA, ""},
        {qbCurrentSpectrum, "3.01", imA, ""},
        {qbSOELog, "3.01", imA, ""},
        {qbSystemStatus, "3.01", imA, ""},
        {qbWaveformLog, "3.01", imC, ""},
        {qbEventLog, "3.01", imC, ""},
        {-1, "3.01", imA, ""},
    };
    for (const PageCase &C : Cases) {
        SCOPED_TRACE(Trace(C));
        auto Form = Window(C);
        // An entry already waiting must stay in front: the page reads are appended and don't
        // replace the queue.
        Form->CommandQueue << QStringLiteral("queued before");
        // True means that the link polls, not that something was queued; pages without one-shot
        // reads return it as well.
        EXPECT_TRUE(Form->QueuePageQueries());
        EXPECT_EQ(Form->CommandQueue, QStringList({"queued before"}) + Reads(C.Expected));
    }
}

TEST_F(VarnikScheduleTest, NothingIsQueuedWhileTheLinkDoesNotPoll)
{
    Link Stopped(false, false);
    auto Form = NewForm(imA, QStringLiteral("3.01"), &Stopped);
    Form->View->CurrentPageIndex = qbGeneralSettings;
    EXPECT_FALSE(Form->QueuePageQueries());
    // A form without any connection must give the same answer as one whose link is stopped.
    Form->Connection = nullptr;
    EXPECT_FALSE(Form->QueuePageQueries());
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
}

TEST_F(VarnikScheduleTest, InitialQueriesStartWithTheProbeThenThePageReads)
{
    auto Form = Window({qbRealTimeMetering, "3.01", imA, ""});
    EXPECT_TRUE(Form->QueueInitialQueries());
    // The probe reads nine registers at F000 from unit address 99 and sits in the priority queue,
    // apart from the page reads in the command queue.
    EXPECT_EQ(Form->PriorityQueue, QStringList({"99,03,F0,00,00,09"}));
    EXPECT_EQ(Form->CommandQueue, Reads("1000x29 101Dx3"));
}

// The one-shot reads are there to fill the settings image: each must arrive with the length its
// capture takes (three blocks only the view decodes).
TEST_F(VarnikScheduleTest, EveryOneShotReadHasTheLengthItsCaptureTakes)
{
    // These reads have no row in the register block table, so the lookup below would fail for
    // them.
    const QStringList ViewOnly = Reads("F112x3 F040x16 F200x3");
    // Goes through the combinations of firmware, model, link and page, because the list of reads
    // and their lengths depend on each of them.
    for (const char *Firmware : {"", "1.30", "2.05", "2.50", "3.01", "3.15", "3.20"})
        for (int Model = imBase; Model <= imC; ++Model)
            for (bool Tcp : {false, true})
                for (int Page = 0; Page < VarnikPageCount; ++Page) {
                    // The third member says whether the firmware is below "2.10"; it is derived
                    // from the same text, so the state cannot contradict itself.
                    TVarnikScheduleState State{QString::fromLatin1(Firmware), Model,
                                               VarnikFirmware::Below(Firmware, "2.10"), Tcp};
                    for (const QString &Read : VarnikPageQueries(Page, State)) {
                        if (ViewOnly.contains(Read))
                            continue;
                        SCOPED_TRACE(Read.toStdString());
                        quint16 Start = 0;
                        int Count = 0;
                        ASSERT_TRUE(ParseRead(Read, Start, Count));
                        int RunIndex = 0;
                        // A table row can stand for a run of blocks. RunIndex tells which one the
                        // start address hit, and the length check needs it, since lengths may
                        // differ within a run.
                        const TVarnikRegisterBlock *Row = FindVarnikRegisterBlock(Start, RunIndex);
                        // Has to stop the test here, because the next line dereferences Row.
                        ASSERT_NE(Row, nullptr);
                        EXPECT_TRUE(VarnikBlockLengthFits(*Row, RunIndex, Count));
                    }
                }
}

TEST_F(VarnikScheduleTest, StoppingTheLinkResetsTheEventReadAndTheQueues)
{
    auto Form = Window({qbEventLog, "3.01", imC, ""});
    // Each piece of state is set by hand to something other than its idle value, so the checks
    // below can't pass on what a new form starts with.
    Form->EventToRead = 40;
    Form->EventStop = true;
    Form->DataLogStopped.fill(false);   // a data-log reading runs
    Form->ClockSyncPending = true;
    Form->CommandQueue << QStringLiteral("01,03,8C,FD,00,01");
    Form->PriorityQueue << QStringLiteral("01,03,40,00,00,48");
    Form->PollingStopped();
    EXPECT_EQ(Form->EventToRead, 0);
    // A stop request still pending has to go too, or it would carry over into the next event read.
    EXPECT_FALSE(Form->EventStop);
    for (bool Stopped : Form->DataLogStopped)
        EXPECT_TRUE(Stopped);
    EXPECT_FALSE(Form->ClockSyncPending);
    // Both queues are dropped, so frames meant for the old connection are not sent when polling
    // starts again.
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    EXPECT_TRUE(Form->PriorityQueue.isEmpty());
}
