#pragma once

#include "comm/QvTransport.h"

#include <QObject>
#include <QSerialPort>
#include <QString>

enum class TParity { None, Odd, Even, Mark, Space };
enum class TStopBits { _1, _1_5, _2 };
enum class TRtsControl { RtsDisable, RtsEnable, RtsHandshake };

// One serial port, opened by device path, delivering received chunks in the GUI thread through
// the event loop. Settings may change while the port is open; they apply at once. XON/XOFF flow
// control stays off and DTR is raised on open.
class TQvSerialPort : public QObject, public TQvTransport
{
    Q_OBJECT
public:
    explicit TQvSerialPort(QObject *parent = nullptr);
    ~TQvSerialPort() override;

    QString CommName;   // device path, used at the next Open

    int BaudRate() const { return m_baudRate; }
    void SetBaudRate(int Value);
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
    bool IsOpen() const { return m_port->isOpen(); }
    QString ErrorString() const { return m_port->errorString(); }

    bool Write(const QByteArray &Data) override;

private:
    void ApplySettings();
    void ApplyFlow();
    void ReadyRead();

    QSerialPort *m_port;
    int m_baudRate = 9600;
    int m_byteSize = 8;
    TParity m_parity = TParity::None;
    TStopBits m_stopBits = TStopBits::_1;
    TRtsControl m_rtsControl = TRtsControl::RtsEnable;
    bool m_ctsFlow = false;
};
