#pragma once

#include "platform/BiffRecord.h"

#include <QMap>

// The records of a worksheet other than its cells, kept as read so a template's column widths,
// window settings and drawings survive a save. The cell table is written between head and tail.
struct TBiffSheetRecords
{
    QByteArray bof;               // data of the sheet's BOF record
    TBiffRecordList head;         // before the cell table: defaults, column widths
    TBiffRecordList tail;         // after it: window settings, selections, drawings
    QMap<int, QByteArray> rows;   // ROW record data by 0-based row: heights and row formats
    quint8 visibility = 0;        // 0 visible, 1 hidden, 2 very hidden
    quint8 sheetType = 0;         // 0 worksheet
};
