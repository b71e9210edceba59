#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Serial ports stay numbers 1..128 ("COM5") in settings and captions. The map turns a number
// into a device path: /dev/ttyS{n-1} unless the per-user map file says otherwise. Serial devices
// the system lists that are not ttyS (USB, ACM) get the lowest free numbers the first time they
// are seen and keep them; any number can be pointed at any path by hand.
class TQvPortMap
{
public:
    static constexpr int MaxPortNum = 128;

    explicit TQvPortMap(const QString &FileName);

    // "PortMap.ini" in the user's configuration folder of the program.
    static QString DefaultFileName();
    // The map the masters use: an installed one, else one on the default file (scanned once).
    static TQvPortMap &Current();
    static void Install(TQvPortMap *Map);   // not owned; nullptr restores the default map

    const QString &FileName() const { return m_fileName; }

    QString Path(int Number) const;          // empty outside 1..128
    int Number(const QString &Path) const;   // 0 when no number leads to the path
    QString Caption(int Number) const;       // "COM9 (/dev/ttyUSB0)"
    // Points Number at Path by hand and saves the map; an empty path restores the default.
    bool SetPath(int Number, const QString &Path);

    // Gives every listed device that has no number yet the lowest free one and saves the map.
    void Scan();
    void Scan(const QStringList &SystemPorts);

private:
    static bool IsTtyS(const QString &Path);
    static QString DefaultPath(int Number);
    void Load();
    bool Save() const;

    QString m_fileName;
    QMap<int, QString> m_entries;   // numbers the file maps
};
