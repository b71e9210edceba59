// The whole program polling the meter simulator over TCP: the main window with 1 or 12 Varnik
// windows on one connection, or 120 on 20 connections of 6 meters each, each window showing its
// Real-Time page, everything the program does per answer included (device logic, page,
// captions, actions, status bar). Beside it the bare TCP master reads the same block at the
// same intervals, over as many connections. The two take turns in blocks (master, then
// program) so that both see the same load of the machine; each pair gives a ratio of the
// program's CPU time per transaction to the master's, and the median of the pairs is reported.
// Measured at the connection's default query interval (200 ms: what users poll at) and as fast
// as the link goes ("interval" 0), with readings that change at every read as a real meter's do
// ("changing" 1: voltages near 230 V, currents, powers, power factors and frequency jittering,
// so every shown value gets a new text) and with readings all zero that never change
// ("changing" 0: what the page leaves alone). The program is idle while the master is measured
// (its owed paints done first). The goal: "ratio_to_master" at most 1.6 with changing readings,
// at most 1.5 with readings that never change.
#include "MeterSimulator.h"

#include "comm/poller/DeviceWindow.h"
#include "comm/protocol/QvModbusTcp.h"
#include "comm/poller/frmPModbus.h"
#include "comm/ui/frmPortManager.h"
#include "comm/protocol/glbMain.h"
#include "platform/Prompt.h"
#include "platform/Timer.h"
#include "series/varnik/VarnikRegistration.h"
#include "shell/main/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// "CB 2HW103.01230415": a Varnik A at firmware 3.01, with the blocks its identification reads
// and those of its Real-Time page, all zero but the General block's ratios: PT 400.0 V to
// 400.0 V and CT 1 A (words 5 to 9), as a meter in service has them, so that its currents,
// powers and demands are shown as well (with a ratio of zero they stay blank).
const char *const kUnitImage =
    "hr 0xF000 = 0x4342 0x2032 0x4857 0x3130 0x332E 0x3031 0x3233 0x3034 0x3135\n"
    "hr 0xF112 = 3\n"
    "hr 0xF1F0 = 100 0\n"
    "hr 0x1000 = 0 1 0 0 0 0 4000 4000 1 1 0*22\n"
    "hr 0x102E = 0*10\n"
    "hr 0x109E = 0*40\n"
    "hr 0x4000 = 0*72\n"
    "hr 0x4600 = 0*6\n"
    "hr 0x4381 = 0*24\n";
// The Real-Time readings of a loaded three-phase line, drawn anew at every read: frequency,
// phase and line voltages, currents, powers (W, var, VA), power factors, unbalances (fractions),
// the load type letter "L", the power demands and the current demands.
const char *const kChangingReadings =
    "vary hr 0x4000 = float:50~0.05 float:230~3*3 float:230~1.5 float:398~5*3 float:398~2.5"
    " float:120~8*3 float:120~4 float:6~2"
    " float:26000~2000*3 float:78000~5000 float:8500~900*3 float:25500~2500"
    " float:27400~2000*3 float:82000~5000 float:0.95~0.02*3 float:0.95~0.01"
    " float:0.012~0.004 float:0.04~0.01 float:76~0"
    " float:77000~3000 float:25000~1500 float:81000~3000\n"
    "vary hr 0x4600 = float:118~5*3\n";
constexpr int kMaxMeters = 12;         // on one connection
constexpr int kManyMeters = 120;       // on kManyLinks connections
constexpr int kManyLinks = 20;
constexpr int kFrameInterval = 5;      // the gap every connection keeps between queries
constexpr int kDefaultInterval = 200;  // the connection's default query interval
constexpr int kPairs = 9;              // master and program blocks taken in turn
// The longest a stopped program may still take to paint what it owes: readings and traffic
// texts are painted a refresh interval and a half after they came at the latest.
constexpr int kOwedPaintMs = 1600;

QString Image(bool Changing)
{
    QString Text;
    for (int Unit = 1; Unit <= kMaxMeters; ++Unit) {
        Text += QStringLiteral("unit %1\n").arg(Unit) + QString::fromLatin1(kUnitImage);
        if (Changing)
            Text += QString::fromLatin1(kChangingReadings);
    }
    return Text;
}

// One simulator with changing readings, one with the all-zero image.
MeterSimulator &Simulator(bool Changing)
{
    static std::unique_ptr<MeterSimulator> Sims[2];
    std::unique_ptr<MeterSimulator> &Sim = Sims[Changing ? 1 : 0];
    if (!Sim) {
        Sim = std::make_unique<MeterSimulator>(Image(Changing));
        if (!Sim->startTcp())
            qFatal("metersim: %s", qPrintable(Sim->errorText()));
    }
    return *Sim;
}

double CpuMicroseconds()
{
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    const auto Us = [](const timeval &T) { return T.tv_sec * 1e6 + T.tv_usec; };
    return Us(Usage.ru_utime) + Us(Usage.ru_stime);
}

// Runs the event loop (sleeping while nothing happens) until Done holds; false after Ms.
bool RunUntil(const std::function<bool()> &Done, int Ms = 20000)
{
    QEventLoop Loop;
    QTimer Deadline;
    Deadline.setSingleShot(true);
    QObject::connect(&Deadline, &QTimer::timeout, &Loop, &QEventLoop::quit);
    Deadline.start(Ms);
    while (!Done() && Deadline.isActive())
        Loop.processEvents(QEventLoop::WaitForMoreEvents);
    return Done();
}

// Answers every box with OK: nothing here may wait for a user.
class TAnswerOk : public PromptResponder
{
public:
    PromptReply respond(const PromptRequest &) override { return PromptReply{PromptOK, {}}; }
};

struct TCost
{
    double Cpu = 0;
    qint64 WallNs = 0;
    qint64 Transactions = 0;
};

// Runs the event loop until Count more frames went out; what that cost.
TCost Measure(const qint64 &Sent, qint64 Count)
{
    TCost Cost;
    QElapsedTimer Wall;
    Wall.start();
    const double Cpu0 = CpuMicroseconds();
    const qint64 Sent0 = Sent;
    RunUntil([&] { return Sent - Sent0 >= Count; });
    Cost.Cpu = CpuMicroseconds() - Cpu0;
    Cost.WallNs = Wall.nsecsElapsed();
    Cost.Transactions = Sent - Sent0;
    return Cost;
}

// The connections a number of meters is polled over.
int LinksFor(int Meters) { return Meters > kMaxMeters ? kManyLinks : 1; }

// Transactions measured per block, and those run first after a start (the identification
// and the first page reads of a program that starts polling again), over Links connections:
// as many per connection whatever their number, so that a block of 20 connections lasts as
// long as one of a single connection. Counted over all connections alike, a block of 20 would
// last a fraction of a second, about one query per connection and mostly the burst of the
// start: a second's paint or timers falling in or out of it would decide the ratio.
int BlockSize(int Interval, int Links) { return (Interval > 0 ? 25 : 500) * Links; }
int WarmUp(int Interval, int Links) { return (Interval > 0 ? 5 : 50) * Links; }

// The bare master reading the largest block of the page, at the connection's intervals, over
// Links connections.
class TBareMaster
{
public:
    TBareMaster(int Links, int Interval, bool Changing)
    {
        for (int Link = 0; Link < Links; ++Link) {
            auto &Master = *FMasters.emplace_back(std::make_unique<TQvModbusTcp>());
            Master.SetHost(QStringLiteral("127.0.0.1"));
            Master.SetPort(Simulator(Changing).port());
            Master.QueryInterval = Interval;
            Master.FrameInterval = kFrameInterval;
            Master.QueryTimeout = 3000;
            Master.IgnoreNullQuery = true;
            Master.OnQueryData = [](QObject *, QString &Text) { Text = QStringLiteral("01,03,40,00,00,48"); };
            Master.OnSendData = [this](QObject *, const QByteArray &) { ++FSent; };
            bool Done = Master.Open();
            Master.OnOpenDone = [&Done](QObject *, bool) { Done = true; };
            RunUntil([&] { return Done; });
            Master.OnOpenDone = nullptr;
        }
    }
    ~TBareMaster()
    {
        for (auto &Master : FMasters)
            Master->Close();
    }

    bool Opened() const
    {
        return std::all_of(FMasters.begin(), FMasters.end(), [](const auto &M) { return M->Opened(); });
    }

    TCost Block(int Interval)
    {
        for (auto &Master : FMasters)
            Master->Start(true);
        const int Links = int(FMasters.size());
        Measure(FSent, WarmUp(Interval, Links));
        const TCost Cost = Measure(FSent, BlockSize(Interval, Links));
        for (auto &Master : FMasters)
            Master->Stop();
        RunUntil([this] {
            return std::none_of(FMasters.begin(), FMasters.end(), [](const auto &M) { return M->Active(); });
        });
        return Cost;
    }

private:
    std::vector<std::unique_ptr<TQvModbusTcp>> FMasters;
    qint64 FSent = 0;
};

// The program's main window in a folder of its own, with Meters Varnik windows shared out over
// Links network connections to the simulator (units 1, 2, ... on each), connected and past the
// meters' identification.
class TProgram
{
public:
    TProgram(int Meters, int Links, int Interval, bool Changing)
    {
        Prompt::setResponder(&FAnswer);
        AppPath = FFolder.path() + QLatin1Char('/');
        QString Ini = QStringLiteral("[Comm]\nComCount=%1\n").arg(Links);
        for (int Link = 0; Link < Links; ++Link)
            Ini += QStringLiteral("[Port_%1]\nName=LAN%2\nType=1\nHost=127.0.0.1\nPort=%3\n"
                                  "QueryInterval=%4\n")
                       .arg(Link)
                       .arg(Link + 1)
                       .arg(Simulator(Changing).port())
                       .arg(Interval);
        Ini += QStringLiteral("[Monitoring]\nMonCount=%1\n").arg(Meters);
        const int PerLink = Meters / Links;
        for (int i = 0; i < Meters; ++i)
            Ini += QStringLiteral("[Meter_%1]\nPortID=LAN%2\nDevTypeIndex=9\nDevAddr=%3\n"
                                  "DevMemo=Meter %4\n")
                       .arg(i)
                       .arg(i / PerLink + 1)
                       .arg(i % PerLink + 1)
                       .arg(i + 1);
        QFile File(AppPath + QStringLiteral("Zorletta.ini"));
        if (File.open(QIODevice::WriteOnly))
            File.write(Ini.toUtf8());
        File.close();
        FMain.reset(TFormZorletta::Create(FContext, nullptr, {}));
        FMain->resize(1280, 900);
        FMain->show();
        FMain->TimerShowDialog->stop();
    }
    ~TProgram()
    {
        if (FMain) {
            Pause();
            FMain.reset();
        }
        for (TFormPModbus *Connection : QVector<TFormPModbus *>(Connections.Items()))
            delete Connection;
        Prompt::setResponder(nullptr);
    }

    // Connects and waits until every meter has been identified and answers its page.
    bool Connect()
    {
        const int Links = int(Connections.size());
        for (int Link = 0; Link < Links; ++Link)
            FMain->PortManager->TestConnection(Link);
        if (!RunUntil([this] {
                return std::all_of(Connections.begin(), Connections.end(),
                                   [](const TFormPModbus *L) { return L->IsOpen(); });
            }))
            return false;
        FMain->OperateStartCommExecute();
        for (TFormPModbus *Link : std::as_const(Connections)) {
            if (!Link->Started)
                return false;
            const auto Previous = Link->ModbusTcp->OnSendData;
            Link->ModbusTcp->OnSendData = [this, Previous](QObject *S, const QByteArray &D) {
                ++FSent;
                Previous(S, D);
            };
        }
        const bool Identified = RunUntil([this] {
            for (const TFormPModbus *Link : std::as_const(Connections))
                for (const IDeviceWindow *Device : Link->Devices)
                    if (Device->CommState != csNormal || Device->SentCount < 5)
                        return false;
            return true;
        }, 120000);
        Pause();
        return Identified;
    }

    TCost Block(int Interval)
    {
        for (TFormPModbus *Link : std::as_const(Connections))
            Link->StartPolling();
        const int Links = int(Connections.size());
        Measure(FSent, WarmUp(Interval, Links));
        const TCost Cost = Measure(FSent, BlockSize(Interval, Links));
        Pause();
        return Cost;
    }

private:
    void Pause()
    {
        for (TFormPModbus *Connection : QVector<TFormPModbus *>(Connections.Items()))
            Connection->StopPolling();
        RunUntil([this] { return !Connections.AnyStarted(); }, 10000);
        // What the program still owes when polling stops (readings and traffic panels wait up
        // to one and a half refresh intervals to be painted, the actions follow the stop) is
        // done before the master's block begins, so that none of it is charged to the master.
        RunUntil([] { return false; }, kOwedPaintMs);
    }

    TAnswerOk FAnswer;
    QTemporaryDir FFolder;
    TProgramContext FContext;
    TConnectionList &Connections = FContext.Connections;
    std::unique_ptr<TFormZorletta> FMain;
    qint64 FSent = 0;
};

double Median(QVector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    const qsizetype N = Values.size();
    return N % 2 ? Values[N / 2] : (Values[N / 2 - 1] + Values[N / 2]) / 2;
}

double CpuPerTx(const TCost &Cost) { return Cost.Cpu / double(Cost.Transactions); }
double TxPerSecond(const TCost &Cost) { return Cost.Transactions * 1e9 / double(Cost.WallNs); }

// Args: the number of meters, the query interval in ms (0: as fast as the link goes), whether
// the readings change at every read.
void BM_ProgramTcp(benchmark::State &State)
{
    const int Meters = int(State.range(0));
    const int Interval = int(State.range(1));
    const bool Changing = State.range(2) != 0;
    TBareMaster Master(LinksFor(Meters), Interval, Changing);
    TProgram Program(Meters, LinksFor(Meters), Interval, Changing);
    if (!Master.Opened() || !Program.Connect()) {
        State.SkipWithError("cannot poll the simulator");
        return;
    }
    QVector<double> Ratios, MasterCpu, ProgramCpu, MasterRate, ProgramRate;
    for (auto _ : State) {
        for (int Pair = 0; Pair < kPairs; ++Pair) {
            const TCost Bare = Master.Block(Interval);
            const TCost Whole = Program.Block(Interval);
            MasterCpu << CpuPerTx(Bare);
            ProgramCpu << CpuPerTx(Whole);
            Ratios << CpuPerTx(Whole) / CpuPerTx(Bare);
            MasterRate << TxPerSecond(Bare);
            ProgramRate << TxPerSecond(Whole);
        }
    }
    State.counters["cpu_us_per_tx"] = Median(ProgramCpu);
    State.counters["master_cpu_us_per_tx"] = Median(MasterCpu);
    State.counters["ratio_to_master"] = Median(Ratios);
    State.counters["tx_per_s"] = Median(ProgramRate);
    State.counters["master_tx_per_s"] = Median(MasterRate);
}

}  // namespace

BENCHMARK(BM_ProgramTcp)
    ->ArgNames({"meters", "interval", "changing"})
    ->Args({1, kDefaultInterval, 1})
    ->Args({kMaxMeters, kDefaultInterval, 1})
    ->Args({1, 0, 1})
    ->Args({kMaxMeters, 0, 1})
    ->Args({kManyMeters, kDefaultInterval, 1})
    ->Args({kManyMeters, 0, 1})
    ->Args({1, kDefaultInterval, 0})
    ->Args({kMaxMeters, kDefaultInterval, 0})
    ->Args({1, 0, 0})
    ->Args({kMaxMeters, 0, 0})
    ->Args({kManyMeters, kDefaultInterval, 0})
    ->Args({kManyMeters, 0, 0})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    RegisterVarnikFamily();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
