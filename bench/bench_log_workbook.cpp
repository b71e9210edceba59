// Time the window's thread spends per logged workbook row, as the logger saves: the row is put
// into every sheet and encoded in this thread, the file is written and synced by the saver's
// worker, and rows that come while a save runs go out with the next one. Measured against the
// rows the sheets already hold (1k, 5k, 20k) and the number of sheets (1, 2, 13), with the bytes
// the worker wrote per logged row beside it. The goal: well under 2 ms a row at 20k rows and 13
// sheets, and flat as the workbook grows.
#include "logging/LogWorkbook.h"
#include "logging/WorkbookLogWriter.h"
#include "platform/Workbook.h"
#include "platform/WorkbookSaver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

const QStringList Items{"Real-Time", "Demand", "Energy", "Energy(TOU)", "PulseInput", "Counter",
                        "AnalogInput", "THD", "VHS", "IHS", "VHS32", "IHS32", "PhaseAngle"};
constexpr int ValuesPerRow = 20;

// The logger's row of cycle N: the time stamp in column A, then the values, below the last row
// of every sheet in place of its "EOF", which moves below it.
void PutRow(TWorkbook &Book, int N)
{
    QVector<TCellValue> Cells{QStringLiteral("05/01/2024 %1:%2:%3")
                                  .arg(N / 3600 % 24, 2, 10, QLatin1Char('0'))
                                  .arg(N / 60 % 60, 2, 10, QLatin1Char('0'))
                                  .arg(N % 60, 2, 10, QLatin1Char('0'))};
    for (int V = 0; V < ValuesPerRow; ++V)
        Cells << TCellValue(double(float(230.0f + 0.01f * float((N * 7 + V) % 997))));
    for (int S = 1; S <= Book.sheetCount(); ++S)
        TWorkbookLogWriter::PutLogRow(Book.sheet(S), Cells);
}

std::unique_ptr<TWorkbook> LogBook(int Sheets, int Rows)
{
    auto Book = std::make_unique<TWorkbook>(Items.mid(0, Sheets));
    for (int S = 1; S <= Sheets; ++S)
        Book->sheet(S).setRange(1, 1, {"Time", "Value 1", "Value 2"});
    for (int N = 0; N < Rows; ++N)
        PutRow(*Book, N);
    return Book;
}

void BM_LogWorkbookRow(benchmark::State &State)
{
    const int Held = int(State.range(0));
    const int Sheets = int(State.range(1));
    QTemporaryDir Dir;
    const QString Name = Dir.filePath(QStringLiteral("Meter 1.20240105.xls"));
    std::unique_ptr<TWorkbook> Book = LogBook(Sheets, Held);
    Book->saveAs(Name);
    TLogWorkbook Log(std::move(Book));
    int N = Held;
    const qint64 WrittenBefore = TWorkbookSaver::bytesWritten();
    for (auto _ : State) {
        QElapsedTimer Timer;
        Timer.start();
        PutRow(Log.Book(), N++);
        Log.RowsAdded();
        QCoreApplication::processEvents();   // the notices of ended saves, and the next saves
        State.SetIterationTime(double(Timer.nsecsElapsed()) / 1e9);
        // A second between rows at the shortest interval; here only as long as the save takes,
        // so every save carries about one row, as it would at a second per row.
        while (Log.Saving())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    Log.Finish();
    const double Rows = double(State.iterations());
    State.counters["rows_held"] = Held;
    State.counters["sheets"] = Sheets;
    State.counters["bytes_written_per_row"] =
        double(TWorkbookSaver::bytesWritten() - WrittenBefore) / Rows;
    State.counters["file_MB"] = double(QFileInfo(Name).size()) / 1e6;
}
BENCHMARK(BM_LogWorkbookRow)
    ->ArgsProduct({{1000, 5000, 20000}, {1, 2, 13}})
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
