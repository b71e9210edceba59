/*
 * Puts Modbus framing and response judging on the TCP polling engine, with 502, the registered
 * Modbus TCP port, as default.
 */
#include "comm/protocol/QvModbusTcp.h"

TQvModbusTcp::TQvModbusTcp(QObject *parent) : TQvPollingTcp(parent)
{
    SetPort(502);
}

bool TQvModbusTcp::Open()
{
    // Counting goes on from this value, so it starts at 0.
    m_transaction.Request.TransactionId = -1;
    return TQvPollingTcp::Open();
}

void TQvModbusTcp::BuildFrame()
{
    QString text;
    if (OnQueryData)
        OnQueryData(this, text);
    m_transaction.BuildFrame(text);
}

void TQvModbusTcp::ProcessResponse()
{
    FireResponse(this, m_transaction.ProcessResponse());
}
