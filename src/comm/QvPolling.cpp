/*
 * Ties the RTU query engine to one serial port, looking up the device path from the port number at
 * each opening.
 */
#include "comm/QvPolling.h"

#include "comm/QvPortMap.h"

TQvPolling::TQvPolling(QObject *parent) : TQvQueryEngine(TModbusLink::Rtu, parent), m_comm(new TQvSerialPort(this))
{
    SetTransport(m_comm);
}

TQvPolling::~TQvPolling()
{
    Close();
}

void TQvPolling::SetPortNum(quint16 Value)
{
    if (Value == m_portNum)
        return;
    // An open port would make Open skip the path lookup and stay on the old device.
    Close();
    m_portNum = Value;
}

void TQvPolling::SetRtsCtsFlow(bool Value)
{
    // Handshake itself is never saved, so enabling twice still restores the earlier mode.
    if (m_comm->RtsControl() != TRtsControl::RtsHandshake)
        m_savedRtsControl = m_comm->RtsControl();
    m_comm->SetRtsControl(Value ? TRtsControl::RtsHandshake : m_savedRtsControl);
    m_comm->SetOutx_CtsFlow(Value);
}

bool TQvPolling::Open()
{
    if (!m_comm->IsOpen()) {
        ResetState();
        // Port 0 gives an empty path, so Open returns false.
        m_comm->CommName = m_portNum ? TQvPortMap::Current().Path(m_portNum) : QString();
        if (!m_comm->CommName.isEmpty())
            m_comm->Open();
    }
    SetOpened(m_comm->IsOpen());
    return Opened();
}

void TQvPolling::Close()
{
    StopNow();
    if (m_comm->IsOpen())
        m_comm->Close();
    SetOpened(false);
}
