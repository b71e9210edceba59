#pragma once

// Starts the meter simulator (metersim) for a wire test and talks to it.
//
//   MeterSimulator sim(QStringLiteral("unit 5\nhr 0x1000 = 1 2 3\ncoil 0 = 1 0\n"));
//   ASSERT_TRUE(sim.startTcp()) << sim.errorText().toStdString();
//   // master: 127.0.0.1 : sim.port()   -- or sim.startRtu(19200) and open sim.masterPort()
//   sim.setFault("exception 2 times 1");      // bends the next answer
//   sim.control("unit 5\nhr 0x1000 = 7");     // edits the image
//   EXPECT_EQ(sim.requests(), QStringList{"05 03 10 00 00 03 ..."});
//
// The image language and the fault switches are described at the top of metersim/main.cpp.
// Control commands take effect before the next request is answered. The simulator (and the
// socat pty pair for RTU) is stopped by its own process id when the object goes.

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class MeterSimulator
{
public:
    explicit MeterSimulator(const QString &image);
    ~MeterSimulator();
    MeterSimulator(const MeterSimulator &) = delete;
    MeterSimulator &operator=(const MeterSimulator &) = delete;

    // On a free port, or on the port given (a gateway that comes back where it was).
    bool startTcp(quint16 port = 0);
    // Makes a pty pair, serves one end at the given line settings; the master opens the other.
    // After stop() it starts again on the same link paths (a device plugged in again).
    bool startRtu(int baud = 19200, char parity = 'N', int stopBits = 1);
    // Ends the simulator and the pty pair (the far end of the master's port goes away).
    void stop();

    quint16 port() const { return m_port; }
    QString masterPort() const { return m_masterPort; }

    void control(const QString &commands);
    void setFault(const QString &fault) { control(QStringLiteral("fault ") + fault); }
    void clearFault() { setFault(QStringLiteral("none")); }

    // The request frames received so far, one line of hex bytes each, oldest first.
    QStringList requests() const;
    void clearRequests();

    // Why a start failed, with what the simulator wrote to its error output.
    QString errorText();

private:
    bool start(const QStringList &arguments);
    bool startPtyPair();
    QString meterPort() const;

    QTemporaryDir m_dir;
    QProcess m_sim;
    QProcess m_socat;
    QString m_error;
    quint16 m_port = 0;
    QString m_masterPort;
    int m_controlCount = 0;
};
