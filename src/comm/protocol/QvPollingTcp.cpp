/*
 * Drives the query engine over a TCP transport whose connects finish later. Open sets m_opening
 * until the connect's outcome or Close clears it, and FinishOpen passes a late outcome to the
 * owner. After a break the master stays opened with m_reconnectPending set, and StartQuery
 * connects again.
 */
#include "comm/protocol/QvPollingTcp.h"

#include "comm/protocol/QvCommError.h"
#include "comm/protocol/QvCommTcp.h"

#include <QMetaObject>
#include <QTcpSocket>

TQvPollingTcp::TQvPollingTcp(QObject *parent)
    : TQvQueryEngine(TModbusLink::Tcp, parent), m_client(new QTcpSocket(this)), m_commTcp(new TQvCommTcp(this))
{
    QueryTimeout = 10000;
    m_commTcp->SetCTClient(m_client);
    m_commTcp->OnDisconnected = [this](QObject *sender) { CommDisconnected(sender); };
    m_commTcp->OnConnected = [this](QObject *) { Connected(); };
    m_commTcp->OnConnectFailed = [this](QObject *, const QString &) { ConnectFailed(); };
    SetTransport(m_commTcp);
}

TQvPollingTcp::~TQvPollingTcp()
{
    Close();
    // The transport is a child deleted later, by the QObject base, so its handlers must not keep
    // pointing at this object.
    m_commTcp->OnDisconnected = nullptr;
    m_commTcp->OnConnected = nullptr;
    m_commTcp->OnConnectFailed = nullptr;
}

QString TQvPollingTcp::Host() const
{
    return m_commTcp->Host;
}

void TQvPollingTcp::SetHost(const QString &Value)
{
    if (Value == m_commTcp->Host)
        return;
    Close();
    m_commTcp->Host = Value;
}

int TQvPollingTcp::Port() const
{
    return m_commTcp->Port;
}

void TQvPollingTcp::SetPort(int Value)
{
    if (Value == m_commTcp->Port)
        return;
    Close();
    m_commTcp->Port = quint16(Value);
}

quint32 TQvPollingTcp::ConnectTimeout() const
{
    return m_commTcp->ConnectTimeout;
}

void TQvPollingTcp::SetConnectTimeout(quint32 Value)
{
    m_commTcp->ConnectTimeout = Value;
}

bool TQvPollingTcp::Open()
{
    if (Opened())
        return true;
    if (m_opening)
        return false;
    ResetState();
    m_reconnectPending = false;
    m_opening = true;
    try {
        m_commTcp->Open();
    } catch (const EQvCommError &) {
        m_commTcp->Close();
        // Queued, so OnOpenDone comes after Open has returned, as with other failed connects.
        QMetaObject::invokeMethod(this, [this] { FinishOpen(false); }, Qt::QueuedConnection);
        return false;
    }
    if (m_commTcp->IsActive()) {
        m_opening = false;
        SetOpened(true);
    }
    return Opened();
}

void TQvPollingTcp::Close()
{
    // A connect still under way must be aborted too, though Opened() is false then.
    const bool opening = m_opening;
    StopNow();
    m_opening = false;
    if (Opened() || opening)
        m_commTcp->Close();
    SetOpened(false);
}

void TQvPollingTcp::CommDisconnected(QObject *Sender)
{
    Q_UNUSED(Sender);
    m_reconnectPending = true;
}

void TQvPollingTcp::StartQuery()
{
    if (AutoConnect && m_reconnectPending) {
        try {
            // False while connecting, so the flag stays until Connected() clears it; the frame of
            // this query waits in the transport.
            if (m_commTcp->Connect())
                m_reconnectPending = false;
        } catch (const EQvCommError &) {
        }
    }
    TQvQueryEngine::StartQuery();
}

void TQvPollingTcp::ResponseOverflow()
{
    m_commTcp->Disconnect();
    // Needed when the link is already down, since Disconnect then reports nothing.
    CommDisconnected(nullptr);
}

void TQvPollingTcp::Connected()
{
    if (m_opening)
        FinishOpen(m_commTcp->IsActive());
    else
        m_reconnectPending = false;
}

void TQvPollingTcp::ConnectFailed()
{
    // A failed reconnect leaves m_reconnectPending set, so the next query start tries again.
    if (m_opening)
        FinishOpen(false);
}

void TQvPollingTcp::FinishOpen(bool opened)
{
    // The state is settled before the handler runs, which may call Open or Close itself.
    m_opening = false;
    SetOpened(opened);
    if (OnOpenDone)
        OnOpenDone(this, opened);
}
