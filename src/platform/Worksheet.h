#pragma once

#include "platform/BiffCellCache.h"
#include "platform/BiffSheetRecords.h"
#include "platform/CellGrid.h"
#include "platform/CellRange.h"
#include "platform/CellValue.h"
#include "platform/FormulaGroup.h"

#include <QString>
#include <QVector>

class TStringPool;

// One sheet of a workbook: 65536 rows by 256 columns of cells, addressed 1-based as
// (row, column). Reading or writing outside the sheet raises ECellRangeError naming the cell.
// A cell keeps its format when its value is replaced; a value put into an empty cell takes the
// format its row or else its column was given, as in a spreadsheet program. A formula cell of a
// file reads as its last result and is written back as it was read; writing a value into it
// replaces the formula. The cells of an array formula or a data table, and the first cell of a
// formula filled down, cannot take a value: that would break the formula of the other cells.
class TWorksheet
{
public:
    static constexpr int MaxRows = 65536;
    static constexpr int MaxColumns = 256;
    static constexpr int MaxTextLength = 32767;

    TWorksheet(const TWorksheet &) = delete;
    TWorksheet &operator=(const TWorksheet &) = delete;

    const QString &name() const { return m_name; }

    TCellValue cell(int row, int column) const;
    void setCell(int row, int column, const TCellValue &value);
    // The cells from (row, column) rightwards, as many as asked for or given. A write that
    // would run past the last column changes nothing.
    QVector<TCellValue> range(int row, int column, int count) const;
    void setRange(int row, int column, const QVector<TCellValue> &values);

    // From the first to the last row and column that hold a value; A1 alone on an empty
    // sheet, as spreadsheet programs report it.
    TCellRange usedRange() const;
    int usedRowCount() const;

    // "A1" style names: column 1 is "A", 26 "Z", 27 "AA", 256 "IV".
    static QString columnName(int column);
    static QString cellName(int row, int column);

private:
    friend class TWorkbook;
    friend class TBiffReader;
    friend class TBiffSheetReader;
    friend class TBiffWriter;
    friend class TSheetCopy;
    friend class TWorkbookAppender;

    TWorksheet(const QString &name, TStringPool &pool, quint16 cellXf, int xfCount,
               TBiffSheetRecords records);

    // Takes the columns' formats from the kept records, once they are all there.
    void settleFormats();
    // The format of a value put into an empty cell (0-based).
    quint16 newCellXf(int row, int column) const;
    // Raises when a value in the cell would break a formula over several cells.
    void checkKept(int row, int column) const;

    void checkCell(int row, int column) const;
    void checkText(int row, int column, const TCellValue &value) const;
    void store(int row, int column, const TCellValue &value);
    TCellValue valueOf(const TCell &cell) const;
    bool sameValue(const TCell &cell, const TCellValue &value) const;

    QString m_name;
    TStringPool &m_pool;
    quint16 m_cellXf;
    int m_xfCount;                          // format records of the workbook
    QVector<quint16> m_columnXf;            // by 0-based column
    QVector<TFormulaGroup> m_groups;        // formulas over several cells, as read
    TCellGrid m_grid;
    TBiffSheetRecords m_records;
    TBiffCellCache m_cache;
};
