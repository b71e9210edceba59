/*
 * Keeps the translation between port numbers and device paths, storing explicit entries in a map
 * and computing the /dev/ttyS path for a number without one. The constructor loads the file, Scan
 * adds entries for newly listed devices, and SetPath changes one by hand; both write the whole
 * file back through Save. Lookups in either direction go through Path, so an entry takes the place
 * of the computed path everywhere. Current hands out the installed map if there is one, otherwise
 * a shared map built on first use.
 */
#include "comm/protocol/QvPortMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSerialPortInfo>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>

namespace {

const char kSection[] = "[PortMap]";
// Borrowed pointer: the map must stay alive until Install replaces it, because Current returns it
// by reference.
TQvPortMap *g_installed = nullptr;

}  // namespace

TQvPortMap::TQvPortMap(const QString &FileName) : m_fileName(FileName)
{
    Load();
}

QString TQvPortMap::DefaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Norvane/Tolvexan/PortMap.ini");
}

TQvPortMap &TQvPortMap::Current()
{
    if (g_installed)
        return *g_installed;
    // Built on the first call that finds no installed map, so installing one beforehand keeps the
    // default file and the system's port list untouched.
    static TQvPortMap map = [] {
        TQvPortMap m(DefaultFileName());
        m.Scan();
        return m;
    }();
    return map;
}

void TQvPortMap::Install(TQvPortMap *Map)
{
    g_installed = Map;
}

bool TQvPortMap::IsTtyS(const QString &Path)
{
    static const QRegularExpression ttyS(QStringLiteral("^/dev/ttyS\\d+$"));
    return ttyS.match(Path).hasMatch();
}

QString TQvPortMap::DefaultPath(int Number)
{
    return QStringLiteral("/dev/ttyS%1").arg(Number - 1);
}

QString TQvPortMap::Path(int Number) const
{
    if (Number < 1 || Number > MaxPortNum)
        return QString();
    // An entry hides the computed path: with 1 mapped to /dev/ttyUSB0, /dev/ttyS0 is no longer
    // reached through number 1.
    return m_entries.value(Number, DefaultPath(Number));
}

int TQvPortMap::Number(const QString &Path) const
{
    // Searching upwards makes the lowest number win when several lead to the same path.
    for (int n = 1; n <= MaxPortNum; ++n) {
        if (this->Path(n) == Path)
            return n;
    }
    return 0;
}

QString TQvPortMap::Caption(int Number) const
{
    return QStringLiteral("COM%1 (%2)").arg(Number).arg(Path(Number));
}

bool TQvPortMap::SetPath(int Number, const QString &Path)
{
    if (Number < 1 || Number > MaxPortNum)
        return false;
    // A path equal to the computed one is not stored, so the file keeps no entry for it. The map
    // changes before the save, so false can also mean that the new path holds in memory but was
    // not written.
    if (Path.isEmpty() || Path == DefaultPath(Number))
        m_entries.remove(Number);
    else
        m_entries.insert(Number, Path);
    return Save();
}

void TQvPortMap::Scan()
{
    QStringList ports;
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos)
        ports << info.systemLocation();
    Scan(ports);
}

void TQvPortMap::Scan(const QStringList &SystemPorts)
{
    // Numbers that may not be handed out: those with an entry, plus the computed numbers of listed
    // ttyS ports. The whole list is read before any number is given, so the order of the ports
    // does not matter.
    QSet<int> taken;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        taken.insert(it.key());
    QStringList fresh;
    for (const QString &path : SystemPorts) {
        // "/dev/ttyS" has 9 characters, so mid(9) leaves the digits: /dev/ttyS4 gives 4 and
        // reserves number 5.
        if (IsTtyS(path))
            taken.insert(path.mid(9).toInt() + 1);
        else if (!fresh.contains(path) && !m_entries.values().contains(path))
            fresh << path;
    }
    // Sorted as text for a repeatable assignment. With no entries and ttyS0, ttyUSB1 and ttyUSB0
    // listed, number 1 is reserved, ttyUSB0 gets 2 and ttyUSB1 gets 3.
    fresh.sort();
    bool changed = false;
    int next = 1;
    for (const QString &path : fresh) {
        while (next <= MaxPortNum && taken.contains(next))
            ++next;
        if (next > MaxPortNum)
            break;
        m_entries.insert(next, path);
        taken.insert(next);
        changed = true;
    }
    if (changed)
        Save();
}

void TQvPortMap::Load()
{
    m_entries.clear();
    QFile file(m_fileName);
    // A file that cannot be opened leaves the map empty, so every number falls back to its
    // computed path.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    static const QRegularExpression entry(QStringLiteral("^COM(\\d+)=(.+)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    while (!in.atEnd()) {
        const auto match = entry.match(in.readLine().trimmed());
        // The section line and anything else that is not an entry is skipped.
        if (!match.hasMatch())
            continue;
        // Digits too large for an int convert to 0 and fail the range check. A number listed twice
        // keeps its last path.
        const int n = match.captured(1).toInt();
        if (n >= 1 && n <= MaxPortNum)
            m_entries.insert(n, match.captured(2).trimmed());
    }
}

bool TQvPortMap::Save() const
{
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    QByteArray Text = QByteArray(kSection) + '\n';
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        Text += "COM" + QByteArray::number(it.key()) + '=' + it.value().toUtf8() + '\n';
    // Unbuffered and written whole in one checked write, or the old file stays: a buffered
    // write would only fail inside commit(), which then puts the cut-off file in place.
    QSaveFile file(m_fileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
           && file.write(Text) == Text.size() && file.commit();
}
