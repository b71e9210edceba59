#include "MeterSimulator.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

constexpr int kStartMs = 10000;

// Reads lines from one channel of the process until one contains the text.
QString waitForLine(QProcess &p, QProcess::ProcessChannel channel, const QString &text)
{
    p.setReadChannel(channel);
    const QDeadlineTimer deadline(kStartMs);
    while (!deadline.hasExpired()) {
        while (p.canReadLine()) {
            const QString line = QString::fromUtf8(p.readLine()).trimmed();
            if (line.contains(text))
                return line;
        }
        if (p.state() != QProcess::Running || !p.waitForReadyRead(int(deadline.remainingTime())))
            break;
    }
    return QString();
}

void kill(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.kill();
    p.waitForFinished(kStartMs);
}

}  // namespace

// Serial ports are locked by their file name, so every pair gets names of its own.
MeterSimulator::MeterSimulator(const QString &image)
    : m_masterPort(m_dir.filePath(QFileInfo(m_dir.path()).fileName() + "-master"))
{
    QFile f(m_dir.filePath(QStringLiteral("image.txt")));
    if (f.open(QIODevice::WriteOnly))
        f.write(image.toUtf8());
}

QString MeterSimulator::meterPort() const
{
    return m_dir.filePath(QFileInfo(m_dir.path()).fileName() + "-meter");
}

MeterSimulator::~MeterSimulator()
{
    stop();
}

bool MeterSimulator::start(const QStringList &arguments)
{
    m_sim.setProgram(QStringLiteral(TOLVEXAN_METERSIM));
    m_sim.setArguments(arguments + QStringList{
        "--image", m_dir.filePath("image.txt"), "--log", m_dir.filePath("requests.log"),
        "--control", m_dir.filePath("control.txt")});
    m_sim.start();
    if (!m_sim.waitForStarted(kStartMs)) {
        m_error = QStringLiteral("metersim did not start: ") + m_sim.errorString();
        return false;
    }
    const bool tcp = arguments.contains(QStringLiteral("--tcp"));
    const QString line = waitForLine(m_sim, QProcess::StandardOutput, tcp ? "PORT " : "READY");
    if (line.isEmpty()) {
        m_error = QStringLiteral("metersim did not get ready");
        kill(m_sim);
        return false;
    }
    m_port = tcp ? quint16(line.mid(5).toUInt()) : 0;
    return true;
}

bool MeterSimulator::startTcp(quint16 port)
{
    return start({QStringLiteral("--tcp"), QStringLiteral("--port"), QString::number(port)});
}

bool MeterSimulator::startPtyPair()
{
    const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
    if (socat.isEmpty()) {
        m_error = QStringLiteral("socat is not installed");
        return false;
    }
    m_socat.start(socat, {"-d", "-d", "pty,raw,echo=0,link=" + meterPort(),
                          "pty,raw,echo=0,link=" + m_masterPort});
    // Both links exist once socat starts moving data.
    const QString started = QStringLiteral("starting data transfer loop");
    if (!m_socat.waitForStarted(kStartMs) ||
        waitForLine(m_socat, QProcess::StandardError, started).isEmpty()) {
        m_error = QStringLiteral("socat did not make the pty pair");
        kill(m_socat);
        return false;
    }
    return true;
}

bool MeterSimulator::startRtu(int baud, char parity, int stopBits)
{
    if (!startPtyPair())
        return false;
    return start({"--rtu", meterPort(), "--baud", QString::number(baud), "--parity",
                  QString(QLatin1Char(parity)), "--stop", QString::number(stopBits)});
}

// socat is asked to end, so that it takes its pty links with it: a link left behind would
// point at a pty number the system may give to someone else.
void MeterSimulator::stop()
{
    kill(m_sim);
    if (m_socat.state() != QProcess::NotRunning) {
        m_socat.terminate();
        if (!m_socat.waitForFinished(kStartMs))
            kill(m_socat);
    }
}

void MeterSimulator::control(const QString &commands)
{
    // Written whole and renamed into place, so the simulator never reads half of it; the
    // counter makes a repeated command a changed file.
    QSaveFile f(m_dir.filePath(QStringLiteral("control.txt")));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QStringLiteral("# %1\n%2\n").arg(++m_controlCount).arg(commands).toUtf8());
        f.commit();
    }
}

QStringList MeterSimulator::requests() const
{
    QFile f(m_dir.filePath(QStringLiteral("requests.log")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void MeterSimulator::clearRequests()
{
    QFile f(m_dir.filePath(QStringLiteral("requests.log")));
    if (f.open(QIODevice::ReadWrite))
        f.resize(0);
}

QString MeterSimulator::errorText()
{
    return m_error + QStringLiteral("\n") + QString::fromUtf8(m_sim.readAllStandardError());
}
