#include "platform/BiffReader.h"

#include "platform/BiffBytes.h"
#include "platform/BiffRecordScanner.h"
#include "platform/BiffSegmentReader.h"
#include "platform/BiffSheetReader.h"
#include "platform/EWorkbookError.h"
#include "platform/Workbook.h"

#include <QMap>
#include <QSet>

#include <algorithm>

using BiffBytes::u16;
using BiffBytes::u32;

namespace {

using SheetEntry = TBiffReader::SheetEntry;

[[noreturn]] void notBiff8()
{
    throw EWorkbookError(QStringLiteral("The file is not an Excel 97-2003 workbook."));
}

// The shared texts in table order; a count that differs from the texts there is a problem, as
// the texts beyond the count, or the ones missing, would come back as empty cells.
QVector<quint32> readStrings(TBiffRecordScanner &scan, TStringPool &pool, QStringList &problems)
{
    TBiffSegmentReader in(scan.bytesWithContinues());
    in.u32();                                   // cells that use the texts
    const quint32 count = in.u32();
    QVector<quint32> map;
    map.reserve(int(qMin<quint32>(count, 1u << 20)));
    for (quint32 i = 0; i < count && !in.atEnd(); ++i)
        map.append(pool.intern(in.string()));
    if (quint32(map.size()) != count || !in.atEnd())
        problems << QStringLiteral("the shared-text table does not hold as many texts as it counts");
    return map;
}

// Every sheet entry points at a BOF of its own after the globals' end; anything else would read
// records twice (a sheet again and again) or read what is no sheet.
void checkSheetOffsets(const QByteArray &stream, const QList<SheetEntry> &sheets, qsizetype globalsEnd)
{
    QSet<quint32> used;
    for (const SheetEntry &e : sheets) {
        if (qsizetype(e.offset) < globalsEnd || qsizetype(e.offset) + 4 > stream.size()
            || u16(stream.constData() + e.offset) != BiffId::Bof)
            ThrowDamagedWorkbook("a worksheet entry points at no worksheet");
        if (used.contains(e.offset))
            ThrowDamagedWorkbook("two worksheet entries point at one worksheet");
        used.insert(e.offset);
    }
}

bool onlyZeros(const QByteArray &stream, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i)
        if (stream.at(i) != '\0')
            return false;
    return true;
}

}  // namespace

void TBiffReader::read(const QByteArray &stream, TWorkbook &book)
{
    TBiffRecordScanner scan(stream, 0);
    if (!scan.next() || scan.id() != BiffId::Bof || scan.size() < 4 || u16(scan.data()) != 0x0600
        || u16(scan.data() + 2) != 0x0005)
        notBiff8();

    TBiffGlobals &g = book.m_globals;
    QStringList &problems = book.m_readProblems;
    g.sheetsAt = g.sstAt = -1;
    QList<SheetEntry> sheets;
    QVector<quint32> strings;
    int xfCount = 0;
    bool keptLast = false;
    bool ended = false;
    while (scan.next()) {
        const quint16 id = scan.id();
        if (id == BiffId::Eof) {
            ended = true;
            break;
        }
        bool keep = false;
        if (id == BiffId::FilePass) {
            throw EWorkbookError(QStringLiteral("The workbook is protected by a password."));
        } else if (id == BiffId::Template) {
            book.m_format = TWorkbookFormat::Template;
        } else if (id == BiffId::BoundSheet) {
            if (scan.size() < 8) {
                problems << QStringLiteral("a worksheet entry is too short");
                continue;
            }
            if (g.sheetsAt < 0)
                g.sheetsAt = int(g.records.size());
            SheetEntry e{u32(scan.data()), quint8(scan.data()[4]), quint8(scan.data()[5]), QString()};
            e.name = TBiffSegmentReader({scan.bytes()}, 6).string(true);
            sheets.append(e);
        } else if (id == BiffId::Sst) {
            g.sstAt = int(g.records.size());
            strings = readStrings(scan, book.m_pool, problems);
        } else if (id == BiffId::Continue) {
            keep = keptLast;                    // continues the record before it
        } else if (id != BiffId::ExtSst && id != BiffId::TabId && id != BiffId::RecalcId) {
            // The index and tab order are rewritten. Without the number of the calculation
            // engine that gave the kept results, a spreadsheet program takes them for an older
            // engine's and calculates the workbook again on opening, rows logged since included.
            keep = true;
            xfCount += id == BiffId::Xf;
        }
        if (keep)
            g.records.append({id, scan.bytes()});
        keptLast = keep;
    }
    if (sheets.isEmpty())
        throw EWorkbookError(QStringLiteral("The workbook has no worksheets."));
    if (!ended)
        ThrowDamagedWorkbook("the workbook part has no end");
    if (g.sstAt < 0)
        g.sstAt = int(g.records.size());
    g.cellXf = xfCount > 15 ? 15 : 0;
    g.xfCount = xfCount;
    readSheets(stream, sheets, strings, scan.end(), book);
}

void TBiffReader::readSheets(const QByteArray &stream, const QList<SheetEntry> &sheets,
                             const QVector<quint32> &strings, qsizetype globalsEnd,
                             TWorkbook &book)
{
    checkSheetOffsets(stream, sheets, globalsEnd);
    // Where each sheet's records must end: at the next sheet in the stream.
    QList<quint32> starts;
    for (const SheetEntry &e : sheets)
        starts << e.offset;
    std::sort(starts.begin(), starts.end());
    QMap<quint32, qsizetype> ends;
    for (const SheetEntry &e : sheets) {
        const auto next = std::upper_bound(starts.cbegin(), starts.cend(), e.offset);
        const qsizetype limit = next == starts.cend() ? stream.size() : qsizetype(*next);
        TBiffSheetRecords records;
        records.visibility = e.visibility;
        records.sheetType = e.type;
        TWorksheet &sheet = book.appendSheet(e.name, std::move(records));
        TBiffSheetReader reader(stream, strings, book.m_pool, sheet);
        ends.insert(e.offset, reader.read(e.offset, limit));
        for (const QString &problem : reader.problems())
            if (!book.m_readProblems.contains(problem))
                book.m_readProblems << problem;
    }
    // Records outside every sheet would be lost by a save.
    qsizetype at = globalsEnd;
    for (auto it = ends.cbegin(); it != ends.cend(); ++it) {
        if (!onlyZeros(stream, at, it.key()))
            book.m_readProblems << QStringLiteral("records that belong to no worksheet");
        at = it.value();
    }
    if (!onlyZeros(stream, at, stream.size()))
        book.m_readProblems << QStringLiteral("records that belong to no worksheet");
    book.m_readProblems.removeDuplicates();
}
