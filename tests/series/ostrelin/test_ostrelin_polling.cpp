// The Ostrelin request scheduling: the rotations of the cyclic reads of every page with their
// steps, the one-shot reads of a page, the clock-set write amid a rotation, and the pages and
// states that read nothing.
#include "OstrelinTestSupport.h"

#include "FakeClock.h"

#include <gtest/gtest.h>

using namespace OstrelinTest;

namespace {

// Each row drives one parameterized test: a window is opened on Page, as many requests are drawn
// as Sent lists, and the two sequences must match in order. The other tests change the page, queue
// a clock write or stop the link, and check what that does to the step and the queues.
struct RotationCase
{
    const char *Name;
    int Page;
    // Each entry is a hex start register, "x" and a decimal register count; F01: or F02: names
    // another function code. 0168x8 ends where 0170x102 begins, and 0x0170 + 102 = 0x01D6 starts
    // the next read.
    const char *Sent;   // the first requests after the page was entered, in order
};

void PrintTo(const RotationCase &C, std::ostream *Out)
{
    *Out << C.Name;
}

// Each row runs past the end of its cycle so that the wrap is checked too: THD has three reads and
// lists seven, two full rounds and the first read again.
const RotationCase RotationCases[] = {
    {"RealTime", qaRealTimeMetering, "0130x36 0130x36 0130x36"},
    {"DigitalIO", qaDigitalIO, "F01:0000x2 F02:0000x4 F01:0000x2 F02:0000x4"},
    {"Energy", qaEnergy, "0156x16 0156x16"},
    {"THD", qaTHD, "0168x8 0170x102 01D6x99 0168x8 0170x102 01D6x99 0168x8"},
    {"VoltageSpectrum", qaVoltageSpectrum, "0170x102 0170x102"},
    {"CurrentSpectrum", qaCurrentSpectrum, "01D6x99 01D6x99"},
    {"PhaseAngles", qaPhaseAngles, "039Dx8 039Dx8"},
    {"MaxAndMin", qaMaxAndMin, "0239x120 02B0x119 0239x120 02B0x119"},
    {"AlarmLog", qaAlarmLog, "0354x73 0354x73"},
    {"DeviceInformation", qaDeviceInformation, "032Ax6 032Ax6"},
};

class OstrelinScheduling : public ::testing::Test
{
protected:
    // A negative Page leaves the window without ShowPage. The window is given a pointer to
    // Polling, so it must not outlive the fixture.
    std::unique_ptr<TFormOstrelinForm> Window(int Page, int Model = omS)
    {
        auto Form = NewForm(Model, &Polling);
        if (Page >= 0)
            ShowPage(*Form, Page);
        return Form;
    }

    // Requests the poller would send now, Count times, with the base's page-change reset.
    static QStringList Sent(TFormOstrelinForm &Form, int Count)
    {
        QStringList Out;
        for (int I = 0; I < Count; ++I) {
            QString Query;
            // Every call moves the rotation on, so a second Sent on the same window continues
            // where the first stopped.
            Form.NextDisplayQuery(Query);
            Out << TFormDeviceLogic::SubstituteAddress(Query, 1);
        }
        return Out;
    }

    // The second flag is what differs from the stopped link below, on which the queueing calls
    // return false.
    Link Polling{false, true};
};

class OstrelinRotations : public OstrelinScheduling,
                          public ::testing::WithParamInterface<RotationCase>
{
};

}  // namespace

TEST_P(OstrelinRotations, ThePageRotatesThroughItsReads)
{
    const RotationCase &C = GetParam();
    for (int Model : {omBasic, omS}) {
        SCOPED_TRACE(Model);
        // A fresh window per model, so the second model does not start amid the first one's
        // rotation.
        auto Form = Window(C.Page, Model);
        const QStringList Expected = Reads(C.Sent);
        EXPECT_EQ(Sent(*Form, int(Expected.size())).join(QLatin1Char(' ')).toStdString(),
                  Expected.join(QLatin1Char(' ')).toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, OstrelinRotations, ::testing::ValuesIn(RotationCases),
                         [](const auto &Info) { return std::string(Info.param.Name); });

TEST_F(OstrelinScheduling, APageChangeStartsTheNewRotationAtItsFirstRead)
{
    auto Form = Window(qaMaxAndMin);
    EXPECT_EQ(Sent(*Form, 1), Reads("0239x120"));
    // Only the index changes here; the next request notices it. One read was already sent, so a
    // step carried over would skip 0168x8.
    Form->View->CurrentPageIndex = qaTHD;
    EXPECT_EQ(Sent(*Form, 2), Reads("0168x8 0170x102"));
    Form->View->CurrentPageIndex = qaMaxAndMin;
    EXPECT_EQ(Sent(*Form, 2), Reads("0239x120 02B0x119"));
}

TEST_F(OstrelinScheduling, TheClockWriteGoesAmidTheRotationAndKeepsTheStep)
{
    // The write carries the current time, so the clock is pinned to make its bytes predictable.
    FakeClock Fake(QDateTime(QDate(2024, 3, 9), QTime(3, 45, 7)));
    Fake.install();
    auto Form = Window(qaMaxAndMin);
    EXPECT_EQ(Sent(*Form, 1), Reads("0239x120"));
    const int Step = Form->PollStep;
    Form->RequestClockSync();
    // Function 10 writes six registers (12 bytes) from 032A: 07E8 is 2024, then month 3, day 9,
    // hour 3, minute 2D = 45 and second 7.
    EXPECT_EQ(Sent(*Form, 1),
              QStringList{"01,10,03,2A,00,06,0C,07,E8,00,03,00,09,00,03,00,2D,00,07"});
    EXPECT_EQ(Form->PollStep, Step);
    EXPECT_FALSE(Form->ClockSyncPending);
    // 02B0x119 was due when the write took its turn; it follows now, not lost, and the rotation
    // then wraps.
    EXPECT_EQ(Sent(*Form, 2), Reads("02B0x119 0239x120"));
}

TEST_F(OstrelinScheduling, SettingsPagesAndNoPageGiveNoRequestAndKeepTheStep)
{
    for (int Page : {int(qaGeneralSettings), int(qaAlarmSettings), 12, -1}) {
        SCOPED_TRACE(Page);
        auto Form = Window(Page);
        // GetPollQuery is called directly, without the page-change reset, so the polled page and a
        // recognizable step are set by hand.
        Form->PolledPage = Page >= 0 ? Page : -1;
        Form->PollStep = 5;
        // Text left in Query shows that it is emptied, not merely left alone.
        QString Query = QStringLiteral("junk");
        Form->GetPollQuery(Query);
        EXPECT_EQ(Query, "");
        EXPECT_EQ(Form->PollStep, 5);
    }
    auto Blind = NewForm(omS, &Polling, nullptr);
    QString Query;
    Blind->GetPollQuery(Query);
    EXPECT_EQ(Query, "");
}

TEST_F(OstrelinScheduling, EnteringAPageQueuesItsOneShotReads)
{
    const struct
    {
        int Page;
        const char *Reads;
    } Cases[] = {
        {qaDeviceInformation, "0510x9 052Dx3"},
        {qaGeneralSettings, "0100x19 0113x1"},
        {qaAlarmSettings, "0330x31"},
        {qaRealTimeMetering, ""},
        {qaTHD, ""},
    };
    for (const auto &C : Cases) {
        for (int Model : {omBasic, omS}) {
            SCOPED_TRACE(QStringLiteral("page %1 model %2").arg(C.Page).arg(Model).toStdString());
            auto Form = Window(C.Page, Model);
            // True even for pages whose list is empty: the result does not tell whether anything
            // was queued.
            ASSERT_TRUE(Form->QueuePageQueries());
            EXPECT_EQ(Form->CommandQueue, Reads(C.Reads));
            EXPECT_TRUE(Form->PriorityQueue.isEmpty());
        }
    }
}

TEST_F(OstrelinScheduling, AStoppedLinkQueuesNothing)
{
    Link Stopped(false, false);
    auto Form = NewForm(omS, &Stopped);
    ShowPage(*Form, qaGeneralSettings);
    EXPECT_FALSE(Form->QueuePageQueries());
    EXPECT_FALSE(Form->QueueInitialQueries());
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    // The probe, nine registers from 0510, is queued although the call returned false; only the
    // page's reads are held back.
    EXPECT_EQ(Form->PriorityQueue, QStringList{"99,03,05,10,00,09"});
}

TEST_F(OstrelinScheduling, TheInitialQueriesProbeFirstThenThePagesReads)
{
    auto Form = Window(qaAlarmSettings);
    EXPECT_TRUE(Form->QueueInitialQueries());
    EXPECT_EQ(Form->PriorityQueue, QStringList{"99,03,05,10,00,09"});
    EXPECT_EQ(Form->CommandQueue, Reads("0330x31"));
}
