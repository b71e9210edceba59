#pragma once

#include <QByteArray>

class TWorkbook;

// Reads an Excel 97-2003 workbook stream into a workbook: the globals part's records (sheet
// list and shared strings interpreted, the rest kept) and then every sheet. Streams of older
// formats and encrypted workbooks are refused with EWorkbookError.
class TBiffReader
{
public:
    static void read(const QByteArray &stream, TWorkbook &book);
};
