#include "platform/CellGrid.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The bounds of the cells that pass Keep, row by row.
template <class TKeep>
TGridBounds Visit(const TCellGrid &Grid, TKeep Keep)
{
    TGridBounds B;
    for (int Row = 0; Row < Grid.rowCount(); ++Row) {
        const QVector<TCell> &Cells = Grid.rowCells(Row);
        for (int Column = 0; Column < Cells.size(); ++Column) {
            if (!Keep(Cells[Column]))
                continue;
            if (B.empty) {
                B = {false, Row, Column, Row, Column};
                continue;
            }
            B.firstRow = std::min(B.firstRow, Row);
            B.lastRow = std::max(B.lastRow, Row);
            B.firstColumn = std::min(B.firstColumn, Column);
            B.lastColumn = std::max(B.lastColumn, Column);
        }
    }
    return B;
}

void ExpectBounds(const TGridBounds &Got, const TGridBounds &Want)
{
    ASSERT_EQ(Got.empty, Want.empty);
    if (Want.empty)
        return;
    EXPECT_EQ(Got.firstRow, Want.firstRow);
    EXPECT_EQ(Got.lastRow, Want.lastRow);
    EXPECT_EQ(Got.firstColumn, Want.firstColumn);
    EXPECT_EQ(Got.lastColumn, Want.lastColumn);
}

}  // namespace

// The bounds are kept up as cells change rather than found by visiting every row; they must
// still be those of every cell after any mix of writes, clears and formatted blanks.
TEST(CellGridBounds, FollowEveryChange)
{
    std::mt19937 Random(12345);
    TCellGrid Grid;
    for (int Step = 0; Step < 20000; ++Step) {
        const int Row = int(Random() % 40);
        const int Column = int(Random() % 30);
        TCell Cell;
        switch (Random() % 4) {
        case 0:
            break;   // cleared
        case 1:
            Cell.formattedBlank = true;
            break;
        default:
            Cell.kind = TCellValue::Kind::Number;
            Cell.number = Step;
            break;
        }
        Grid.put(Row, Column, Cell);
        if (Step % 97 != 0)
            continue;
        SCOPED_TRACE(Step);
        ExpectBounds(Grid.valueBounds(), Visit(Grid, [](const TCell &C) { return C.hasValue(); }));
        ExpectBounds(Grid.storedBounds(), Visit(Grid, [](const TCell &C) { return C.stored(); }));
    }
    // Emptied again, cell by cell.
    for (int Row = 0; Row < 40; ++Row)
        for (int Column = 0; Column < 30; ++Column)
            Grid.put(Row, Column, TCell());
    EXPECT_TRUE(Grid.valueBounds().empty);
    EXPECT_TRUE(Grid.storedBounds().empty);
    EXPECT_EQ(Grid.rowCount(), 0);
}
