#pragma once

#include <QHash>
#include <QtGlobal>

// What a request is to the rules of a link, whatever its text.
enum class TRequestKind {
    Poll,       // the periodic read of the page on show
    PageRead,   // a read a page queued when it was shown: it may wait for the meter
    Command,    // a write, its read-back, a read a button asked for: now or never
    Log,        // a logging read of the open cycle
    Probe       // the read a device in Failure asks its meter with
};

// A request as the link's rules see it: its kind and its function code (-1 when none).
struct TLinkRequest
{
    TRequestKind Kind = TRequestKind::Poll;
    int Function = -1;
};

// What becomes of a request a device holds when its turn comes.
enum class TTakeVerdict { Send, Wait, Fail };

// The outcome of one transaction for the device that asked: whether the request goes out again,
// whether it is lost, and whether the device entered or left Failure with it.
struct TJudgement
{
    bool Retry = false;
    bool Lost = false;
    bool EnteredFailure = false;
    bool LeftFailure = false;
};

// The rules one link holds for all its devices, whatever their meters do. A device whose meter
// stops answering through its retries is in Failure: from then on it holds nothing but its
// probe, so no command waits for the meter to come back (it would go out when nobody expects it
// any more) and no logging read keeps the others waiting. Its probe goes out once per round of
// the link (every other device has had a turn since its last try) while no other device of the
// link answers, else once per RecoveryPeriodMs as well: a fixed recovery wait, so a meter that
// comes back after a long outage is polled as soon as after a short one. A device answers when
// it answered its own latest request, and that not longer ago than a period: a device nobody
// polls keeps no link busy. Requests of the priority pass go first, but not for ever: a device
// that has had no turn for a period is owed one, and takes it before them, so that the retries of
// logging reads of meters going silent cannot starve the others.
//
// Devices are told apart by an opaque key; time is the caller's monotonic milliseconds. The
// class knows no request texts and no widgets.
class TLinkScheduler
{
public:
    static constexpr int MaxRetries = 3;
    static constexpr qint64 RecoveryPeriodMs = 10000;

    enum class TState { Unknown, Normal, Failure };

    void Attach(const void *Device);
    void Detach(const void *Device);
    // A device kept out of polling neither asks nor counts as answering.
    void SetPolled(const void *Device, bool Polled);
    // Polling starts or stops: every device is unknown again, without retries.
    void Restart();
    // A turn of the link begins at Now (whether anything goes out in it or not).
    void NoteTurn(qint64 Now);
    // The device was given the turn.
    void NoteServed(const void *Device, qint64 Now);
    // The device has had no turn for a period and takes the next one before the priority pass
    // (one in Failure when its probe is due).
    bool TurnOwed(const void *Device, qint64 Now) const;
    // False when no device can be owed a turn at Now (asked before each turn, so that a link
    // whose devices all had theirs lately looks at none of them); true when one may be.
    bool AnyTurnOwed(qint64 Now) const;

    TState State(const void *Device) const;
    // Whether any device of the link is in Failure (asked before each turn: no device's
    // requests need going through while none is).
    bool AnyInFailure() const { return m_failures > 0; }
    bool InFailure(const void *Device) const { return State(Device) == TState::Failure; }
    // Whether a polled device other than Device answers, as of Now.
    bool AnotherAnswers(const void *Device, qint64 Now) const;
    // Whether a device in Failure may send its probe now.
    bool ProbeDue(const void *Device, qint64 Now) const;
    // Whether the device takes a display turn: one in Failure asks only through its probe.
    bool TakesDisplayTurn(const void *Device) const { return !InFailure(Device); }

    // What becomes of Request when the device's turn comes.
    TTakeVerdict Take(const void *Device, const TLinkRequest &Request, qint64 Now) const;
    // The transaction of Request ended: Answered, or failed. Unrepeated: its function must not
    // be carried out twice, so it is never retried.
    TJudgement Judge(const void *Device, const TLinkRequest &Request, bool Answered,
                     bool Unrepeated, qint64 Now);

private:
    struct TTrack
    {
        bool Polled = true;
        TState State = TState::Unknown;
        int Retries = 0;
        bool AnsweredLatest = false;
        qint64 LatestAt = -1;    // when its latest transaction ended
        qint64 LastTryAt = -1;   // when it entered Failure or its probe last failed
        quint64 TryTurn = 0;     // the link's turn of that moment
        qint64 ServedAt = -1;    // when it was given a turn last; -1: from the next turn on
    };
    TJudgement Failed(TTrack &Track, const TLinkRequest &Request, bool Unrepeated, qint64 Now);
    TJudgement EnterFailure(TTrack &Track, bool Lost, qint64 Now);
    void NoteTry(TTrack &Track, qint64 Now);
    bool Answers(const TTrack &Track, qint64 Now) const;
    bool RoundPassed(const void *Device, const TTrack &Track) const;

    QHash<const void *, TTrack> m_tracks;
    quint64 m_turn = 0;
    int m_failures = 0;            // tracks in Failure
    // No track can be owed a turn before this: served times only grow (or wait for the next
    // turn, which stamps a later time), so the bound holds until it passes; then it is
    // computed again.
    mutable qint64 m_owedFrom = -1;
    mutable qint64 m_owedFromAt = -1;   // when it was computed
    bool m_unservedSince = false;  // a track waits for the next turn to be stamped served
};
