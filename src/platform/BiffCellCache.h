#pragma once

#include <QByteArray>
#include <QMap>
#include <functional>
#include <vector>

class TStringPool;

class TCellGrid;

// The cell records of one worksheet as last written, row by row. A save re-encodes only the
// rows from the first one changed since the previous save, so appending a row to a large
// sheet costs one row's records and not the whole sheet's. Only rows that have records take
// an entry, so a sheet whose one cell is in its last row costs one entry.
class TBiffCellCache
{
public:
    const QByteArray &update(TCellGrid &grid, const QMap<int, QByteArray> &rowRecords);
    void clear();
    // Forgets the records of the rows from row on: the next update encodes them again.
    void forgetFrom(int row);
    // The records of the grid's rows from row from on, appended to out; ended(row) runs after
    // each row's records. inlineTexts as TBiffCellWriter::appendRow takes it.
    static void encodeRows(QByteArray &out, const TCellGrid &grid,
                           const QMap<int, QByteArray> &rowRecords, int from,
                           const TStringPool *inlineTexts, const std::function<void(int row)> &ended);
    // The last row encoded (0-based; -1 none) and where its records begin.
    int lastRow() const { return m_rowEnd.empty() ? -1 : m_rowEnd.back().row; }
    qsizetype lastRowStart() const
    {
        return m_rowEnd.size() < 2 ? 0 : m_rowEnd[m_rowEnd.size() - 2].end;
    }

private:
    struct RowEnd
    {
        int row;
        qsizetype end;   // end offset of the row's records
    };
    QByteArray m_bytes;
    std::vector<RowEnd> m_rowEnd;   // the encoded rows, in order
};
