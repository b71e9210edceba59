// Cost of one logged workbook row as the logger writes it: the row is put into every sheet in
// the window's thread and appended to the workbook's journal by the saver's worker; the workbook
// file itself takes the rows since its last write in place at most once a minute. Rows come one
// a second (on a clock of the benchmark's own), so the writes of the file fall among them as
// they would. Measured against the rows the sheets already hold (100, 10,000, 60,000): the
// window's thread time per row, the bytes written per row (journal and file writes together),
// how old a row got before the file held it, and the worker's time for one write of the file
// (a minute's rows). The goal: time and bytes flat as the workbook grows, at most 100 kB and
// 1 ms a row at 60,000 rows, every row in the file within a minute. The memory of 48 open
// workbooks, without rows and with 10,000, is measured alike (BM_LogWorkbookMemory).
#include "logging/LogWorkbook.h"
#include "logging/WorkbookLogWriter.h"
#include "platform/Clock.h"
#include "platform/Workbook.h"
#include "platform/WorkbookAppender.h"
#include "platform/WorkbookSaver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include <malloc.h>
#include <unistd.h>

namespace {

// The logging options the rows follow: those a program starts with.
const TLogOptions BenchLogOptions;

const QStringList Items{"Real-Time", "Demand", "Energy", "Energy(TOU)", "PulseInput", "Counter",
                        "AnalogInput", "THD", "VHS", "IHS", "VHS32", "IHS32", "PhaseAngle"};
constexpr int ValuesPerRow = 20;

// The benchmark's time: a second passes with every row.
class TRowClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 ticks() const override { return Ticks; }
    qint64 Ticks = 0;
};

// The logger's row of cycle N in every sheet: the time stamp in column A, then the values.
TLogBookRow Row(int Sheets, int N)
{
    QVector<TCellValue> Cells{QStringLiteral("05/01/2024 %1:%2:%3")
                                  .arg(N / 3600 % 24, 2, 10, QLatin1Char('0'))
                                  .arg(N / 60 % 60, 2, 10, QLatin1Char('0'))
                                  .arg(N % 60, 2, 10, QLatin1Char('0'))};
    for (int V = 0; V < ValuesPerRow; ++V)
        Cells << TCellValue(double(float(230.0f + 0.01f * float((N * 7 + V) % 997))));
    TLogBookRow Parts;
    for (int S = 1; S <= Sheets; ++S)
        Parts << TLogSheetRow{S, QString(), Cells};
    return Parts;
}

std::unique_ptr<TWorkbook> LogBook(int Sheets, int Rows)
{
    auto Book = std::make_unique<TWorkbook>(Items.mid(0, Sheets));
    for (int S = 1; S <= Sheets; ++S)
        Book->sheet(S).setRange(1, 1, {"Time", "Value 1", "Value 2"});
    for (int N = 0; N < Rows; ++N)
        TWorkbookLogWriter(BenchLogOptions).PutBookRow(*Book, Row(Sheets, N));
    return Book;
}

void BM_LogWorkbookRow(benchmark::State &State)
{
    const int Held = int(State.range(0));
    const int Sheets = int(State.range(1));
    TRowClock RowClock;
    Clock::install(&RowClock);
    QTemporaryDir Dir;
    const QString Name = Dir.filePath(QStringLiteral("Meter 1.20240105.xls"));
    std::unique_ptr<TWorkbook> Book = LogBook(Sheets, Held);
    Book->saveAs(Name);
    auto Log = std::make_unique<TLogWorkbook>(std::move(Book), BenchLogOptions);
    int N = Held;
    const qint64 WrittenBefore = TWorkbookSaver::bytesWritten();
    // How old the oldest row not yet in the file got: the longest time between two writes of
    // the file, on the benchmark's clock.
    QDateTime Modified = QFileInfo(Name).lastModified();
    qint64 WrittenAt = RowClock.Ticks;
    qint64 OldestRow = 0;
    for (auto _ : State) {
        RowClock.Ticks += 1000;
        QElapsedTimer Timer;
        Timer.start();
        Log->AddRow(Row(Sheets, N++));
        QCoreApplication::processEvents();   // the notices of ended writes
        State.SetIterationTime(double(Timer.nsecsElapsed()) / 1e9);
        while (Log->Saving())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (const QDateTime Now = QFileInfo(Name).lastModified(); Now != Modified) {
            Modified = Now;
            WrittenAt = RowClock.Ticks;
        }
        OldestRow = std::max(OldestRow, RowClock.Ticks - WrittenAt);
    }
    State.counters["oldest_row_s"] = double(OldestRow) / 1000;
    const double Rows = double(State.iterations());
    State.counters["rows_held"] = Held;
    State.counters["sheets"] = Sheets;
    State.counters["kB_written_per_row"] =
        double(TWorkbookSaver::bytesWritten() - WrittenBefore) / Rows / 1e3;
    State.counters["file_MB"] = double(QFileInfo(Name).size()) / 1e6;
    // One write of the file with a minute's rows, in the background, from the moment it is
    // asked for.
    const qint64 Interval = TLogWorkbook::RewriteInterval;
    TLogWorkbook::RewriteInterval = std::numeric_limits<qint64>::max();   // none on its own
    for (int Second = 0; Second < 60; ++Second) {
        RowClock.Ticks += 1000;
        Log->AddRow(Row(Sheets, N++));
    }
    TLogWorkbook::RewriteInterval = Interval;
    while (Log->Saving())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QElapsedTimer Write;
    Write.start();
    Log->Save();
    while (Log->Saving())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    State.counters["ms_per_file_write"] = double(Write.nsecsElapsed()) / 1e6;
    Log.reset();
    Clock::install(nullptr);
}
// Enough rows for several writes of the whole file at each size.
BENCHMARK(BM_LogWorkbookRow)
    ->ArgsProduct({{100, 10000, 60000}, {2}})
    ->UseManualTime()
    ->Iterations(1500)
    ->Unit(benchmark::kMillisecond);

// The same rows added to the workbook file in its sectors (TWorkbookAppender) once a minute,
// a row a second, instead of the file written whole: the bytes written per row and the time of
// the write per row, against the rows the sheets already hold. Every row is at most a minute old
// in the file.
void BM_WorkbookRowsInPlace(benchmark::State &State)
{
    const int Held = int(State.range(0));
    const int Sheets = int(State.range(1));
    QTemporaryDir Dir;
    const QString Name = Dir.filePath(QStringLiteral("Meter 1.20240105.xls"));
    std::unique_ptr<TWorkbook> Book = LogBook(Sheets, Held);
    TWorkbookPlaces Places;
    TWorkbook::writeFile(Name, Book->encode(TWorkbookFormat::Normal, &Places));
    int N = Held;
    qint64 Written = 0;
    double Seconds = 0;
    for (auto _ : State) {
        for (int Second = 0; Second < 60; ++Second)
            TWorkbookLogWriter(BenchLogOptions).PutBookRow(*Book, Row(Sheets, N++));
        QElapsedTimer Timer;
        Timer.start();
        Written += TWorkbookAppender::append(Name, *Book, Places);
        const double Took = double(Timer.nsecsElapsed()) / 1e9;
        Seconds += Took;
        State.SetIterationTime(Took);
    }
    const double Rows = double(State.iterations()) * 60;
    State.counters["rows_held"] = Held;
    State.counters["sheets"] = Sheets;
    State.counters["kB_written_per_row"] = double(Written) / Rows / 1e3;
    State.counters["ms_write_per_row"] = Seconds * 1e3 / Rows;
    State.counters["file_MB"] = double(QFileInfo(Name).size()) / 1e6;
}
BENCHMARK(BM_WorkbookRowsInPlace)
    ->ArgsProduct({{100, 10000, 60000}, {2}})
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

// The memory held, in MB, by the process (resident, with what the allocator kept of freed
// blocks given back first).
double ResidentMB()
{
    malloc_trim(0);
    QFile Statm(QStringLiteral("/proc/self/statm"));
    if (!Statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> Fields = Statm.readAll().split(' ');
    return Fields.size() > 1 ? Fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / 1e6 : 0;
}

// What 48 open log workbooks hold, as many as 48 meters log into: today's workbooks of the
// given rows continued at a start, then a minute of rows logged into each (every file written
// once more). Compared between workbooks without rows and with 10,000: the goal is at most
// twice as much.
void BM_LogWorkbookMemory(benchmark::State &State)
{
    const int Held = int(State.range(0));
    constexpr int Meters = 48;
    constexpr int Sheets = 2;
    TRowClock RowClock;
    Clock::install(&RowClock);
    QTemporaryDir Dir;
    const QString First = Dir.filePath(QStringLiteral("Meter 0.20240105.xls"));
    LogBook(Sheets, Held)->saveAs(First);
    for (auto _ : State) {
        const double Before = ResidentMB();
        std::vector<std::unique_ptr<TLogWorkbook>> Logs;
        for (int Meter = 0; Meter < Meters; ++Meter) {
            const QString Name = Dir.filePath(QStringLiteral("Meter %1.20240105.xls").arg(Meter + 1));
            QFile::remove(Name);
            QFile::copy(First, Name);
            Logs.push_back(std::make_unique<TLogWorkbook>(TWorkbook::open(Name), BenchLogOptions));
        }
        for (int N = Held; N < Held + 60; ++N) {
            RowClock.Ticks += 1000;
            for (auto &Log : Logs)
                Log->AddRow(Row(Sheets, N));
            QCoreApplication::processEvents();
        }
        for (auto &Log : Logs)
            Log->Save();
        for (auto &Log : Logs)
            while (Log->Saving())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        State.counters["MB_held"] = ResidentMB() - Before;
        Logs.clear();
    }
    State.counters["rows_held"] = Held;
    State.counters["workbooks"] = Meters;
    Clock::install(nullptr);
}
BENCHMARK(BM_LogWorkbookMemory)->Arg(0)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
