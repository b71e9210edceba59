#include "comm/protocol/LinkScheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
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
//   within the recovery period and a turn of the others.

namespace {

using TRng = std::mt19937;

const qint64 ResponseMs = 40;
const qint64 RunMs = 10 * 60 * 1000;

struct TSimRequest
{
    TLinkRequest Request;
    qint64 GivenAt = -1;
    bool Unrepeated = false;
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
            StartLogCycles();
            Turn();
            CheckBounds();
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
        const bool PageRead = Chance(0.4);
        const int Count = Pick(1, 3);
        for (int I = 0; I < Count; ++I) {
            TSimRequest Request;
            Request.Request.Kind = PageRead ? TRequestKind::PageRead : TRequestKind::Command;
            Request.Request.Function = PageRead ? 3 : 16;
            Request.GivenAt = Now();
            Request.Unrepeated = !PageRead && Chance(0.1);
            Device.Commands.push_back(Request);
        }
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

    static void Requeue(TSimDevice &Device, TSimRequest Request)
    {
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
                    && Now() - Request.GivenAt > 4 * TurnBoundMs())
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
