// Logs rows into a large log workbook and saves after every row, for as long as it lives, the
// way the logger does (TLogWorkbook): a test kills it in the middle of a save. It prints
// "SAVING <n>" as save n starts.
//
//   log_workbook_child FILE
#include "logging/LogWorkbook.h"
#include "platform/Workbook.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

namespace {

const int Sheets = 13;
const int RowsAtStart = 2000;
const int Values = 20;

// Row Row (1-based) of every sheet: the time stamp, Values numbers; "EOF" below it.
void PutRow(TWorkbook &Book, int Row)
{
    QVector<TCellValue> Cells{TCellValue(QStringLiteral("05/01/2024 10:%1").arg(Row))};
    for (int Value = 0; Value < Values; ++Value)
        Cells << TCellValue(Row * 0.5 + Value);
    for (int Sheet = 1; Sheet <= Book.sheetCount(); ++Sheet) {
        Book.sheet(Sheet).setRange(Row, 1, Cells);
        Book.sheet(Sheet).setCell(Row + 1, 1, TCellValue(QStringLiteral("EOF")));
    }
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication App(argc, argv);
    QStringList Names;
    for (int Sheet = 1; Sheet <= Sheets; ++Sheet)
        Names << QStringLiteral("Item%1").arg(Sheet);
    auto Book = std::make_unique<TWorkbook>(Names);
    for (int Sheet = 1; Sheet <= Sheets; ++Sheet)
        Book->sheet(Sheet).setRange(1, 1, {TCellValue(QStringLiteral("Time"))});
    for (int Row = 2; Row < 2 + RowsAtStart; ++Row)
        PutRow(*Book, Row);
    Book->saveAs(App.arguments().value(1));
    TLogWorkbook Log(std::move(Book));
    for (int Row = 2 + RowsAtStart, Save = 1;; ++Row, ++Save) {
        PutRow(Log.Book(), Row);
        std::printf("SAVING %d\n", Save);
        std::fflush(stdout);
        Log.RowsAdded();
        while (Log.Saving())
            App.processEvents(QEventLoop::WaitForMoreEvents);
    }
}
