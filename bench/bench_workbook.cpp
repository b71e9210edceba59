// Cost of one logging save: a row appended to each of 13 sheets, then the whole workbook saved,
// against the number of rows the sheets already hold; and of opening such a workbook again.
// Crafted files the reader refuses, and crafted files it reads, with the memory they take.
#include "../tests/support/CraftedWorkbooks.h"
#include "platform/EWorkbookError.h"
#include "platform/Workbook.h"

#include <QFile>
#include <malloc.h>
#include <sys/resource.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const QStringList Items{"Real-Time", "Demand", "Energy", "Energy(TOU)", "PulseInput", "Counter",
                        "AnalogInput", "THD", "VHS", "IHS", "VHS32", "IHS32", "PhaseAngle"};
constexpr int ValuesPerRow = 20;
constexpr int DataStartRow = 2;

QVector<TCellValue> logRow(int n)
{
    QVector<TCellValue> row{QStringLiteral("05/01/2024 %1:%2:%3")
                                .arg(n / 3600 % 24, 2, 10, QLatin1Char('0'))
                                .arg(n / 60 % 60, 2, 10, QLatin1Char('0'))
                                .arg(n % 60, 2, 10, QLatin1Char('0'))};
    for (int v = 0; v < ValuesPerRow; ++v) {
        if (v % 2)
            row.append(double(float(230.0f + 0.01f * float((n * 7 + v) % 997))));   // meter floats
        else
            row.append(((n * 13 + v) % 100000) / 100.0);                             // scaled words
    }
    return row;
}

// As the logger does it: the row takes the place of the "EOF" mark, which moves below it.
void appendRow(TWorkbook &book, int n)
{
    const QVector<TCellValue> row = logRow(n);
    for (int s = 1; s <= book.sheetCount(); ++s) {
        TWorksheet &sheet = book.sheet(s);
        const int r = std::max(sheet.usedRowCount(), DataStartRow);
        sheet.setRange(r, 1, row);
        sheet.setCell(r + 1, 1, "EOF");
    }
}

// A log workbook from a one-row header with rows already logged.
std::unique_ptr<TWorkbook> logWorkbook(int rows)
{
    auto book = std::make_unique<TWorkbook>(Items);
    for (int s = 1; s <= book->sheetCount(); ++s)
        book->sheet(s).setRange(1, 1, {"Time", "Value 1", "Value 2"});
    for (int n = 0; n < rows; ++n)
        appendRow(*book, n);
    return book;
}

void BM_AppendRowAndSave(benchmark::State &state)
{
    const int held = int(state.range(0));
    QTemporaryDir dir;
    std::unique_ptr<TWorkbook> log = logWorkbook(held);
    TWorkbook &book = *log;
    int n = held;
    const QString name = dir.filePath(QStringLiteral("Meter 1.20240105.xls"));
    book.saveAs(name);
    for (auto _ : state) {
        appendRow(book, n++);
        book.save();
    }
    state.counters["rows_held"] = held;
    state.counters["file_MB"] = double(QFileInfo(name).size()) / 1e6;
}
BENCHMARK(BM_AppendRowAndSave)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_OpenLogWorkbook(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("log.xls"));
    logWorkbook(int(state.range(0)))->saveAs(name);
    for (auto _ : state)
        benchmark::DoNotOptimize(TWorkbook::open(name)->sheet(1).usedRowCount());
}
BENCHMARK(BM_OpenLogWorkbook)->Arg(20000)->Unit(benchmark::kMillisecond);

// Crafted files the reader must refuse within 1 s and 64 MB: the time per refusal, and how far
// the refusals moved the process's peak memory ("peak_MB_added", which must stay under 64).
qint64 peakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

// The bytes as a file in dir; its name.
QString writeCrafted(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString name = dir.filePath(QStringLiteral("crafted.xls"));
    QFile file(name);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return name;
}

void BM_RefuseCraftedFile(benchmark::State &state)
{
    using Make = QByteArray (*)();
    const Make makers[] = {
        [] { return CraftedWorkbooks::RepeatedSheetEntry(); },
        [] { return CraftedWorkbooks::NestedSheets(); },
        &CraftedWorkbooks::OversizedAllocationTable,
        &CraftedWorkbooks::RepeatedAllocationSector,
    };
    QTemporaryDir dir;
    const QByteArray bytes = makers[state.range(0)]();
    const QString name = writeCrafted(dir, bytes);
    const qint64 before = peakMemory();
    bool refused = true;
    for (auto _ : state) {
        try {
            TWorkbook::open(name);
            refused = false;
        } catch (const EWorkbookError &) {
        }
    }
    if (!refused)
        state.SkipWithError("a crafted file was opened");
    state.counters["file_KB"] = double(bytes.size()) / 1024;
    state.counters["peak_MB_added"] = double(peakMemory() - before) / 1e6;
}
BENCHMARK(BM_RefuseCraftedFile)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Crafted files whose few records name far-out cells, or as many cells as the bytes can: each
// is read whole within 1 s and 64 MB. The time per read; "heap_MB_held", the heap the read
// workbook holds; "peak_MB", the peak memory of the whole process, making of the file included
// (run the row alone, e.g. --benchmark_filter=BM_ReadCraftedFile/2$, as earlier rows raise it).
void BM_ReadCraftedFile(benchmark::State &state)
{
    using Make = QByteArray (*)();
    const Make makers[] = {
        [] { return CraftedWorkbooks::FarCellSheets(1000, 65535, 0); },
        [] { return CraftedWorkbooks::ColumnInEveryRow(255); },
        [] { return CraftedWorkbooks::FarCellSheets(CraftedWorkbooks::FarCellSheetsPerMegabyte,
                                                    65535, 255); },
        [] { return CraftedWorkbooks::BlankRuns(); },
    };
    QTemporaryDir dir;
    const QByteArray bytes = makers[state.range(0)]();
    const QString name = writeCrafted(dir, bytes);
    qint64 held = 0;
    for (auto _ : state) {
        const size_t heap = mallinfo2().uordblks + mallinfo2().hblkhd;
        const std::unique_ptr<TWorkbook> book = TWorkbook::open(name);
        held = qint64(mallinfo2().uordblks + mallinfo2().hblkhd) - qint64(heap);
        benchmark::DoNotOptimize(book->sheet(book->sheetCount()).usedRowCount());
    }
    state.counters["file_KB"] = double(bytes.size()) / 1024;
    state.counters["heap_MB_held"] = double(held) / 1e6;
    state.counters["peak_MB"] = double(peakMemory()) / 1e6;
}
BENCHMARK(BM_ReadCraftedFile)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
