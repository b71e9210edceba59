/*
 * Joins the serial polling engine to the Modbus transaction: BuildFrame asks the owner for a
 * request text, and ProcessResponse has the reply judged and fires its event. It also works out
 * the RTU times from the baud rate.
 */
#include "comm/protocol/QvModbus.h"

#include <cmath>

TQvModbus::TQvModbus(QObject *parent) : TQvPolling(parent)
{
    SetParity(TParity::Even);
}

void TQvModbus::BuildFrame()
{
    QString text;
    if (OnQueryData)
        OnQueryData(this, text);
    m_transaction.BuildFrame(text);
}

void TQvModbus::ProcessResponse()
{
    FireResponse(this, m_transaction.ProcessResponse());
}

bool TQvModbus::RtuTimed() const
{
    // The baud rate test also guards the divisions in both time calculations.
    return Mode == tmRtu && ProtocolVersion() == pvGB19582_2008 && Baudrate() > 0;
}

// 11 bit times per character: the frame plus 3.5 characters of silence.
int TQvModbus::CalcTransmitTime()
{
    if (!RtuTimed())
        return 0;
    // An 8-byte request at 9600 baud gives 11.5 * 11000 / 9600 = 13.18, so 13 ms.
    const double ms = (m_transaction.Request.RequestLength + 3.5) * 11 * 1000 / Baudrate();
    return int(std::nearbyint(ms));
}

int TQvModbus::CalcSilentInterval()
{
    // 38500 is 3.5 * 11 * 1000: 9600 baud gives 4 ms, 115200 baud rounds to 0.
    return RtuTimed() ? int(std::nearbyint(38500.0 / Baudrate())) : 0;
}

// True means the event belongs here, even when no handler is set for it.
bool TQvModbus::FireOwnEvent(QObject *Sender, const TModbusResult &r)
{
    using E = TModbusEvent;
    switch (r.Event) {
    case E::F28:
        if (OnF28Response) OnF28Response(Sender, r.Slave, r.StartAddr, r.Text);
        return true;
    case E::F29:
        if (OnF29Response) OnF29Response(Sender, r.Slave, r.StartAddr, r.Value);
        return true;
    case E::F83:
        if (OnF83Response) OnF83Response(Sender, r.Slave, r.StartAddr, r.Words);
        return true;
    case E::F85:
        if (OnF85Response) OnF85Response(Sender, r.Slave, r.StartAddr, r.Value);
        return true;
    case E::F91:
        if (OnF91Response) OnF91Response(Sender);
        return true;
    case E::FC3:
        if (OnFC3Response) OnFC3Response(Sender, r.Slave, r.DevStatus, r.RTDLength, r.Words);
        return true;
    case E::FC4:
        if (OnFC4Response) OnFC4Response(Sender, r.Slave, r.DevStatus);
        return true;
    default:
        return false;
    }
}
