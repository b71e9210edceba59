#pragma once

#include "comm/protocol/QvTransport.h"

#include <QObject>
#include <QSerialPort>
#include <QString>

#include <functional>
#include <span>

enum class TParity { None, Odd, Even, Mark, Space };
enum class TStopBits { _1, _1_5, _2 };
enum class TRtsControl { RtsDisable, RtsEnable, RtsHandshake };

// One serial port, opened by device path, delivering received chunks in the GUI thread through
// the event loop. Settings may change while the port is open; they apply at once. XON/XOFF flow
// control stays off and DTR is raised on open.
//
// A port that fails (a USB adapter unplugged, the far end of a pty closed) reports it once as
// OnLinkError and counts as closed from that moment: nothing more is written to it, and it is
// closed for good from the event loop. Open opens it again.
class TQvSerialPort : public QObject, public TQvTransport
{
    Q_OBJECT
public:
    explicit TQvSerialPort(QObject *parent = nullptr);
    ~TQvSerialPort() override;

    QString CommName;   // device path, used at the next Open

    int BaudRate() const { return m_baudRate; }
    void SetBaudRate(int Value);
    // The baud rates a serial port is set to, lowest first: those the system's terminal
    // settings name (50 .. 4000000 bps).
    static std::span<const int> BaudRates();
    int ByteSize() const { return m_byteSize; }    // 5..8
    void SetByteSize(int Value);
    TParity Parity() const { return m_parity; }
    void SetParity(TParity Value);
    TStopBits StopBits() const { return m_stopBits; }
    void SetStopBits(TStopBits Value);
    TRtsControl RtsControl() const { return m_rtsControl; }
    void SetRtsControl(TRtsControl Value);
    bool Outx_CtsFlow() const { return m_ctsFlow; }
    void SetOutx_CtsFlow(bool Value);

    // Opens CommName with the current settings; false (with ErrorString) when it cannot.
    bool Open();
    void Close();
    bool IsOpen() const { return m_port->isOpen() && !m_failed; }
    QString ErrorString() const { return m_port->errorString(); }

    bool Write(const QByteArray &Data) override;

    // The port failed; the reason in the port's words.
    std::function<void(QObject *Sender, const QString &Reason)> OnLinkError;

    // What went to the line: frames handed to the port, and errors the port reported.
    quint64 WriteCount() const { return m_writeCount; }
    quint64 ErrorCount() const { return m_errorCount; }

private:
    void ApplySettings();
    void ApplyFlow();
    void ReadyRead();
    void PortError(QSerialPort::SerialPortError Error);
    void CloseFailed(quint64 Generation);

    QSerialPort *m_port;
    int m_baudRate = 9600;
    int m_byteSize = 8;
    TParity m_parity = TParity::None;
    TStopBits m_stopBits = TStopBits::_1;
    TRtsControl m_rtsControl = TRtsControl::RtsEnable;
    bool m_ctsFlow = false;
    bool m_failed = false;        // failed while open; closed from the event loop
    quint64 m_generation = 0;     // counts the opens, so a late close spares a reopened port
    quint64 m_writeCount = 0;
    quint64 m_errorCount = 0;
};
