// Cost of one logging row of a device writing text files: five items (32, 24, 29, 90 and 90
// values) each get a line and are saved, against the number of rows the files already hold.
// The cost should not grow with the files. For contrast, one whole-file save of one such item.
#include "comm/poller/frmPModbus.h"
#include "logging/LogOptions.h"
#include "shell/device/frmDeviceLogic.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Ties a log item to its number of values per line; the same table sizes the prepared files and
// the device's readings, which keeps the two in step.
struct TItemSize
{
    LogItem Item;
    int Values;
};
const TItemSize Items[] = {{liRealTime, 32}, {liEnergy, 24}, {liTHD, 29}, {liVHS, 90}, {liIHS, 90}};

QByteArray DataLine(int Values)
{
    QByteArray Line = "1/5/2024 10:00:00 AM";
    // Up to 15 significant digits without trailing zeros: the first values come out as 230, 230.01
    // and 230.02.
    for (int v = 0; v < Values; ++v)
        Line += ',' + QByteArray::number(230.0 + 0.01 * v, 'g', 15);
    return Line + "\r\n";
}

// Today's files of a device holding a header, Rows data lines and "EOF".
void WriteFiles(const QString &Folder, const QString &Date, int Rows)
{
    for (const TItemSize &Item : Items) {
        // The stem "Meter" is the LogFileName that LoggingDevice sets; change both together.
        QFile File(Folder + QStringLiteral("/Meter.") + Date + QLatin1Char('.') + LogItemName(Item.Item)
                   + QStringLiteral(".csv"));
        File.open(QIODevice::WriteOnly);
        File.write("Time,Values\r\n");
        // Built once per item and repeated, since only the size of the file matters here, not
        // differing time stamps.
        const QByteArray Line = DataLine(Item.Values);
        for (int r = 0; r < Rows; ++r)
            File.write(Line);
        File.write("EOF\r\n");
    }
}

std::unique_ptr<TFormDeviceLogic> LoggingDevice(const QString &Folder,
                                                const TProgramContext &Context)
{
    std::unique_ptr<TFormDeviceLogic> Device(
        TFormDeviceLogic::Create<TFormDeviceLogic>(Context, 0, nullptr));
    // Static, because the device keeps a bare pointer to the connection: it has to outlive every
    // device made here. The context comes first since the connection is built from it.
    static const TProgramContext ConnectionContext;
    static TFormPModbus Connection(ConnectionContext);
    Device->Connection = &Connection;
    Device->MonEnabled = true;
    Device->MonUnitIsSec = true;
    Device->MonIntervalMin = 1;
    Device->LogFileFormat = 1;
    Device->LogFileName = QStringLiteral("Meter");
    Device->LogFilePath = Folder;
    Device->LogItemFlags.LogRealTime = Device->LogItemFlags.LogEnergy = true;
    Device->LogItemFlags.LogTHD = Device->LogItemFlags.LogSpectrum = true;
    for (const TItemSize &Item : Items) {
        // Sizes the list and fills it with a constant; marked valid, the readings can be logged
        // without any polling.
        Device->LogValues[Item.Item].fill(230.25, Item.Values);
        Device->LogValid[Item.Item] = true;
    }
    return Device;
}

void BM_TextLogRow(benchmark::State &State)
{
    QTemporaryDir Dir;
    TProgramContext Context;
    // Above the largest run, 60000 rows prepared plus 3000 logged, so the row limit is not reached
    // during the measurement.
    Context.LogOptions.MaxLogRows = 64803;
    const QString Today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    WriteFiles(Dir.path(), Today, int(State.range(0)));
    std::unique_ptr<TFormDeviceLogic> Device = LoggingDevice(Dir.path(), Context);
    // Comes after WriteFiles, so the files already hold their rows, and before the loop, so
    // opening them is not timed.
    Device->OpenLogFiles(true);
    for (auto _ : State) {
        ++Device->CurrentRow;
        // Cleared on every pass so that each iteration counts as a row still to be written.
        Device->RowWritten = false;
        Device->WriteLogRow(Device->CurrentRow);
    }
    State.counters["rows_in_file"] = double(Device->CurrentRow);
}
// The fixed iteration count adds the same 3000 rows at both sizes and bounds how far the files
// grow.
BENCHMARK(BM_TextLogRow)->Arg(1000)->Arg(60000)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_WholeFileSave(benchmark::State &State)
{
    QTemporaryDir Dir;
    QByteArray Text = "Time,Values\r\n";
    // 90 values, the widest item of the table.
    const QByteArray Line = DataLine(90);
    for (int r = 0; r < State.range(0); ++r)
        Text += Line;
    for (auto _ : State) {
        QSaveFile File(Dir.filePath(QStringLiteral("whole.csv")));
        File.open(QIODevice::WriteOnly);
        File.write(Text);
        // QSaveFile writes to a temporary file and puts it in place of the target here, so each
        // iteration pays for the full text and the replacement.
        File.commit();
    }
}
BENCHMARK(BM_WholeFileSave)->Arg(1000)->Arg(60000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    // Must precede QApplication, which picks its platform plugin when constructed; with
    // "offscreen" the forms need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
