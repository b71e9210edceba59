#pragma once

#include <QByteArray>
#include <QHash>
#include <vector>

class TCellGrid;

// The cell records of one worksheet as last written, row by row. A save re-encodes only the
// rows from the first one changed since the previous save, so appending a row to a large
// sheet costs one row's records and not the whole sheet's.
class TBiffCellCache
{
public:
    const QByteArray &update(TCellGrid &grid, const QHash<int, QByteArray> &rowRecords);
    void clear();

private:
    QByteArray m_bytes;
    std::vector<qsizetype> m_rowEnd;   // end offset of each encoded row's records
};
