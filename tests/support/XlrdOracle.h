#pragma once

#include "platform/CellValue.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <ostream>

// Reads a workbook with python3-xlrd, an independent reader of the Excel 97-2003 format, so
// tests check produced files against something other than our own reader.
struct XlrdSheet
{
    QString name;
    int rows = 0;                               // xlrd's nrows and ncols
    int columns = 0;
    // 1-based (row, column); values only: numbers, texts, Booleans and errors
    QMap<QPair<int, int>, TCellValue> cells;

    TCellValue at(int row, int column) const { return cells.value({row, column}); }
};

struct XlrdFormat
{
    QMap<int, int> columnWidths;                // 0-based column -> width in 1/256 characters
    QMap<int, int> rowHeights;                  // 0-based row -> height in twips
    QMap<QPair<int, int>, int> fontWeights;     // 1-based (row, column) -> font weight
    QMap<QPair<int, int>, QString> numberFormats;   // 1-based (row, column) -> "0.00", "General"
};

class XlrdOracle
{
public:
    static QString python() { return QStringLiteral("/usr/bin/python3"); }
    // All cells of sheets up to maxRows rows; of larger sheets the first and last five rows.
    static QList<XlrdSheet> read(const QString &fileName, int maxRows = 5000);
    // Column widths, row heights and cell fonts of one sheet (read with formatting info).
    static XlrdFormat readFormat(const QString &fileName, int sheetIndex);
};

// Lets test failures show cell values.
inline void PrintTo(const TCellValue &value, std::ostream *os)
{
    if (value.isEmpty())
        *os << "(empty)";
    else if (value.isNumber())
        *os << "number " << value.text().toStdString();
    else if (value.isBoolean())
        *os << "Boolean " << value.text().toStdString();
    else if (value.isError())
        *os << "error " << value.text().toStdString();
    else
        *os << "text \"" << value.text().left(60).toStdString() << "\"";
}
