#pragma once

#include "comm/protocol/QvTransport.h"

#include <QAbstractSocket>
#include <QObject>
#include <QPointer>
#include <QString>

class TTimer;

// Carries the bytes of the Modbus TCP master over one TCP connection. The client socket lives in
// the GUI thread and works through the event loop, so connecting never blocks the window: a
// connect reports its outcome later as OnConnected or OnConnectFailed. Received blocks and a
// broken link reach the owner as OnReceiveData and OnDisconnected, also in the GUI thread.
// A link that breaks leaves the transport open, so the same client can be connected again.
class TQvCommTcp : public QObject, public TQvTransport
{
    Q_OBJECT
public:
    explicit TQvCommTcp(QObject *parent = nullptr);
    ~TQvCommTcp() override;

    // The connection; it stays its owner's. A client that is destroyed is dropped here.
    QAbstractSocket *CTClient() const { return m_client; }
    void SetCTClient(QAbstractSocket *Value);

    QString Host;
    quint16 Port = 0;
    quint32 ConnectTimeout = 30000;   // ms

    // True when the client is connected now. Otherwise a connect is started (unless one runs)
    // and false returned. Throws EQvCommTcpError for a client that is not a TCP socket.
    bool Connect();
    // Starts the link: connects, and on success delivers traffic until Close. A failed connect
    // closes the transport again and reports OnConnectFailed.
    void Open();
    void Close();
    // Drops the link without closing the transport; OnDisconnected follows.
    void Disconnect();

    bool IsActive() const;
    bool IsConnected() const;
    bool IsConnecting() const { return m_connecting; }

    // Queues Data for the peer: false when not active or Data is empty. While the link is down the
    // bytes are dropped; while it is connecting they go out once it is up, unless purged first.
    bool Send(const QByteArray &Data);
    bool Write(const QByteArray &Data) override { return Send(Data); }
    void Purge() override { m_pending.clear(); }

    std::function<void(QObject *Sender)> OnDisconnected;
    std::function<void(QObject *Sender)> OnConnected;
    std::function<void(QObject *Sender, const QString &Message)> OnConnectFailed;

private:
    enum class State { Closed, Opening, Open };

    void ClientStateChanged(QAbstractSocket::SocketState state);
    void ClientReadyRead();
    void ConnectTimedOut();
    void ConnectEnded(bool connected, const QString &message);
    void Deliver(std::function<void()> fn);

    QPointer<QAbstractSocket> m_client;
    QList<QMetaObject::Connection> m_links;
    TTimer *m_connectTimer = nullptr;
    State m_state = State::Closed;
    bool m_connecting = false;
    bool m_linkUp = false;
    bool m_inConnect = false;    // inside Connect(): outcomes are delivered from the event loop
    bool m_closing = false;
    QByteArray m_pending;
};
