/*
 * Parses the whole container once, when the object is built, from a copy of the file held in
 * memory, and then hands out single streams on request. Construction runs in a fixed order,
 * because each step needs the one before: the header gives the sector size and the table's
 * sectors, the table lets chains be followed, and the directory is itself a chain. A stream
 * request finds its directory entry and then, by size, follows either the main table through file
 * sectors or the mini table through the mini-stream. Damage found on either path raises instead of
 * giving partial data.
 */
#include "platform/Ole2Reader.h"

#include "platform/BiffBytes.h"
#include "platform/EWorkbookError.h"
#include "platform/Ole2Sectors.h"

#include <QSet>

using BiffBytes::u16;
using BiffBytes::u32;
using Ole2Sectors::EndOfChain;
using Ole2Sectors::FreeSector;
using Ole2Sectors::MaxRegularSector;
using Ole2Sectors::NoStream;

namespace {

const char Signature[8] = {'\xD0', '\xCF', '\x11', '\xE0', '\xA1', '\xB1', '\x1A', '\xE1'};
constexpr quint8 StreamEntry = 2;
constexpr quint8 RootEntry = 5;

}  // namespace

TOle2Reader::TOle2Reader(const QByteArray &file) : m_file(file)
{
    // Must come first: it guarantees 512 bytes, and readHeader reads fixed offsets up to the last
    // list slot at 0x4C + 4 * 108 = 508, whose four bytes end exactly at 512.
    if (!isCompoundFile(file))
        throw EWorkbookError(QStringLiteral("The file is not an Excel 97-2003 workbook."));
    readHeader();
    readFat();
    readDirectory();
}

bool TOle2Reader::isCompoundFile(const QByteArray &file)
{
    return file.size() >= 512 && std::equal(Signature, Signature + 8, file.constData());
}

void TOle2Reader::readHeader()
{
    const char *h = m_file.constData();
    const quint16 major = u16(h + 0x1A);
    const quint16 sectorShift = u16(h + 0x1E);
    const quint16 miniShift = u16(h + 0x20);
    // Version and shift must agree as a pair: 3 with 9 (1 << 9 = 512 bytes) or 4 with 12 (4096
    // bytes). The mini shift must be 6, so mini sectors have 64 bytes.
    if (!((major == 3 && sectorShift == 9) || (major == 4 && sectorShift == 12)) || miniShift != 6)
        ThrowDamagedWorkbook("unknown container version");
    m_version4 = major == 4;
    m_sectorSize = 1 << sectorShift;
    m_miniSectorSize = 1 << miniShift;
    m_firstDirSector = u32(h + 0x30);
    m_miniCutoff = u32(h + 0x38);
    m_firstMiniFatSector = u32(h + 0x3C);

    // The table can need no more sectors than the file has, and lists each of them once: a
    // count or list beyond that would only make the table huge before anything is refused.
    const quint32 fatCount = u32(h + 0x2C);
    if (fatCount > quint32(m_file.size() / m_sectorSize))
        ThrowDamagedWorkbook("more allocation table sectors than the file has");
    QSet<quint32> listed;
    // Refusing a repeated sector also bounds the DIFAT walk below, since a list that repeats
    // itself ends here.
    auto list = [&](quint32 index) {
        if (listed.contains(index))
            ThrowDamagedWorkbook("an allocation table sector listed twice");
        listed.insert(index);
        m_fatSectors.append(index);
    };
    for (int i = 0; i < 109 && quint32(m_fatSectors.size()) < fatCount; ++i)
        list(u32(h + 0x4C + 4 * i));
    // Further FAT sector numbers live in the DIFAT chain; each sector's last entry links on.
    quint32 next = u32(h + 0x44);
    // A 512-byte sector holds 127 table sector numbers and the link, a 4096-byte one 1023 and the
    // link.
    const int perSector = m_sectorSize / 4 - 1;
    QSet<quint32> seen;
    // With 300 table sectors the header gives 109, the first DIFAT sector 127 more (236) and the
    // second the last 64. The link read after that is not followed.
    while (quint32(m_fatSectors.size()) < fatCount) {
        // The special numbers lie above MaxRegularSector, so a list that ends before fatCount is
        // reached is refused here too.
        if (next > MaxRegularSector || seen.contains(next))
            ThrowDamagedWorkbook("sector allocation list");
        seen.insert(next);
        const QByteArray s = sector(next);
        for (int i = 0; i < perSector && quint32(m_fatSectors.size()) < fatCount; ++i)
            list(u32(s.constData() + 4 * i));
        next = u32(s.constData() + 4 * perSector);
    }
}

// The upper bound for the length of a chain in the main table. With 512-byte sectors a file of
// 1300 bytes takes three, the last one short; less the header that leaves 2.
qsizetype TOle2Reader::fileSectors() const
{
    // The header takes the place of one sector; a short last sector counts.
    return (m_file.size() + m_sectorSize - 1) / m_sectorSize - 1;
}

// Joins the table sectors in list order, so that m_fat is indexed by sector number and holds the
// number of the next sector. In a 512-byte layout sector 300 is entry 44 of table sector 2 (2 *
// 128 + 44), which is why the order of m_fatSectors must be kept.
void TOle2Reader::readFat()
{
    m_fat.reserve(m_fatSectors.size() * (m_sectorSize / 4));
    for (quint32 index : m_fatSectors) {
        if (index > MaxRegularSector)
            ThrowDamagedWorkbook("sector allocation table");
        const QByteArray s = sector(index);
        for (int i = 0; i < m_sectorSize / 4; ++i)
            m_fat.append(u32(s.constData() + 4 * i));
    }
}

void TOle2Reader::readDirectory()
{
    // Size 0 asks for the whole chain, as no size for the directory is read from the header.
    const QByteArray dir = readChain(m_firstDirSector, 0);
    for (qsizetype at = 0; at + 128 <= dir.size(); at += 128) {
        const char *e = dir.constData() + at;
        Entry entry;
        // The stored length counts bytes with the terminating zero: "Root Entry" has 22, less 2 is
        // 20, so 10 characters. The bounds keep a damaged length inside the 64-byte name field.
        const int nameBytes = qBound(0, int(u16(e + 0x40)) - 2, 62);
        entry.name = QString::fromUtf16(reinterpret_cast<const char16_t *>(e), nameBytes / 2);
        entry.type = quint8(e[0x42]);
        entry.left = u32(e + 0x44);
        entry.right = u32(e + 0x48);
        entry.child = u32(e + 0x4C);
        entry.start = u32(e + 0x74);
        // Version 3 files may carry garbage in the size's high half.
        entry.size = m_version4 ? BiffBytes::u64(e + 0x78) : u32(e + 0x78);
        m_entries.append(entry);
    }
    // findChild and the mini-stream below use entry 0 unchecked, so it has to be proved here.
    if (m_entries.isEmpty() || m_entries[0].type != RootEntry)
        ThrowDamagedWorkbook("no root storage");
    if (m_firstMiniFatSector <= MaxRegularSector) {
        const QByteArray miniFat = readChain(m_firstMiniFatSector, 0);
        for (qsizetype at = 0; at + 4 <= miniFat.size(); at += 4)
            m_miniFat.append(u32(miniFat.constData() + at));
        // The root entry's start and size describe the mini-stream, which lies in ordinary sectors
        // and is therefore read through the main table.
        m_miniStream = readChain(m_entries[0].start, m_entries[0].size);
    }
}

// Serves both tables; sectorsThere is the number of sectors the given table can really address. A
// start of EndOfChain gives an empty list.
QVector<quint32> TOle2Reader::chain(quint32 start, const QVector<quint32> &fat,
                                    qsizetype sectorsThere) const
{
    // A chain longer than the sectors there are runs in a circle.
    QVector<quint32> sectors;
    quint32 s = start;
    while (s != EndOfChain) {
        // The first test also catches the free and table markers, which are far larger than any
        // index. The second runs before the append, so a chain using exactly every sector still
        // passes.
        if (s >= quint32(fat.size()) || sectors.size() >= sectorsThere)
            ThrowDamagedWorkbook("sector chain");
        sectors.append(s);
        s = fat[s];
    }
    return sectors;
}

QByteArray TOle2Reader::sector(quint32 index) const
{
    QByteArray s;
    appendSector(s, index);
    return s;
}

void TOle2Reader::appendSector(QByteArray &out, quint32 index) const
{
    // Sector 0 follows the header, hence the + 1: with 512-byte sectors, sector 3 starts at 2048.
    // The sum is made in 64 bits so that a large index cannot wrap round.
    const qint64 at = (qint64(index) + 1) * m_sectorSize;
    if (at >= m_file.size())
        ThrowDamagedWorkbook("sector beyond the end of the file");
    const qint64 available = qMin<qint64>(m_sectorSize, m_file.size() - at);
    out.append(m_file.constData() + at, available);
    if (available < m_sectorSize)   // a short last sector is read as zeros
        out.append(QByteArray(m_sectorSize - available, '\0'));
}

// A size of 0 means the whole chain in full sectors; any other size cuts the result to it and
// raises if the chain is too short.
QByteArray TOle2Reader::readChain(quint32 start, quint64 size) const
{
    QByteArray out;
    if (start == EndOfChain || start == FreeSector)
        return out;
    const QVector<quint32> sectors = chain(start, m_fat, fileSectors());
    out.reserve(qsizetype(sectors.size()) * m_sectorSize);
    for (quint32 s : sectors)
        appendSector(out, s);
    if (size > 0) {
        if (quint64(out.size()) < size)
            ThrowDamagedWorkbook("stream shorter than its size");
        out.truncate(qsizetype(size));
    }
    return out;
}

QByteArray TOle2Reader::readMiniChain(quint32 start, quint64 size) const
{
    QByteArray out;
    for (quint32 s : chain(start, m_miniFat, m_miniStream.size() / m_miniSectorSize)) {
        // Without + 1, as the mini-stream has no header of its own.
        const qint64 at = qint64(s) * m_miniSectorSize;
        // The index may lie within the mini table and still point past the data: in a mini-stream
        // of 100 bytes, mini sector 1 would end at 128.
        if (at + m_miniSectorSize > m_miniStream.size())
            ThrowDamagedWorkbook("mini-stream sector");
        out.append(m_miniStream.constData() + at, m_miniSectorSize);
    }
    if (quint64(out.size()) < size)
        ThrowDamagedWorkbook("stream shorter than its size");
    out.truncate(qsizetype(size));
    return out;
}

// Visits the whole tree instead of searching by order, so it does not depend on the names being
// sorted. It never enters a storage's own child link, which keeps the search directly below the
// root. The pointer returned stays good because m_entries is filled only during construction.
const TOle2Reader::Entry *TOle2Reader::findChild(const QString &name) const
{
    // The children of a storage form a binary tree through their left and right links.
    QVector<quint32> pending{m_entries[0].child};
    QSet<quint32> seen;
    while (!pending.isEmpty()) {
        const quint32 id = pending.takeLast();
        // Skipping entries already seen ends the walk when damaged links form a circle.
        if (id == NoStream || id >= quint32(m_entries.size()) || seen.contains(id))
            continue;
        seen.insert(id);
        const Entry &e = m_entries[id];
        if (e.type == StreamEntry && e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
        pending.append(e.left);
        pending.append(e.right);
    }
    return nullptr;
}

bool TOle2Reader::hasStream(const QString &name) const
{
    return findChild(name) != nullptr;
}

QByteArray TOle2Reader::stream(const QString &name) const
{
    const Entry *e = findChild(name);
    if (!e)
        throw EWorkbookError(QStringLiteral("The file holds no stream \"%1\".").arg(name));
    // Must come before readChain, which would take 0 as a request for the whole chain.
    if (e->size == 0)
        return QByteArray();
    // The limit comes from the header. With 4096, a stream of 4095 bytes is in the mini-stream and
    // one of 4096 in ordinary sectors.
    if (e->size < m_miniCutoff)
        return readMiniChain(e->start, e->size);
    return readChain(e->start, e->size);
}
