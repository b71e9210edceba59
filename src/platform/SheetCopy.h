#pragma once

class TWorkbook;
class TWorksheet;

// Makes a sheet the copy of a sheet of another workbook (a log sheet from its template): its
// values, the formats of its cells, rows and columns, its column widths and row heights. A
// formula comes as its last result: its references go by the tables of its own workbook. Formats
// are numbers into a workbook's table of them, so they are taken only when both workbooks have
// the same table, as a workbook made from the template has; else cells, rows and columns take
// the default format.
class TSheetCopy
{
public:
    static void copy(const TWorkbook &fromBook, const TWorksheet &from, const TWorkbook &toBook,
                     TWorksheet &to);

private:
    static bool sameFormats(const TWorkbook &a, const TWorkbook &b);
    static void copySizes(const TWorksheet &from, TWorksheet &to, bool formats);
    static void copyCells(const TWorksheet &from, TWorksheet &to, bool formats);
};
