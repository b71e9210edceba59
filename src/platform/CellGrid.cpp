/*
 * Keeps a sheet's cells in a sorted map of rows, each row a vector of cells sorted by column, and
 * keeps the used bounds current as cells are written. A write goes through put, which finds or
 * creates the row, edits its vector, then updates the row's value ends and the first changed row.
 * The column counts lag behind for the row written last; settle brings them up to date, so it has
 * to run before they are read. Look-ups and writes share one remembered row, which const calls
 * move too.
 */
#include "platform/CellGrid.h"

#include <algorithm>

namespace {

// Where a cell of the column stands, or would stand, among a row's cells.
qsizetype gridCellIndex(const QVector<TCell> &cells, int column)
{
    // Rows are mostly written left to right: the end is looked at first.
    if (cells.isEmpty() || cells.last().column < column)
        return cells.size();
    // With cells in columns 0, 2 and 5, column 2 gives index 1 and the absent column 3 gives index
    // 2, the place to insert it. Callers must compare the column to tell the two apart.
    return std::lower_bound(cells.cbegin(), cells.cend(), column,
                            [](const TCell &c, int col) { return c.column < col; })
        - cells.cbegin();
}

}  // namespace

TCell TCell::Blank(quint16 xf, bool formatted)
{
    TCell cell;
    cell.xf = xf;
    cell.formattedBlank = formatted;
    return cell;
}

TCell TCell::Number(double value, quint16 xf)
{
    TCell cell = Blank(xf, false);
    cell.kind = TCellValue::Kind::Number;
    cell.number = value;
    return cell;
}

// The kind is the only sign of which union member holds the value, so both are set together.
TCell TCell::Text(quint32 text, quint16 xf)
{
    TCell cell = Blank(xf, false);
    cell.kind = TCellValue::Kind::Text;
    cell.text = text;
    return cell;
}

TCell TCell::Boolean(quint8 value, quint16 xf)
{
    TCell cell = Blank(xf, false);
    cell.kind = TCellValue::Kind::Boolean;
    cell.code = value;
    return cell;
}

TCell TCell::Error(quint8 code, quint16 xf)
{
    TCell cell = Blank(xf, false);
    cell.kind = TCellValue::Kind::Error;
    cell.code = code;
    return cell;
}

TCellGrid::Row *TCellGrid::rowAt(int row) const
{
    if (m_recent && m_recentRow == row)
        return m_recent;
    // A row below the last one, as logging asks for before adding it, is not searched for.
    if (m_rows.empty() || row > m_rows.rbegin()->first)
        return nullptr;
    const auto it = m_rows.find(row);
    if (it == m_rows.end())
        return nullptr;
    m_recentRow = row;
    // Map nodes stay where they are while other rows come and go, so the pointer holds until this
    // very row is erased. A row that is not found leaves the remembered one in place.
    m_recent = const_cast<Row *>(&it->second);
    return m_recent;
}

void TCellGrid::eraseRow(int row)
{
    m_rows.erase(row);
    // The remembered pointer would otherwise lead into the freed row.
    if (m_recentRow == row)
        m_recent = nullptr;
}

// The pointer leads into the row's vector, so a later put may leave it dangling.
const TCell *TCellGrid::find(int row, int column) const
{
    const Row *r = rowAt(row);
    if (!r)
        return nullptr;
    const qsizetype at = gridCellIndex(r->cells, column);
    return at < r->cells.size() && r->cells[at].column == column ? &r->cells[at] : nullptr;
}

void TCellGrid::put(int row, int column, const TCell &cell)
{
    Row *r = rowAt(row);
    if (!r) {
        if (!cell.stored())
            return;
        // A row below every other one, as logging adds them, goes in without a search.
        const bool last = m_rows.empty() || row > m_rows.rbegin()->first;
        r = &m_rows.emplace_hint(last ? m_rows.end() : m_rows.lower_bound(row), row, Row())->second;
        m_recentRow = row;
        m_recent = r;
    }
    QVector<TCell> &cells = r->cells;
    const qsizetype at = gridCellIndex(cells, column);
    const bool present = at < cells.size() && cells[at].column == column;
    // Emptying a cell that is not there returns before the row is marked as changed.
    if (!present && !cell.stored())
        return;
    if (row != m_openRow) {
        // The previous row is counted before this one opens. The ends noted here are those from
        // before the edit, all -1 for a new row, so settle can later take out exactly what the
        // counts hold.
        settle();
        m_openRow = row;
        m_openCounted = endsOf(*r);
    }
    // Both the old value and the old formula have to be looked at before the cell is overwritten
    // or removed.
    const bool hadValue = present && cells[at].hasValue();
    if (present && cells[at].formula)
        m_formulas.remove(formulaKey(row, column));
    if (!cell.stored()) {
        cells.remove(at);
    } else if (present) {
        cells[at] = cell;
        cells[at].column = quint8(column);
    } else {
        // Capacity goes 8, 16, 32, so a row filled cell by cell is seldom reallocated.
        if (at == cells.size() && cells.size() == cells.capacity())
            cells.reserve(std::max<qsizetype>(8, 2 * cells.size()));   // rows grow rightwards
        cells.insert(at, cell);
        cells[at].column = quint8(column);
    }
    m_firstChanged = std::min(m_firstChanged, row);
    if (cell.hasValue()) {
        if (r->firstValue < 0 || column < r->firstValue)
            r->firstValue = qint16(column);
        if (column > r->lastValue)
            r->lastValue = qint16(column);
    } else if (hadValue && (column == r->firstValue || column == r->lastValue)) {
        // Only the loss of an end value can move the ends inwards: with values in columns 2, 5 and
        // 9, emptying 9 rescans to 2 and 5, while emptying 5 changes nothing.
        rescan(*r);
    }
    if (cells.isEmpty()) {
        // Settled while the row still exists, which takes its old ends out of the counts and
        // closes it before it is erased.
        settle();
        eraseRow(row);
    }
}

void TCellGrid::putFormula(int row, int column, const TCell &cell, const QByteArray &records)
{
    // The order matters: put drops the records of a formula it replaces, and would drop the new
    // ones if they went in first.
    put(row, column, cell);
    m_formulas.insert(formulaKey(row, column), records);
}

QByteArray TCellGrid::formulaRecords(int row, int column) const
{
    return m_formulas.value(formulaKey(row, column));
}

void TCellGrid::settle() const
{
    if (m_openRow < 0)
        return;
    const Row *r = rowAt(m_openRow);
    recount(m_openCounted, r ? endsOf(*r) : Ends());
    m_openRow = -1;
}

TCellGrid::Ends TCellGrid::endsOf(const Row &row)
{
    Ends ends;
    ends.column[0] = row.firstValue;
    ends.column[1] = row.lastValue;
    if (!row.cells.isEmpty()) {
        ends.column[2] = row.cells.first().column;
        ends.column[3] = row.cells.last().column;
    }
    return ends;
}

// A row whose last value moves from column 4 to column 6 takes one from column 4 and adds one to
// column 6 in that count; unchanged ends cost nothing.
void TCellGrid::recount(const Ends &before, const Ends &after) const
{
    for (int k = 0; k < 4; ++k) {
        if (before.column[k] == after.column[k])
            continue;
        if (before.column[k] >= 0)
            m_counts[k].add(before.column[k], -1);
        if (after.column[k] >= 0)
            m_counts[k].add(after.column[k], +1);
    }
}

void TCellGrid::Counts::add(int column, int delta)
{
    const auto it = std::lower_bound(m_counts.begin(), m_counts.end(), column,
                                     [](const Entry &e, int col) { return e.column < col; });
    if (it == m_counts.end() || it->column != column) {
        m_counts.insert(it, Entry{column, delta});
        return;
    }
    it->rows += delta;
    // Entries at zero must go, because first() and last() take the outermost entries as columns in
    // use.
    if (it->rows == 0)
        m_counts.erase(it);
}

void TCellGrid::rescan(Row &row)
{
    row.firstValue = row.lastValue = -1;
    for (const TCell &cell : row.cells) {
        if (!cell.hasValue())
            continue;
        if (row.firstValue < 0)
            row.firstValue = cell.column;
        row.lastValue = cell.column;
    }
}

int TCellGrid::rowCount() const
{
    return m_rows.empty() ? 0 : m_rows.rbegin()->first + 1;
}

const QVector<TCell> &TCellGrid::rowCells(int row) const
{
    // Static, since the caller gets a reference that outlives the call.
    static const QVector<TCell> none;
    const Row *r = rowAt(row);
    return r ? r->cells : none;
}

// Rows that hold only formatted blanks are passed over.
int TCellGrid::firstValueRow() const
{
    for (const auto &[index, row] : m_rows)
        if (row.firstValue >= 0)
            return index;
    return -1;
}

int TCellGrid::lastValueRow() const
{
    for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it)
        if (it->second.firstValue >= 0)
            return it->first;
    return -1;
}

TGridBounds TCellGrid::valueBounds() const
{
    settle();
    const int first = firstValueRow();
    if (first < 0)
        return TGridBounds();
    // Rows with values in columns 2 to 5 and 1 to 3 give columns 1 to 5: the lowest first column
    // and the highest last one.
    return {false, first, m_counts[0].first(), lastValueRow(), m_counts[1].last()};
}

TGridBounds TCellGrid::storedBounds() const
{
    settle();
    if (m_rows.empty())
        return TGridBounds();
    return {false, m_rows.begin()->first, m_counts[2].first(), m_rows.rbegin()->first,
            m_counts[3].last()};
}

// The map is indexed by the old pool index and must cover each one in use. Every row then counts
// as changed, as records kept from before hold old indexes.
void TCellGrid::remapTexts(const QVector<quint32> &map)
{
    for (auto &[index, row] : m_rows)
        for (TCell &cell : row.cells)
            if (cell.kind == TCellValue::Kind::Text)
                cell.text = map[cell.text];
    m_firstChanged = 0;
}
