/*
 * Decides for each device on a link whether a request goes out, is repeated, waits or is lost once
 * its meter falls silent. Judge moves a device's track between Normal and Failure after a
 * transaction, and Take reads that state before the next one. NoteTurn has to be called as each
 * turn begins, because its counter paces the probes; NoteServed stamps the device given the turn,
 * and TurnOwed and AnyTurnOwed measure from those stamps. All times passed in must come from the
 * same clock.
 */
#include "comm/protocol/LinkScheduler.h"

#include <algorithm>
#include <utility>

void TLinkScheduler::Attach(const void *Device)
{
    if (!m_tracks.contains(Device)) {
        m_tracks.insert(Device, TTrack{});
        m_unservedSince = true;
    }
}

void TLinkScheduler::Detach(const void *Device)
{
    const auto It = m_tracks.constFind(Device);
    if (It == m_tracks.cend())
        return;
    // m_failures must equal the number of tracks in Failure, because AnyInFailure looks at nothing
    // else.
    if (It->State == TState::Failure)
        --m_failures;
    m_tracks.erase(It);
}

void TLinkScheduler::SetPolled(const void *Device, bool Polled)
{
    auto It = m_tracks.find(Device);
    if (It == m_tracks.end())
        return;
    // Only a change from unpolled to polled clears the stamp. Otherwise the time spent out of
    // polling would count as waiting, and the device could be owed a turn at once.
    if (Polled && !It->Polled) {
        It->ServedAt = -1;
        m_unservedSince = true;
    }
    It->Polled = Polled;
}

void TLinkScheduler::NoteTurn(qint64 Now)
{
    ++m_turn;
    // The flag is cleared as it is read, so the loop runs only after a track was left without a
    // stamp.
    if (!std::exchange(m_unservedSince, false))
        return;
    for (TTrack &Track : m_tracks)
        if (Track.ServedAt < 0)
            Track.ServedAt = Now;
}

void TLinkScheduler::Restart()
{
    // Only Polled is carried over; the other fields fall back to their defaults, with ServedAt at
    // -1 until the next turn stamps it.
    for (TTrack &Track : m_tracks)
        Track = TTrack{Track.Polled};
    m_turn = 0;
    m_failures = 0;
    m_unservedSince = !m_tracks.isEmpty();
}

TLinkScheduler::TState TLinkScheduler::State(const void *Device) const
{
    const auto It = m_tracks.constFind(Device);
    return It == m_tracks.cend() ? TState::Unknown : It->State;
}

bool TLinkScheduler::Answers(const TTrack &Track, qint64 Now) const
{
    return Track.Polled && Track.AnsweredLatest && Now - Track.LatestAt <= RecoveryPeriodMs;
}

bool TLinkScheduler::AnotherAnswers(const void *Device, qint64 Now) const
{
    for (auto It = m_tracks.cbegin(); It != m_tracks.cend(); ++It)
        if (It.key() != Device && Answers(It.value(), Now))
            return true;
    return false;
}

// Every other polled device has had a turn since the device's last try.
bool TLinkScheduler::RoundPassed(const void *Device, const TTrack &Track) const
{
    quint64 Others = 0;
    for (auto It = m_tracks.cbegin(); It != m_tracks.cend(); ++It)
        if (It.key() != Device && It->Polled)
            ++Others;
    // With two other polled devices and a last try in turn 5, the difference must exceed 2, so
    // turn 8 is the first to pass.
    return m_turn - Track.TryTurn > Others;
}

bool TLinkScheduler::ProbeDue(const void *Device, qint64 Now) const
{
    const auto It = m_tracks.constFind(Device);
    if (It == m_tracks.cend() || It->State != TState::Failure || !RoundPassed(Device, *It))
        return false;
    // Reached only when a round has passed. If another device answers, the full period must pass
    // too; if none does, the round alone is enough.
    return Now - It->LastTryAt >= RecoveryPeriodMs || !AnotherAnswers(Device, Now);
}

void TLinkScheduler::NoteServed(const void *Device, qint64 Now)
{
    auto It = m_tracks.find(Device);
    if (It != m_tracks.end())
        It->ServedAt = Now;
}

bool TLinkScheduler::TurnOwed(const void *Device, qint64 Now) const
{
    const auto It = m_tracks.constFind(Device);
    // A negative ServedAt means the track is not stamped yet, so no wait can be measured. Exactly
    // 10000 ms is not yet owed.
    if (It == m_tracks.cend() || !It->Polled || It->ServedAt < 0
        || Now - It->ServedAt <= RecoveryPeriodMs)
        return false;
    return It->State != TState::Failure || ProbeDue(Device, Now);
}

void TLinkScheduler::NoteTry(TTrack &Track, qint64 Now)
{
    // Time and turn are stored together because ProbeDue measures its period from one and its
    // round from the other.
    Track.LastTryAt = Now;
    Track.TryTurn = m_turn;
}

// In Failure a command fails and a logging read is lost at once; a page's entry reads and the
// periodic read wait for the meter; the probe goes when it is due.
bool TLinkScheduler::AnyTurnOwed(qint64 Now) const
{
    // A clock set back may stamp times below the bound: computed anew.
    if (Now >= m_owedFromAt && Now <= m_owedFrom)
        return false;
    // Starts at Now, so with no stamped track the bound is one full period ahead. With the oldest
    // stamp at 42000 the bound is 52000: calls up to then return false without the loop, and 52001
    // gives true. That only says a turn may be owed; TurnOwed decides for each device.
    qint64 Earliest = Now;
    for (const TTrack &Track : m_tracks)
        if (Track.Polled && Track.ServedAt >= 0)
            Earliest = std::min(Earliest, Track.ServedAt);
    m_owedFrom = Earliest + RecoveryPeriodMs;
    m_owedFromAt = Now;
    return Now > m_owedFrom;
}

TTakeVerdict TLinkScheduler::Take(const void *Device, const TLinkRequest &Request,
                                  qint64 Now) const
{
    // Unknown sends just as Normal does, so a device not heard from yet is tried.
    if (!InFailure(Device))
        return TTakeVerdict::Send;
    switch (Request.Kind) {
    case TRequestKind::Command:
    case TRequestKind::Log:
        return TTakeVerdict::Fail;
    case TRequestKind::Probe:
        return ProbeDue(Device, Now) ? TTakeVerdict::Send : TTakeVerdict::Wait;
    case TRequestKind::Poll:
    case TRequestKind::PageRead:
        break;
    }
    return TTakeVerdict::Wait;
}

TJudgement TLinkScheduler::Judge(const void *Device, const TLinkRequest &Request, bool Answered,
                                 bool Unrepeated, qint64 Now)
{
    auto It = m_tracks.find(Device);
    if (It == m_tracks.end())
        return {};
    TTrack &Track = *It;
    // Set for failures too, so that a device gone silent at once stops counting as answering when
    // the probes of others are judged.
    Track.AnsweredLatest = Answered;
    Track.LatestAt = Now;
    if (!Answered)
        return Failed(Track, Request, Unrepeated, Now);
    TJudgement Result;
    // Must be read before the state is overwritten below.
    Result.LeftFailure = Track.State == TState::Failure;
    if (Result.LeftFailure)
        --m_failures;
    Track.State = TState::Normal;
    Track.Retries = 0;
    return Result;
}

// A probe is never given up: it stays the device's only request while the device is in Failure.
TJudgement TLinkScheduler::Failed(TTrack &Track, const TLinkRequest &Request, bool Unrepeated,
                                  qint64 Now)
{
    const bool Probe = Request.Kind == TRequestKind::Probe;
    if (Track.State == TState::Failure) {
        NoteTry(Track, Now);
        TJudgement Result;
        // A request other than a probe that fails while the device is already in Failure is lost
        // without a retry.
        Result.Lost = !Probe;
        return Result;
    }
    // Failures one to three ask for a retry and the fourth enters Failure, so a request goes out
    // at most four times in a row. An unrepeated request enters Failure on its first. The counter
    // belongs to the device, not to the request, and an answer resets it.
    if (!Unrepeated && ++Track.Retries <= MaxRetries) {
        TJudgement Result;
        Result.Retry = true;
        return Result;
    }
    return EnterFailure(Track, !Probe, Now);
}

TJudgement TLinkScheduler::EnterFailure(TTrack &Track, bool Lost, qint64 Now)
{
    Track.State = TState::Failure;
    // Failed returns early for a track already in Failure, so no track is counted twice.
    ++m_failures;
    Track.Retries = 0;
    NoteTry(Track, Now);
    TJudgement Result;
    Result.Lost = Lost;
    Result.EnteredFailure = true;
    return Result;
}
