// Logs rows into today's workbook the way the logger does (TLogWorkbook), for as long as it lives
// or until it has written Count rows: it continues the workbook in Folder (taking in what its
// journal holds) or makes one from a template of three sheets, and writes the whole file again
// every 200 ms. Each row carries its number in column B of every sheet, counted on from the last
// number the workbook holds. A test kills it at random moments.
//
//   log_workbook_child FOLDER [COUNT [PAUSE]]
//
// It prints "START <n>" with the first number it writes, "WRITTEN <n>" once row n is safe
// (in the journal or in the file), and "TAKEN <note>" when it took a file another program saved.
// With PAUSE it waits that many milliseconds between rows.
#include "logging/LogWorkbook.h"
#include "logging/WorkbookLogWriter.h"
#include "platform/Workbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

const QStringList SheetNames{"Real-Time", "Demand", "Energy"};
const int Values = 20;

TLogBookRow NumberedRow(int Number)
{
    QVector<TCellValue> Cells{TCellValue(QStringLiteral("05/01/2024 row %1").arg(Number)),
                              TCellValue(double(Number))};
    for (int Value = 1; Value < Values; ++Value)
        Cells << TCellValue(Number * 0.5 + Value);
    TLogBookRow Row;
    for (const QString &Name : SheetNames)
        Row << TLogSheetRow{0, Name, Cells};
    return Row;
}

// The highest number in column B of the first sheet; 0 when there is none.
int LastNumber(TWorkbook &Book)
{
    int Last = 0;
    const TWorksheet &Sheet = Book.sheet(1);
    for (int Row = 2; Row <= TWorkbookLogWriter::LastUsedRow(Sheet); ++Row)
        if (const TCellValue Cell = Sheet.cell(Row, 2); Cell.isNumber())
            Last = std::max(Last, int(Cell.number()));
    return Last;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication App(argc, argv);
    const QString Folder = App.arguments().value(1);
    const int Count = App.arguments().size() > 2 ? App.arguments().value(2).toInt() : -1;
    const int Pause = App.arguments().value(3).toInt();
    TWorkbookLogTarget Target;
    Target.Folder = Folder;
    Target.Stem = QStringLiteral("Meter 1.20240105");
    Target.TemplateName = QDir(Folder).filePath(QStringLiteral("Mon_Test.xlt"));
    if (!QFileInfo::exists(Target.TemplateName)) {
        TWorkbook Template(SheetNames);
        for (int Sheet = 1; Sheet <= Template.sheetCount(); ++Sheet)
            Template.sheet(Sheet).setRange(1, 1, {TCellValue(QStringLiteral("Time")),
                                                  TCellValue(QStringLiteral("Number"))});
        Template.saveAs(Target.TemplateName, TWorkbookFormat::Template);
    }
    QVector<TLogItemData> Items;
    for (const QString &Name : SheetNames) {
        TLogItemData Item;
        Item.Name = Name;
        Items << Item;
    }
    TLogWorkbook::RewriteInterval = 200;
    int Reached = 0;
    const TLogOptions Options;
    std::unique_ptr<TWorkbook> Book =
        TWorkbookLogWriter(Options).OpenLogWorkbook(Items, Target, true, Reached);
    int Number = LastNumber(*Book) + 1;
    auto Log = std::make_unique<TLogWorkbook>(std::move(Book), Options);
    Log->OnTaken = [](const QString &Note) {
        std::printf("TAKEN %s\n", qPrintable(Note));
    };
    std::printf("START %d\n", Number);
    std::fflush(stdout);
    for (int Written = 0; Count < 0 || Written < Count; ++Written, ++Number) {
        Log->AddRow(NumberedRow(Number));
        while (Log->RowsWaiting() > 0)
            App.processEvents(QEventLoop::WaitForMoreEvents);
        std::printf("WRITTEN %d\n", Number);
        std::fflush(stdout);
        if (Pause > 0)
            QThread::msleep(ulong(Pause));
    }
    Log.reset();
    return 0;
}
