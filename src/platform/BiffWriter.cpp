/*
 * Lays out a whole workbook stream as a list of byte pieces: the workbook's own records first,
 * then a head, a cell table and a tail for each sheet. The sheet list and the string index hold
 * absolute positions, so write() builds the sheets and texts first, adds up the sizes and fills in
 * the positions last. When places are asked for, it also pads the sheets and notes where the
 * fields and rows that may change later lie. The cell tables come from each sheet's cache and the
 * texts from the workbook's growing table.
 */
#include "platform/BiffWriter.h"

#include "platform/BiffBytes.h"
#include "platform/BiffDefaults.h"
#include "platform/Workbook.h"
#include "platform/WorkbookPlaces.h"

#include <algorithm>

using namespace BiffBytes;

QList<QByteArray> TBiffWriter::write(TWorkbook &book, bool asTemplate, TWorkbookPlaces *places)
{
    QList<QByteArray> sheetPieces;
    quint32 sheetsSize = 0;
    QVector<quint32> sheetStart;
    for (const auto &sheet : book.m_sheets) {
        // Counted from the first sheet, since the size of what precedes the sheets is not known
        // yet.
        sheetStart.append(sheetsSize);
        sheetPieces.append(sheetHead(*sheet));
        sheetPieces.append(sheet->m_cache.update(sheet->m_grid, sheet->m_records.rows));
        sheetPieces.append(sheetTail(*sheet));
        for (qsizetype i = sheetPieces.size() - 3; i < sheetPieces.size(); ++i)
            sheetsSize += quint32(sheetPieces[i].size());
    }

    // Entry i of the table is entry i of the pool, so only texts added to the pool since the last
    // write are appended.
    for (quint32 i = quint32(book.m_sst.count()); i < book.m_pool.size(); ++i)
        book.m_sst.append(book.m_pool.at(i));
    const QByteArray &sst = book.m_sst.records(book.m_pool.references());

    const TBiffGlobals &g = book.m_globals;
    // Clamping keeps 0 <= sheetsAt <= sstAt <= size, so the three slices below hold each record
    // exactly once and in order.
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
    // Offset 0 serves for measuring: the field has a fixed width, so the record is as long with
    // the real offset.
    for (const auto &sheet : book.m_sheets)
        sheetListSize += boundSheet(*sheet, 0).size();
    const quint32 sstPosition = quint32(before.size() + sheetListSize + middle.size());
    const QByteArray extSst = book.m_sst.extSst(sstPosition);
    const quint32 globalsSize = sstPosition + quint32(sst.size() + extSst.size() + after.size());

    // With places, a filler before each sheet's tail puts the tail at a sector boundary; the
    // sheets begin where the fillers before them let them.
    constexpr int SectorSize = 512;
    if (places) {
        places->sheets.clear();
        quint32 at = globalsSize;
        // The offset is the first field of a BOUNDSHEET record, just after its 4-byte header.
        quint32 field = quint32(before.size()) + 4;
        for (size_t i = 0; i < book.m_sheets.size(); ++i) {
            const TWorksheet &sheet = *book.m_sheets[i];
            const qsizetype piece = qsizetype(i) * 3;
            TWorkbookPlaces::Sheet place;
            place.boundSheetField = field;
            field += quint32(boundSheet(sheet, 0).size());
            place.start = at;
            // sheetHead() ends with DIMENSIONS, whose data is 4 + 4 + 2 + 2 + 2 = 14 bytes, so
            // this is where that data starts.
            place.dimensions = at + quint32(sheetPieces[piece].size()) - 14;
            const quint32 cells = at + quint32(sheetPieces[piece].size());
            place.lastRow = sheet.m_cache.lastRow();
            place.bounds = sheet.m_grid.storedBounds();
            place.lastRowAt = cells + quint32(sheet.m_cache.lastRowStart());
            place.lastRowSize = cells + quint32(sheetPieces[piece + 1].size()) - place.lastRowAt;
            const quint32 cellsEnd = cells + quint32(sheetPieces[piece + 1].size());
            // Cells ending at 1000 get a filler of 24 bytes, which puts the tail at 1024. The
            // filler becomes part of the tail piece, so the size added to at below already
            // includes it.
            const int pad = padding(cellsEnd, SectorSize);
            sheetPieces[piece + 2].prepend(pad ? filler(pad) : QByteArray());
            place.tail = cellsEnd + quint32(pad);
            // Replaces the start computed without fillers, which push back every sheet after them.
            sheetStart[qsizetype(i)] = at - globalsSize;
            at = cellsEnd + quint32(sheetPieces[piece + 2].size());
            places->sheets.append(place);
        }
        places->streamSize = at;
    }

    QByteArray sheetList;
    for (size_t i = 0; i < book.m_sheets.size(); ++i)
        sheetList.append(boundSheet(*book.m_sheets[i], globalsSize + sheetStart[qsizetype(i)]));

    // The order has to match the sums above, or the stored positions would point elsewhere.
    QList<QByteArray> pieces{before, sheetList, middle, sst, extSst, after};
    pieces.append(sheetPieces);
    return pieces;
}

// Encodes the rows from a given one on and reports where the last of them starts in the result. If
// the callback sees out at 40 and then 100 bytes, lastRowAt ends as 40. Without rows, lastRow
// stays -1 and lastRowAt 0.
QByteArray TBiffWriter::rowsFrom(const TWorksheet &sheet, int from, int &lastRow, qsizetype &lastRowAt)
{
    QByteArray out;
    qsizetype lastEnd = 0;
    lastRowAt = 0;
    lastRow = -1;
    TBiffCellCache::encodeRows(out, sheet.m_grid, sheet.m_records.rows, from, &sheet.m_pool,
                               [&](int row) {
                                   lastRow = row;
                                   lastRowAt = lastEnd;   // the end of the row before
                                   lastEnd = out.size();
                               });
    return out;
}

// The size includes the 4-byte header, so it must be at least 4; padding() returns no smaller
// value except 0.
QByteArray TBiffWriter::filler(int size)
{
    QByteArray out;
    putRecord(out, BiffId::Filler, QByteArray(size - 4, '\0'));
    return out;
}

int TBiffWriter::padding(quint64 position, int sectorSize)
{
    // Position 510 needs 2 bytes, too few for a record header, so the pad becomes 514 and ends one
    // sector later. A position already on a boundary gives 0.
    int pad = int((sectorSize - position % quint64(sectorSize)) % quint64(sectorSize));
    return pad > 0 && pad < 4 ? pad + sectorSize : pad;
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
    // Stays last in the head, since write() finds its data by counting back from the end.
    putRecord(out, BiffId::Dimensions, dimensions(sheet.m_grid.storedBounds()));
    return out;
}

// The upper bounds are stored one past the last used row and column: a last row of 9 is written as
// 10. An empty grid gives all zeros.
QByteArray TBiffWriter::dimensions(const TGridBounds &b)
{
    QByteArray dims;
    putU32(dims, b.empty ? 0 : quint32(b.firstRow));
    putU32(dims, b.empty ? 0 : quint32(b.lastRow + 1));
    putU16(dims, b.empty ? 0 : quint16(b.firstColumn));
    putU16(dims, b.empty ? 0 : quint16(b.lastColumn + 1));
    putU16(dims, 0);
    return dims;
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
    // The name's length is stored in characters, in one byte, and the flag after it tells whether
    // each takes one byte or two.
    const bool wide = isWideText(name);
    QByteArray d;
    putU32(d, offset);
    putU8(d, sheet.m_records.visibility);
    putU8(d, sheet.m_records.sheetType);
    putU8(d, quint8(name.size()));
    putU8(d, wide ? 1 : 0);
    putTextChars(d, name, wide);
    QByteArray record;
    putRecord(record, BiffId::BoundSheet, d);
    return record;
}
