/*
 * Answers questions about the cell range of a formula group from its corners alone, and puts the
 * group into words for messages.
 */
#include "platform/FormulaGroup.h"

#include "platform/Worksheet.h"

bool TFormulaGroup::contains(int row, int column) const
{
    return row >= range.firstRow && row <= range.lastRow && column >= range.firstColumn
        && column <= range.lastColumn;
}

bool TFormulaGroup::heldBy(int row, int column) const
{
    return row == range.firstRow && column == range.firstColumn;
}

QString TFormulaGroup::describe() const
{
    const QString cells = TWorksheet::cellName(range.firstRow, range.firstColumn) + u':'
        + TWorksheet::cellName(range.lastRow, range.lastColumn);
    switch (kind) {
    case Kind::Array:
        return QStringLiteral("an array formula over %1").arg(cells);
    case Kind::Table:
        return QStringLiteral("a data table over %1").arg(cells);
    // Leaves the switch because the wording of a filled formula depends on the shape of its range.
    case Kind::FilledDown:
        break;
    }
    // Only a single row of several columns reads "across"; one cell, one column or a block of 3
    // rows by 2 columns reads "down".
    const bool across = range.firstRow == range.lastRow && range.firstColumn != range.lastColumn;
    return QStringLiteral("a formula filled %1 over %2").arg(across ? QStringLiteral("across")
                                                                    : QStringLiteral("down"),
                                                             cells);
}
