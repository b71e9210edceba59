/*
 * Runs one query at a time as a numbered step sequence driven by a single-shot timer. StartQuery
 * builds and sends the frame and enters RunSteps, which either waits on the timer or moves on
 * until StepFinish hands over to QueryDone. QueryDone has the response evaluated, then starts the
 * next query after the gap or ends the polling. Received chunks go into the transaction at any
 * time, but cut a wait short only during StepAwait. m_active covers the whole polling run, m_busy
 * a single query.
 */
#include "comm/protocol/QvQueryEngine.h"

#include "comm/protocol/QvTransport.h"
#include "platform/Timer.h"

#include <QDebug>
#include <QPointer>
#include <algorithm>

namespace {

// Positions of the step sequence.
enum Step {
    // RunSteps adds one on each run, so a step that waits resumes at the next number: 1 to 2, 3 to
    // 4, 5 to 6 and 99 to 100. These pairs must stay adjacent.
    StepTransmit = 1,
    StepTransmitted = 2,
    StepQueryInterval = 3,
    StepCheck = 4,
    StepAwait = 5,
    StepAwaitEnded = 6,
    StepFinishing = 99,
    StepFinish = 100,
};

}  // namespace

TQvQueryEngine::TQvQueryEngine(TModbusLink Link, QObject *parent)
    : QObject(parent), m_transaction(Link), m_stepTimer(new TTimer(this)),
      m_gapTimer(new TTimer(this))
{
    for (TTimer *timer : {m_stepTimer, m_gapTimer}) {
        timer->setSingleShot(true);
        timer->setPrecise(true);
    }
    m_stepTimer->OnTimer = [this] { RunSteps(); };
    m_gapTimer->OnTimer = [this] { GapElapsed(); };
}

TQvQueryEngine::~TQvQueryEngine() = default;

void TQvQueryEngine::SetTransport(TQvTransport *Transport)
{
    // With a null transport SendFrame returns false and StepFinish skips the purge.
    m_transport = Transport;
    if (Transport)
        Transport->OnReceiveData = [this](QObject *, const QByteArray &data) {
            CommReceiveData(data);
        };
}

void TQvQueryEngine::SetOpened(bool Value)
{
    if (m_opened == Value)
        return;
    m_opened = Value;
    emit OpenedChanged();
}

void TQvQueryEngine::ResetState()
{
    m_busy = false;
    m_receiving = false;
    m_active = false;
    m_transaction.ResponseStart = 0;
    m_transaction.Request.Frame.clear();
    m_transaction.ResponseBuffer.clear();
}

bool TQvQueryEngine::Start(bool Continuous)
{
    if (!m_opened)
        return false;
    // While polling runs, only this flag changes: Start(false) lets it end like Stop, and
    // Start(true) after Stop keeps it going.
    m_continuous = Continuous;
    if (!m_active) {
        m_active = true;
        StartQuery();
    }
    return true;
}

void TQvQueryEngine::Stop()
{
    m_continuous = false;
}

void TQvQueryEngine::StopNow()
{
    // QueryDone checks this flag after the handlers return, so a handler may call StopNow and no
    // further query follows.
    m_active = false;
    m_continuous = false;
    m_stepTimer->stop();
    m_gapTimer->stop();
}

void TQvQueryEngine::StartQuery()
{
    m_gapCarry = 0;
    m_transaction.ClearResponse();
    m_receiving = true;
    BuildFrame();
    QByteArray &frame = m_transaction.Request.Frame;
    // The frame is a reference into the transaction, so clearing it also tells StepCheck that
    // there is no answer to wait for.
    if (IgnoreNullQuery && frame.size() == 1 && frame.at(0) == '\0')
        frame.clear();
    // The result is not needed here: a frame that could not be written goes through the same steps
    // as an unanswered one and ends by the time-out.
    SendFrame(frame);
    m_stepState = 0;
    // Both are calculated after BuildFrame, so an override can work from the frame just built.
    m_silentInterval = CalcSilentInterval();
    m_transmitTime = CalcTransmitTime();
    m_busy = true;
    RunSteps();
}

bool TQvQueryEngine::SendFrame(const QByteArray &Frame)
{
    if (!m_opened || !m_transport || Frame.isEmpty())
        return false;
    // Emptied before the write, so that bytes left from earlier do not end up in front of the new
    // answer.
    m_transaction.ResponseBuffer.clear();
    if (!m_transport->Write(Frame))
        return false;
    if (OnSendData)
        OnSendData(this, Frame);
    return true;
}

void TQvQueryEngine::Wait(int ms)
{
    m_stepTimer->start(ms);
}

// One run per step-timer expiry (or at once when the response completes while it is awaited).
void TQvQueryEngine::RunSteps()
{
    // A completed answer can lead here while the wait is still running; the old expiry must not
    // advance the sequence a second time.
    m_stepTimer->stop();
    ++m_stepState;
    if (!m_busy || !m_active)
        return;
    // a is the gap kept after the query, b the part of the time-out already used up when StepAwait
    // begins, that gap included. With a silent interval of 4, a transmit time of 10, QueryInterval
    // 1000 and QueryTimeout 3000, a is 4 and b is 1000. The steps wait 10, 986 and, without an
    // answer, 2000 ms.
    const int a = std::max(m_silentInterval, FrameInterval);
    const int b = std::max(a + m_transmitTime, QueryInterval);
    for (;;) {
        switch (m_stepState) {
        case StepTransmit:
            if (m_transmitTime > 0)
                return Wait(m_transmitTime);
            m_stepState = StepQueryInterval;
            continue;
        case StepTransmitted:
            m_stepState = StepQueryInterval;
            continue;
        case StepQueryInterval:
            // The gap is taken off here because QueryDone adds it before the next start. An answer
            // arriving during this wait does not shorten it, which keeps the polling interval.
            if (QueryInterval - a - m_transmitTime > 0)
                return Wait(QueryInterval - a - m_transmitTime);
            m_stepState = StepCheck;
            continue;
        case StepCheck:
            // A broadcast or an empty frame gets no answer, so the query finishes without the
            // time-out.
            if (m_transaction.ResponseComplete || m_transaction.Request.Broadcast
                || m_transaction.Request.Frame.isEmpty()) {
                m_stepState = StepFinishing;
                return Wait(1);
            }
            m_stepState = StepAwait;
            continue;
        case StepAwait:
            if (QueryTimeout - b >= 1)
                return Wait(QueryTimeout - b);
            m_stepState = StepFinishing;
            return Wait(1);
        case StepAwaitEnded:
            m_stepState = StepFinishing;
            if (!m_transaction.ResponseComplete)
                return Wait(1);   // the time-out
            // Ended by the answer (or by the link's failure): the query is judged at the loop's
            // next turn instead of one step later, and that step is added to the gap, so the
            // next query leaves exactly when it did. A meter answering quickly costs one sleep
            // of the program per query (the gap) instead of two.
            m_gapCarry = 1;
            return Wait(0);
        case StepFinish:
            m_busy = false;
            m_receiving = false;
            // Dropped before the evaluation, so unsent bytes of this query cannot go out with the
            // next one.
            if (m_transport)
                m_transport->Purge();
            return QueryDone();
        default:
            return;
        }
    }
}

void TQvQueryEngine::CommReceiveData(const QByteArray &Data)
{
    // The OnRecvData handler may delete the engine; the guarded pointer then turns null and no
    // member is touched any more.
    QPointer<TQvQueryEngine> alive(this);
    if (OnRecvData)
        OnRecvData(this, Data);
    if (!alive)
        return;
    // Compared before and after the chunk, so ResponseOverflow is called when the flag becomes
    // set, not for each further chunk.
    const bool Overflowed = m_transaction.Overflow;
    m_transaction.ReceiveChunk(Data, m_receiving);
    if (m_transaction.Overflow && !Overflowed)
        ResponseOverflow();
    // In the earlier steps nothing is cut short: StepCheck finds the completed answer when the
    // interval is over.
    if (m_transaction.ResponseComplete && m_stepTimer->isEnabled() && m_stepState == StepAwait)
        RunSteps();
}

void TQvQueryEngine::EndQueryUnanswered()
{
    if (!m_busy)
        return;
    m_transaction.ResponseBuffer.clear();
    m_transaction.ResponseStart = 0;
    // Marked complete with an empty buffer: the flag ends the wait, and the missing bytes let the
    // query count as unanswered. Before StepAwait it takes effect at StepCheck.
    m_transaction.ResponseComplete = true;
    m_receiving = false;
    if (m_stepTimer->isEnabled() && m_stepState == StepAwait)
        RunSteps();
}

void TQvQueryEngine::QueryDone()
{
    if (m_busy || !m_active)
        return;
    QPointer<TQvQueryEngine> alive(this);
    // An exception from a handler is logged and the polling goes on, instead of passing out
    // through the timer callback.
    try {
        ProcessResponse();
    } catch (const std::exception &e) {
        qWarning().noquote() << "response handler failed:" << e.what();
    } catch (...) {
        qWarning() << "response handler failed";
    }
    if (!alive || !m_active)
        return;   // stopped at once (or closed) by a handler
    if (m_continuous) {
        const int gap = std::max(m_silentInterval, FrameInterval) + m_gapCarry;
        // A direct start does not recurse without end, as each query passes at least one timer
        // wait before it reaches StepFinish.
        if (gap <= 0)
            StartQuery();
        else
            m_gapTimer->start(gap);
        return;
    }
    // Cleared before the callback, so that OnQueryFinish can call Start and get a new query.
    m_active = false;
    if (OnQueryFinish)
        OnQueryFinish(this);
}

void TQvQueryEngine::GapElapsed()
{
    m_gapTimer->stop();
    StartQuery();
}
