#pragma once

#include "comm/protocol/QvModbusEvents.h"
#include "comm/protocol/QvPollingTcp.h"

// The Modbus TCP master of one network connection: request texts become MBAP frames with a
// transaction identifier, responses are judged and reported through the same events as on the
// serial master. The first frame after every Open carries transaction identifier 0.
class TQvModbusTcp : public TQvPollingTcp, public TQvModbusEvents
{
    Q_OBJECT
public:
    explicit TQvModbusTcp(QObject *parent = nullptr);

    bool AutoMsgId() const { return m_transaction.AutoMsgId; }
    void SetAutoMsgId(bool Value) { m_transaction.AutoMsgId = Value; }
    TProtocolVersion ProtocolVersion() const { return m_transaction.ProtocolVersion; }
    void SetProtocolVersion(TProtocolVersion Value) { m_transaction.ProtocolVersion = Value; }
    int TransactionId() const { return m_transaction.Request.TransactionId; }

    bool Open() override;

protected:
    void BuildFrame() override;
    void ProcessResponse() override;
};
