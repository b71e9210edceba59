#include "comm/protocol/CommandLedger.h"
#include "comm/protocol/LinkScheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// The link's rules over generated links in virtual time (the scheduler is told the time; nothing
// waits): 1 to 4 meters on a link, each logging
// or not, each answering and falling silent along a random timeline, the user giving commands
// and opening pages at random. A small model of the device windows' queues (the edge where the
// request texts live) and of the poller's two passes asks the scheduler for every decision, and
// after every transaction the rules are checked:
// - no command is sent once its device has been in Failure since it was given, and every command
//   ends (answered, or failed and counted lost) within a bound;
// - a device in Failure holds no logging read, and every device gets a request out within a bound
//   that does not grow with the run;
// - a meter that answers again is answered within one turn when it is alone on its link, else
//   within the recovery period and a turn of the others;
// - a command the user gave (1 to 8 requests, its first a write) is one unit: when it ends it is
//   told exactly as far as the simulated meter received it (nothing, the part received, or not at
//   all when the meter received every write), and the program's own reads, queued among the
//   commands with the same texts as their read-backs, are never told. Silences are cut into the
//   meter's timeline just before, inside and after commands.

namespace {

using TRng = std::mt19937;

const qint64 ResponseMs = 40;
const qint64 RunMs = 10 * 60 * 1000;

struct TSimRequest
{
    TLinkRequest Request;
    qint64 GivenAt = -1;
    bool Unrepeated = false;
    QString Key;                      // its text; empty for what no command can hold
    TCommandLedger::TRef Part;        // while out: the command part it is
    int Ahead = 0;                    // the requests queued before it when it was given
};

// A command the user gave, as the simulated meter received it.
struct TSimCommand
{
    size_t Device = 0;
    qint64 GivenAt = -1;
    std::vector<QString> Keys;
    std::vector<bool> Writes;
    std::vector<bool> Received;
    qint64 BoundMs = 0;               // by when it ends at the latest
};

// Where its meter answers: [From, To) spans of the run.
struct TSpan
{
    qint64 From;
    qint64 To;
};

struct TSimDevice
{
    bool Logging = false;
    std::vector<TSpan> Answering;
    std::deque<TSimRequest> Priority;   // logging reads
    std::deque<TSimRequest> Commands;   // page reads and commands
    qint64 LastSentAt = 0;
    qint64 LastAnsweredAt = -1;
    qint64 FailureSince = -1;           // when it entered Failure last
    int LostCommands = 0;

    // The meter falls silent over [From, To): the spans are cut there.
    void Cut(qint64 From, qint64 To)
    {
        std::vector<TSpan> Kept;
        for (const TSpan &Span : Answering) {
            if (Span.To <= From || Span.From >= To) {
                Kept.push_back(Span);
                continue;
            }
            if (Span.From < From)
                Kept.push_back({Span.From, From});
            if (Span.To > To)
                Kept.push_back({To, Span.To});
        }
        Answering = Kept;
    }

    // The span the meter answers in at Now; nullptr when it is silent.
    const TSpan *AnsweringAt(qint64 Now) const
    {
        for (const TSpan &Span : Answering)
            if (Now >= Span.From && Now < Span.To)
                return &Span;
        return nullptr;
    }
};

struct TLinkTiming
{
    qint64 IntervalMs = 200;
    qint64 TimeoutMs = 3000;
    qint64 LogEveryMs = 5000;
    int LogReads = 2;
};

class TSimLink
{
public:
    explicit TSimLink(unsigned Seed) : m_rng(Seed)
    {
        Generate();
    }

    // Turn after turn until the run is over or a rule broke; the broken rule, else empty.
    std::string Run()
    {
        while (Now() < RunMs && m_broken.empty()) {
            GiveUserWork();
            GiveCommand();
            StartLogCycles();
            Turn();
            CheckBounds();
            CheckToldCommands();
        }
        return m_broken;
    }

private:
    // Virtual time: the link's turns move it on, nothing waits.
    qint64 Now() const { return m_now; }
    void Advance(qint64 Ms) { m_now += Ms; }
    const void *Key(size_t Index) const { return &m_devices[Index]; }
    int Pick(int From, int To) { return std::uniform_int_distribution<int>(From, To)(m_rng); }
    bool Chance(double P) { return std::bernoulli_distribution(P)(m_rng); }

    void Generate()
    {
        const qint64 Timeouts[] = {500, 3000, 5000};
        m_timing.TimeoutMs = Timeouts[Pick(0, 2)];
        m_timing.IntervalMs = Pick(0, 500);
        m_timing.LogEveryMs = 1000 * Pick(5, 15);
        m_timing.LogReads = Pick(1, 3);
        m_devices.resize(size_t(Pick(1, 4)));
        for (TSimDevice &Device : m_devices) {
            Device.Logging = Chance(0.5);
            GenerateTimeline(Device);
        }
        for (size_t I = 0; I < m_devices.size(); ++I)
            m_scheduler.Attach(Key(I));
    }

    // Spans of answering and of silence, a few seconds to two minutes each.
    void GenerateTimeline(TSimDevice &Device)
    {
        bool Answers = Chance(0.7);
        for (qint64 At = 0; At < RunMs;) {
            const qint64 Length = 1000 * Pick(1, 120);
            if (Answers)
                Device.Answering.push_back({At, At + Length});
            At += Length;
            Answers = !Answers;
        }
    }

    void GiveUserWork()
    {
        if (!Chance(0.02))
            return;
        TSimDevice &Device = m_devices[size_t(Pick(0, int(m_devices.size()) - 1))];
        if (Device.Commands.size() > 6)
            return;
        if (Chance(0.3)) {
            GiveProgramReads(Device);
            return;
        }
        const bool PageRead = Chance(0.4);
        const int Count = Pick(1, 3);
        for (int I = 0; I < Count; ++I) {
            TSimRequest Request;
            Request.Request.Kind = PageRead ? TRequestKind::PageRead : TRequestKind::Command;
            Request.Request.Function = PageRead ? 3 : 16;
            Request.GivenAt = Now();
            Request.Ahead = int(Device.Commands.size());
            Request.Unrepeated = !PageRead && Chance(0.1);
            Device.Commands.push_back(Request);
        }
    }

    // A command of 1 to 8 requests from a random page of a random device: writes, each maybe
    // followed by its read-back (a read with the page's text, which the program's own reads of
    // that page share). Its meter falls silent just before it goes, inside it or after it.
    void GiveCommand()
    {
        if (!Chance(0.01))
            return;
        const size_t Index = size_t(Pick(0, int(m_devices.size()) - 1));
        TSimDevice &Device = m_devices[Index];
        if (Device.Commands.size() > 6)
            return;
        const int Page = Pick(0, 3);
        const int Count = Pick(1, 8);
        TSimCommand Command;
        Command.Device = Index;
        Command.GivenAt = Now();
        QVector<TCommandLedger::TPart> Parts;
        for (int I = 0; I < Count; ++I) {
            const bool Write = I == 0 || Chance(0.6);
            const QString Key = Write ? QStringLiteral("write %1").arg(++m_writes)
                                      : QStringLiteral("read %1").arg(Page);
            Parts.push_back({Key, Key, Write});
            Command.Keys.push_back(Key);
            Command.Writes.push_back(Write);
            Command.Received.push_back(false);
            TSimRequest Request;
            Request.Request = {TRequestKind::Command, Write ? 16 : 3};
            Request.GivenAt = Now();
            Request.Unrepeated = Write && Chance(0.1);
            Request.Key = Key;
            Request.Ahead = int(Device.Commands.size());
            Command.BoundMs = RequestBoundMs(Request);
            Device.Commands.push_back(Request);
        }
        m_commands[m_ledgers[Index].Open(QString(), Parts) * 8 + int(Index)] = Command;
        CutAround(Device, Count);
    }

    // The program's own reads of a page, as a decoder or a retrieval queues them: commands to
    // the link's rules, nobody's to the user.
    void GiveProgramReads(TSimDevice &Device)
    {
        const QString Key = QStringLiteral("read %1").arg(Pick(0, 3));
        for (int I = Pick(1, 3); I > 0; --I)
            Device.Commands.push_back(
                {{TRequestKind::Command, 3}, Now(), false, Key, {}, int(Device.Commands.size())});
    }

    void CutAround(TSimDevice &Device, int Count)
    {
        const qint64 Transaction = ResponseMs + m_timing.IntervalMs;
        qint64 From = Now();
        switch (Pick(0, 3)) {
        case 0:
            break;   // before its first request
        case 1:
            From += Pick(1, Count) * Transaction - ResponseMs / 2;   // inside it
            break;
        case 2:
            From += Count * Transaction + Pick(0, 20000);   // after it
            break;
        default:
            return;   // the timeline as it was
        }
        Device.Cut(From, From + 1000 * Pick(1, 60));
    }

    // Every command ended is told as far as its meter received it, and only then; a command
    // whose writes all reached the meter is not told at all.
    void CheckToldCommands()
    {
        for (size_t I = 0; I < m_devices.size() && m_broken.empty(); ++I)
            for (const TCommandLedger::TOutcome &Outcome : m_ledgers[I].TakeEnded())
                CheckTold(I, Outcome);
        for (const auto &[Id, Command] : m_commands)
            if (Now() - Command.GivenAt > Command.BoundMs)
                Break("a command did not end within its bound", Command.Device);
    }

    void CheckTold(size_t Index, const TCommandLedger::TOutcome &Outcome)
    {
        const auto It = m_commands.find(Outcome.Id * 8 + int(Index));
        if (It == m_commands.end()) {
            Break("a message for nothing the user gave", Index);
            return;
        }
        const TSimCommand Command = It->second;
        m_commands.erase(It);
        QStringList Received;
        QStringList Missed;
        for (size_t P = 0; P < Command.Keys.size(); ++P)
            if (Command.Writes[P])
                (Command.Received[P] ? Received : Missed) << Command.Keys[P];
        const TCommandLedger::TEnd Truth = Missed.isEmpty() ? TCommandLedger::TEnd::Whole
            : Received.isEmpty()                            ? TCommandLedger::TEnd::Nothing
                                                            : TCommandLedger::TEnd::Part;
        if (Outcome.End != Truth)
            Break("a command told otherwise than its meter received it", Index);
        else if (Outcome.Reached != Received || Outcome.NotSent != Missed)
            Break("a command told in part named other requests than its meter received", Index);
    }

    void StartLogCycles()
    {
        if (Now() < m_nextLogCycle)
            return;
        m_nextLogCycle = Now() + m_timing.LogEveryMs;
        for (TSimDevice &Device : m_devices) {
            if (!Device.Logging || !Device.Priority.empty())
                continue;
            for (int I = 0; I < m_timing.LogReads; ++I)
                Device.Priority.push_back({{TRequestKind::Log, 3}, Now(), false});
        }
    }

    // The device edge: what a device in Failure holds no more.
    void DropWhatFails(size_t Index)
    {
        TSimDevice &Device = m_devices[Index];
        auto Fails = [&](const TSimRequest &Request) {
            return m_scheduler.Take(Key(Index), Request.Request, Now()) == TTakeVerdict::Fail;
        };
        for (const TSimRequest &Request : Device.Commands)
            if (Fails(Request) && Request.Request.Kind == TRequestKind::Command)
                ++Device.LostCommands;
        std::erase_if(Device.Commands, Fails);
        std::erase_if(Device.Priority, Fails);
        if (m_scheduler.InFailure(Key(Index)))
            m_ledgers[Index].FailAllWaiting();
    }

    void Turn()
    {
        m_scheduler.NoteTurn(Now());
        for (size_t I = 0; I < m_devices.size(); ++I)
            DropWhatFails(I);
        CheckNothingHeldInFailure();
        size_t Index = 0;
        TSimRequest Request;
        if (OwedPass(Index, Request) || PriorityPass(Index, Request)
            || DisplayPass(Index, Request)) {
            m_scheduler.NoteServed(Key(Index), Now());
            Transact(Index, Request);
        }
        else
            Advance(m_timing.IntervalMs);
    }

    size_t NextDevice()
    {
        m_roundRobin = (m_roundRobin + 1) % m_devices.size();
        return m_roundRobin;
    }

    bool PriorityPass(size_t &Index, TSimRequest &Request)
    {
        for (size_t Step = 0; Step < m_devices.size(); ++Step) {
            Index = NextDevice();
            TSimDevice &Device = m_devices[Index];
            if (m_scheduler.InFailure(Key(Index))) {
                Request = {{TRequestKind::Probe, 3}, Now(), false};
                if (m_scheduler.Take(Key(Index), Request.Request, Now()) == TTakeVerdict::Send)
                    return true;
            } else if (!Device.Priority.empty()) {
                Request = Device.Priority.front();
                Device.Priority.pop_front();
                return true;
            }
        }
        return false;
    }

    // A device owed a turn takes it before the priority pass: its display request, or its probe.
    bool OwedPass(size_t &Index, TSimRequest &Request)
    {
        for (size_t Step = 0; Step < m_devices.size(); ++Step) {
            const size_t At = (m_roundRobin + 1 + Step) % m_devices.size();
            if (m_scheduler.TurnOwed(Key(At), Now())) {
                m_roundRobin = At + m_devices.size() - 1;
                if (m_scheduler.InFailure(Key(At)))
                    return PriorityPass(Index, Request);
                return DisplayPass(Index, Request);
            }
        }
        return false;
    }

    bool DisplayPass(size_t &Index, TSimRequest &Request)
    {
        for (size_t Step = 0; Step < m_devices.size(); ++Step) {
            Index = NextDevice();
            TSimDevice &Device = m_devices[Index];
            if (!m_scheduler.TakesDisplayTurn(Key(Index)))
                continue;
            if (Device.Commands.empty()) {
                Request = {{TRequestKind::Poll, 3}, Now(), false};
            } else {
                Request = Device.Commands.front();
                Device.Commands.pop_front();
                if (!Request.Key.isEmpty())
                    Request.Part = m_ledgers[Index].Take(Request.Key);
            }
            return true;
        }
        return false;
    }

    void Transact(size_t Index, const TSimRequest &Request)
    {
        TSimDevice &Device = m_devices[Index];
        CheckNotStale(Device, Request);
        Device.LastSentAt = Now();
        const bool Answered = Device.AnsweringAt(Now()) != nullptr;
        Advance(Answered ? ResponseMs : m_timing.TimeoutMs);
        if (Answered)
            Device.LastAnsweredAt = Now();
        const TJudgement Verdict =
            m_scheduler.Judge(Key(Index), Request.Request, Answered, Request.Unrepeated, Now());
        NoteReceived(Index, Request, Answered);
        TCommandLedger &Ledger = m_ledgers[Index];
        if (Answered)
            Ledger.Answered(Request.Part);
        else if (Verdict.Retry)
            Ledger.Requeued(Request.Part);
        else
            Ledger.GivenUp(Request.Part);
        if (Verdict.Retry)
            Requeue(Device, Request);
        if (Verdict.Lost && Request.Request.Kind == TRequestKind::Command)
            ++Device.LostCommands;
        if (Verdict.EnteredFailure) {
            Device.FailureSince = Now();
            DropWhatFails(Index);
        }
        Advance(m_timing.IntervalMs);
    }

    // What the meter received of a command: the part that went out while it answered.
    void NoteReceived(size_t Index, const TSimRequest &Request, bool Answered)
    {
        if (!Answered || !Request.Part.IsCommand())
            return;
        const auto It = m_commands.find(Request.Part.Id * 8 + int(Index));
        if (It != m_commands.end())
            It->second.Received[size_t(Request.Part.Index)] = true;
    }

    static void Requeue(TSimDevice &Device, TSimRequest Request)
    {
        Request.Part = {};
        if (Request.Request.Kind == TRequestKind::Log)
            Device.Priority.push_front(Request);
        else
            Device.Commands.push_front(Request);
    }

    void Break(const std::string &What, size_t Index)
    {
        if (!m_broken.empty())
            return;
        std::ostringstream Text;
        Text << What << " (device " << Index << " of " << m_devices.size() << ", at " << Now()
             << " ms, time-out " << m_timing.TimeoutMs << " ms, interval " << m_timing.IntervalMs
             << " ms)";
        m_broken = Text.str();
    }

    // No stale command: nothing given before the device's last Failure goes out.
    void CheckNotStale(const TSimDevice &Device, const TSimRequest &Request)
    {
        if (Request.Request.Kind == TRequestKind::Command && Device.FailureSince >= 0
            && Request.GivenAt <= Device.FailureSince)
            Break("a command given before its device's Failure was sent",
                  size_t(&Device - m_devices.data()));
    }

    // No starvation: a device in Failure holds no logging read and no command.
    void CheckNothingHeldInFailure()
    {
        for (size_t I = 0; I < m_devices.size(); ++I) {
            if (!m_scheduler.InFailure(Key(I)))
                continue;
            const TSimDevice &Device = m_devices[I];
            if (!Device.Priority.empty())
                Break("a device in Failure holds a logging read", I);
            for (const TSimRequest &Request : Device.Commands)
                if (Request.Request.Kind == TRequestKind::Command)
                    Break("a device in Failure holds a command", I);
        }
    }

    // One try of every device: a request that times out, its gap, for each device.
    qint64 RoundMs() const
    {
        return qint64(m_devices.size()) * (m_timing.TimeoutMs + m_timing.IntervalMs);
    }
    // The logging reads of every device that answers, once per cycle.
    qint64 LogTrafficMs() const
    {
        return qint64(m_devices.size()) * m_timing.LogReads * (ResponseMs + m_timing.IntervalMs);
    }
    // The most a device waits for a turn: its recovery wait, the retries of every other device
    // before it is given up, and the logging reads of a cycle.
    qint64 TurnBoundMs() const
    {
        return TLinkScheduler::RecoveryPeriodMs + RoundMs() + m_timing.TimeoutMs
            + m_timing.IntervalMs;
    }
    // The most a command waits to go out or fail: four turns of its device (its retries) for it
    // and for each request queued before it.
    qint64 RequestBoundMs(const TSimRequest &Request) const
    {
        return 4 * TurnBoundMs() * (1 + Request.Ahead);
    }
    // A meter that answers again while every device of its link is in Failure: the request out
    // may time out, then every other device probes once, then its own probe is answered.
    qint64 LinkDeadReturnBoundMs() const
    {
        const qint64 Turn = m_timing.TimeoutMs + m_timing.IntervalMs;
        return Turn + RoundMs() + ResponseMs;
    }
    // Beside devices that answer: a recovery wait, the request out, the retries of devices
    // being given up and the logging reads of a cycle.
    qint64 ReturnBoundMs() const
    {
        const qint64 Turn = m_timing.TimeoutMs + m_timing.IntervalMs;
        return TLinkScheduler::RecoveryPeriodMs + 2 * Turn + RoundMs() + LogTrafficMs()
            + ResponseMs;
    }

    void NoteAllInFailure()
    {
        bool All = true;
        for (size_t I = 0; I < m_devices.size(); ++I)
            All = All && m_scheduler.InFailure(Key(I));
        if (!All)
            m_allInFailureSince = -1;
        else if (m_allInFailureSince < 0)
            m_allInFailureSince = Now();
    }

    void CheckBounds()
    {
        NoteAllInFailure();
        for (size_t I = 0; I < m_devices.size(); ++I) {
            const TSimDevice &Device = m_devices[I];
            if (Now() - Device.LastSentAt > TurnBoundMs())
                Break("a device got no request out within the turn bound", I);
            for (const TSimRequest &Request : Device.Commands)
                if (Request.Request.Kind == TRequestKind::Command
                    && Now() - Request.GivenAt > RequestBoundMs(Request))
                    Break("a command neither went out nor failed within its bound", I);
            CheckReturn(Device, I);
        }
    }

    // Bounded return: once the meter has answered for the bound, the device has had an answer.
    void CheckReturn(const TSimDevice &Device, size_t Index)
    {
        const TSpan *Span = Device.AnsweringAt(Now());
        if (!Span || Device.LastAnsweredAt >= Span->From)
            return;
        if (Now() - Span->From > ReturnBoundMs())
            Break("a meter answering again was not polled within the bound", Index);
        const bool LinkDead = m_allInFailureSince >= 0 && m_allInFailureSince <= Span->From;
        if (LinkDead && Now() - Span->From > LinkDeadReturnBoundMs())
            Break("a meter answering again on a silent link was not polled within one turn", Index);
    }

    TRng m_rng;
    qint64 m_now = 0;
    TLinkTiming m_timing;
    std::vector<TSimDevice> m_devices;
    TLinkScheduler m_scheduler;
    TCommandLedger m_ledgers[4];              // one per device, as the device windows keep them
    std::map<int, TSimCommand> m_commands;    // by command id * 8 + device, until told
    int m_writes = 0;
    size_t m_roundRobin = 0;
    qint64 m_nextLogCycle = 0;
    qint64 m_allInFailureSince = -1;   // every device of the link is in Failure since
    std::string m_broken;
};

TEST(LinkScheduler, RulesHoldOnGeneratedLinks)
{
    const unsigned Seeds = 3000;
    for (unsigned Seed = 1; Seed <= Seeds; ++Seed) {
        const std::string Broken = TSimLink(Seed).Run();
        ASSERT_TRUE(Broken.empty()) << "seed " << Seed << ": " << Broken;
    }
}

// Alone, or beside devices that do not answer, a device in Failure probes once per round of its
// link; beside one that answers, once per recovery period; a device that nobody has polled for a
// period does not count as answering.
TEST(LinkScheduler, ProbePeriodFollowsWhetherAnotherDeviceAnswers)
{
    TLinkScheduler Scheduler;
    int A = 0;
    int B = 0;
    Scheduler.Attach(&A);
    Scheduler.Attach(&B);
    const TLinkRequest Read{TRequestKind::Poll, 3};
    const TLinkRequest Probe{TRequestKind::Probe, 3};
    qint64 Now = 0;
    for (int Try = 0; Try <= TLinkScheduler::MaxRetries; ++Try)
        Scheduler.Judge(&A, Read, false, false, Now += 100);
    ASSERT_TRUE(Scheduler.InFailure(&A));
    EXPECT_FALSE(Scheduler.ProbeDue(&A, Now + 1)) << "B has not had its turn";
    Scheduler.NoteTurn(Now);
    Scheduler.NoteTurn(Now);
    EXPECT_TRUE(Scheduler.ProbeDue(&A, Now + 1));
    Scheduler.Judge(&B, Read, true, false, Now += 100);
    EXPECT_FALSE(Scheduler.ProbeDue(&A, Now + 1));
    EXPECT_EQ(Scheduler.Take(&A, Probe, Now + 1), TTakeVerdict::Wait);
    EXPECT_TRUE(Scheduler.ProbeDue(&A, Now - 100 + TLinkScheduler::RecoveryPeriodMs));
    Scheduler.SetPolled(&B, false);
    EXPECT_TRUE(Scheduler.ProbeDue(&A, Now + 1));
    Scheduler.SetPolled(&B, true);
    EXPECT_TRUE(Scheduler.ProbeDue(&A, Now + TLinkScheduler::RecoveryPeriodMs + 1));
}

// What the scheduler keeps up to date instead of looking at every device before each turn
// (whether any device is in Failure; which devices wait to be stamped served by the next turn;
// from when a turn may be owed) answers as a look at every device would, through random
// attaching, detaching, polling on and off, restarts, answers and silences, turns and served
// turns, and a clock now and then set back.
TEST(LinkScheduler, WhatItKeepsForEachTurnAnswersAsALookAtEveryDevice)
{
    const quint32 Seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << Seed);
    std::mt19937 Random(Seed);
    const auto Pick = [&Random](int From, int To) {
        return std::uniform_int_distribution<int>(From, To)(Random);
    };
    for (int Run = 0; Run < 200; ++Run) {
        SCOPED_TRACE(testing::Message() << "run " << Run);
        TLinkScheduler Scheduler;
        int Keys[5] = {};
        struct TModel
        {
            bool Attached = false;
            bool Polled = true;
            qint64 ServedAt = -1;
        };
        TModel Model[5];
        qint64 Now = 0;
        for (int Step = 0; Step < 300; ++Step) {
            const int I = Pick(0, 4);
            TModel &Device = Model[I];
            Now = std::max<qint64>(0, Now + (Pick(0, 19) ? Pick(0, 4000) : -Pick(0, 20000)));
            switch (Pick(0, 9)) {
            case 0:
                if (!Device.Attached)
                    Device = {true, true, -1};
                Scheduler.Attach(&Keys[I]);
                break;
            case 1:
                if (Pick(0, 3) == 0) {
                    Scheduler.Detach(&Keys[I]);
                    Device = {};
                }
                break;
            case 2: {
                const bool Polled = Pick(0, 1) != 0;
                if (Device.Attached && Polled && !Device.Polled)
                    Device.ServedAt = -1;
                if (Device.Attached)
                    Device.Polled = Polled;
                Scheduler.SetPolled(&Keys[I], Polled);
                break;
            }
            case 3:
                if (Pick(0, 5) == 0) {
                    Scheduler.Restart();
                    for (TModel &Each : Model)
                        Each.ServedAt = -1;
                }
                break;
            case 4:
            case 5:
                Scheduler.NoteTurn(Now);
                for (TModel &Each : Model)
                    if (Each.Attached && Each.ServedAt < 0)
                        Each.ServedAt = Now;
                break;
            case 6:
                Scheduler.NoteServed(&Keys[I], Now);
                if (Device.Attached)
                    Device.ServedAt = Now;
                break;
            default:
                Scheduler.Judge(&Keys[I], {TRequestKind::Poll, 3}, Pick(0, 2) == 0, false, Now);
                break;
            }
            bool AnyInFailure = false;
            bool AnyOwed = false;
            for (int D = 0; D < 5; ++D) {
                AnyInFailure = AnyInFailure || Scheduler.InFailure(&Keys[D]);
                const TModel &Each = Model[D];
                const bool Owed = Each.Attached && Each.Polled && Each.ServedAt >= 0
                    && Now - Each.ServedAt > TLinkScheduler::RecoveryPeriodMs
                    && (!Scheduler.InFailure(&Keys[D]) || Scheduler.ProbeDue(&Keys[D], Now));
                ASSERT_EQ(Scheduler.TurnOwed(&Keys[D], Now), Owed) << "device " << D << " step " << Step;
                AnyOwed = AnyOwed || Owed;
            }
            const bool MayBeOwed = Scheduler.AnyTurnOwed(Now);
            ASSERT_TRUE(MayBeOwed || !AnyOwed) << "step " << Step;
            ASSERT_EQ(Scheduler.AnyInFailure(), AnyInFailure) << "step " << Step;
        }
    }
}

// What a device holds when its turn comes, by the device's state.
TEST(LinkScheduler, InFailureCommandsAndLogReadsFailAndReadsWait)
{
    struct TCase
    {
        TRequestKind Kind;
        TTakeVerdict Normal;
        TTakeVerdict Failure;
    };
    const TCase Cases[] = {
        {TRequestKind::Command, TTakeVerdict::Send, TTakeVerdict::Fail},
        {TRequestKind::Log, TTakeVerdict::Send, TTakeVerdict::Fail},
        {TRequestKind::PageRead, TTakeVerdict::Send, TTakeVerdict::Wait},
        {TRequestKind::Poll, TTakeVerdict::Send, TTakeVerdict::Wait},
        {TRequestKind::Probe, TTakeVerdict::Send, TTakeVerdict::Send},
    };
    TLinkScheduler Scheduler;
    int A = 0;
    Scheduler.Attach(&A);
    for (const TCase &Case : Cases)
        EXPECT_EQ(Scheduler.Take(&A, {Case.Kind, 3}, 0), Case.Normal) << int(Case.Kind);
    const TJudgement Given = Scheduler.Judge(&A, {TRequestKind::Command, 5}, false, true, 0);
    EXPECT_TRUE(Given.Lost && Given.EnteredFailure && !Given.Retry);
    Scheduler.NoteTurn(1);
    for (const TCase &Case : Cases)
        EXPECT_EQ(Scheduler.Take(&A, {Case.Kind, 3}, 1), Case.Failure) << int(Case.Kind);
    const TJudgement Back = Scheduler.Judge(&A, {TRequestKind::Probe, 3}, true, false, 2);
    EXPECT_TRUE(Back.LeftFailure && !Back.Lost);
    EXPECT_FALSE(Scheduler.InFailure(&A));
}

}  // namespace

namespace {

// How a command ends, by what its meter answered: its writes decide (a read-back only shows what
// the meter took); a command of reads only, its reads. The text names what reached the meter
// and what did not.
TEST(CommandLedger, ACommandIsToldAsFarAsItsWritesWereAnswered)
{
    const QString Rules = QStringLiteral("01,10,10,4E,00,20,40");
    const QString Switches = QStringLiteral("01,10,10,46,00,04,08");
    const QString ReadBack = QStringLiteral("01,03,10,46,00,28");
    using TEnd = TCommandLedger::TEnd;
    struct TCase
    {
        std::vector<bool> Answered;   // per request, in their order; the rest given up
        TEnd End;
        QString Text;
    };
    const QString Ask = QStringLiteral(" Please check the meter and send again.");
    const TCase Cases[] = {
        {{true, true, true}, TEnd::Whole, QString()},
        {{true, true, false}, TEnd::Whole, QString()},
        {{true, false, false}, TEnd::Part,
         QStringLiteral("M (A,9): the meter stopped answering; the command (Update Device) was "
                        "sent in part. Reached the meter: registers 0x104E-0x106D. Not sent: "
                        "registers 0x1046-0x1049. Please check the meter's settings and send "
                        "again.")},
        {{false, false, false}, TEnd::Nothing,
         QStringLiteral("M (A,9): the meter does not answer; nothing was sent.") + Ask},
    };
    for (const TCase &Case : Cases) {
        TCommandLedger Ledger;
        QVector<TCommandLedger::TPart> Parts;
        for (const QString &Text : {Rules, Switches, ReadBack})
            Parts.push_back({Text, TCommandLedger::PartLabel(Text), !Text.startsWith("01,03")});
        const int Id = Ledger.Open(QStringLiteral("Update Device"), Parts);
        for (size_t I = 0; I < Case.Answered.size(); ++I) {
            const TCommandLedger::TRef Ref = Ledger.Take(Parts.at(int(I)).Key);
            ASSERT_EQ(Ref.Id, Id);
            if (Case.Answered[I]) {
                Ledger.Answered(Ref);
            } else {
                Ledger.GivenUp(Ref);
                Ledger.FailAllWaiting();
                break;
            }
        }
        const QList<TCommandLedger::TOutcome> Ended = Ledger.TakeEnded();
        ASSERT_EQ(Ended.size(), 1);
        EXPECT_EQ(Ended.first().End, Case.End);
        if (Case.End != TEnd::Whole)
            EXPECT_EQ(TCommandLedger::EndText(QStringLiteral("M (A,9)"), Ended.first()),
                      Case.Text);
        EXPECT_TRUE(Ledger.Empty());
    }
}

// What the user is told of each request kind.
TEST(CommandLedger, PartLabelsNameRegistersAndCoils)
{
    const std::pair<const char *, const char *> Cases[] = {
        {"01,10,10,4E,00,20,40", "registers 0x104E-0x106D"},
        {"05,10,10,00,00,01,02,00,05", "register 0x1000"},
        {"01,06,10,46,00,01", "register 0x1046"},
        {"01,05,00,01,FF,00", "coil 0x0001"},
        {"01,03,8E,00,00,44", "the read of registers 0x8E00-0x8E43"},
        {"01,6A,00,10,00,02", "function 6A at 0x0010"},
    };
    for (const auto &[Text, Label] : Cases)
        EXPECT_EQ(TCommandLedger::PartLabel(QLatin1String(Text)), QLatin1String(Label)) << Text;
}

}  // namespace
