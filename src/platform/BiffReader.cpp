#include "platform/BiffReader.h"

#include "platform/BiffBytes.h"
#include "platform/BiffRecordScanner.h"
#include "platform/BiffSegmentReader.h"
#include "platform/BiffSheetReader.h"
#include "platform/EWorkbookError.h"
#include "platform/Workbook.h"

using BiffBytes::u16;
using BiffBytes::u32;

namespace {

struct SheetEntry
{
    quint32 offset = 0;
    quint8 visibility = 0;
    quint8 type = 0;
    QString name;
};

[[noreturn]] void notBiff8()
{
    throw EWorkbookError(QStringLiteral("The file is not an Excel 97-2003 workbook."));
}

QVector<quint32> readStrings(TBiffRecordScanner &scan, TStringPool &pool)
{
    TBiffSegmentReader in(scan.bytesWithContinues());
    in.u32();                                   // cells that use the texts
    const quint32 count = in.u32();
    QVector<quint32> map;
    map.reserve(int(qMin<quint32>(count, 1u << 20)));
    for (quint32 i = 0; i < count && !in.atEnd(); ++i)
        map.append(pool.intern(in.string()));
    return map;
}

}  // namespace

void TBiffReader::read(const QByteArray &stream, TWorkbook &book)
{
    TBiffRecordScanner scan(stream, 0);
    if (!scan.next() || scan.id() != BiffId::Bof || scan.size() < 4 || u16(scan.data()) != 0x0600
        || u16(scan.data() + 2) != 0x0005)
        notBiff8();

    TBiffGlobals &g = book.m_globals;
    g.sheetsAt = g.sstAt = -1;
    QList<SheetEntry> sheets;
    QVector<quint32> strings;
    int xfCount = 0;
    bool keptLast = false;
    while (scan.next() && scan.id() != BiffId::Eof) {
        const quint16 id = scan.id();
        bool keep = false;
        if (id == BiffId::FilePass) {
            throw EWorkbookError(QStringLiteral("The workbook is protected by a password."));
        } else if (id == BiffId::Template) {
            book.m_format = TWorkbookFormat::Template;
        } else if (id == BiffId::BoundSheet && scan.size() >= 8) {
            if (g.sheetsAt < 0)
                g.sheetsAt = int(g.records.size());
            SheetEntry e{u32(scan.data()), quint8(scan.data()[4]), quint8(scan.data()[5]), QString()};
            e.name = TBiffSegmentReader({scan.bytes()}, 6).string(true);
            sheets.append(e);
        } else if (id == BiffId::Sst) {
            g.sstAt = int(g.records.size());
            strings = readStrings(scan, book.m_pool);
        } else if (id == BiffId::Continue) {
            keep = keptLast;                    // continues the record before it
        } else if (id != BiffId::ExtSst && id != BiffId::TabId) {
            keep = true;                        // the index and tab order are rewritten
            xfCount += id == BiffId::Xf;
        }
        if (keep)
            g.records.append({id, scan.bytes()});
        keptLast = keep;
    }
    if (sheets.isEmpty())
        throw EWorkbookError(QStringLiteral("The workbook has no worksheets."));
    if (g.sstAt < 0)
        g.sstAt = int(g.records.size());
    g.cellXf = xfCount > 15 ? 15 : 0;

    for (const SheetEntry &e : sheets) {
        TBiffSheetRecords records;
        records.visibility = e.visibility;
        records.sheetType = e.type;
        TWorksheet &sheet = book.appendSheet(e.name, std::move(records));
        TBiffSheetReader(stream, strings, book.m_pool, sheet).read(e.offset);
    }
}
