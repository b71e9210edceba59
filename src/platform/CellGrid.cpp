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
    if (column >= r.cells.size()) {
        if (!cell.stored())
            return;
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
        if (row == rowCount() - 1)
            trimRows();
    }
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
    TGridBounds b;
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const Row &row = m_rows[r];
        if (row.firstValue < 0)
            continue;
        if (b.empty) {
            b = {false, int(r), row.firstValue, int(r), row.lastValue};
            continue;
        }
        b.lastRow = int(r);
        b.firstColumn = std::min(b.firstColumn, int(row.firstValue));
        b.lastColumn = std::max(b.lastColumn, int(row.lastValue));
    }
    return b;
}

TGridBounds TCellGrid::storedBounds() const
{
    TGridBounds b;
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const QVector<TCell> &cells = m_rows[r].cells;
        if (cells.isEmpty())
            continue;
        int first = 0;
        while (!cells[first].stored())
            ++first;
        const int last = int(cells.size()) - 1;   // trailing cells are always stored
        if (b.empty) {
            b = {false, int(r), first, int(r), last};
            continue;
        }
        b.lastRow = int(r);
        b.firstColumn = std::min(b.firstColumn, first);
        b.lastColumn = std::max(b.lastColumn, last);
    }
    return b;
}

void TCellGrid::remapTexts(const QVector<quint32> &map)
{
    for (Row &row : m_rows)
        for (TCell &cell : row.cells)
            if (cell.kind == TCellValue::Kind::Text)
                cell.text = map[cell.text];
    m_firstChanged = 0;
}
