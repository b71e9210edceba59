#include "FakeClock.h"
#include "ScriptedPrompt.h"
#include "TestSeries.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

class DeviceLogic : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock.install();
        Device.reset(TTestDevice::New(Context));
        Device->DevAddr = 5;
    }

    // One turn of the poller for this device: what it may no longer send fails, then the
    // priority request, else the display request.
    QString Take()
    {
        Device->Schedule().NoteTurn(Clock.ticks());
        Device->Schedule().NoteTurn(Clock.ticks());
        Device->DropStaleRequests();
        QString FmtData;
        if (!Device->NextLogQuery(FmtData) && Device->WantsDisplayTurn())
            Device->NextDisplayQuery(FmtData);
        return FmtData;
    }
    void Fail()
    {
        Device->HandleResponseError(true);
        Device->AfterResponse();
    }
    // The neighbour answers its own request now.
    void NeighbourAnswers()
    {
        if (Neighbour)
            Device->Schedule().Judge(Neighbour.get(), {TRequestKind::Poll, 3}, true, false,
                                     Clock.ticks());
    }
    // One recovery period beside an answering meter: a logging read queued meanwhile is lost at
    // once and its row follows; when the period is over the probe goes out alone, fails and
    // waits again.
    void WaitOutRecoveryPeriod(const QString &Probe)
    {
        Device->InLogCycle = true;
        Device->CycleLost = 0;
        Device->PriorityQueue << QStringLiteral("01,03,40,00,00,20");
        Clock.advance(TLinkScheduler::RecoveryPeriodMs - 1);
        NeighbourAnswers();
        EXPECT_EQ(Take(), QString());
        EXPECT_TRUE(Device->PriorityQueue.isEmpty());
        EXPECT_EQ(Device->LostLastLog, 1);
        EXPECT_FALSE(Device->InLogCycle);
        Clock.advance(1);
        EXPECT_EQ(Take(), Probe);
        Fail();
        EXPECT_EQ(Device->RetryCount, 0);
        EXPECT_TRUE(Device->PriorityQueue.isEmpty());
        EXPECT_TRUE(Device->GivenUp());
        EXPECT_EQ(Device->CommState, csFailure);
    }

    // Link with an answering meter beside the device.
    void BesideAnAnsweringMeter(TTestConnection &Link)
    {
        Neighbour.reset(TTestDevice::New());
        Neighbour->DevAddr = 6;
        Device->Connection = &Link;
        Link.Devices = {Device.get(), Neighbour.get()};
        Link.Scheduler.Attach(Neighbour.get());
        NeighbourAnswers();
    }

    // The device described as Feeder beside an answering meter, its periodic read (the one it
    // asks with when given up) answered once.
    void FeederBesideAnAnsweringMeter(TTestConnection &Link)
    {
        BesideAnAnsweringMeter(Link);
        Device->DevMemo = QStringLiteral("Feeder");
        Device->setWindowTitle(Device->BuildCaption(QString()));
        ASSERT_EQ(Take(), FeederRead);
        Device->AfterResponse();
    }
    const QString FeederRead = QStringLiteral("05,03,40,00,00,02");

    FakeClock Clock;
    TProgramContext Context;   // the device's
    std::unique_ptr<TTestDevice> Device;
    std::unique_ptr<TTestDevice> Neighbour;
};

struct SubstitutionCase
{
    const char *Text;
    quint8 Address;
    const char *Sent;
};

TEST(AddressSubstitution, ReplacesOnlyUnitAddresses)
{
    const SubstitutionCase Cases[] = {
        {"01,03,40,00,00,02", 5, "05,03,40,00,00,02"},
        {"F7,03,40,00,00,02", 5, "05,03,40,00,00,02"},     // 247
        {"0a,03,40,00,00,02", 171, "AB,03,40,00,00,02"},   // lower-case in, upper-case out
        {"99,03,F0,00,00,09", 5, "05,03,F0,00,00,09"},     // the probe marker is hex 153
        {"01,03,40,00,00,02", 247, "F7,03,40,00,00,02"},
        {"00,05,00,10,FF,00", 5, "00,05,00,10,FF,00"},     // broadcast
        {"f8,03,00,00,00,01", 5, "f8,03,00,00,00,01"},
        {"F8,03,00,00,00,01", 5, "F8,03,00,00,00,01"},
        {"fe,03,f0,60,00,03", 5, "fe,03,f0,60,00,03"},     // unit 254
        {"FF,03,00,00,00,01", 5, "FF,03,00,00,00,01"},
        {"zz,03,00,00,00,01", 5, "zz,03,00,00,00,01"},
        {"1,03,00,00,00,01", 5, "1,03,00,00,00,01"},
        {"+1,03", 5, "+1,03"},
        {"0", 5, "0"},
        {"", 5, ""},
    };
    for (const SubstitutionCase &C : Cases) {
        SCOPED_TRACE(C.Text);
        EXPECT_EQ(TFormDeviceLogic::SubstituteAddress(QString::fromLatin1(C.Text), C.Address),
                  QString::fromLatin1(C.Sent));
    }
}

TEST_F(DeviceLogic, PriorityRequestMarksTheProbeAndCounts)
{
    QSignalSpy RowChanged(Device.get(), &IDeviceWindow::DeviceRowChanged);
    Device->PriorityQueue << TestProbe << QStringLiteral("fe,03,f0,60,00,03");
    QString FmtData;
    ASSERT_TRUE(Device->NextLogQuery(FmtData));
    EXPECT_EQ(FmtData, QStringLiteral("05,03,F0,00,00,09"));
    EXPECT_TRUE(Device->ProbeOut);
    EXPECT_EQ(Device->QueryKind, 2);
    EXPECT_EQ(Device->LastQuery, FmtData);
    Device->AfterResponse();
    EXPECT_FALSE(Device->ProbeOut);
    EXPECT_EQ(Device->SentCount, 1);
    ASSERT_TRUE(Device->NextLogQuery(FmtData));
    EXPECT_EQ(FmtData, QStringLiteral("fe,03,f0,60,00,03"));
    EXPECT_FALSE(Device->ProbeOut);
    EXPECT_EQ(Device->SentCount, 1);   // counted once it is on the line
    Device->AfterResponse();
    EXPECT_EQ(Device->SentCount, 2);
    EXPECT_EQ(RowChanged.count(), 4);   // at each take and after each transaction
}

TEST_F(DeviceLogic, EmptyPriorityQueueClosesTheLogCycleAndPostsTheRow)
{
    QSignalSpy RowReady(Device.get(), &IDeviceWindow::LogRowReady);
    Device->InLogCycle = true;
    Device->CycleLost = 2;
    Device->CurrentRow = 17;
    QString FmtData = QStringLiteral("untouched");
    EXPECT_FALSE(Device->NextLogQuery(FmtData));
    EXPECT_EQ(FmtData, QStringLiteral("untouched"));
    EXPECT_FALSE(Device->InLogCycle);
    EXPECT_EQ(Device->LostLastLog, 2);
    EXPECT_EQ(Device->SentCount, 0);
    EXPECT_EQ(RowReady.count(), 0);   // posted, not delivered inside the poller's turn
    QCoreApplication::processEvents();
    ASSERT_EQ(RowReady.count(), 1);
    EXPECT_EQ(RowReady.at(0).at(0).toInt(), 17);
    EXPECT_FALSE(Device->NextLogQuery(FmtData));
    QCoreApplication::processEvents();
    EXPECT_EQ(RowReady.count(), 1);   // once per cycle
}

TEST_F(DeviceLogic, DisplayTurnTakesTheCommandQueueBeforeThePoll)
{
    Device->CommandQueue << QStringLiteral("01,03,10,00,00,1D");
    QString FmtData;
    Device->NextDisplayQuery(FmtData);
    EXPECT_EQ(FmtData, QStringLiteral("05,03,10,00,00,1D"));
    EXPECT_EQ(Device->QueryKind, 1);
    Device->NextDisplayQuery(FmtData);
    EXPECT_EQ(FmtData, QStringLiteral("05,03,40,00,00,02"));
    EXPECT_EQ(Device->QueryKind, 0);
}

// "Number of data sent" counts the requests put on the line: a turn that sent nothing (nothing
// to poll, or a text refused before sending) is not counted.
TEST_F(DeviceLogic, SentCountCountsOnlyRequestsPutOnTheLine)
{
    Take();
    Device->RequestSent = true;
    Device->AfterResponse();
    EXPECT_EQ(Device->SentCount, 1);
    Take();
    Device->RequestSent = false;
    Device->AfterResponse();
    EXPECT_EQ(Device->SentCount, 1);
    Device->RequestSent = true;
    Device->HandleResponseError(true);
    Device->AfterResponse();
    EXPECT_EQ(Device->SentCount, 2);   // a failed request went out all the same
}

TEST_F(DeviceLogic, DisplayTurnWithNothingToPollIsNotCounted)
{
    Device->PollStep = 3;
    Device->View->CurrentPageIndex = tpSettings;   // a page that polls nothing
    QString FmtData = QStringLiteral("stale");
    Device->NextDisplayQuery(FmtData);
    EXPECT_TRUE(FmtData.isEmpty());
    EXPECT_TRUE(Device->LastQuery.isEmpty());
    Device->RequestSent = false;   // the poller's null frame
    Device->AfterResponse();
    EXPECT_EQ(Device->SentCount, 0);
    EXPECT_EQ(Device->PolledPage, int(tpSettings));
    EXPECT_EQ(Device->PollStep, 0);   // a page change restarts the rotation

    Device->FreeView();
    Device->PollStep = 2;
    Device->NextDisplayQuery(FmtData);
    EXPECT_EQ(Device->PolledPage, -1);
    EXPECT_EQ(Device->PollStep, 0);
}

// The step rule of every series' cyclic reads: the step picks the read, a step outside the list
// starts the rotation over, a list of one read keeps counting, nothing to read leaves the step.
TEST_F(DeviceLogic, PollStepsRotateOverThePagesReads)
{
    struct Case
    {
        const char *Name;
        QStringList Blocks;
        int StepBefore;
        const char *Read;
        int StepAfter;
    };
    const QStringList Three{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    const Case Cases[] = {
        {"first read", Three, 0, "A", 1},
        {"next read", Three, 1, "B", 2},
        {"last read", Three, 2, "C", 3},
        {"past the end starts over", Three, 3, "A", 1},
        {"a list that became shorter", Three, 4, "A", 1},
        {"a step below zero", Three, -2, "A", 1},
        {"one read keeps counting", {QStringLiteral("A")}, 3, "A", 4},
        {"nothing to read", {}, 5, "", 5},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        Device->PollStep = C.StepBefore;
        EXPECT_EQ(Device->NextPollBlock(C.Blocks), QLatin1String(C.Read));
        EXPECT_EQ(Device->PollStep, C.StepAfter);
    }
}

enum TQueue { qPoll, qCommand, qPriority };

struct RetryCase
{
    const char *Label;
    TQueue Queue;
    const char *Text;
    int Failures;
    int Drops;
    int Lost;
    int CycleLost;
    bool StillQueued;   // the request waits at the head of its queue afterwards
    bool Beside = false;   // an answering meter shares the link
};

TEST_F(DeviceLogic, RetryMatrix)
{
    const RetryCase Cases[] = {
        {"poll read, given up on the fourth failure", qPoll, "01,03,40,00,00,02", 4, 3, 1, 0, false},
        {"poll read, third retry pending", qPoll, "01,03,40,00,00,02", 3, 3, 0, 0, true},
        {"register write", qCommand, "01,10,10,00,00,01,02,00,05", 4, 3, 1, 0, false},
        {"logging read", qPriority, "01,03,40,00,00,20", 4, 3, 1, 1, false},
        {"probe alone, kept as the device's probe (never given up)", qPriority, "99,03,F0,00,00,09",
         4, 3, 0, 0, false},
        {"probe beside an answering meter, parked (never given up)", qPriority, "99,03,F0,00,00,09",
         4, 3, 0, 0, false, true},
        {"coil write on address 5, never repeated", qCommand, "05,05,00,10,FF,00", 1, 0, 1, 0, false},
        {"coil write as logging request", qPriority, "01,05,00,10,FF,00", 1, 0, 1, 1, false},
        {"read on address 5 is no coil write", qCommand, "05,03,00,05,00,01", 1, 1, 0, 0, true},
    };
    for (const RetryCase &C : Cases) {
        SCOPED_TRACE(C.Label);
        Device.reset(TTestDevice::New());
        Device->DevAddr = 5;
        TTestConnection Link(true);
        Device->Connection = &Link;
        if (C.Beside)
            BesideAnAnsweringMeter(Link);
        const QString Text = QString::fromLatin1(C.Text);
        if (C.Queue == qCommand)
            Device->CommandQueue << Text;
        else if (C.Queue == qPriority)
            Device->PriorityQueue << Text;
        const QString Sent = TFormDeviceLogic::SubstituteAddress(Text, 5);
        for (int I = 0; I < C.Failures; ++I) {
            ASSERT_EQ(Take(), Sent) << "attempt " << I + 1;
            const int DropsBefore = Link.Drops;
            Fail();
            const bool Retried = I % 4 < 3 && C.Drops > 0;
            EXPECT_EQ(Link.Drops, DropsBefore + (Retried ? 1 : 0)) << "attempt " << I + 1;
        }
        EXPECT_EQ(Link.Drops, C.Drops);
        EXPECT_EQ(Device->LostCount, C.Lost);
        EXPECT_EQ(Device->CycleLost, C.CycleLost);
        EXPECT_EQ(Device->ErrorCount, C.Failures);
        EXPECT_EQ(Device->NoResponseCount, C.Failures);
        const QStringList &Queue = C.Queue == qPriority ? Device->PriorityQueue : Device->CommandQueue;
        EXPECT_EQ(!Queue.isEmpty() && Queue.first() == Sent, C.StillQueued);
        if (C.Lost > 0 || C.Failures % 4 == 0) {
            EXPECT_EQ(Device->CommState, csFailure);
        }
        if (!C.StillQueued) {
            EXPECT_EQ(Device->RetryCount, 0);
        }
        Device->Connection = nullptr;
    }
}

TEST_F(DeviceLogic, SuccessEndsTheRetriesAndSetsNormal)
{
    TTestConnection Link(true);
    Device->Connection = &Link;
    Take();
    Fail();
    Take();
    Fail();
    EXPECT_EQ(Device->RetryCount, 2);
    EXPECT_EQ(Device->CommState, csUnknown);
    EXPECT_EQ(Take(), QStringLiteral("05,03,40,00,00,02"));
    Device->AfterResponse();
    EXPECT_EQ(Device->RetryCount, 0);
    EXPECT_EQ(Device->CommState, csNormal);
    EXPECT_EQ(Device->LostCount, 0);
    EXPECT_TRUE(Device->CommandQueue.isEmpty());
    Device->Connection = nullptr;
}

TEST_F(DeviceLogic, RetryWithoutConnectionStillRequeues)
{
    Device->PriorityQueue << QStringLiteral("01,03,40,00,00,20");
    Take();
    Fail();
    EXPECT_EQ(Device->PriorityQueue, QStringList{QStringLiteral("05,03,40,00,00,20")});
}

TEST_F(DeviceLogic, CountersAndExceptionResponses)
{
    Device->HandleResponseError(true);
    Device->HandleResponseError(false);
    EXPECT_EQ(Device->ErrorCount, 2);
    EXPECT_EQ(Device->NoResponseCount, 1);

    // An exception answer is no failure: it goes to the view and the turn ends as a success.
    Take();
    Device->HandleExceptionResponse(0x10, 4);
    Device->AfterResponse();
    EXPECT_EQ(Device->CommState, csNormal);
    EXPECT_TRUE(Device->CommandQueue.isEmpty());
    EXPECT_EQ(Device->TestView()->Calls.last(), QStringLiteral("ShowExceptionResponse 16 4"));
}

struct CaptionCase
{
    const char *Memo;
    bool Linked;
    quint8 Address;
    bool Logging;
    bool Unknown;
    const char *Old;
    const char *Expected;
};

TEST_F(DeviceLogic, BuildCaptionMarks)
{
    TTestConnection Link(false);
    const CaptionCase Cases[] = {
        {"Meter", false, 1, false, true, "", "Meter (1) ?"},
        {"Main feeder", true, 3, true, false, "", "Main feeder (COM4,3) *"},
        {"Main feeder", true, 3, true, true, "Main feeder (COM4,3) *", "Main feeder (COM4,3) *?"},
        {"Meter", false, 1, false, false, "Old (COM1,2) *?", "Meter (1)"},
        {"Meter", true, 7, false, false, "(Test Series)", "Meter (COM4,7)"},
        {"Meter", false, 2, true, false, "Meter (2) ?", "Meter (2) *"},
    };
    for (const CaptionCase &C : Cases) {
        SCOPED_TRACE(C.Expected);
        Device->DevMemo = QString::fromLatin1(C.Memo);
        Device->Connection = C.Linked ? &Link : nullptr;
        Device->DevAddr = C.Address;
        Device->MonEnabled = C.Logging;
        Device->ModelUnknown = C.Unknown;
        EXPECT_EQ(Device->BuildCaption(QString::fromLatin1(C.Old)), QString::fromLatin1(C.Expected));
    }
    Device->Connection = nullptr;
}

TEST_F(DeviceLogic, DirtyCaptionFollowsAfterTheTransaction)
{
    Device->DevMemo = QStringLiteral("Feeder");
    Device->setWindowTitle(QStringLiteral("Feeder (5)"));
    Device->MonEnabled = true;
    Device->CaptionDirty = true;
    Take();
    Device->AfterResponse();
    EXPECT_EQ(Device->windowTitle(), QStringLiteral("Feeder (5) *"));
    EXPECT_FALSE(Device->CaptionDirty);
}

class PasswordGate : public DeviceLogic
{
protected:
    void SetUp() override
    {
        DeviceLogic::SetUp();
        Device->Connection = &Network;
        Device->DevicePassword = QStringLiteral("0420");
    }
    void TearDown() override { Device->Connection = nullptr; }

    TTestConnection Network{true, true, Context};
};

const QString WrongPassword = QStringLiteral("Password is wrong. Can't send the parameters to the device!");

TEST_F(PasswordGate, RightPasswordIsAskedEveryTimeWithPasswordAlways)
{
    Context.PasswordAlways = true;
    ScriptedPrompt Prompts;
    Prompts.replyText(QStringLiteral("0420")).replyText(QStringLiteral("0420"));
    EXPECT_TRUE(Device->CheckPassword());
    EXPECT_TRUE(Device->CheckPassword());
    ASSERT_EQ(Prompts.asked().size(), 2);
    const PromptRequest &Asked = Prompts.asked().first();
    EXPECT_EQ(Asked.kind, PromptRequest::Kind::Password);
    EXPECT_EQ(Asked.caption, QStringLiteral("Password"));
    EXPECT_EQ(Asked.text, QStringLiteral("Input device password:"));
    EXPECT_EQ(Asked.maxLength, 4);
    EXPECT_EQ(Asked.hint, QStringLiteral("Range: 0000~9999"));
    EXPECT_FALSE(Device->PasswordGiven);
}

TEST_F(PasswordGate, RightPasswordHoldsUntilPollingStopsWithoutPasswordAlways)
{
    Context.PasswordAlways = false;
    ScriptedPrompt Prompts;
    Prompts.replyText(QStringLiteral("0420"));
    EXPECT_TRUE(Device->CheckPassword());
    EXPECT_TRUE(Device->CheckPassword());
    EXPECT_EQ(Prompts.asked().size(), 1);
    Device->PollingStopped();
    Prompts.replyText(QStringLiteral("0420"));
    EXPECT_TRUE(Device->CheckPassword());
    EXPECT_EQ(Prompts.asked().size(), 2);
}

TEST_F(PasswordGate, WrongPasswordAndCancel)
{
    ScriptedPrompt Prompts;
    Prompts.replyText(QStringLiteral("420")).reply(PromptOK).reply(PromptCancel);
    EXPECT_FALSE(Device->CheckPassword());
    ASSERT_EQ(Prompts.asked().size(), 2);
    EXPECT_EQ(Prompts.asked().at(1).caption, QStringLiteral("Prompt"));
    EXPECT_EQ(Prompts.asked().at(1).text, WrongPassword);
    EXPECT_EQ(Prompts.asked().at(1).buttons, int(PromptOK));
    EXPECT_FALSE(Device->CheckPassword());   // Cancel: no message
    EXPECT_EQ(Prompts.asked().size(), 3);
    EXPECT_FALSE(Device->PasswordGiven);
}

TEST_F(PasswordGate, EmptyPasswordIsRefusedBeforeTheMeterPasswordIsKnown)
{
    Device->DevicePassword.clear();
    ScriptedPrompt Prompts;
    Prompts.replyText(QString()).reply(PromptOK);
    EXPECT_FALSE(Device->CheckPassword());
    EXPECT_EQ(Prompts.texts().last(), WrongPassword);
    EXPECT_FALSE(Device->PasswordGiven);
}

TEST_F(PasswordGate, SerialOrNoConnectionPassesWithoutAsking)
{
    ScriptedPrompt Prompts;   // any prompt would fail the test
    TTestConnection Serial(false);
    Device->Connection = &Serial;
    EXPECT_TRUE(Device->CheckPassword());
    Device->Connection = nullptr;
    EXPECT_TRUE(Device->CheckPassword());
    EXPECT_TRUE(Prompts.asked().isEmpty());
}

TEST_F(DeviceLogic, ResponsesAndSettingsGoToTheView)
{
    TTestView *View = Device->TestView();
    View->Calls.clear();
    Device->HandleReadCoils(0x10, QVector<bool>(3));
    Device->HandleReadInputs(0x20, QVector<bool>(4));
    Device->HandleReadRegisters(0x4000, QVector<quint16>(2));
    Device->HandleWriteRegisters(0x1000, 1);
    QTemporaryDir Dir;   // the test series writes the files it exports
    const QString File = Dir.filePath(QStringLiteral("x.pmt"));
    EXPECT_TRUE(Device->ImportSettings(File));
    Device->ExportSettings(File, false);
    Device->ExportSettings(File, true);
    const QStringList Expected = {
        QStringLiteral("ShowCoils 16 3"),         QStringLiteral("ShowInputs 32 4"),
        QStringLiteral("ShowRegisters 4000 2"),   QStringLiteral("ShowWriteDone 4096 1"),
        QStringLiteral("RefreshSettingsPage"),    QStringLiteral("StoreSettingsPage"),
    };
    EXPECT_EQ(View->Calls, Expected);

    Device->FreeView();   // without a view nothing is passed on
    Device->HandleReadRegisters(0x4000, QVector<quint16>(2));
    Device->HandleExceptionResponse(3, 2);
    EXPECT_TRUE(Device->ImportSettings(File));
    Device->SettingsPath = QStringLiteral("General > Comm");
    Device->SendAllSettings();
}

TEST_F(DeviceLogic, ReportedModelSwitchesTypeAndRebuildsTheView)
{
    Device.reset(TTestDevice::New(0));
    Device->DevTypeIndex = 8;
    Device->DevTypeName = QStringLiteral("Varnik");
    Device->DevMemo = QStringLiteral("Varnik");
    QPointer<TTestView> OldView = Device->TestView();
    Device->DetectedSubType = 1;
    Device->HandleReadRegisters(0xF000, QVector<quint16>(9));
    EXPECT_EQ(Device->SubType, 1);
    EXPECT_EQ(Device->DevTypeIndex, 9);
    EXPECT_EQ(Device->DevTypeName, QStringLiteral("Varnik A"));
    EXPECT_EQ(Device->DevMemo, QStringLiteral("Varnik A"));
    EXPECT_TRUE(Device->CaptionDirty);
    ASSERT_NE(Device->View, nullptr);
    EXPECT_TRUE(OldView.isNull());   // the old view was freed

    // A description the user chose stays; a model the family lacks leaves the window viewless.
    Device->CaptionDirty = false;
    Device->DevMemo = QStringLiteral("Feeder 3");
    Device->DetectedSubType = 2;
    Device->HandleReadRegisters(0xF000, QVector<quint16>(9));
    EXPECT_EQ(Device->DevTypeName, QStringLiteral("Varnik B"));
    EXPECT_EQ(Device->DevMemo, QStringLiteral("Feeder 3"));
    EXPECT_FALSE(Device->CaptionDirty);
    Device->ModelUnknown = true;
    Device->DetectedSubType = -1;
    Device->HandleReadRegisters(0xF000, QVector<quint16>(9));
    EXPECT_EQ(Device->View, nullptr);
    EXPECT_EQ(Device->DevTypeIndex, 10);
    EXPECT_FALSE(Device->EditFocus->isHidden());
}

TEST_F(DeviceLogic, PendingRebuildRecreatesTheView)
{
    QPointer<TTestView> OldView = Device->TestView();
    Device->ViewRebuildPending = true;
    Device->HandleReadRegisters(0xF000, QVector<quint16>(9));
    EXPECT_FALSE(Device->ViewRebuildPending);
    ASSERT_NE(Device->View, nullptr);
    EXPECT_TRUE(OldView.isNull());   // the old view was freed
}

TEST_F(DeviceLogic, PollingStartAndStop)
{
    EXPECT_FALSE(Device->QueuePageQueries());   // no connection
    TTestConnection Link(false, false);
    Device->Connection = &Link;
    EXPECT_FALSE(Device->QueueInitialQueries());
    Link.Started = true;
    EXPECT_TRUE(Device->QueueInitialQueries());
    Link.StopRequested = true;
    EXPECT_FALSE(Device->QueuePageQueries());

    Device->CommandQueue << TestPollQuery;
    Device->ClockSyncPending = true;
    Device->PasswordGiven = true;
    Device->ProbeOut = true;
    Device->PollingStopped();
    EXPECT_TRUE(Device->CommandQueue.isEmpty());
    EXPECT_TRUE(Device->PriorityQueue.isEmpty());
    EXPECT_FALSE(Device->ClockSyncPending);
    EXPECT_FALSE(Device->PasswordGiven);
    EXPECT_FALSE(Device->ProbeOut);
    Device->Connection = nullptr;
}

TEST_F(DeviceLogic, LogCycleOpensAndEndsWithTheRequestsLeft)
{
    Device->MonUnitIsSec = false;
    Clock.setWallTime(QDateTime(QDate(2026, 3, 1), QTime(14, 25, 37, 412)));
    Device->LogValid.fill(true);
    EXPECT_TRUE(Device->StartLogCycle());
    EXPECT_TRUE(Device->InLogCycle);
    EXPECT_EQ(Device->LogValid, TLogItemArray<bool>{});
    EXPECT_EQ(DateTime::ToQDateTime(Device->RowTime), QDateTime(QDate(2026, 3, 1), QTime(14, 25)));
    Device->MonUnitIsSec = true;
    Device->StartLogCycle();
    EXPECT_EQ(DateTime::ToQDateTime(Device->RowTime),
              QDateTime(QDate(2026, 3, 1), QTime(14, 25, 37)));

    Device->PriorityQueue << QStringLiteral("01,03,40,00,00,20") << QStringLiteral("01,03,46,00,00,0C");
    Device->CycleLost = 1;
    Device->EndLogCycle();
    EXPECT_EQ(Device->LostLastLog, 3);
    EXPECT_FALSE(Device->InLogCycle);
    EXPECT_TRUE(Device->PriorityQueue.isEmpty());
}

// The opening every series' cycle goes through: it reads what the series asks for, and opens
// only for a known model with something to read; else the last cycle's valid flags stay.
TEST_F(DeviceLogic, ASeriesCycleOpensForAKnownModelWithSomethingToRead)
{
    struct Case
    {
        const char *Name;
        bool ModelUnknown;
        QStringList Reads;
        bool Opens;
    };
    const QStringList Two{QStringLiteral("01,03,40,00,00,20"), QStringLiteral("01,03,46,00,00,0C")};
    const Case Cases[] = {
        {"known model, two reads", false, Two, true},
        {"known model, nothing to read", false, {}, false},
        {"unknown model", true, Two, false},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        Device->InLogCycle = false;
        Device->PriorityQueue.clear();
        Device->ModelUnknown = C.ModelUnknown;
        Device->LogValid.fill(true);
        EXPECT_EQ(Device->OpenLogCycle(C.Reads), C.Opens);
        EXPECT_EQ(Device->InLogCycle, C.Opens);
        EXPECT_EQ(Device->PriorityQueue, C.Opens ? C.Reads : QStringList());
        EXPECT_EQ(Device->LogValid[0], !C.Opens);
    }
}

TEST(LogInterval, SecondsAtLeastOne)
{
    FakeClock Clock;
    Clock.install();
    std::unique_ptr<TTestDevice> Device(TTestDevice::New());
    Device->MonIntervalMin = 15;
    EXPECT_EQ(Device->LogIntervalSeconds(), 900);
    Device->MonUnitIsSec = true;
    EXPECT_EQ(Device->LogIntervalSeconds(), 15);
    Device->MonIntervalMin = 0;
    EXPECT_EQ(Device->LogIntervalSeconds(), 1);
    EXPECT_EQ(Device->LogQueryCount(), 0);
}

TEST(LogItems, NamesInFileOrder)
{
    const QStringList Names = {"Real-Time", "Demand", "Energy", "Energy(TOU)", "PulseInput",
                               "Counter", "AnalogInput", "THD", "VHS", "IHS", "VHS32", "IHS32",
                               "PhaseAngle"};
    ASSERT_EQ(LogItemCount, Names.size());
    for (int I = 0; I < LogItemCount; ++I)
        EXPECT_EQ(LogItemName(LogItem(I)), Names.at(I));
}

}  // namespace

// Once the probe has failed through its retries the device is in Failure: beside a meter that
// answers its probe goes out again alone, once per recovery period, without retries or dropped
// links, never counted lost, and the device leaves its display turns to the others meanwhile.
// An answer ends Failure at once.
TEST_F(DeviceLogic, AProbeInFailureGoesOutOncePerRecoveryPeriodBesideAnAnsweringMeter)
{
    TTestConnection Link(true);
    BesideAnAnsweringMeter(Link);
    Device->PriorityQueue << TestProbe;
    const QString Sent = QStringLiteral("05,03,F0,00,00,09");
    for (int I = 0; I < 4; ++I) {
        ASSERT_EQ(Take(), Sent);
        Fail();
    }
    EXPECT_EQ(Device->CommState, csFailure);
    EXPECT_EQ(Link.Drops, 3);
    EXPECT_EQ(Device->LostCount, 0);
    EXPECT_TRUE(Device->PriorityQueue.isEmpty());
    EXPECT_FALSE(Device->WantsDisplayTurn());

    for (int I = 0; I < 3; ++I)
        WaitOutRecoveryPeriod(Sent);
    EXPECT_EQ(Link.Drops, 3);
    EXPECT_EQ(Device->LostCount, 3);   // the logging reads only

    Clock.advance(TLinkScheduler::RecoveryPeriodMs);
    ASSERT_EQ(Take(), Sent);
    Device->AfterResponse();   // answered
    EXPECT_EQ(Device->CommState, csNormal);
    EXPECT_FALSE(Device->ProbeParked());
    EXPECT_TRUE(Device->WantsDisplayTurn());
    Device->PollingStopped();
    Device->Connection = nullptr;
}

// A device that gives up a request (its meter stopped answering mid-session) holds nothing but
// its probe: the commands it holds or is given meanwhile (writes, their read-backs, a clock
// setting) fail at once, count as lost and are never sent, and the user who gave them is told
// once per command; the reads its pages queued when shown wait. Its caption says Failure until
// the first answer, after which nothing failed goes out.
TEST_F(DeviceLogic, AGivenUpDeviceFailsItsCommandsAtOnceAndSaysSo)
{
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    TTestConnection Link(true);
    ASSERT_NO_FATAL_FAILURE(FeederBesideAnAnsweringMeter(Link));
    const QString Read = FeederRead;
    const QString Write = QStringLiteral("01,10,10,00,00,01,02,00,05");
    const QString ReadBack = QStringLiteral("01,03,10,00,00,01");
    for (int I = 0; I < 4; ++I) {
        ASSERT_EQ(Take(), Read) << "attempt " << I + 1;
        if (I == 0)
            Device->QueueCommand({Write, ReadBack});
        Fail();
    }
    EXPECT_EQ(Device->CommState, csFailure);
    EXPECT_EQ(Device->LostCount, 3);   // the read, the write and its read-back
    EXPECT_TRUE(Device->CommandQueue.isEmpty());
    EXPECT_TRUE(Device->GivenUp());
    EXPECT_FALSE(Device->WantsDisplayTurn());
    EXPECT_EQ(Device->windowTitle(), QStringLiteral("Feeder (LAN1,5) - Failure"));
    QCoreApplication::processEvents();
    const QString Told = QStringLiteral("Feeder (LAN1,5): the meter does not answer; nothing was "
                                        "sent. Please check the meter and send again.");
    EXPECT_EQ(Prompts.texts(), QStringList{Told});

    // Given meanwhile: a command and the user's clock setting fail before the next turn, each
    // told; the read of a page shown meanwhile waits.
    Device->QueueCommand({Write});
    Device->ClockSyncPending = true;
    Device->ClockSyncByHand = true;
    Device->PageReads = {QStringLiteral("01,03,10,00,00,1D")};
    ASSERT_TRUE(Device->QueuePageReads());
    Device->PageReads.clear();   // the page is shown once
    Device->DropStaleRequests();
    EXPECT_EQ(Device->LostCount, 5);
    EXPECT_FALSE(Device->ClockSyncPending);
    EXPECT_EQ(Device->CommandQueue, QStringList{"01,03,10,00,00,1D"});
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompts.texts(), (QStringList{Told, Told, Told}));

    // The logging's own clock setting fails without a word.
    Device->ClockSyncPending = true;
    Device->DropStaleRequests();
    EXPECT_EQ(Device->LostCount, 6);
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompts.texts().size(), 3);

    // Any answer ends it, an exception too; the page's read goes out in the next display turn,
    // then the periodic read: nothing that failed.
    Clock.advance(TLinkScheduler::RecoveryPeriodMs);
    ASSERT_EQ(Take(), Read);
    Device->HandleExceptionResponse(0x03, 2);
    Device->AfterResponse();
    EXPECT_EQ(Device->CommState, csNormal);
    EXPECT_FALSE(Device->ProbeParked());
    EXPECT_TRUE(Device->WantsDisplayTurn());
    EXPECT_EQ(Device->windowTitle(), QStringLiteral("Feeder (LAN1,5)"));
    EXPECT_EQ(Take(), QStringLiteral("05,03,10,00,00,1D"));
    Device->AfterResponse();
    EXPECT_EQ(Take(), Read);
    Device->AfterResponse();
    EXPECT_TRUE(Device->PageEntryReads.isEmpty());
    Device->Connection = nullptr;
}

// A command is told as it ended, once: one sent whole is not told; one whose first block the
// meter answered before it fell silent is told in part, naming both blocks; the program's own
// window write and read, given up with it, are nobody's command and never told.
TEST_F(DeviceLogic, ACommandIsToldAsItEndedAndOnlyTheUsersCommandsAre)
{
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    TTestConnection Link(true);
    ASSERT_NO_FATAL_FAILURE(FeederBesideAnAnsweringMeter(Link));
    Device->QueueCommand({QStringLiteral("01,10,10,46,00,01,02,00,01"),
                          QStringLiteral("01,03,10,46,00,01")},
                         QStringLiteral("Update Device"));
    ASSERT_EQ(Take(), QStringLiteral("05,10,10,46,00,01,02,00,01"));
    Device->AfterResponse();
    ASSERT_EQ(Take(), QStringLiteral("05,03,10,46,00,01"));
    Device->AfterResponse();
    EXPECT_TRUE(Device->CommandLedger.Empty());

    Device->QueueCommand({QStringLiteral("01,10,10,4E,00,02,04,00,01,00,02"),
                          QStringLiteral("01,10,10,46,00,01,02,00,01"),
                          QStringLiteral("01,03,10,46,00,28")},
                         QStringLiteral("Update Device"));
    Device->CommandQueue << QStringLiteral("01,10,8E,00,00,02,04,00,01,00,00")
                         << QStringLiteral("01,03,8E,00,00,44");
    ASSERT_EQ(Take(), QStringLiteral("05,10,10,4E,00,02,04,00,01,00,02"));
    Device->AfterResponse();
    for (int I = 0; I < 4; ++I) {
        ASSERT_EQ(Take(), QStringLiteral("05,10,10,46,00,01,02,00,01")) << "attempt " << I + 1;
        Fail();
    }
    EXPECT_TRUE(Device->GivenUp());
    EXPECT_TRUE(Device->CommandQueue.isEmpty());
    EXPECT_TRUE(Device->CommandLedger.Empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompts.texts(),
              QStringList{"Feeder (LAN1,5): the meter stopped answering; the command (Update "
                          "Device) was sent in part. Reached the meter: registers "
                          "0x104E-0x104F. Not sent: register 0x1046. Please check the meter's "
                          "settings and send again."});
    Device->Connection = nullptr;
}

// A page's entry read waits for its meter however its tries go: retried (the retries are the
// device's, so a logging read may fail the rest of them and put the device in Failure), and as
// a copy the page queued when shown again, with the address mark where the first had the
// device's address. Neither fails, nor tells the user of a command he never gave.
TEST_F(DeviceLogic, APagesEntryReadWaitsThroughItsRetriesAndItsCopies)
{
    struct TCase
    {
        const char *Name;
        QStringList Shown;   // the page's reads of each showing
        bool FailTaken;      // the first copy taken fails (is retried) rather than is answered
    };
    const TCase Cases[] = {
        {"retried", {"01,03,10,00,00,1D"}, true},
        {"a copy left", {"05,03,10,00,00,1D", "01,03,10,00,00,1D"}, false},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Device.reset(TTestDevice::New());
        Device->DevAddr = 5;
        ScriptedPrompt Prompts;
        Prompts.setDefault(PromptOK);
        TTestConnection Link(true);
        BesideAnAnsweringMeter(Link);
        ASSERT_EQ(Take(), QStringLiteral("05,03,40,00,00,02"));
        Device->AfterResponse();
        for (const QString &Read : Case.Shown) {
            Device->PageReads = {Read};
            ASSERT_TRUE(Device->QueuePageReads());
        }
        Device->PageReads.clear();
        ASSERT_EQ(Take(), QStringLiteral("05,03,10,00,00,1D"));
        if (Case.FailTaken)
            Fail();
        else
            Device->AfterResponse();
        const QStringList Waiting = Device->CommandQueue;
        ASSERT_EQ(Waiting.size(), 1);
        // A logging read fails through the device's retries.
        Device->PriorityQueue << QStringLiteral("01,03,50,00,00,02");
        while (!Device->GivenUp()) {
            ASSERT_EQ(Take(), QStringLiteral("05,03,50,00,00,02"));
            Fail();
        }
        Device->DropStaleRequests();
        EXPECT_EQ(Device->CommandQueue, Waiting);
        EXPECT_EQ(Device->LostCount, 1);   // the logging read
        QCoreApplication::processEvents();
        EXPECT_EQ(Prompts.texts(), QStringList());
        Device->Connection = nullptr;
    }
}

// Alone on its link a device in Failure is probed in every turn, so it is polled again in the
// turn after its meter answers; its commands fail as beside others, and a command given by hand
// in a run nobody may be watching is told as that run tells everything (kept, waiting for
// nobody).
TEST_F(DeviceLogic, ADeviceAloneOnItsLinkIsProbedInEveryTurn)
{
    UnattendedPrompts Unattended;
    TTestConnection Link(true);
    Device->Connection = &Link;
    Link.Devices = {Device.get()};
    const QString Read = QStringLiteral("05,03,40,00,00,02");
    ASSERT_EQ(Take(), Read);
    Device->AfterResponse();
    for (int I = 0; I < 8; ++I) {
        ASSERT_EQ(Take(), Read) << "attempt " << I + 1;
        Fail();
    }
    EXPECT_EQ(Device->CommState, csFailure);
    EXPECT_EQ(Device->LostCount, 1);
    Device->QueueCommand({QStringLiteral("01,10,10,00,00,01,02,00,05")});
    EXPECT_EQ(Take(), Read);
    EXPECT_EQ(Device->LostCount, 2);
    EXPECT_TRUE(Device->CommandQueue.isEmpty());
    Device->AfterResponse();   // the meter answers again
    EXPECT_EQ(Device->CommState, csNormal);
    EXPECT_EQ(Take(), Read);
    QCoreApplication::processEvents();
    EXPECT_EQ(Unattended.texts(),
              QStringList{"(LAN1,5): the meter does not answer; nothing was sent. Please check "
                          "the meter and send again."});
    Device->Connection = nullptr;
}

// What a given-up device asks with: its periodic read, else the request given up when that is
// a read; a write is never sent again, and without a read the device goes on as before.
TEST_F(DeviceLogic, AGivenUpDeviceAsksWithAReadOfItsOwn)
{
    struct Case
    {
        const char *Name;
        bool Polled;   // a periodic read went out before
        TQueue Queue;
        const char *GivenUp;
        const char *Probe;   // empty: nothing parked
    };
    const Case Cases[] = {
        {"logging read, after polling", true, qPriority, "01,03,40,00,00,20", "05,03,40,00,00,02"},
        {"logging read, never polled", false, qPriority, "01,03,40,00,00,20", "05,03,40,00,00,20"},
        {"page read, never polled", false, qCommand, "01,03,10,00,00,1D", "05,03,10,00,00,1D"},
        {"write, after polling", true, qCommand, "01,10,10,00,00,01,02,00,05", "05,03,40,00,00,02"},
        {"write, never polled", false, qCommand, "01,10,10,00,00,01,02,00,05", ""},
        {"read of unit 254, never polled", false, qCommand, "fe,03,f0,60,00,03", ""},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        // A link of its own: a device made where the last one was must not find its rules' state.
        TTestConnection Link(true);
        Device.reset(TTestDevice::New());
        Device->DevAddr = 5;
        BesideAnAnsweringMeter(Link);
        if (C.Polled) {
            Take();
            Device->AfterResponse();
        }
        (C.Queue == qPriority ? Device->PriorityQueue : Device->CommandQueue)
            << QString::fromLatin1(C.GivenUp);
        for (int I = 0; I < 4; ++I) {
            Take();
            Fail();
        }
        EXPECT_EQ(Device->CommState, csFailure);
        EXPECT_EQ(Device->LostCount, 1);
        EXPECT_EQ(Device->ParkedProbe, QLatin1String(C.Probe));
        Device->Connection = nullptr;
    }
}

TEST_F(DeviceLogic, FailureShowsInTheCaption)
{
    struct Case
    {
        TCommState State;
        bool Logging;
        bool Unknown;
        const char *Old;
        const char *Expected;
    };
    const Case Cases[] = {
        {csFailure, false, false, "Meter (1)", "Meter (1) - Failure"},
        {csFailure, true, true, "Meter (1) *?", "Meter (1) *? - Failure"},
        {csFailure, true, false, "Meter (1) * - Failure", "Meter (1) * - Failure"},
        {csNormal, true, false, "Meter (1) * - Failure", "Meter (1) *"},
        {csUnknown, false, false, "Meter (1) - Failure", "Meter (1)"},
    };
    Device->DevMemo = QStringLiteral("Meter");
    Device->DevAddr = 1;
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Expected);
        Device->CommState = C.State;
        Device->MonEnabled = C.Logging;
        Device->ModelUnknown = C.Unknown;
        EXPECT_EQ(Device->BuildCaption(QString::fromLatin1(C.Old)), QString::fromLatin1(C.Expected));
    }
}

TEST_F(DeviceLogic, StoppingDropsTheParkedProbe)
{
    Device->ParkProbe(TestProbe);
    Device->PollingStopped();
    EXPECT_FALSE(Device->ProbeParked());
    EXPECT_TRUE(Device->WantsDisplayTurn());
}

// A family may keep its link through the retries, list more writes that are never repeated,
// and keep its view while the meter's model is unknown; the defaults are those of the matrix
// above.
TEST_F(DeviceLogic, AFamilysOwnRetryAndViewRules)
{
    TTestConnection Link(true);
    Device->Connection = &Link;
    Device->RetryDropsLink = false;
    Device->UnrepeatedFunctions = {0x05, 0x10};
    Device->CommandQueue << QStringLiteral("01,03,10,00,00,01");
    EXPECT_EQ(Take(), "05,03,10,00,00,01");
    Fail();
    EXPECT_EQ(Device->CommandQueue, QStringList{"05,03,10,00,00,01"});
    EXPECT_EQ(Link.Drops, 0);
    Device->CommandQueue = QStringList{QStringLiteral("01,10,10,00,00,01,02,00,05")};
    EXPECT_EQ(Take(), "05,10,10,00,00,01,02,00,05");
    Fail();
    EXPECT_TRUE(Device->CommandQueue.isEmpty());
    EXPECT_EQ(Device->LostCount, 1);
    EXPECT_EQ(Device->CommState, csFailure);
    EXPECT_EQ(Device->RetryCount, 0);
    Device->Connection = nullptr;

    Device->ModelUnknown = true;
    Device->ViewWhileModelUnknown = true;
    Device->FreeView();
    Device->CreateView();
    EXPECT_NE(Device->View, nullptr);
    Device->ViewWhileModelUnknown = false;
    Device->FreeView();
    Device->CreateView();
    EXPECT_EQ(Device->View, nullptr);
}
