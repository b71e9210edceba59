#pragma once

#include "platform/BiffRecord.h"

#include <QByteArray>
#include <QList>

class TWorkbook;
class TWorksheet;

// Lays out a workbook's stream: the globals part (kept records, sheet list, shared strings and
// their index) and one part per sheet (kept records around the cell table). The result comes
// in pieces that share the sheets' cached cell records instead of copying them.
class TBiffWriter
{
public:
    static QList<QByteArray> write(TWorkbook &book, bool asTemplate);

private:
    static QByteArray sheetHead(const TWorksheet &sheet);
    static QByteArray sheetTail(const TWorksheet &sheet);
    static QByteArray boundSheet(const TWorksheet &sheet, quint32 offset);
    static void putRecords(QByteArray &out, const TBiffRecordList &records, int from, int to);
};
