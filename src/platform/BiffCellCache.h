#pragma once

#include <QByteArray>
#include <QMap>
#include <vector>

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

private:
    struct RowEnd
    {
        int row;
        qsizetype end;   // end offset of the row's records
    };
    QByteArray m_bytes;
    std::vector<RowEnd> m_rowEnd;   // the encoded rows, in order
};
