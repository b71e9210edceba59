#pragma once

#include "comm/protocol/QvModbusEvents.h"
#include "comm/protocol/QvPolling.h"

enum TTransmissionMode { tmRtu, tmAscii };
enum TAsciiMode { amLowerCase, amUpperCase };

// The Modbus RTU master of one serial connection: request texts become RTU frames with CRC,
// responses are judged and reported through the events. The request dialect is chosen per
// request by the owner (ProtocolVersion); the standard one adds the RTU transmit and silent
// times to the timing.
class TQvModbus : public TQvPolling, public TQvModbusEvents
{
    Q_OBJECT
public:
    explicit TQvModbus(QObject *parent = nullptr);

    // Only RTU framing is used; the ASCII settings are kept and have no effect.
    TTransmissionMode Mode = tmRtu;
    bool EndCheck = true;
    TAsciiMode AsciiOutput = amUpperCase;

    TProtocolVersion ProtocolVersion() const { return m_transaction.ProtocolVersion; }
    void SetProtocolVersion(TProtocolVersion Value) { m_transaction.ProtocolVersion = Value; }

    TF28ResponseEvent OnF28Response;
    TF10ResponseEvent OnF29Response;
    TF03ResponseEvent OnF83Response;
    TF05ResponseEvent OnF85Response;
    TNotifyEvent OnF91Response;
    TFC3ResponseEvent OnFC3Response;
    TFC4ResponseEvent OnFC4Response;

protected:
    void BuildFrame() override;
    void ProcessResponse() override;
    int CalcTransmitTime() override;
    int CalcSilentInterval() override;
    bool FireOwnEvent(QObject *Sender, const TModbusResult &Result) override;

private:
    bool RtuTimed() const;
};
