#include "platform/BiffWriter.h"

#include "platform/BiffBytes.h"
#include "platform/BiffDefaults.h"
#include "platform/Workbook.h"

#include <algorithm>

using namespace BiffBytes;

QList<QByteArray> TBiffWriter::write(TWorkbook &book, bool asTemplate)
{
    QList<QByteArray> sheetPieces;
    quint32 sheetsSize = 0;
    QVector<quint32> sheetStart;
    for (const auto &sheet : book.m_sheets) {
        sheetStart.append(sheetsSize);
        sheetPieces.append(sheetHead(*sheet));
        sheetPieces.append(sheet->m_cache.update(sheet->m_grid, sheet->m_records.rows));
        sheetPieces.append(sheetTail(*sheet));
        for (qsizetype i = sheetPieces.size() - 3; i < sheetPieces.size(); ++i)
            sheetsSize += quint32(sheetPieces[i].size());
    }

    for (quint32 i = quint32(book.m_sst.count()); i < book.m_pool.size(); ++i)
        book.m_sst.append(book.m_pool.at(i));
    const QByteArray &sst = book.m_sst.records(book.m_pool.references());

    const TBiffGlobals &g = book.m_globals;
    const int sheetsAt = std::clamp(g.sheetsAt, 0, int(g.records.size()));
    const int sstAt = std::clamp(g.sstAt, sheetsAt, int(g.records.size()));
    QByteArray before;
    putRecord(before, BiffId::Bof, TBiffDefaults::workbookBof());
    if (asTemplate)
        putRecord(before, BiffId::Template, QByteArray());
    putRecords(before, g.records, 0, sheetsAt);
    QByteArray middle;
    putRecords(middle, g.records, sheetsAt, sstAt);
    QByteArray after;
    putRecords(after, g.records, sstAt, int(g.records.size()));
    putRecord(after, BiffId::Eof, QByteArray());

    qsizetype sheetListSize = 0;
    for (const auto &sheet : book.m_sheets)
        sheetListSize += boundSheet(*sheet, 0).size();
    const quint32 sstPosition = quint32(before.size() + sheetListSize + middle.size());
    const QByteArray extSst = book.m_sst.extSst(sstPosition);
    const quint32 globalsSize = sstPosition + quint32(sst.size() + extSst.size() + after.size());

    QByteArray sheetList;
    for (size_t i = 0; i < book.m_sheets.size(); ++i)
        sheetList.append(boundSheet(*book.m_sheets[i], globalsSize + sheetStart[qsizetype(i)]));

    QList<QByteArray> pieces{before, sheetList, middle, sst, extSst, after};
    pieces.append(sheetPieces);
    return pieces;
}

void TBiffWriter::putRecords(QByteArray &out, const TBiffRecordList &records, int from, int to)
{
    for (int i = from; i < to; ++i)
        putRecord(out, records[i].id, records[i].data);
}

QByteArray TBiffWriter::sheetHead(const TWorksheet &sheet)
{
    QByteArray out;
    putRecord(out, BiffId::Bof, sheet.m_records.bof);
    putRecords(out, sheet.m_records.head, 0, int(sheet.m_records.head.size()));
    const TGridBounds b = sheet.m_grid.storedBounds();
    QByteArray dims;
    putU32(dims, b.empty ? 0 : quint32(b.firstRow));
    putU32(dims, b.empty ? 0 : quint32(b.lastRow + 1));
    putU16(dims, b.empty ? 0 : quint16(b.firstColumn));
    putU16(dims, b.empty ? 0 : quint16(b.lastColumn + 1));
    putU16(dims, 0);
    putRecord(out, BiffId::Dimensions, dims);
    return out;
}

QByteArray TBiffWriter::sheetTail(const TWorksheet &sheet)
{
    QByteArray out;
    putRecords(out, sheet.m_records.tail, 0, int(sheet.m_records.tail.size()));
    putRecord(out, BiffId::Eof, QByteArray());
    return out;
}

QByteArray TBiffWriter::boundSheet(const TWorksheet &sheet, quint32 offset)
{
    const QString &name = sheet.name();
    const bool wide = std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() > 0xFF; });
    QByteArray d;
    putU32(d, offset);
    putU8(d, sheet.m_records.visibility);
    putU8(d, sheet.m_records.sheetType);
    putU8(d, quint8(name.size()));
    putU8(d, wide ? 1 : 0);
    if (wide)
        d.append(reinterpret_cast<const char *>(name.utf16()), name.size() * 2);
    else
        d.append(name.toLatin1());
    QByteArray record;
    putRecord(record, BiffId::BoundSheet, d);
    return record;
}
