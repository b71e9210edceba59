#include "platform/CellGrid.h"

#include <algorithm>

const TCell *TCellGrid::find(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    const QVector<TCell> &cells = m_rows[size_t(row)].cells;
    return column >= 0 && column < cells.size() ? &cells[column] : nullptr;
}

void TCellGrid::put(int row, int column, const TCell &cell)
{
    if (row >= rowCount()) {
        if (!cell.stored())
            return;
        m_rows.resize(size_t(row) + 1);
    }
    Row &r = m_rows[size_t(row)];
    if (column >= r.cells.size() && !cell.stored())
        return;
    countColumns(r, -1);   // counted again once changed
    if (column >= r.cells.size()) {
        if (column >= r.cells.capacity())   // rows are mostly written left to right
            r.cells.reserve(std::max<qsizetype>({column + 1, r.cells.capacity() * 2, 16}));
        r.cells.resize(column + 1);
    }
    const bool hadValue = r.cells[column].hasValue();
    r.cells[column] = cell;
    m_firstChanged = std::min(m_firstChanged, row);
    if (cell.hasValue()) {
        if (r.firstValue < 0 || column < r.firstValue)
            r.firstValue = qint16(column);
        if (column > r.lastValue)
            r.lastValue = qint16(column);
    } else if (hadValue && (column == r.firstValue || column == r.lastValue)) {
        rescan(r);
    }
    if (!cell.stored() && column == r.cells.size() - 1) {
        qsizetype n = r.cells.size();
        while (n > 0 && !r.cells[n - 1].stored())
            --n;
        r.cells.resize(n);
    }
    if (cell.stored() && (r.firstStored < 0 || column < r.firstStored)) {
        r.firstStored = qint16(column);
    } else if (!cell.stored() && column <= r.firstStored) {
        r.firstStored = -1;
        for (qsizetype c = 0; c < r.cells.size() && r.firstStored < 0; ++c)
            if (r.cells[c].stored())
                r.firstStored = qint16(c);
    }
    countColumns(r, +1);
    if (r.cells.isEmpty() && row == rowCount() - 1)
        trimRows();
}

void TCellGrid::countIn(QVector<int> &counts, int column, int delta)
{
    if (column >= counts.size())
        counts.resize(column + 1);
    counts[column] += delta;
}

void TCellGrid::countColumns(const Row &row, int Delta)
{
    if (row.firstValue >= 0) {
        countIn(m_firstValueRows, row.firstValue, Delta);
        countIn(m_lastValueRows, row.lastValue, Delta);
    }
    if (!row.cells.isEmpty()) {
        countIn(m_firstStoredRows, row.firstStored, Delta);
        countIn(m_lastStoredRows, int(row.cells.size()) - 1, Delta);
    }
}

int TCellGrid::firstCounted(const QVector<int> &counts)
{
    for (qsizetype c = 0; c < counts.size(); ++c)
        if (counts[c] > 0)
            return int(c);
    return 0;
}

int TCellGrid::lastCounted(const QVector<int> &counts)
{
    for (qsizetype c = counts.size(); c-- > 0;)
        if (counts[c] > 0)
            return int(c);
    return 0;
}

void TCellGrid::rescan(Row &row)
{
    row.firstValue = row.lastValue = -1;
    for (qsizetype c = 0; c < row.cells.size(); ++c) {
        if (!row.cells[c].hasValue())
            continue;
        if (row.firstValue < 0)
            row.firstValue = qint16(c);
        row.lastValue = qint16(c);
    }
}

void TCellGrid::trimRows()
{
    size_t n = m_rows.size();
    while (n > 0 && m_rows[n - 1].cells.isEmpty())
        --n;
    m_rows.resize(n);
    m_firstChanged = std::min(m_firstChanged, int(n));
}

int TCellGrid::firstValueRow() const
{
    for (size_t r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].firstValue >= 0)
            return int(r);
    return -1;
}

int TCellGrid::lastValueRow() const
{
    for (size_t r = m_rows.size(); r-- > 0;)
        if (m_rows[r].firstValue >= 0)
            return int(r);
    return -1;
}

TGridBounds TCellGrid::valueBounds() const
{
    const int first = firstValueRow();
    if (first < 0)
        return TGridBounds();
    return {false, first, firstCounted(m_firstValueRows), lastValueRow(),
            lastCounted(m_lastValueRows)};
}

TGridBounds TCellGrid::storedBounds() const
{
    size_t first = 0;
    while (first < m_rows.size() && m_rows[first].cells.isEmpty())
        ++first;
    if (first == m_rows.size())
        return TGridBounds();
    size_t last = m_rows.size();
    while (m_rows[last - 1].cells.isEmpty())
        --last;
    return {false, int(first), firstCounted(m_firstStoredRows), int(last - 1),
            lastCounted(m_lastStoredRows)};
}

void TCellGrid::remapTexts(const QVector<quint32> &map)
{
    for (Row &row : m_rows)
        for (TCell &cell : row.cells)
            if (cell.kind == TCellValue::Kind::Text)
                cell.text = map[cell.text];
    m_firstChanged = 0;
}
