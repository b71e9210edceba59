#include "platform/BiffCellCache.h"

#include "platform/BiffCellWriter.h"
#include "platform/CellGrid.h"

#include <algorithm>
#include <limits>

const QByteArray &TBiffCellCache::update(TCellGrid &grid, const QMap<int, QByteArray> &rowRecords)
{
    // The rows above the first changed one keep their records.
    forgetFrom(grid.firstChangedRow());
    const int from = m_rowEnd.empty() ? 0 : m_rowEnd.back().row + 1;

    encodeRows(m_bytes, grid, rowRecords, from, nullptr,
               [this](int row) { m_rowEnd.push_back({row, m_bytes.size()}); });
    grid.markClean();
    return m_bytes;
}

void TBiffCellCache::encodeRows(QByteArray &out, const TCellGrid &grid,
                                const QMap<int, QByteArray> &rowRecords, int from,
                                const TStringPool *inlineTexts,
                                const std::function<void(int row)> &ended)
{
    // The rows of cells and the rows of a row record alone, merged in row order.
    static const QVector<TCell> noCells;
    auto record = rowRecords.lowerBound(from);
    auto append = [&](int row, const QVector<TCell> &cells, const QByteArray &rowRecord) {
        TBiffCellWriter::appendRow(out, row, cells, rowRecord, grid, inlineTexts);
        ended(row);
    };
    auto recordsBefore = [&](int row) {
        for (; record != rowRecords.cend() && record.key() < row; ++record)
            append(record.key(), noCells, record.value());
    };
    grid.visitRows(from, [&](int row, const QVector<TCell> &cells) {
        recordsBefore(row);
        QByteArray rowRecord;
        if (record != rowRecords.cend() && record.key() == row)
            rowRecord = (record++).value();
        append(row, cells, rowRecord);
    });
    recordsBefore(std::numeric_limits<int>::max());
}

void TBiffCellCache::forgetFrom(int row)
{
    const auto kept = std::lower_bound(m_rowEnd.begin(), m_rowEnd.end(), row,
                                       [](const RowEnd &e, int r) { return e.row < r; });
    m_rowEnd.erase(kept, m_rowEnd.end());
    m_bytes.truncate(m_rowEnd.empty() ? 0 : m_rowEnd.back().end);
}

void TBiffCellCache::clear()
{
    m_bytes.clear();
    m_rowEnd.clear();
}
