#pragma once

// A rectangle of cells, 1-based and inclusive, as a worksheet's used range reports it.
struct TCellRange
{
    int firstRow = 1;
    int firstColumn = 1;
    int lastRow = 1;
    int lastColumn = 1;

    int rowCount() const { return lastRow - firstRow + 1; }
    int columnCount() const { return lastColumn - firstColumn + 1; }
    bool operator==(const TCellRange &) const = default;
};
