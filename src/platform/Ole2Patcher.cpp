/*
 * Changes one stream of a compound file of 512-byte sectors without rewriting the rest of the
 * file. The constructor loads the allocation table and the directory and finds the stream.
 * overwrite() and insert() then work in memory on m_fat, m_chain and m_fresh, giving changed
 * content a new sector number rather than its old place, and read() sees these pending changes.
 * commit() moves the directory sector and the changed table sectors the same way, writes the new
 * sectors, syncs, and then writes the header that leads to them.
 */
#include "platform/Ole2Patcher.h"

#include "platform/BiffBytes.h"
#include "platform/EWorkbookError.h"
#include "platform/Ole2Sectors.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <unistd.h>

using BiffBytes::setU32;
using BiffBytes::u16;
using BiffBytes::u32;
using Ole2Sectors::DifatSector;
using Ole2Sectors::EndOfChain;
using Ole2Sectors::FatSector;
using Ole2Sectors::FreeSector;
using Ole2Sectors::MaxRegularSector;

// Called, when set, after each write and each sync with a number that starts at 1 in every
// commit(). With two runs of sectors, 1 and 2 are their writes, 3 the sync, 4 the header and 5 the
// last sync.
std::function<void(int)> TOle2Patcher::AfterStep;

namespace {

constexpr int PatchSector = 512;
constexpr int PatchEntries = PatchSector / 4;
// The table sector numbers the header itself holds: from byte 76, 109 * 4 bytes reach exactly to
// its end at 512.
constexpr int PatchHeaderSlots = 109;
// The last of the 128 entries of a DIFAT sector is the number of the next one, which leaves 127
// for table sectors.
constexpr int PatchDifatSlots = PatchEntries - 1;
// A smaller stream is kept in the mini stream, whose sectors the main allocation table does not
// describe, so the constructor refuses it.
constexpr quint32 PatchMiniCutoff = 4096;
constexpr int EntrySize = 128;

// A read or write of the file that failed, with the system's reason.
[[noreturn]] void fileFailed(const char *step, const QFile &file)
{
    throw EWorkbookError(QStringLiteral("The workbook could not be %1: %2")
                             .arg(QLatin1String(step), file.errorString()));
}

// Throws a type of its own, so that a caller can tell a file of an unsuitable layout from a read
// or write that failed.
[[noreturn]] void notPatchable(const QString &reason)
{
    throw TOle2Patcher::ENotPatchable{reason};
}

}  // namespace

TOle2Patcher::TOle2Patcher(const QString &fileName, const QString &streamName) : m_file(fileName)
{
    if (!m_file.open(QIODevice::ReadWrite))
        fileFailed("opened for writing", m_file);
    // The order matters: the table is found through the header, and the directory chain is walked
    // through the table.
    readHeader();
    readFat();
    readDirectory();
    // The stream's entry, found by name among the directory's streams.
    for (int e = 0; e < m_dirChain.size() * (PatchSector / EntrySize); ++e) {
        // Four entries fill a sector: entry 6 is in the second directory sector, at byte 256.
        const QByteArray entry = fileSector(m_dirChain[e / 4]).mid((e % 4) * EntrySize, EntrySize);
        const int nameBytes = std::min<int>(u16(entry.constData() + 64), 64);
        // Type 2 is a stream. The name's byte count includes its closing NUL, so a count below 2
        // would give fromUtf16() a length of -1, which makes it search for a NUL itself.
        if (entry.at(66) != 2 || nameBytes < 2)
            continue;
        const QString name = QString::fromUtf16(
            reinterpret_cast<const char16_t *>(entry.constData()), nameBytes / 2 - 1);
        if (name.compare(streamName, Qt::CaseInsensitive) != 0)
            continue;
        m_entry = e;
        m_streamSize = u32(entry.constData() + 120);
        if (m_streamSize < PatchMiniCutoff)
            notPatchable(QStringLiteral("the stream lies in the mini stream"));
        // Rounded up to whole sectors: 5000 bytes need 10. chainOf() refuses a chain of another
        // length, so an offset below m_streamSize has its sector in m_chain.
        const qint64 sectors = qint64((m_streamSize + PatchSector - 1) / PatchSector);
        m_chain = chainOf(u32(entry.constData() + 116), sectors);
        return;
    }
    notPatchable(QStringLiteral("no stream %1").arg(streamName));
}

// Changes that were not committed are dropped here, as nothing reaches the file before commit().
TOle2Patcher::~TOle2Patcher() = default;

void TOle2Patcher::readHeader()
{
    m_header = m_file.read(PatchSector);
    const char *h = m_header.constData();
    if (m_header.size() != PatchSector || !m_header.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")
        || u16(h + 26) != 3 || u16(h + 28) != 0xFFFE || u16(h + 30) != 9)
        notPatchable(QStringLiteral("not a compound file of 512-byte sectors"));
    const qint64 size = m_file.size();
    if ((size - PatchSector) % PatchSector != 0)
        notPatchable(QStringLiteral("a file that ends within a sector"));
    // The header takes the place of one sector and is not counted, so sector n starts at byte (n +
    // 1) * 512.
    m_fileSectors = quint32((size - PatchSector) / PatchSector);
    m_firstDir = u32(m_header.constData() + 48);
}

// Collects the numbers of the table's sectors, first from the header and then along the DIFAT
// chain, and joins their entries into m_fat, where m_fat[n] is the sector after n.
void TOle2Patcher::readFat()
{
    const quint32 count = u32(m_header.constData() + 44);
    if (count == 0 || count > m_fileSectors)
        notPatchable(QStringLiteral("an allocation table that does not fit the file"));
    for (int i = 0; i < PatchHeaderSlots && quint32(m_fatSectors.size()) < count; ++i)
        m_fatSectors << u32(m_header.constData() + 76 + 4 * i);
    quint32 difat = u32(m_header.constData() + 68);
    while (quint32(m_fatSectors.size()) < count) {
        // A sector met twice would make the chain endless.
        if (difat >= m_fileSectors || m_difatSectors.contains(difat))
            notPatchable(QStringLiteral("a DIFAT chain that does not add up"));
        m_difatSectors << difat;
        const QByteArray sector = fileSector(difat);
        for (int i = 0; i < PatchDifatSlots && quint32(m_fatSectors.size()) < count; ++i)
            m_fatSectors << u32(sector.constData() + 4 * i);
        difat = u32(sector.constData() + 4 * PatchDifatSlots);
    }
    if (quint32(m_difatSectors.size()) != u32(m_header.constData() + 72))
        notPatchable(QStringLiteral("a DIFAT count that does not add up"));
    m_fat.reserve(qsizetype(count) * PatchEntries);
    for (const quint32 at : std::as_const(m_fatSectors)) {
        if (at >= m_fileSectors)
            notPatchable(QStringLiteral("an allocation table sector beyond the file"));
        const QByteArray sector = fileSector(at);
        for (int i = 0; i < PatchEntries; ++i)
            m_fat << u32(sector.constData() + 4 * i);
    }
    // From here on each sector below m_fileSectors has an entry, so m_fat can be indexed without
    // another check; allocate() keeps this true when the file grows.
    if (quint32(m_fat.size()) < m_fileSectors)
        notPatchable(QStringLiteral("an allocation table shorter than the file"));
}

void TOle2Patcher::readDirectory()
{
    m_dirChain = chainOf(m_firstDir, -1);
    if (m_dirChain.isEmpty())
        notPatchable(QStringLiteral("no directory"));
}

// Follows a chain from start to its end mark. An expected length of -1 accepts any length, as for
// the directory; a start that is the end mark gives an empty chain.
QVector<quint32> TOle2Patcher::chainOf(quint32 start, qint64 expected) const
{
    QVector<quint32> chain;
    std::vector<bool> seen(m_fileSectors);
    for (quint32 at = start; at != EndOfChain; at = m_fat[at]) {
        // The range check comes before seen[at] and m_fat[at] are indexed; seen stops a chain that
        // runs in a circle.
        if (at > MaxRegularSector || at >= m_fileSectors || seen[at])
            notPatchable(QStringLiteral("a sector chain that does not add up"));
        seen[at] = true;
        chain << at;
    }
    if (expected >= 0 && chain.size() != expected)
        notPatchable(QStringLiteral("a stream whose chain does not match its size"));
    return chain;
}

// Gives the pending content of a sector this change has written, else the content on disk, so
// callers need not know which it is.
QByteArray TOle2Patcher::fileSector(quint32 index)
{
    if (const auto fresh = m_fresh.constFind(index); fresh != m_fresh.cend())
        return *fresh;
    if (!m_file.seek(qint64(index + 1) * PatchSector))
        fileFailed("read", m_file);
    const QByteArray sector = m_file.read(PatchSector);
    if (sector.size() != PatchSector)
        fileFailed("read", m_file);
    return sector;
}

// For sectors already taken by allocate(): an unknown index would add an empty array instead of a
// sector of 512 bytes.
QByteArray &TOle2Patcher::freshSector(quint32 index)
{
    return m_fresh[index];
}

quint32 TOle2Patcher::allocate()
{
    // A sector no chain of the file as it stands reaches, and that this change has not taken.
    // (A sector this change freed is not free before the change is in.)
    for (; m_scan < m_fileSectors; ++m_scan) {
        const quint32 at = m_scan;
        if (m_fat[at] == FreeSector && !m_freed.contains(at) && !m_fresh.contains(at)) {
            ++m_scan;
            setFat(at, EndOfChain);
            m_fresh.insert(at, QByteArray(PatchSector, '\0'));
            return at;
        }
    }
    // No free sector is left, so the file grows by one at its end.
    const quint32 at = m_fileSectors++;
    if (at >= MaxRegularSector)
        notPatchable(QStringLiteral("a file beyond the largest sector number"));
    // The table grows by a whole sector of entries: when 128 entries are used up, sector 128
    // brings entries 128 to 255. moveTables() later finds a place for the added part.
    while (quint32(m_fat.size()) <= at)
        m_fat.append(QVector<quint32>(PatchEntries, FreeSector));
    setFat(at, EndOfChain);
    m_fresh.insert(at, QByteArray(PatchSector, '\0'));
    return at;
}

// Makes the k-th sector of the stream one that may be written, and returns its number. A sector of
// the file as it stands is copied to a new place; one already taken by this change is used as it
// is. With the chain 5, 6, 7 and k = 1, a copy at 20 gives 5 -> 20 -> 7 and frees 6.
quint32 TOle2Patcher::ownSector(int k)
{
    const quint32 old = m_chain[k];
    if (m_fresh.contains(old))
        return old;
    const QByteArray content = fileSector(old);
    const quint32 copy = allocate();
    freshSector(copy) = content;
    // The link must be taken over before the old entry is set free below, or the rest of the chain
    // would be lost.
    setFat(copy, m_fat[old]);
    relink(k, copy);
    setFat(old, FreeSector);
    m_freed.insert(old);
    m_chain[k] = copy;
    return copy;
}

// Table changes go through here, because moveTables() rewrites an existing table sector only when
// it is noted in m_changedFat.
void TOle2Patcher::setFat(quint32 at, quint32 next)
{
    m_fat[at] = next;
    m_changedFat.insert(int(at / PatchEntries));
}

void TOle2Patcher::relink(int k, quint32 sector)
{
    // The first sector is named by the directory entry, written at commit.
    if (k > 0)
        setFat(m_chain[k - 1], sector);
}

QByteArray TOle2Patcher::read(quint64 offset, int size)
{
    QByteArray out;
    if (size < 0 || offset + quint64(size) > m_streamSize)
        notPatchable(QStringLiteral("a place beyond the stream"));
    out.reserve(size);
    while (out.size() < size) {
        const quint64 at = offset + quint64(out.size());
        const int k = int(at / PatchSector);
        const int within = int(at % PatchSector);
        const int left = size - int(out.size());
        // Sectors that follow each other in the file, none written by this change, are read at
        // once: a whole stream read costs a few reads, not one a sector.
        int run = 1;
        // For 1000 bytes from offset 100 in sectors 10, 11 and 12, the run grows to 3, as two
        // sectors give just 924 bytes from there. A pending sector ends the run, since its content
        // is not yet on disk.
        while (!m_fresh.contains(m_chain[k]) && k + run < m_chain.size()
               && run * PatchSector - within < left && m_chain[k + run] == m_chain[k] + quint32(run)
               && !m_fresh.contains(m_chain[k + run]))
            ++run;
        if (run == 1) {
            out.append(fileSector(m_chain[k]).mid(within, std::min(left, PatchSector - within)));
            continue;
        }
        const int take = std::min(left, run * PatchSector - within);
        if (!m_file.seek(qint64(m_chain[k] + 1) * PatchSector + within))
            fileFailed("read", m_file);
        const QByteArray bytes = m_file.read(take);
        if (bytes.size() != take)
            fileFailed("read", m_file);
        out.append(bytes);
    }
    return out;
}

// Replaces bytes without changing the stream's size, sector by sector: 20 bytes at offset 500 put
// 12 into the first sector and 8 into the second.
void TOle2Patcher::overwrite(quint64 offset, const QByteArray &bytes)
{
    if (offset + quint64(bytes.size()) > m_streamSize)
        notPatchable(QStringLiteral("a place beyond the stream"));
    for (qsizetype done = 0; done < bytes.size();) {
        const quint64 at = offset + quint64(done);
        const int within = int(at % PatchSector);
        const int take = int(std::min<qsizetype>(bytes.size() - done, PatchSector - within));
        QByteArray &sector = freshSector(ownSector(int(at / PatchSector)));
        std::memcpy(sector.data() + within, bytes.constData() + done, size_t(take));
        done += take;
    }
}

// Puts whole sectors before the one at offset, or after the last. The sectors behind them stay
// where they are and just move up in m_chain: 5 -> 6 with two new sectors at offset 512 becomes 5
// -> 20 -> 21 -> 6.
void TOle2Patcher::insert(quint64 offset, const QByteArray &bytes)
{
    const int k = int(offset / PatchSector);
    // Appending needs a stream that fills its last sector; otherwise the unused rest of that
    // sector would end up inside the stream.
    const bool atEnd = offset == m_streamSize && m_streamSize % PatchSector == 0;
    if (offset % PatchSector != 0 || bytes.size() % PatchSector != 0
        || (offset >= m_streamSize && !atEnd))
        notPatchable(QStringLiteral("an insertion that is not of whole sectors"));
    // The directory entry is written with a size of 32 bits.
    if (m_streamSize + quint64(bytes.size()) >= 0xFFFFFFFFull)
        throw EWorkbookError(QStringLiteral("The workbook is too large to be saved."));
    const quint32 next = k < m_chain.size() ? m_chain[k] : EndOfChain;
    QVector<quint32> added;
    for (int s = 0; s < bytes.size() / PatchSector; ++s) {
        const quint32 at = allocate();
        freshSector(at) = bytes.mid(s * PatchSector, PatchSector);
        if (!added.isEmpty())
            setFat(added.last(), at);
        added << at;
    }
    if (added.isEmpty())
        return;
    // The new sectors are linked among themselves first, then to what follows and what precedes.
    // At k = 0 nothing precedes; the directory entry gets the new first sector in moveDirectory().
    setFat(added.last(), next);
    if (k > 0)
        setFat(m_chain[k - 1], added.first());
    for (int s = 0; s < added.size(); ++s)
        m_chain.insert(k + s, added[s]);
    m_streamSize += quint64(bytes.size());
}

// Writes the stream's first sector and size into a copy of its directory sector. It runs after the
// stream's changes, as both values may change until then. A moved first directory sector is named
// by the header, a later one by the table entry of the sector before it.
void TOle2Patcher::moveDirectory()
{
    const int d = m_entry / 4;
    const quint32 old = m_dirChain[d];
    QByteArray content = fileSector(old);
    const int at = (m_entry % 4) * EntrySize;
    setU32(content, at + 116, m_chain.first());
    setU32(content, at + 120, quint32(m_streamSize));
    const quint32 copy = allocate();
    freshSector(copy) = content;
    setFat(copy, m_fat[old]);
    if (d == 0)
        m_firstDir = copy;
    else
        setFat(m_dirChain[d - 1], copy);
    setFat(old, FreeSector);
    m_freed.insert(old);
    m_dirChain[d] = copy;
}

void TOle2Patcher::moveTables()
{
    // Each table sector whose entries changed goes to a sector of its own; placing it changes
    // entries in turn, until every changed one is placed.
    const int originalCount = m_fatSectors.size();
    const QVector<quint32> originalPlaces = m_fatSectors;
    QSet<int> placed;
    bool difatMoved = false;
    for (bool moved = true; moved;) {
        moved = false;
        // The bound is read anew each time, as allocate() may add entries. Each table sector is
        // placed once at most, so the passes come to an end.
        for (int j = 0; j < m_fat.size() / PatchEntries; ++j) {
            if (placed.contains(j))
                continue;
            if (j < originalCount && !m_changedFat.contains(j))
                continue;
            const quint32 at = allocate();
            setFat(at, FatSector);
            if (j < originalCount) {
                setFat(m_fatSectors[j], FreeSector);
                m_freed.insert(m_fatSectors[j]);
                m_fatSectors[j] = at;
            } else {
                // Added table sectors are reached in rising order, so the new place lands at index
                // j.
                m_fatSectors.append(at);
            }
            placed.insert(j);
            moved = true;
        }
        const int count = m_fatSectors.size();
        // 109 table sectors need no DIFAT sector, 110 to 236 need one, 237 need two.
        const int needed = count > PatchHeaderSlots
            ? (count - PatchHeaderSlots + PatchDifatSlots - 1) / PatchDifatSlots : 0;
        // The header is rewritten anyway, so a table sector moved within its 109 slots leaves the
        // DIFAT sectors alone. A new count, or a move beyond those slots, replaces them all.
        bool beyondHeader = count != originalCount;
        for (int j = PatchHeaderSlots; j < std::min(count, originalCount) && !beyondHeader; ++j)
            beyondHeader = m_fatSectors[j] != originalPlaces[j];
        if (beyondHeader && !difatMoved) {
            for (const quint32 old : std::as_const(m_difatSectors)) {
                setFat(old, FreeSector);
                m_freed.insert(old);
            }
            m_difatSectors.clear();
            difatMoved = true;
            moved = true;
        }
        while (difatMoved && m_difatSectors.size() < needed) {
            const quint32 at = allocate();
            setFat(at, DifatSector);
            m_difatSectors.append(at);
            moved = true;
        }
    }
    // The entries are copied out once the placing has ended, because every allocation before that
    // could still change them.
    for (int j = 0; j < m_fatSectors.size(); ++j) {
        if (!placed.contains(j))
            continue;
        QByteArray &sector = freshSector(m_fatSectors[j]);
        for (int i = 0; i < PatchEntries; ++i)
            setU32(sector, 4 * i, m_fat[j * PatchEntries + i]);
    }
    if (!difatMoved)
        return;
    for (int s = 0; s < m_difatSectors.size(); ++s) {
        QByteArray &sector = freshSector(m_difatSectors[s]);
        for (int i = 0; i < PatchDifatSlots; ++i) {
            // The first DIFAT sector continues at table sector 109, the second at 236. Slots past
            // the last table sector are marked free.
            const int j = PatchHeaderSlots + s * PatchDifatSlots + i;
            setU32(sector, 4 * i, j < m_fatSectors.size() ? m_fatSectors[j] : FreeSector);
        }
        setU32(sector, 4 * PatchDifatSlots,
                 s + 1 < m_difatSectors.size() ? m_difatSectors[s + 1] : EndOfChain);
    }
}

// Starts from the header as read and replaces just the counts and sector numbers this change can
// move, so the other fields survive.
QByteArray TOle2Patcher::headerBytes() const
{
    QByteArray h = m_header;
    setU32(h, 44, quint32(m_fatSectors.size()));
    setU32(h, 48, m_firstDir);
    setU32(h, 68, m_difatSectors.isEmpty() ? EndOfChain : m_difatSectors.first());
    setU32(h, 72, quint32(m_difatSectors.size()));
    for (int i = 0; i < PatchHeaderSlots; ++i)
        setU32(h, 76 + 4 * i, i < m_fatSectors.size() ? m_fatSectors[i] : FreeSector);
    return h;
}

void TOle2Patcher::writeAt(quint64 position, const QByteArray &bytes, int &step)
{
    if (!m_file.seek(qint64(position)))
        fileFailed("written", m_file);
    // A write may take fewer bytes than offered, so the rest is offered again.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = m_file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            fileFailed("written", m_file);
        done += written;
    }
    // Empties QFile's own buffer; fdatasync() acts on what the system has received and would miss
    // bytes still held there.
    if (!m_file.flush())
        fileFailed("written", m_file);
    if (AfterStep)
        AfterStep(++step);
}

void TOle2Patcher::sync(int &step)
{
    if (::fdatasync(m_file.handle()) != 0)
        throw EWorkbookError(QStringLiteral("The workbook could not be written to the disk."));
    if (AfterStep)
        AfterStep(++step);
}

// Puts the change into the file and returns the bytes written, header included. The new sectors
// were free or lie past the old end, so until the header is written the file still reads through
// its old directory and tables.
qint64 TOle2Patcher::commit()
{
    moveDirectory();
    moveTables();
    QList<quint32> order = m_fresh.keys();
    std::sort(order.begin(), order.end());
    int step = 0;
    qint64 written = 0;
    // In the order of the file, so that a file that grows grows without holes; runs of
    // adjacent sectors in one write.
    for (qsizetype i = 0; i < order.size();) {
        QByteArray run = m_fresh.value(order[i]);
        qsizetype j = i + 1;
        for (; j < order.size() && order[j] == order[j - 1] + 1; ++j)
            run += m_fresh.value(order[j]);
        // Pending sectors 10, 11 and 40 make two writes: 1024 bytes at 5632 and 512 bytes at
        // 20992.
        writeAt(quint64(order[i] + 1) * PatchSector, run, step);
        written += run.size();
        i = j;
    }
    // The sectors must be on disk before the header that names them; without this sync the system
    // could store the header first.
    sync(step);
    writeAt(0, headerBytes(), step);
    sync(step);
    // These sectors now belong to the file, so later reads take them from disk and a later change
    // copies them again.
    m_fresh.clear();
    return written + PatchSector;
}
