// Cost of reading a device settings file as an import reads it: a file of the size a meter's
// export has (eight sections, 2,000 keys), loaded, and every key of it looked up with another
// spelling of its case, per file.
#include "platform/MemIniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const int SectionCount = 8;
const int KeysPerSection = 250;

QString KeyName(int Section, int Key)
{
    return QStringLiteral("Setting%1_%2").arg(Section).arg(Key);
}

void BM_LoadSettingsFile(benchmark::State &State)
{
    QTemporaryDir Dir;
    const QString Name = Dir.filePath(QStringLiteral("bench.pmt"));
    QByteArray Text;
    for (int S = 0; S < SectionCount; ++S) {
        Text += "[Section" + QByteArray::number(S) + "]\r\n";
        for (int K = 0; K < KeysPerSection; ++K)
            Text += KeyName(S, K).toLatin1() + "=" + QByteArray::number(K * 37) + ".5\r\n";
        Text += "\r\n";
    }
    QFile File(Name);
    if (!File.open(QIODevice::WriteOnly) || File.write(Text) != Text.size()) {
        State.SkipWithError("the file could not be written");
        return;
    }
    File.close();
    for (auto _ : State) {
        const TMemIniFile Ini(Name);
        for (int S = 0; S < SectionCount; ++S)
            for (int K = 0; K < KeysPerSection; ++K)
                benchmark::DoNotOptimize(
                    Ini.ReadString(QStringLiteral("SECTION%1").arg(S), KeyName(S, K).toLower(), QString()));
    }
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_LoadSettingsFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
