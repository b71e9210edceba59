#pragma once

#include "platform/BiffRecord.h"

// The records of a workbook's globals part other than the sheet list and the shared strings
// (fonts, formats, styles, window, names), kept as read. The sheet list is written before
// records[sheetsAt] and the string table before records[sstAt].
struct TBiffGlobals
{
    TBiffRecordList records;
    int sheetsAt = 0;
    int sstAt = 0;
    quint16 cellXf = 15;          // format record of cells written without one
    int xfCount = 16;             // format records there are
};
