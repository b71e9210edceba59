#pragma once

#include "platform/CellRange.h"

#include <QString>

// A formula that spans several cells: one filled down or across (a shared formula), an array
// formula, or a data table. Its records come with the formula cell that holds them, the first
// of its range; the other cells of the range point at that cell for their expression.
struct TFormulaGroup
{
    enum class Kind { FilledDown, Array, Table };

    Kind kind = Kind::FilledDown;
    TCellRange range;                  // 1-based, as the record gives it

    bool contains(int row, int column) const;   // 1-based
    bool heldBy(int row, int column) const;     // the first cell, which holds the records
    // What it is, as the user made it: "a formula filled down over Z1:Z2".
    QString describe() const;
};
