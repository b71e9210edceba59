/*
 * Keeps one sheet's cells in a grid addressed from 0 behind methods that count from 1; the public
 * methods check first and convert on the way in. Writes run through the checks into store(), which
 * settles the format, trades the text references in the workbook's string pool and replaces the
 * grid cell. Reads turn a grid cell back into a value through valueOf(). The format of a new cell
 * comes from a table by column that settleFormats() must have filled beforehand.
 */
#include "platform/Worksheet.h"

#include "platform/BiffBytes.h"
#include "platform/ECellRangeError.h"
#include "platform/EWorkbookError.h"
#include "platform/StringPool.h"

#include <algorithm>
#include <cstring>

TWorksheet::TWorksheet(const QString &name, TStringPool &pool, quint16 cellXf, int xfCount,
                       TBiffSheetRecords records)
    : m_name(name), m_pool(pool), m_cellXf(cellXf), m_xfCount(xfCount),
      m_records(std::move(records))
{
    settleFormats();
}

// Starts again from the default format, so it can be repeated once more records are there. Where
// two records cover a column, the later one wins.
void TWorksheet::settleFormats()
{
    m_columnXf.fill(m_cellXf, MaxColumns);
    for (const TBiffRecord &r : std::as_const(m_records.head)) {
        if (r.id != BiffId::ColInfo || r.data.size() < 8)
            continue;
        const char *d = r.data.constData();
        const quint16 xf = BiffBytes::u16(d + 6);
        if (xf >= m_xfCount)
            continue;                // no such format: the cells keep the default
        // Columns in the record count from 0, both ends included: 2 to 4 sets C, D and E. A last
        // column of 256 is cut to 255, the end of the table.
        const int last = std::min<int>(BiffBytes::u16(d + 2), MaxColumns - 1);
        for (int column = BiffBytes::u16(d); column <= last; ++column)
            m_columnXf[column] = xf;
    }
}

quint16 TWorksheet::newCellXf(int row, int column) const
{
    const auto rowRecord = m_records.rows.constFind(row);
    if (rowRecord != m_records.rows.cend()) {
        // A row given a format of its own says so in its flags; that format comes first.
        const char *d = rowRecord->constData();
        // The format index is the low 12 bits: 0xF015 gives 0x015, format 21. An index past the
        // workbook's formats falls through to the column's format.
        const quint16 xf = BiffBytes::u16(d + 14) & 0x0FFF;
        if ((BiffBytes::u16(d + 12) & 0x0080) && xf < m_xfCount)
            return xf;
    }
    return m_columnXf[column];
}

// Takes 1-based positions, as the groups do. The groups stay as read, so the cell's own formula
// mark decides: a cell that no longer holds a formula takes values freely.
void TWorksheet::checkKept(int row, int column) const
{
    if (m_groups.isEmpty())
        return;
    const TCell *cell = m_grid.find(row - 1, column - 1);
    if (!cell || !cell->formula)
        return;
    for (const TFormulaGroup &group : m_groups) {
        if (!group.contains(row, column))
            continue;
        // Another cell of a formula filled down is a formula of its own; the first one holds
        // what all the others take their expression from.
        if (group.kind == TFormulaGroup::Kind::FilledDown && !group.heldBy(row, column))
            continue;
        throw EWorkbookError(QStringLiteral("%1!%2: %3, which a value written there would break.")
                                 .arg(m_name, cellName(row, column), group.describe()));
    }
}

// Works from the last letter to the first, with digits running 1 to 26 and no zero, hence the n -
// 1. For 256: 255 % 26 = 21 gives V, then n = 255 / 26 = 9 gives I, so "IV".
QString TWorksheet::columnName(int column)
{
    QString letters;
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

QString TWorksheet::cellName(int row, int column)
{
    // No letters exist for a column below 1, and checkCell() names such cells in its errors: row
    // 0, column 3 becomes "R0C3".
    if (row < 1 || column < 1)
        return QStringLiteral("R%1C%2").arg(row).arg(column);
    return columnName(column) + QString::number(row);
}

void TWorksheet::checkCell(int row, int column) const
{
    if (row >= 1 && row <= MaxRows && column >= 1 && column <= MaxColumns)
        return;
    throw ECellRangeError(QStringLiteral("Cell %1 lies outside the worksheet \"%2\" (%3 rows, "
                                         "%4 columns).")
                              .arg(cellName(row, column), m_name)
                              .arg(MaxRows)
                              .arg(MaxColumns));
}

void TWorksheet::checkText(int row, int column, const TCellValue &value) const
{
    // Length is in UTF-16 units, so a character outside the basic plane counts as two.
    if (value.isText() && value.text().size() > MaxTextLength)
        throw EWorkbookError(QStringLiteral("The text for cell %1 of the worksheet \"%2\" is "
                                            "longer than %3 characters.")
                                 .arg(cellName(row, column), m_name)
                                 .arg(MaxTextLength));
}

// The code field serves two kinds, truth value or error code, so it means nothing without the
// kind.
TCellValue TWorksheet::valueOf(const TCell &cell) const
{
    switch (cell.kind) {
    case TCellValue::Kind::Number:
        return TCellValue(cell.number);
    case TCellValue::Kind::Text:
        return TCellValue(m_pool.at(cell.text));
    case TCellValue::Kind::Boolean:
        return TCellValue::Boolean(cell.code != 0);
    case TCellValue::Kind::Error:
        return TCellValue::Error(cell.code);
    case TCellValue::Kind::Empty:
        break;
    }
    return TCellValue();
}

bool TWorksheet::sameValue(const TCell &cell, const TCellValue &value) const
{
    if (cell.kind == TCellValue::Kind::Number && value.isNumber()) {   // tells 0 from -0
        const double number = value.number();
        // Comparing bits also makes a NaN equal to itself, which == would not.
        return std::memcmp(&cell.number, &number, sizeof(double)) == 0;
    }
    return valueOf(cell) == value;
}

TCellValue TWorksheet::cell(int row, int column) const
{
    checkCell(row, column);
    const TCell *c = m_grid.find(row - 1, column - 1);
    return c ? valueOf(*c) : TCellValue();
}

void TWorksheet::setCell(int row, int column, const TCellValue &value)
{
    checkCell(row, column);
    checkText(row, column, value);
    checkKept(row, column);
    store(row - 1, column - 1, value);
}

QVector<TCellValue> TWorksheet::range(int row, int column, int count) const
{
    QVector<TCellValue> values;
    // Comes before the position checks: a count of 0 gives an empty list even for a cell outside
    // the sheet.
    if (count <= 0)
        return values;
    checkCell(row, column);
    // The cells share one row, so checking both ends covers those between. Seven cells from column
    // 250 end at 256 and pass; eight end at 257 and raise.
    checkCell(row, column + count - 1);
    values.reserve(count);
    for (int c = column; c < column + count; ++c) {
        const TCell *cell = m_grid.find(row - 1, c - 1);
        values.append(cell ? valueOf(*cell) : TCellValue());
    }
    return values;
}

void TWorksheet::setRange(int row, int column, const QVector<TCellValue> &values)
{
    if (values.isEmpty())
        return;
    checkCell(row, column);
    checkCell(row, column + int(values.size()) - 1);
    // Every cell is checked before the first is stored, so a refused value leaves the whole row as
    // it was.
    for (int i = 0; i < values.size(); ++i) {
        checkText(row, column + i, values[i]);
        checkKept(row, column + i);
    }
    for (int i = 0; i < values.size(); ++i)
        store(row - 1, column - 1 + i, values[i]);
}

// Takes 0-based positions and checks nothing; callers have done that.
void TWorksheet::store(int row, int column, const TCellValue &value)
{
    const TCell *old = m_grid.find(row, column);
    // A formula cell is replaced even by a value equal to its result, as otherwise the formula
    // would stay.
    if (old && !old->formula && sameValue(*old, value))
        return;                      // unchanged: keep the row's written records
    if (!old && value.isEmpty())
        return;
    // Built afresh with only the format taken over, so nothing else of the old cell, its formula
    // included, carries on.
    TCell cell;
    cell.xf = old ? old->xf : newCellXf(row, column);
    cell.kind = value.kind();
    if (value.isNumber())
        cell.number = value.number();
    else if (value.isText())
        cell.text = m_pool.acquire(value.text());
    else if (value.isBoolean())
        cell.code = value.boolean() ? 1 : 0;
    else if (value.isError())
        cell.code = value.errorCode();
    else
        cell.formattedBlank = cell.xf != m_cellXf;   // a cleared cell keeps its own format
    // Must come before put(): old points into the grid, and its text reference has to be read
    // before the cell is replaced. Releasing after the new text was acquired keeps a text common
    // to both in use throughout.
    if (old && old->kind == TCellValue::Kind::Text)
        m_pool.release(old->text);
    m_grid.put(row, column, cell);
}

TCellRange TWorksheet::usedRange() const
{
    const TGridBounds b = m_grid.valueBounds();
    if (b.empty)
        return TCellRange();
    return {b.firstRow + 1, b.firstColumn + 1, b.lastRow + 1, b.lastColumn + 1};
}

// Counts blank rows between the first and last value too: grid rows 4 to 9 give 6. An empty sheet
// gives 1, matching the single cell A1 of usedRange().
int TWorksheet::usedRowCount() const
{
    const int first = m_grid.firstValueRow();
    return first < 0 ? 1 : m_grid.lastValueRow() - first + 1;
}
