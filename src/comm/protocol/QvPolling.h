#pragma once

#include "comm/protocol/QvQueryEngine.h"
#include "comm/protocol/QvSerialPort.h"

// The query engine over a serial port: the port's settings, opening and closing. The port is
// given by its number 1..128, which the port map turns into a device path when it opens.
//
// A port that fails while open (its device has gone) ends the query under way as unanswered and
// is closed; the master stays open and opens the port again at the start of the next query, at
// most once per query, as the TCP master reconnects. Until then nothing is written.
class TQvPolling : public TQvQueryEngine
{
    Q_OBJECT
public:
    explicit TQvPolling(QObject *parent = nullptr);
    ~TQvPolling() override;

    int PreviewTimeout = 0;   // kept with the settings; nothing depends on it

    quint16 PortNum() const { return m_portNum; }
    void SetPortNum(quint16 Value);   // another number closes the master first
    int Baudrate() const { return m_comm->BaudRate(); }
    void SetBaudrate(int Value) { m_comm->SetBaudRate(Value); }
    quint16 DataBits() const { return quint16(m_comm->ByteSize()); }
    void SetDataBits(quint16 Value) { m_comm->SetByteSize(Value); }   // 5..7, else 8
    TParity Parity() const { return m_comm->Parity(); }
    virtual void SetParity(TParity Value) { m_comm->SetParity(Value); }
    TStopBits StopBits() const { return m_comm->StopBits(); }
    void SetStopBits(TStopBits Value) { m_comm->SetStopBits(Value); }
    bool RtsCtsFlow() const { return m_comm->RtsControl() == TRtsControl::RtsHandshake; }
    void SetRtsCtsFlow(bool Value);

    // Opens the port (an open port is left alone); false when it cannot be opened.
    virtual bool Open();
    // Stops at once and closes the port.
    virtual void Close();

    TQvSerialPort *Comm() const { return m_comm; }
    // The port failed and is opened again at the next query start.
    bool ReopenPending() const { return m_reopenPending; }

protected:
    void StartQuery() override;

private:
    void LinkFailed();
    bool OpenPort();

    TQvSerialPort *m_comm;
    bool m_reopenPending = false;
    quint16 m_portNum = 0;
    TRtsControl m_savedRtsControl = TRtsControl::RtsEnable;
};
