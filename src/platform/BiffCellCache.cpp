#include "platform/BiffCellCache.h"

#include "platform/BiffCellWriter.h"
#include "platform/CellGrid.h"

#include <algorithm>

const QByteArray &TBiffCellCache::update(TCellGrid &grid, const QHash<int, QByteArray> &rowRecords)
{
    int rows = grid.rowCount();
    for (auto it = rowRecords.cbegin(); it != rowRecords.cend(); ++it)
        rows = std::max(rows, it.key() + 1);
    const size_t keep = std::min<size_t>({m_rowEnd.size(), size_t(grid.firstChangedRow()), size_t(rows)});
    m_rowEnd.resize(keep);
    m_bytes.truncate(keep ? m_rowEnd.back() : 0);
    static const QVector<TCell> noCells;
    for (int r = int(keep); r < rows; ++r) {
        TBiffCellWriter::appendRow(m_bytes, r, r < grid.rowCount() ? grid.rowCells(r) : noCells,
                                   rowRecords.value(r));
        m_rowEnd.push_back(m_bytes.size());
    }
    grid.markClean();
    return m_bytes;
}

void TBiffCellCache::clear()
{
    m_bytes.clear();
    m_rowEnd.clear();
}
