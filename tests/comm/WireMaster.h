#pragma once

#include "comm/protocol/QvModbus.h"
#include "comm/protocol/QvModbusTcp.h"

#include <QStringList>
#include <functional>
#include <memory>

class MeterSimulator;

// One master of either kind on a real line, with its events written to a log as texts:
// "f03 5 4096 [1,2,3]", "f10 5 4096 2", "exception 5 3 2", "error", "status 0", "finish".
class WireMaster
{
public:
    enum Kind { Rtu, Tcp };

    explicit WireMaster(Kind kind);
    ~WireMaster();

    // Opens the master on the simulator's line; false when it cannot be opened.
    bool Open(MeterSimulator &sim);
    bool OpenTcp(quint16 port);
    // Runs one query per text, then stops; the log of their events (empty on a hang).
    QStringList Run(const QStringList &texts, int timeoutMs = 10000);

    TQvQueryEngine &Engine() { return *m_engine; }
    // Runs after every transaction's events have been logged.
    std::function<void()> AfterEach;
    TQvModbus *Serial() { return m_serial.get(); }
    TQvModbusTcp *Network() { return m_tcp.get(); }

private:
    void Record(TQvModbusEvents &events);

    std::unique_ptr<TQvModbus> m_serial;
    std::unique_ptr<TQvModbusTcp> m_tcp;
    TQvQueryEngine *m_engine;
    QStringList m_texts;
    QStringList m_log;
};
