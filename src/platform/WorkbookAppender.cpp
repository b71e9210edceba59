/*
 * Adds new rows to a workbook file already written, by patching its stream in place instead of
 * writing it all again. append() first checks that the changes are ones it can add, then queues
 * overwrites and insertions sheet by sheet, and commits them together. It relies on the places
 * recorded when the stream was laid out, and brings them up to date after each commit for the next
 * call. Whatever it cannot patch is refused with an exception.
 */
#include "platform/WorkbookAppender.h"

#include "platform/BiffBytes.h"
#include "platform/BiffCellWriter.h"
#include "platform/BiffRecord.h"
#include "platform/BiffWriter.h"
#include "platform/Ole2Patcher.h"
#include "platform/Workbook.h"

#include <algorithm>

namespace {

constexpr int AppendSector = 512;

[[noreturn]] void refuse(const QString &reason)
{
    throw TOle2Patcher::ENotPatchable{reason};
}

TGridBounds unionOf(const TGridBounds &a, const TGridBounds &b)
{
    // An empty range has no meaningful corners, so the other one is taken whole; two empty ones
    // give an empty one.
    if (a.empty || b.empty)
        return a.empty ? b : a;
    TGridBounds u = a;
    u.firstRow = std::min(a.firstRow, b.firstRow);
    u.firstColumn = std::min(a.firstColumn, b.firstColumn);
    u.lastRow = std::max(a.lastRow, b.lastRow);
    u.lastColumn = std::max(a.lastColumn, b.lastColumn);
    return u;
}

}  // namespace

void TWorkbookAppender::markWritten(TWorkbook &book)
{
    // Makes the present contents the baseline: append() looks only at rows changed after this.
    for (int i = 1; i <= book.sheetCount(); ++i)
        book.sheet(i).m_grid.markClean();
}

qint64 TWorkbookAppender::append(const QString &fileName, TWorkbook &book, TWorkbookPlaces &places,
                                 const std::function<void(TOle2Patcher &patcher)> &beforeCommit)
{
    if (places.sheets.size() != book.sheetCount())
        refuse(QStringLiteral("the sheets are not those written"));
    // What each sheet adds, checked before anything is touched.
    QVector<int> from(book.sheetCount(), TCellGrid::NoChange);
    for (int i = 0; i < book.sheetCount(); ++i) {
        const TWorksheet &sheet = book.sheet(i + 1);
        const int changed = sheet.m_grid.firstChangedRow();
        if (changed == TCellGrid::NoChange)
            continue;
        // A change in the last written row itself is allowed, since that row is replaced below.
        if (changed < places.sheets[i].lastRow)
            refuse(QStringLiteral("rows above the last one written changed"));
        sheet.m_grid.visitRows(changed, [&](int, const QVector<TCell> &cells) {
            for (const TCell &cell : cells)
                if ((cell.kind == TCellValue::Kind::Text
                     && sheet.m_pool.at(cell.text).size() > TBiffCellWriter::InlineTextMax)
                    || cell.formula)
                    refuse(QStringLiteral("a cell its own record cannot hold"));
        });
        from[i] = changed;
    }
    // With no changes the file is not even opened, and beforeCommit is not called.
    if (std::all_of(from.cbegin(), from.cend(), [](int f) { return f == TCellGrid::NoChange; }))
        return 0;

    TOle2Patcher patcher(fileName, QStringLiteral("Workbook"));
    // The stream's length must match the recorded one, as every offset below is taken from that
    // layout.
    if (patcher.streamSize() != places.streamSize)
        refuse(QStringLiteral("a stream other than the one written"));
    // Work is done on a copy, so an exception on the way leaves the caller's places matching the
    // file.
    TWorkbookPlaces now = places;
    quint32 shift = 0;
    for (int i = 0; i < book.sheetCount(); ++i) {
        TWorkbookPlaces::Sheet &place = now.sheets[i];
        // Rows inserted into earlier sheets push this one back: after 1024 added bytes, a sheet
        // that started at 5000 starts at 6024, and the start recorded for it in the stream is
        // rewritten to match.
        place.start += shift;
        place.dimensions += shift;
        place.tail += shift;
        place.lastRowAt += shift;
        if (shift) {
            QByteArray field;
            BiffBytes::putU32(field, place.start);
            patcher.overwrite(place.boundSheetField, field);
        }
        if (from[i] == TCellGrid::NoChange)
            continue;
        const TWorksheet &sheet = book.sheet(i + 1);
        if (from[i] == place.lastRow) {
            // The last row is written again below: its records give way to padding.
            if (place.lastRowSize < 4 || place.lastRowSize > 4 + BiffMaxRecordData)
                refuse(QStringLiteral("a last row that padding cannot cover"));
            patcher.overwrite(place.lastRowAt, TBiffWriter::filler(int(place.lastRowSize)));
        }
        int lastRow = -1;
        qsizetype lastRowAt = 0;
        QByteArray added = TBiffWriter::rowsFrom(sheet, from[i], lastRow, lastRowAt);
        if (lastRow < 0)
            continue;   // only cleared cells beyond the last row: nothing to add
        const qsizetype rows = added.size();
        if (const int pad = TBiffWriter::padding(quint64(rows), AppendSector))
            added += TBiffWriter::filler(pad);
        patcher.insert(place.tail, added);
        place.lastRow = lastRow;
        // The offset from rowsFrom() counts from the start of the added bytes, and the size leaves
        // out the padding. With the tail at 4000, 900 bytes of rows and the last row 700 bytes in,
        // it lies at 4700 and takes 200.
        place.lastRowAt = place.tail + quint32(lastRowAt);
        place.lastRowSize = quint32(rows - lastRowAt);
        place.bounds = unionOf(place.bounds, sheet.m_grid.storedBounds());
        patcher.overwrite(place.dimensions, TBiffWriter::dimensions(place.bounds));
        place.tail += quint32(added.size());
        shift += quint32(added.size());
    }
    // The last point at which an exception drops the whole append: the edits are queued but not
    // yet committed.
    if (beforeCommit)
        beforeCommit(patcher);
    const qint64 written = patcher.commit();
    now.streamSize = quint32(patcher.streamSize());
    // Places and grids are updated only after the commit. If it raises, the rows still count as
    // changed and can be written by another attempt.
    places = now;
    for (int i = 0; i < book.sheetCount(); ++i) {
        if (from[i] == TCellGrid::NoChange)
            continue;
        TWorksheet &sheet = book.sheet(i + 1);
        sheet.m_cache.forgetFrom(from[i]);
        sheet.m_grid.markClean();
    }
    return written;
}
