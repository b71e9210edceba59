#include "platform/CellGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace {

// The bounds of the cells that pass Keep, row by row.
template <class TKeep>
TGridBounds Visit(const TCellGrid &Grid, TKeep Keep)
{
    TGridBounds B;
    for (int Row = 0; Row < Grid.rowCount(); ++Row) {
        for (const TCell &Cell : Grid.rowCells(Row)) {
            const int Column = Cell.column;
            if (!Keep(Cell))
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

// Rows and cells are kept only where something is stored, in any order of writing: every cell
// put is found where it was put, a row lists its cells left to right, and cleared cells and
// emptied rows leave nothing behind.
TEST(CellGridCells, AreFoundWhereTheyWerePutInAnyOrder)
{
    // Few rows and columns, spread over the whole sheet, so that cells meet again.
    constexpr int Rows = 24, RowStep = 2849, Columns = 16, ColumnStep = 17;
    std::mt19937 Random(4711);
    TCellGrid Grid;
    std::map<std::pair<int, int>, double> Model;   // stored cells: (row, column) -> number
    auto Check = [&] {
        int LastRow = -1;
        for (int Row = 0; Row < Rows * RowStep; Row += RowStep) {
            int InRow = 0;
            for (int Column = 0; Column < Columns * ColumnStep; Column += ColumnStep) {
                const TCell *Cell = Grid.find(Row, Column);
                const auto It = Model.find({Row, Column});
                if (It == Model.end()) {
                    EXPECT_EQ(Cell, nullptr) << Row << ", " << Column;
                    continue;
                }
                ASSERT_NE(Cell, nullptr) << Row << ", " << Column;
                EXPECT_EQ(Cell->column, Column);
                EXPECT_EQ(Cell->number, It->second);
                LastRow = Row;
                ++InRow;
            }
            const QVector<TCell> &Cells = Grid.rowCells(Row);
            EXPECT_EQ(Cells.size(), InRow);
            EXPECT_TRUE(std::is_sorted(Cells.cbegin(), Cells.cend(), [](const TCell &A, const TCell &B) {
                return A.column < B.column;
            }));
        }
        EXPECT_EQ(Grid.rowCount(), LastRow + 1);
    };
    for (int Step = 0; Step < 6000; ++Step) {
        const int Row = int(Random() % Rows) * RowStep;
        const int Column = int(Random() % Columns) * ColumnStep;
        TCell Cell;
        if (Random() % 3 != 0) {
            Cell = TCell::Number(Step, 0);
            Model[{Row, Column}] = Step;
        } else {
            Model.erase({Row, Column});
        }
        Grid.put(Row, Column, Cell);
        if (Step % 500 == 0) {
            SCOPED_TRACE(Step);
            Check();
        }
    }
    Check();
    for (const auto &[At, Number] : Model)
        Grid.put(At.first, At.second, TCell());
    EXPECT_EQ(Grid.rowCount(), 0);
    EXPECT_TRUE(Grid.storedBounds().empty);
}
