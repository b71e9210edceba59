/*
 * Runs one TCP client socket from the event loop and reports how its connects and link breaks end.
 * Open or Connect starts a connect, and ClientStateChanged or the timer ends it through
 * ConnectEnded, which settles the state, sends a parked frame and reports. The open state is kept
 * apart from the link state, so a reconnect needs only Connect. Close is silent, while Disconnect
 * lets the break be reported.
 */
#include "comm/protocol/QvCommTcp.h"

#include "comm/protocol/QvCommError.h"
#include "platform/Timer.h"

#include <QMetaObject>
#include <QVariant>
#include <climits>
#include <sys/socket.h>
#include <utility>

TQvCommTcp::TQvCommTcp(QObject *parent) : QObject(parent), m_connectTimer(new TTimer(this))
{
    m_connectTimer->setSingleShot(true);
    m_connectTimer->OnTimer = [this] { ConnectTimedOut(); };
}

TQvCommTcp::~TQvCommTcp()
{
    // The client belongs to its owner and may outlive this object, so its signals are cut before
    // the members go.
    for (const auto &link : m_links)
        disconnect(link);
}

void TQvCommTcp::SetCTClient(QAbstractSocket *Value)
{
    if (Value == m_client)
        return;
    if (IsActive())
        Close();
    for (const auto &link : m_links)
        disconnect(link);
    m_links.clear();
    m_client = Value;
    m_linkUp = false;
    m_connecting = false;
    if (!Value)
        return;
    m_links << connect(Value, &QAbstractSocket::stateChanged, this,
                       &TQvCommTcp::ClientStateChanged)
            << connect(Value, &QIODevice::readyRead, this, &TQvCommTcp::ClientReadyRead);
}

bool TQvCommTcp::IsActive() const
{
    return m_client && m_state == State::Open;
}

bool TQvCommTcp::IsConnected() const
{
    return m_client && m_client->state() == QAbstractSocket::ConnectedState;
}

bool TQvCommTcp::Connect()
{
    if (!m_client)
        return false;
    if (IsConnected())
        return true;
    if (m_client->socketType() != QAbstractSocket::TcpSocket)
        throw EQvCommTcpError(QStringLiteral("Connection not allowed by ruleset."));
    if (m_connecting)
        return false;
    // Done before m_connecting is set, so the drop this causes is not taken for the end of the new
    // connect.
    if (m_client->state() != QAbstractSocket::UnconnectedState)
        m_client->abort();
    m_connecting = true;
    // The clamp keeps a large timeout from turning negative as an int: 3000000000 becomes
    // 2147483647 ms.
    m_connectTimer->start(int(qMin<quint32>(ConnectTimeout, INT_MAX)));
    m_inConnect = true;
    m_client->connectToHost(Host, Port);
    m_inConnect = false;
    return IsConnected();
}

void TQvCommTcp::Open()
{
    if (!m_client || m_state != State::Closed)
        return;
    m_state = State::Opening;
    m_pending.clear();
    try {
        if (Connect())
            m_state = State::Open;
    } catch (...) {
        Close();
        throw;
    }
}

void TQvCommTcp::Close()
{
    m_state = State::Closed;
    m_pending.clear();
    m_connectTimer->stop();
    // abort() signals Unconnected before it returns. With this flag cleared and m_closing set,
    // ClientStateChanged reports neither a failed connect nor a broken link.
    m_connecting = false;
    if (m_client && m_client->state() != QAbstractSocket::UnconnectedState) {
        m_closing = true;
        m_client->abort();
        m_closing = false;
    }
    m_linkUp = false;
}

void TQvCommTcp::Disconnect()
{
    if (m_client && m_client->state() != QAbstractSocket::UnconnectedState)
        m_client->abort();
}

bool TQvCommTcp::Send(const QByteArray &Data)
{
    if (!IsActive() || Data.isEmpty())
        return false;
    // Reached in a reconnect only, since IsActive is false during the first Open. One frame is
    // held, and a newer one replaces it.
    if (m_connecting) {
        m_pending = Data;
        return true;
    }
    if (!IsConnected())
        return true;   // the link is down: the bytes are lost, the query goes unanswered
    // A frame fits the socket's send buffer: hand it to the kernel at once, which spares the
    // event loop arming and disarming a write notifier per frame. Whatever does not fit, or
    // anything Qt still holds, goes through the socket's own buffer to keep the order.
    qsizetype sent = 0;
    if (m_client->bytesToWrite() == 0) {
        const qintptr fd = m_client->socketDescriptor();
        // MSG_NOSIGNAL turns a broken link into an error result instead of SIGPIPE. An error
        // counts as 0 bytes sent, so write() gets the whole frame; if 8 of 12 bytes went, it gets
        // the last 4.
        const ssize_t n = ::send(int(fd), Data.constData(), size_t(Data.size()), MSG_NOSIGNAL);
        sent = n > 0 ? n : 0;
    }
    if (sent < Data.size()) {
        if (m_client->write(Data.constData() + sent, Data.size() - sent) != Data.size() - sent)
            return false;
        m_client->flush();
    }
    return true;
}

void TQvCommTcp::ClientStateChanged(QAbstractSocket::SocketState state)
{
    if (state == QAbstractSocket::ConnectedState) {
        m_client->setSocketOption(QAbstractSocket::LowDelayOption, QVariant(1));
        m_linkUp = true;
        if (m_connecting)
            ConnectEnded(true, QString());
        return;
    }
    if (state != QAbstractSocket::UnconnectedState)
        return;
    if (m_connecting) {
        ConnectEnded(false, m_client ? m_client->errorString() : QString());
        return;
    }
    if (m_linkUp) {
        m_linkUp = false;
        if (!m_closing)
            Deliver([this] { if (OnDisconnected) OnDisconnected(this); });
    }
}

void TQvCommTcp::ClientReadyRead()
{
    if (!m_client)
        return;
    // Read even when inactive, so that old bytes do not turn up after a later Open.
    const QByteArray data = m_client->readAll();
    if (!data.isEmpty() && IsActive() && OnReceiveData)
        OnReceiveData(this, data);
}

void TQvCommTcp::ConnectTimedOut()
{
    if (!m_connecting)
        return;
    // Cleared first, so the abort does not end the connect with the socket's error before the
    // timeout is reported.
    m_connecting = false;
    if (m_client)
        m_client->abort();
    ConnectEnded(false, QStringLiteral("Connect timed out."));
}

void TQvCommTcp::ConnectEnded(bool connected, const QString &message)
{
    m_connecting = false;
    m_connectTimer->stop();
    if (connected) {
        if (m_state == State::Opening)
            m_state = State::Open;
        // Send needs the Open state and m_connecting cleared, both done above; otherwise it would
        // refuse the frame or park it again.
        if (!m_pending.isEmpty()) {
            const QByteArray frame = std::exchange(m_pending, QByteArray());
            Send(frame);
        }
        Deliver([this] { if (OnConnected) OnConnected(this); });
        return;
    }
    m_pending.clear();
    // A failed reconnect leaves the state at Open, so a later Connect can try again.
    if (m_state == State::Opening)
        m_state = State::Closed;
    Deliver([this, message] { if (OnConnectFailed) OnConnectFailed(this, message); });
}

// Outcomes that happen inside Connect() itself (an immediate refusal) are handed over from the
// event loop, so a caller never sees its own call re-entered.
void TQvCommTcp::Deliver(std::function<void()> fn)
{
    if (m_inConnect)
        QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
    else
        fn();
}
