#pragma once

#include "platform/CellValue.h"

#include <QByteArray>
#include <QHash>
#include <QVector>
#include <map>
#include <vector>

// One stored cell. Texts live in the workbook's string pool; an empty cell is stored only when
// it keeps a format of its own (a formatted blank of a template). A cell holds one value of its
// kind, so the values share their place. A formula cell holds its last result, empty for an
// empty text, and the grid keeps its records (TCellGrid::formulaRecords); it counts as used
// whatever its result.
struct TCell
{
    union {
        double number = 0;
        quint32 text;                  // string pool index of a text cell
        quint8 code;                   // a Boolean's byte, an error's code, as the file has them
    };
    quint16 xf = 0;                    // index of the cell's format record
    TCellValue::Kind kind = TCellValue::Kind::Empty;
    bool formattedBlank = false;
    quint8 column = 0;                 // 0-based; the grid sets it when the cell is put
    bool formula = false;

    static TCell Number(double value, quint16 xf);
    static TCell Text(quint32 text, quint16 xf);
    static TCell Boolean(quint8 value, quint16 xf);
    static TCell Error(quint8 code, quint16 xf);
    static TCell Blank(quint16 xf, bool formatted);

    bool hasValue() const { return kind != TCellValue::Kind::Empty || formula; }
    bool stored() const { return hasValue() || formattedBlank; }
};

// Bounds of a set of cells, 0-based and inclusive.
struct TGridBounds
{
    bool empty = true;
    int firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
};

// The cells of one worksheet (0-based rows and columns). Only rows that store a cell take
// memory, and a row holds only its stored cells, left to right, so what a sheet costs follows
// its cells and not its highest row or column. Each row knows its first and last cell with a
// value, so the used rows are found from the ends without visiting every cell, and the grid
// counts how many rows begin and end in each column, so the used columns are found without
// visiting every row: the bounds cost the same however many rows a log sheet holds. The grid
// remembers the first row changed since markClean(), so a writer can keep the records of the
// rows above it.
class TCellGrid
{
public:
    TCellGrid() = default;
    TCellGrid(const TCellGrid &) = delete;
    TCellGrid &operator=(const TCellGrid &) = delete;

    const TCell *find(int row, int column) const;
    // Replacing a formula cell lets its records go.
    void put(int row, int column, const TCell &cell);
    // A formula cell (cell.formula set) with its records as the file holds them: the FORMULA
    // record and the STRING record of a text result, headers included.
    void putFormula(int row, int column, const TCell &cell, const QByteArray &records);
    // The records of a formula cell; empty for any other.
    QByteArray formulaRecords(int row, int column) const;

    int rowCount() const;                      // the last row that stores a cell, plus 1
    // The stored cells of a row, left to right; empty for a row without any.
    const QVector<TCell> &rowCells(int row) const;
    // Calls visit(row, cells) for every row from first on that stores a cell, in order.
    template <class TVisit>
    void visitRows(int first, TVisit visit) const
    {
        for (auto it = m_rows.lower_bound(first); it != m_rows.end(); ++it)
            visit(it->first, it->second.cells);
    }

    int firstValueRow() const;                 // -1 when no cell has a value
    int lastValueRow() const;
    TGridBounds valueBounds() const;           // cells with values
    TGridBounds storedBounds() const;          // every stored cell, formatted blanks too

    // The first row changed since markClean(); NoChange when none.
    static constexpr int NoChange = 1 << 30;
    int firstChangedRow() const { return m_firstChanged; }
    void markClean() { m_firstChanged = NoChange; }
    void markAllChanged() { m_firstChanged = 0; }

    // Applies a string pool compaction to every text cell.
    void remapTexts(const QVector<quint32> &map);

private:
    struct Row
    {
        QVector<TCell> cells;      // stored cells only, by column
        qint16 firstValue = -1;    // columns of the first and last cell with a value
        qint16 lastValue = -1;
    };
    using Rows = std::map<int, Row>;

    // How many rows have their first or last cell of a kind in each column: a few columns with
    // a count each, so a sheet whose cells reach column IV costs no more than one in column A.
    class Counts
    {
    public:
        void add(int column, int delta);
        int first() const { return m_counts.empty() ? 0 : m_counts.front().column; }
        int last() const { return m_counts.empty() ? 0 : m_counts.back().column; }

    private:
        struct Entry
        {
            int column;
            int rows;
        };
        std::vector<Entry> m_counts;   // by column, every count above 0
    };

    // The columns a row is counted in (-1 for none): first and last value, first and last
    // stored cell.
    struct Ends
    {
        int column[4] = {-1, -1, -1, -1};
    };
    static Ends endsOf(const Row &row);
    void recount(const Ends &before, const Ends &after) const;
    void settle() const;
    static void rescan(Row &row);
    Row *rowAt(int row) const;
    void eraseRow(int row);

    static quint32 formulaKey(int row, int column) { return quint32(row) << 8 | quint32(column); }

    Rows m_rows;
    QHash<quint32, QByteArray> m_formulas;   // by formulaKey
    // The row last looked at: cells are read and written row after row, so most look-ups find
    // their row here without a search.
    mutable int m_recentRow = -1;
    mutable Row *m_recent = nullptr;
    int m_firstChanged = 0;
    // The row written last is counted only once another row is written or the bounds are asked
    // for, so that a row written cell by cell is counted once and not once a cell.
    mutable int m_openRow = -1;
    mutable Ends m_openCounted;      // its ends as the counts hold them
    mutable Counts m_counts[4];      // in the order of Ends
};
