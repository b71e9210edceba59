#pragma once

#include "comm/protocol/QvQueryEngine.h"

class QTcpSocket;
class TQvCommTcp;

// The query engine over a TCP connection. Opening connects without blocking: Open answers at
// once only when the link is already up, otherwise OnOpenDone reports the outcome later. A link
// that breaks is connected again at the next query start (AutoConnect); that query's frame goes
// out as soon as the link is up.
class TQvPollingTcp : public TQvQueryEngine
{
    Q_OBJECT
public:
    explicit TQvPollingTcp(QObject *parent = nullptr);
    ~TQvPollingTcp() override;

    bool AutoConnect = true;

    QString Host() const;
    void SetHost(const QString &Value);   // another value closes the master first
    int Port() const;
    void SetPort(int Value);              // another value closes the master first
    quint32 ConnectTimeout() const;
    void SetConnectTimeout(quint32 Value);

    bool ReconnectPending() const { return m_reconnectPending; }
    bool Opening() const { return m_opening; }   // Open waits for its connect

    // True when the link is open now. Otherwise a connect is started (or one runs already) and
    // false returned; OnOpenDone then reports the outcome from the event loop.
    virtual bool Open();
    virtual void Close();
    // The link broke (reported by the transport, or dropped by the owner): reconnect at the
    // next query start.
    void CommDisconnected(QObject *Sender);

    std::function<void(QObject *Sender, bool Opened)> OnOpenDone;

    TQvCommTcp *CommTcp() const { return m_commTcp; }
    QTcpSocket *Client() const { return m_client; }

protected:
    void StartQuery() override;
    // A flooding peer is cut off; the link is connected again at the next query start.
    void ResponseOverflow() override;

private:
    void Connected();
    void ConnectFailed();
    void FinishOpen(bool opened);

    QTcpSocket *m_client;
    TQvCommTcp *m_commTcp;
    bool m_reconnectPending = false;
    bool m_opening = false;
};
