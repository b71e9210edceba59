#pragma once

#include "comm/protocol/ModbusTransaction.h"

#include <QByteArray>
#include <QObject>
#include <functional>

class TQvTransport;
class TTimer;

// The request/response engine both Modbus masters run on, over any transport. One query at a
// time: build the frame, send it, wait by the step timer for the response or the time-out,
// evaluate, then start the next query after the gap. The request and response state is the
// transaction's; the engine owns the timing. Everything runs in the GUI thread; the step and gap
// timers follow the current Clock, so the timing can be tested on a fake clock.
class TQvQueryEngine : public QObject
{
    Q_OBJECT
public:
    ~TQvQueryEngine() override;

    int QueryInterval = 1000;   // ms, least time from one query start to the next
    int FrameInterval = 0;      // ms, least gap between the end of a query and the next start
    int QueryTimeout = 3000;    // ms, time allowed for a response, from the query start
    bool IgnoreNullQuery = false;   // the null frame (one byte 0x00) is not sent

    std::function<void(QObject *Sender, const QByteArray &Data)> OnRecvData;   // each chunk
    std::function<void(QObject *Sender, const QByteArray &Data)> OnSendData;   // each frame sent
    std::function<void(QObject *Sender)> OnQueryFinish;   // polling ended after Stop

    bool Opened() const { return m_opened; }
    bool Active() const { return m_active; }
    bool Continuous() const { return m_continuous; }
    bool Busy() const { return m_busy; }
    int StepState() const { return m_stepState; }
    bool Receiving() const { return m_receiving; }
    int TransmitTime() const { return m_transmitTime; }
    int SilentInterval() const { return m_silentInterval; }
    // The request record of the last frame built and the response of the current query.
    const TModbusTransaction &Transaction() const { return m_transaction; }
    const QByteArray &Frame() const { return m_transaction.Request.Frame; }
    const QByteArray &ResponseBuffer() const { return m_transaction.ResponseBuffer; }
    int ResponseStart() const { return m_transaction.ResponseStart; }   // 1-based; 0: none yet
    bool ResponseComplete() const { return m_transaction.ResponseComplete; }
    TResponseStatus ResponseStatus() const { return m_transaction.ResponseStatus; }

    // False when the link is not open; otherwise starts polling unless it runs already.
    bool Start(bool Continuous);
    // The query under way (and one a pending gap starts) completes, then OnQueryFinish.
    void Stop();
    // Drops the query under way and any pending gap; no evaluation, no OnQueryFinish.
    void StopNow();

signals:
    // The link was opened or closed (Opened changed).
    void OpenedChanged();

protected:
    TQvQueryEngine(TModbusLink Link, QObject *parent);

    // Hooks the transport's received data to the receive handler (not owned).
    void SetTransport(TQvTransport *Transport);
    // Clears the run-time state before a link is opened.
    void ResetState();
    void SetOpened(bool Value);

    // Asks the owner for the request text and frames it into the transaction.
    virtual void BuildFrame() = 0;
    // Evaluates the ended query and fires the result events.
    virtual void ProcessResponse() = 0;
    virtual int CalcTransmitTime() { return 0; }
    virtual int CalcSilentInterval() { return 0; }
    virtual void StartQuery();
    virtual void CommReceiveData(const QByteArray &Data);
    // The peer sent more than any answer can hold (the bytes beyond were dropped).
    virtual void ResponseOverflow() {}
    // The link failed: whatever arrived for the query under way is dropped and its wait ends,
    // so it is judged as unanswered.
    void EndQueryUnanswered();

    bool SendFrame(const QByteArray &Frame);

    TModbusTransaction m_transaction;

private:
    void RunSteps();
    void Wait(int ms);
    void QueryDone();
    void GapElapsed();

    TQvTransport *m_transport = nullptr;
    TTimer *m_stepTimer;
    TTimer *m_gapTimer;
    bool m_opened = false;
    bool m_active = false;
    bool m_continuous = false;
    bool m_busy = false;
    bool m_receiving = false;
    int m_stepState = 0;
    int m_transmitTime = 0;
    int m_silentInterval = 0;
    int m_gapCarry = 0;   // ms of the ended wait's step moved into the gap
};
