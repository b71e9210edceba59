/*
 * Builds a complete container around one stream and writes it front to back, without seeking. The
 * position of every part is worked out first from the stream's size alone; the header, directory
 * and tables are then generated from those positions. The parts go out as header, data, mini
 * table, directory, allocation table and DIFAT. That order is a contract between the layout, the
 * table's entries and the write calls, so a change to one needs the same change in the others.
 */
#include "platform/Ole2Writer.h"

#include "platform/BiffBytes.h"
#include "platform/EWorkbookError.h"
#include "platform/Ole2Sectors.h"

#include <QIODevice>

using BiffBytes::putU16;
using BiffBytes::putU32;
using Ole2Sectors::DifatSector;
using Ole2Sectors::EndOfChain;
using Ole2Sectors::FatSector;
using Ole2Sectors::FreeSector;
using Ole2Sectors::NoStream;

namespace {

constexpr quint32 SectorSize = 512;
constexpr quint32 MiniSectorSize = 64;
constexpr quint32 MiniCutoff = 4096;
constexpr quint32 EntriesPerSector = SectorSize / 4;
constexpr quint32 HeaderFatSlots = 109;
constexpr quint32 DifatSlots = EntriesPerSector - 1;   // the last entry links to the next

// Rounds up: 513 bytes need two 512-byte sectors, 0 bytes none.
quint32 divUp(quint64 n, quint64 d) { return quint32((n + d - 1) / d); }

}  // namespace

// The sector plan, numbered from 0 just after the header. A stream of 1000 bytes takes 16 mini
// sectors (1024 bytes) and so 2 data sectors; the mini table is sector 2, the directory 3, the
// allocation table 4, and the total 5.
struct TOle2Writer::Layout
{
    quint64 streamSize = 0;
    bool mini = false;
    quint32 miniSectors = 0;       // 64-byte sectors of a small stream
    quint32 dataSectors = 0;       // the stream, or the mini-stream holding it
    quint32 miniFatStart = 0, miniFatCount = 0;
    quint32 dirSector = 0;
    quint32 fatStart = 0, fatCount = 0;
    quint32 difatStart = 0, difatCount = 0;
    quint32 total = 0;

    explicit Layout(quint64 size) : streamSize(size)
    {
        // An empty stream is not mini: it gets no data sectors and no mini table.
        mini = size > 0 && size < MiniCutoff;
        miniSectors = mini ? divUp(size, MiniSectorSize) : 0;
        dataSectors = mini ? divUp(quint64(miniSectors) * MiniSectorSize, SectorSize)
                           : divUp(size, SectorSize);
        miniFatStart = dataSectors;
        // One sector is enough: at most 4095 bytes make 64 mini sectors, and it has 128 entries.
        miniFatCount = mini ? 1 : 0;
        dirSector = miniFatStart + miniFatCount;
        fatStart = dirSector + 1;
        // The FAT must also map its own sectors and the DIFAT sectors.
        const quint32 used = fatStart;
        fatCount = 1;
        // Each table sector added must be mapped as well, so the count is raised until the table
        // covers everything. A stream of 1,000,000 bytes has 1954 data sectors and, with the
        // directory, 1955 in use: 15 table sectors map 1920, too few, while 16 map 2048 and need
        // 1971. It ends because a step adds 128 entries and at most two sectors.
        for (;;) {
            difatCount = fatCount > HeaderFatSlots ? divUp(fatCount - HeaderFatSlots, DifatSlots) : 0;
            if (quint64(used) + fatCount + difatCount <= quint64(fatCount) * EntriesPerSector)
                break;
            ++fatCount;
        }
        difatStart = fatStart + fatCount;
        total = difatStart + difatCount;
    }
};

void TOle2Writer::write(QIODevice &out, const QString &streamName, const QList<QByteArray> &pieces)
{
    quint64 size = 0;
    for (const QByteArray &p : pieces)
        size += quint64(p.size());
    // Checked before the first byte goes out. The directory stores the size in 32 bits, and the
    // conversion there relies on this limit.
    if (size >= 0xFFFFFFFFull)
        throw EWorkbookError(QStringLiteral("The workbook is too large to be saved."));
    const Layout layout(size);

    put(out, header(layout));
    for (const QByteArray &p : pieces)
        put(out, p);
    // Fills the last data sector, so that the next part starts on a sector boundary: 1000 bytes in
    // 2 sectors get 24 zeros.
    put(out, QByteArray(qsizetype(quint64(layout.dataSectors) * SectorSize - size), '\0'));
    if (layout.mini)
        put(out, miniFat(layout));
    put(out, directory(layout, streamName));
    put(out, fat(layout));
    put(out, difat(layout));
}

void TOle2Writer::put(QIODevice &out, const QByteArray &bytes)
{
    // A write cut short (the disk filled up) is tried on, so that the next attempt fails with
    // the reason.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = out.write(bytes.constData() + done, bytes.size() - done);
        // Zero counts as failure too, or the loop would never end.
        if (written <= 0)
            throw EWorkbookError(QStringLiteral("The workbook could not be written: %1")
                                     .arg(out.errorString()));
        done += written;
    }
}

// Fields have no explicit offsets; their place follows from the order and width of the appends.
// The table list starts at byte 76, and its 109 slots bring the header to exactly 512 bytes, so a
// field added or dropped would shift all that follow.
QByteArray TOle2Writer::header(const Layout &layout)
{
    QByteArray h("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    h.append(QByteArray(16, '\0'));       // class id
    putU16(h, 0x003E);                    // minor version
    putU16(h, 3);                         // major version: 512-byte sectors
    putU16(h, 0xFFFE);                    // little-endian
    putU16(h, 9);                         // sector shift
    putU16(h, 6);                         // mini sector shift
    h.append(QByteArray(6, '\0'));
    putU32(h, 0);                         // directory sectors (version 4 only)
    putU32(h, layout.fatCount);
    putU32(h, layout.dirSector);
    putU32(h, 0);                         // transaction signature
    putU32(h, MiniCutoff);
    putU32(h, layout.mini ? layout.miniFatStart : EndOfChain);
    putU32(h, layout.miniFatCount);
    putU32(h, layout.difatCount ? layout.difatStart : EndOfChain);
    putU32(h, layout.difatCount);
    for (quint32 i = 0; i < HeaderFatSlots; ++i)
        putU32(h, i < layout.fatCount ? layout.fatStart + i : FreeSector);
    return h;
}

// Four entries of 128 bytes fill the one sector the layout reserves: the root, the stream and two
// unused ones.
QByteArray TOle2Writer::directory(const Layout &layout, const QString &streamName)
{
    auto entry = [](const QString &name, quint8 type, quint32 child, quint32 start, quint32 size) {
        QByteArray e;
        // The name field has 64 bytes, so 31 characters leave room for the terminating zero.
        const QString n = name.left(31);
        e.append(reinterpret_cast<const char *>(n.utf16()), n.size() * 2);
        e.append(QByteArray(64 - e.size(), '\0'));
        // Counts the terminating zero: 22 for "Root Entry", and 0 for an unused entry.
        putU16(e, name.isEmpty() ? 0 : quint16((n.size() + 1) * 2));
        e.append(char(type));
        e.append(char(type ? 1 : 0));     // black: a one-node tree is balanced
        putU32(e, NoStream);              // left sibling
        putU32(e, NoStream);              // right sibling
        putU32(e, child);
        e.append(QByteArray(16 + 4 + 16, '\0'));   // class id, state bits, times
        putU32(e, start);
        putU32(e, size);
        putU32(e, 0);
        return e;
    };
    const quint32 size = quint32(layout.streamSize);
    QByteArray d;
    // Child 1 is the index of the stream's entry, appended next. For a small stream the root's
    // start and size describe the mini-stream, which begins at sector 0.
    d.append(entry(QStringLiteral("Root Entry"), 5, 1, layout.mini ? 0 : EndOfChain,
                   layout.miniSectors * MiniSectorSize));
    // Start 0 fits both cases: mini sector 0 for a small stream, file sector 0 for a large one.
    d.append(entry(streamName, 2, NoStream, size ? 0 : EndOfChain, size));
    d.append(entry(QString(), 0, NoStream, 0, 0));
    d.append(entry(QString(), 0, NoStream, 0, 0));
    return d;
}

// Entry n describes sector n, so the runs must be appended in the order in which write() puts out
// the parts.
QByteArray TOle2Writer::fat(const Layout &layout)
{
    QByteArray f;
    f.reserve(qsizetype(layout.fatCount) * SectorSize);
    // The entry about to be written has the number f.size() / 4, and its successor is one higher.
    // Two data sectors give 1, EndOfChain. A count of 0 adds nothing, so absent parts take no
    // entries.
    auto chainOf = [&f](quint32 count) {
        for (quint32 i = 1; i <= count; ++i)
            putU32(f, i == count ? EndOfChain : quint32(f.size() / 4) + 1);
    };
    chainOf(layout.dataSectors);
    chainOf(layout.miniFatCount);
    chainOf(1);                            // directory
    for (quint32 i = 0; i < layout.fatCount; ++i)
        putU32(f, FatSector);
    for (quint32 i = 0; i < layout.difatCount; ++i)
        putU32(f, DifatSector);
    while (quint32(f.size()) < layout.fatCount * SectorSize)
        putU32(f, FreeSector);
    return f;
}

// Continues the table list after the header's 109 slots, with next running on across sectors. For
// 300 table sectors the first DIFAT sector lists numbers 109 to 235, the second 236 to 299
// followed by 63 free slots. The result is empty if the header's slots suffice.
QByteArray TOle2Writer::difat(const Layout &layout)
{
    QByteArray d;
    quint32 next = HeaderFatSlots;
    for (quint32 s = 0; s < layout.difatCount; ++s) {
        for (quint32 i = 0; i < DifatSlots; ++i, ++next)
            putU32(d, next < layout.fatCount ? layout.fatStart + next : FreeSector);
        putU32(d, s + 1 < layout.difatCount ? layout.difatStart + s + 1 : EndOfChain);
    }
    return d;
}

QByteArray TOle2Writer::miniFat(const Layout &layout)
{
    QByteArray m;
    // Mini sectors are numbered from 0, so the i-th entry, counted from 1, has i as its successor:
    // 16 of them give 1 to 15 and then EndOfChain.
    for (quint32 i = 1; i <= layout.miniSectors; ++i)
        putU32(m, i == layout.miniSectors ? EndOfChain : i);
    while (quint32(m.size()) < SectorSize)
        putU32(m, FreeSector);
    return m;
}
