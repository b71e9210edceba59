/*
 * Wraps a QSerialPort as a transport: settings are kept in members and passed on to the port,
 * received data goes out through OnReceiveData, and errors end the connection. A failure first
 * sets m_failed, which makes IsOpen false at once, and the port itself is closed later from the
 * event loop. Open and Close each raise m_generation, which is how that late close recognises that
 * its port has since been closed or reopened.
 */
#include "comm/protocol/QvSerialPort.h"

namespace {

// None leaves the switch and shares the final return, so a value outside the enumeration also
// gives no parity.
QSerialPort::Parity ToQt(TParity p)
{
    switch (p) {
    case TParity::Odd: return QSerialPort::OddParity;
    case TParity::Even: return QSerialPort::EvenParity;
    case TParity::Mark: return QSerialPort::MarkParity;
    case TParity::Space: return QSerialPort::SpaceParity;
    case TParity::None: break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits ToQt(TStopBits s)
{
    switch (s) {
    case TStopBits::_1_5: return QSerialPort::OneAndHalfStop;
    case TStopBits::_2: return QSerialPort::TwoStop;
    case TStopBits::_1: break;
    }
    return QSerialPort::OneStop;
}

}  // namespace

TQvSerialPort::TQvSerialPort(QObject *parent) : QObject(parent), m_port(new QSerialPort(this))
{
    connect(m_port, &QSerialPort::readyRead, this, &TQvSerialPort::ReadyRead);
    connect(m_port, &QSerialPort::errorOccurred, this, &TQvSerialPort::PortError);
    ApplySettings();
}

TQvSerialPort::~TQvSerialPort()
{
    Close();
}

void TQvSerialPort::SetBaudRate(int Value)
{
    m_baudRate = Value;
    m_port->setBaudRate(Value);
}

std::span<const int> TQvSerialPort::BaudRates()
{
    // Static storage keeps the returned span valid after the call.
    static const int Rates[] = {50,      75,      110,     134,     150,     200,     300,
                                600,     1200,    1800,    2400,    4800,    9600,    19200,
                                38400,   57600,   115200,  230400,  460800,  500000,  576000,
                                921600,  1000000, 1152000, 1500000, 2000000, 2500000, 3000000,
                                3500000, 4000000};
    return Rates;
}

void TQvSerialPort::SetByteSize(int Value)
{
    // Anything outside 5..7 becomes 8, so 4 and 9 both give 8. The cast below relies on this, as
    // Qt's DataBits values equal the number of bits.
    m_byteSize = Value >= 5 && Value <= 7 ? Value : 8;
    m_port->setDataBits(QSerialPort::DataBits(m_byteSize));
}

void TQvSerialPort::SetParity(TParity Value)
{
    m_parity = Value;
    m_port->setParity(ToQt(Value));
}

void TQvSerialPort::SetStopBits(TStopBits Value)
{
    m_stopBits = Value;
    m_port->setStopBits(ToQt(Value));
}

void TQvSerialPort::SetRtsControl(TRtsControl Value)
{
    m_rtsControl = Value;
    ApplyFlow();
}

void TQvSerialPort::SetOutx_CtsFlow(bool Value)
{
    m_ctsFlow = Value;
    ApplyFlow();
}

void TQvSerialPort::ApplySettings()
{
    m_port->setBaudRate(m_baudRate);
    m_port->setDataBits(QSerialPort::DataBits(m_byteSize));
    m_port->setParity(ToQt(m_parity));
    m_port->setStopBits(ToQt(m_stopBits));
    ApplyFlow();
}

void TQvSerialPort::ApplyFlow()
{
    // Hardware control needs both settings. RtsHandshake without CTS flow runs without flow
    // control and with RTS raised.
    const bool handshake = m_rtsControl == TRtsControl::RtsHandshake && m_ctsFlow;
    m_port->setFlowControl(handshake ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl);
    // RTS can be set only on an open port, and Qt refuses to set it by hand while hardware control
    // drives the line.
    if (m_port->isOpen() && !handshake)
        m_port->setRequestToSend(m_rtsControl != TRtsControl::RtsDisable);
}

bool TQvSerialPort::Open()
{
    // An open port stays as it is, even if CommName has changed; the new path needs a Close first.
    if (IsOpen())
        return true;
    if (m_port->isOpen())
        m_port->close();   // failed, not yet closed
    m_failed = false;
    // Makes a close still queued from an earlier failure miss the port opened here.
    ++m_generation;
    m_port->setPortName(CommName);
    ApplySettings();
    if (!m_port->open(QIODevice::ReadWrite))
        return false;
    m_port->setDataTerminalReady(true);
    // Repeated because the call inside ApplySettings ran on a closed port and could not set RTS.
    ApplyFlow();
    // Discards what the port's buffers hold, so the first chunk delivered is not left over from
    // before.
    m_port->clear();
    return true;
}

void TQvSerialPort::Close()
{
    m_failed = false;
    // Raised even if the port is not open, so a queued CloseFailed finds nothing to do.
    ++m_generation;
    if (m_port->isOpen())
        m_port->close();
}

bool TQvSerialPort::Write(const QByteArray &Data)
{
    if (Data.isEmpty() || !IsOpen())
        return false;
    // Counts attempts, including those the port then refuses. True means that the port took all
    // the bytes into its buffer, not that they have left the line.
    ++m_writeCount;
    return m_port->write(Data) == Data.size();
}

void TQvSerialPort::ReadyRead()
{
    // Takes everything that has arrived, so a chunk can hold part of a frame or several frames.
    const QByteArray data = m_port->readAll();
    if (!data.isEmpty() && OnReceiveData)
        OnReceiveData(this, data);
}

// A port whose device has gone keeps failing for as long as it stays open: the port reports
// every retry of its reads and writes, tens of thousands a second. The first failure ends it.
// It is closed from the event loop, outside the port's own handling of the failure.
void TQvSerialPort::PortError(QSerialPort::SerialPortError Error)
{
    switch (Error) {
    case QSerialPort::WriteError:
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
    case QSerialPort::UnknownError:
        break;
    default:
        return;   // a failed open reports itself; a setting the port refuses changes nothing
    }
    // Counts each error of these kinds, including those that follow the first failure and are not
    // reported again.
    ++m_errorCount;
    if (!IsOpen())
        return;
    // Set before OnLinkError runs, so the handler already sees the port as closed and Write
    // returns false.
    m_failed = true;
    const QString Reason = m_port->errorString();
    // The close is queued with the current generation. If the failure happens in generation 4 and
    // the handler calls Open, that raises it to 5, and CloseFailed(4) leaves the new connection
    // alone.
    const quint64 Generation = m_generation;
    QMetaObject::invokeMethod(this, [this, Generation] { CloseFailed(Generation); },
                              Qt::QueuedConnection);
    if (OnLinkError)
        OnLinkError(this, Reason);
}

void TQvSerialPort::CloseFailed(quint64 Generation)
{
    // Closes only the connection that failed: a later Close or Open has changed the generation and
    // cleared m_failed.
    if (Generation == m_generation && m_failed && m_port->isOpen()) {
        m_port->clearError();
        m_port->close();
    }
}
