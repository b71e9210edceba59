/*
 * Drives one Modbus master, serial or TCP, through a list of query texts and returns what happened
 * as log lines. The constructor creates one of the two masters and hooks its events; after a
 * successful open, Run starts the engine, whose callbacks take texts from the shared queue and
 * append to the shared log. Everything happens in the event loop that the waits keep turning.
 */
#include "WireMaster.h"

#include "MeterSimulator.h"
#include "comm/protocol/QvPortMap.h"

#include <QTest>

namespace {

// The serial port number the tests point at the simulator's pty.
constexpr int kTestPortNum = 77;

template <typename T>
QString Join(const QVector<T> &values)
{
    QStringList texts;
    for (const T &v : values)
        texts << QString::number(v);
    return texts.join(QLatin1Char(','));
}

}  // namespace

WireMaster::WireMaster(Kind kind)
{
    // The same object is both engine and event source, so m_engine only borrows what the
    // unique_ptr owns.
    TQvModbusEvents *events;
    if (kind == Rtu) {
        m_serial = std::make_unique<TQvModbus>();
        m_engine = m_serial.get();
        events = m_serial.get();
        m_serial->SetBaudrate(19200);
        m_serial->SetParity(TParity::None);
    } else {
        m_tcp = std::make_unique<TQvModbusTcp>();
        m_engine = m_tcp.get();
        events = m_tcp.get();
        m_tcp->SetHost(QStringLiteral("127.0.0.1"));
    }
    m_engine->QueryInterval = 0;
    m_engine->FrameInterval = 5;
    m_engine->QueryTimeout = 500;
    m_engine->IgnoreNullQuery = true;
    Record(*events);
}

WireMaster::~WireMaster() = default;

bool WireMaster::Open(MeterSimulator &sim)
{
    if (m_serial) {
        // The path must be in the map before Open, which finds the pty by port number.
        TQvPortMap::Current().SetPath(kTestPortNum, sim.masterPort());
        m_serial->SetPortNum(kTestPortNum);
        return m_serial->Open();
    }
    return OpenTcp(sim.port());
}

bool WireMaster::OpenTcp(quint16 port)
{
    m_tcp->SetPort(port);
    int done = 0;
    bool opened = false;
    m_tcp->OnOpenDone = [&](QObject *, bool ok) {
        ++done;
        opened = ok;
    };
    const bool at_once = m_tcp->Open();
    const bool answered = QTest::qWaitFor([&] { return done > 0 || at_once; }, 10000);
    // The handler captures locals by reference, so it must not outlive this call, even after a
    // timeout.
    m_tcp->OnOpenDone = nullptr;
    return answered && (at_once || opened);
}

QStringList WireMaster::Run(const QStringList &texts, int timeoutMs)
{
    m_texts = texts;
    m_log.clear();
    if (!m_engine->Start(true))
        return {QStringLiteral("not started")};
    // Matches a whole entry; on a timeout the partial log is kept and ends with "no finish".
    if (!QTest::qWaitFor([this] { return m_log.contains(QStringLiteral("finish")); }, timeoutMs))
        m_log << QStringLiteral("no finish");
    return m_log;
}

void WireMaster::Record(TQvModbusEvents &e)
{
    e.OnQueryData = [this](QObject *, QString &text) {
        if (!m_texts.isEmpty())
            text = m_texts.takeFirst();
    };
    e.OnResponseError = [this](QObject *) { m_log << QStringLiteral("error"); };
    e.OnFExResponse = [this](QObject *, quint8 s, quint8 f, int code) {
        m_log << QStringLiteral("exception %1 %2 %3").arg(s).arg(f).arg(code);
    };
    e.OnF03Response = [this](QObject *, quint8 s, quint16 a, const QVector<quint16> &v) {
        m_log << QStringLiteral("f03 %1 %2 [%3]").arg(s).arg(a).arg(Join(v));
    };
    e.OnF10Response = [this](QObject *, quint8 s, quint16 a, quint16 n) {
        m_log << QStringLiteral("f10 %1 %2 %3").arg(s).arg(a).arg(n);
    };
    e.OnAfterResponse = [this](QObject *) {
        m_log << QStringLiteral("status %1").arg(int(m_engine->ResponseStatus()));
        if (AfterEach)
            AfterEach();
        // The queue empties when the last text is taken, so with two texts the first response
        // leaves one and the second stops the engine.
        if (m_texts.isEmpty())
            m_engine->Stop();
    };
    m_engine->OnQueryFinish = [this](QObject *) { m_log << QStringLiteral("finish"); };
}
