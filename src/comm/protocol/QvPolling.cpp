/*
 * Opens, closes and recovers the serial port under the query engine. A link error only marks the
 * port for reopening and ends the query; StartQuery then does the opening.
 */
#include "comm/protocol/QvPolling.h"

#include "comm/protocol/QvPortMap.h"

TQvPolling::TQvPolling(QObject *parent) : TQvQueryEngine(TModbusLink::Rtu, parent), m_comm(new TQvSerialPort(this))
{
    SetTransport(m_comm);
    m_comm->OnLinkError = [this](QObject *, const QString &) { LinkFailed(); };
}

TQvPolling::~TQvPolling()
{
    Close();
}

void TQvPolling::SetPortNum(quint16 Value)
{
    if (Value == m_portNum)
        return;
    Close();
    m_portNum = Value;
}

void TQvPolling::SetRtsCtsFlow(bool Value)
{
    // Saved only when not already in handshake, so switching flow control on twice keeps the mode
    // to go back to.
    if (m_comm->RtsControl() != TRtsControl::RtsHandshake)
        m_savedRtsControl = m_comm->RtsControl();
    m_comm->SetRtsControl(Value ? TRtsControl::RtsHandshake : m_savedRtsControl);
    m_comm->SetOutx_CtsFlow(Value);
}

bool TQvPolling::OpenPort()
{
    m_comm->CommName = m_portNum ? TQvPortMap::Current().Path(m_portNum) : QString();
    return !m_comm->CommName.isEmpty() && m_comm->Open();
}

bool TQvPolling::Open()
{
    // An Open during a pending reopen tries at once, and a failure here leaves the master closed.
    if (!m_comm->IsOpen()) {
        ResetState();
        m_reopenPending = false;
        OpenPort();
    }
    SetOpened(m_comm->IsOpen());
    return Opened();
}

void TQvPolling::Close()
{
    StopNow();
    m_comm->Close();
    m_reopenPending = false;
    SetOpened(false);
}

void TQvPolling::LinkFailed()
{
    if (!Opened())
        return;
    // Set before the query ends, so a query started from there already reopens the port.
    m_reopenPending = true;
    EndQueryUnanswered();
}

void TQvPolling::StartQuery()
{
    if (m_reopenPending && Opened() && OpenPort())
        m_reopenPending = false;
    TQvQueryEngine::StartQuery();
}
