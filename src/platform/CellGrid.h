#pragma once

#include "platform/CellValue.h"

#include <QVector>
#include <vector>

// One stored cell. Texts live in the workbook's string pool; an empty cell is stored only when
// it keeps a format of its own (a formatted blank of a template).
struct TCell
{
    double number = 0;
    quint32 text = 0;                  // string pool index of a text cell
    quint16 xf = 0;                    // index of the cell's format record
    TCellValue::Kind kind = TCellValue::Kind::Empty;
    bool formattedBlank = false;

    bool hasValue() const { return kind != TCellValue::Kind::Empty; }
    bool stored() const { return hasValue() || formattedBlank; }
};

// Bounds of a set of cells, 0-based and inclusive.
struct TGridBounds
{
    bool empty = true;
    int firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
};

// The cells of one worksheet, row by row (0-based). Each row knows its first and last cell with
// a value and its first stored cell, so the used rows are found from the ends without visiting
// every cell, and the grid counts how many rows begin and end in each column, so the used
// columns are found without visiting every row: the bounds cost the same however many rows a
// log sheet holds. The grid remembers the first row changed since markClean(), so a writer can
// keep the records of the rows above it.
class TCellGrid
{
public:
    const TCell *find(int row, int column) const;
    void put(int row, int column, const TCell &cell);

    int rowCount() const { return int(m_rows.size()); }
    const QVector<TCell> &rowCells(int row) const { return m_rows[size_t(row)].cells; }

    int firstValueRow() const;                 // -1 when no cell has a value
    int lastValueRow() const;
    TGridBounds valueBounds() const;           // cells with values
    TGridBounds storedBounds() const;          // every stored cell, formatted blanks too

    int firstChangedRow() const { return m_firstChanged; }
    void markClean() { m_firstChanged = rowCount(); }
    void markAllChanged() { m_firstChanged = 0; }

    // Applies a string pool compaction to every text cell.
    void remapTexts(const QVector<quint32> &map);

private:
    struct Row
    {
        QVector<TCell> cells;
        qint16 firstValue = -1;
        qint16 lastValue = -1;
        qint16 firstStored = -1;   // the last stored cell is always the last of cells
    };
    static void rescan(Row &row);
    void trimRows();
    // Adds (Delta 1) or takes away (-1) the row's columns in the column counts.
    void countColumns(const Row &row, int Delta);
    static void countIn(QVector<int> &counts, int column, int delta);
    static int firstCounted(const QVector<int> &counts);
    static int lastCounted(const QVector<int> &counts);

    std::vector<Row> m_rows;
    int m_firstChanged = 0;
    // Per column: rows whose first / last cell with a value, or stored cell, is in it.
    QVector<int> m_firstValueRows, m_lastValueRows, m_firstStoredRows, m_lastStoredRows;
};
