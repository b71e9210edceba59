#pragma once

#include "platform/BiffRecord.h"

#include <QByteArray>
#include <QList>

class TWorkbook;
class TWorksheet;
struct TWorkbookPlaces;
struct TGridBounds;

// Lays out a workbook's stream: the globals part (kept records, sheet list, shared strings and
// their index) and one part per sheet (kept records around the cell table). The result comes
// in pieces that share the sheets' cached cell records instead of copying them. Given places,
// each sheet's records after its cells begin at a sector boundary of the stream (a filler record
// pads the cells) and places tells where what an addition of rows changes lies.
class TBiffWriter
{
public:
    static QList<QByteArray> write(TWorkbook &book, bool asTemplate, TWorkbookPlaces *places = nullptr);
    // The records of a sheet's rows from row from (0-based) on, texts held in the records;
    // lastRow receives the last row encoded (-1 none) and lastRowAt where its records begin.
    static QByteArray rowsFrom(const TWorksheet &sheet, int from, int &lastRow, qsizetype &lastRowAt);
    // A record of size bytes, header included (4 at least), that readers pass over.
    static QByteArray filler(int size);
    // The bytes that make a stream position a multiple of sectorSize again (a filler record):
    // none, or 4 at least.
    static int padding(quint64 position, int sectorSize);
    // The data of a DIMENSIONS record for the bounds.
    static QByteArray dimensions(const TGridBounds &b);

private:
    static QByteArray sheetHead(const TWorksheet &sheet);
    static QByteArray sheetTail(const TWorksheet &sheet);
    static QByteArray boundSheet(const TWorksheet &sheet, quint32 offset);
    static void putRecords(QByteArray &out, const TBiffRecordList &records, int from, int to);
};
