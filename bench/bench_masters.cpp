// One Modbus TCP transaction after another against the meter simulator on loopback: our master
// with no query or frame interval, beside a plain libmodbus client loop reading the same
// registers. The master's step sequence prescribes, per transaction, the response round trip
// plus one 1 ms step before the evaluation; "excess_us" is what it takes beyond that.
// A third loop runs libmodbus with that same 1 ms step after each answer: the step sleeps and
// wakes the process once per transaction, which costs CPU time of its own that a plain
// back-to-back client never pays, so it is the fair floor for the master's CPU time.
#include "MeterSimulator.h"
#include "comm/protocol/QvModbusTcp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <benchmark/benchmark.h>
#include <modbus.h>

#include <poll.h>
#include <sys/resource.h>

#include <memory>

namespace {

const QString kImage = QStringLiteral("unit 1\nhr 0 = 0*10\n");
const QString kRead = QStringLiteral("01,03,00,00,00,0A");
constexpr int kAnswerBytes = 6 + 3 + 20;   // MBAP header, unit, code, count, 10 words

MeterSimulator &Simulator()
{
    static std::unique_ptr<MeterSimulator> sim = [] {
        auto s = std::make_unique<MeterSimulator>(kImage);
        if (!s->startTcp())
            qFatal("metersim: %s", qPrintable(s->errorText()));
        return s;
    }();
    return *sim;
}

// User plus system CPU time of this process, in microseconds.
double CpuMicroseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto us = [](const timeval &t) { return t.tv_sec * 1e6 + t.tv_usec; };
    return us(usage.ru_utime) + us(usage.ru_stime);
}

// Each benchmark iteration is a run of kRun transactions; the counters are per transaction.
constexpr int kRun = 1000;

void BM_QvModbusTcp(benchmark::State &state)
{
    TQvModbusTcp master;
    master.SetHost(QStringLiteral("127.0.0.1"));
    master.SetPort(Simulator().port());
    master.QueryInterval = 0;
    master.FrameInterval = 0;
    master.QueryTimeout = 3000;
    master.IgnoreNullQuery = true;

    QEventLoop loop;
    master.OnOpenDone = [&](QObject *, bool) { loop.quit(); };
    if (!master.Open())
        loop.exec();
    if (!master.Opened()) {
        state.SkipWithError("cannot connect to the simulator");
        return;
    }

    QElapsedTimer clock;
    clock.start();
    qint64 sentAt = 0, roundTrips = 0, transactions = 0, failures = 0;
    int received = 0;
    master.OnQueryData = [&](QObject *, QString &text) { text = kRead; };
    master.OnSendData = [&](QObject *, const QByteArray &) {
        sentAt = clock.nsecsElapsed();
        received = 0;
    };
    master.OnRecvData = [&](QObject *, const QByteArray &data) {
        received += int(data.size());
        if (received >= kAnswerBytes)
            roundTrips += clock.nsecsElapsed() - sentAt;
    };
    master.OnAfterResponse = [&](QObject *) {
        failures += master.ResponseStatus() != rsValid;
        if (++transactions % kRun == 0)
            master.Stop();
    };
    master.OnQueryFinish = [&](QObject *) { loop.quit(); };

    qint64 wall = 0;
    double cpu = 0;
    for (auto _ : state) {
        const qint64 t0 = clock.nsecsElapsed();
        const double c0 = CpuMicroseconds();
        master.Start(true);
        loop.exec();
        wall += clock.nsecsElapsed() - t0;
        cpu += CpuMicroseconds() - c0;
    }

    const double n = double(transactions);
    const double rttUs = roundTrips / n / 1000.0;
    state.counters["wall_us_per_tx"] = wall / n / 1000.0;
    state.counters["cpu_us_per_tx"] = cpu / n;
    state.counters["rtt_us"] = rttUs;
    state.counters["excess_us"] = wall / n / 1000.0 - (rttUs + 1000.0);
    state.counters["failures"] = double(failures);
}

// A plain libmodbus client loop; with Paced, each answer is followed by the 1 ms step.
void LibmodbusLoop(benchmark::State &state, bool Paced)
{
    modbus_t *ctx = modbus_new_tcp("127.0.0.1", Simulator().port());
    modbus_set_slave(ctx, 1);
    if (modbus_connect(ctx) != 0) {
        state.SkipWithError("cannot connect to the simulator");
        modbus_free(ctx);
        return;
    }
    uint16_t words[10];
    qint64 failures = 0, transactions = 0;
    QElapsedTimer clock;
    clock.start();
    qint64 wall = 0;
    double cpu = 0;
    for (auto _ : state) {
        const qint64 t0 = clock.nsecsElapsed();
        const double c0 = CpuMicroseconds();
        for (int i = 0; i < kRun; ++i) {
            failures += modbus_read_registers(ctx, 0, 10, words) != 10;
            if (Paced)
                poll(nullptr, 0, 1);
        }
        wall += clock.nsecsElapsed() - t0;
        cpu += CpuMicroseconds() - c0;
        transactions += kRun;
    }
    state.counters["wall_us_per_tx"] = wall / double(transactions) / 1000.0;
    state.counters["cpu_us_per_tx"] = cpu / double(transactions);
    state.counters["failures"] = double(failures);
    modbus_close(ctx);
    modbus_free(ctx);
}

void BM_LibmodbusTcp(benchmark::State &state)
{
    LibmodbusLoop(state, false);
}

void BM_LibmodbusTcpWithStep(benchmark::State &state)
{
    LibmodbusLoop(state, true);
}

}  // namespace

BENCHMARK(BM_QvModbusTcp)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibmodbusTcp)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibmodbusTcpWithStep)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
