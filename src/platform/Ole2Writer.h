#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

// Writes an OLE2 compound file (version 3, 512-byte sectors) holding one stream below the root
// storage. A stream under 4096 bytes goes into the mini-stream as readers expect; a large one
// gets as many FAT sectors as it needs, listed through DIFAT sectors beyond the first 109.
// The stream is given in pieces so a large workbook is never copied into one buffer.
class TOle2Writer
{
public:
    static void write(QIODevice &out, const QString &streamName, const QList<QByteArray> &pieces);

private:
    struct Layout;
    static QByteArray header(const Layout &layout);
    static QByteArray directory(const Layout &layout, const QString &streamName);
    static QByteArray fat(const Layout &layout);
    static QByteArray difat(const Layout &layout);
    static QByteArray miniFat(const Layout &layout);
    static void put(QIODevice &out, const QByteArray &bytes);
};
