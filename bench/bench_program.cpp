// The whole program polling the meter simulator over one TCP connection: the main window with
// 1 or 12 Varnik windows, each showing its Real-Time page, everything the program does per
// answer included (device logic, page, captions, actions, status bar). Beside it the bare TCP
// master reads the same block at the same intervals. "cpu_us_per_tx" is this process's CPU time
// per transaction; "ratio_to_master" sets it against the bare master's (the goal: at most 3).
#include "MeterSimulator.h"

#include "comm/DeviceWindow.h"
#include "comm/QvModbusTcp.h"
#include "comm/frmPModbus.h"
#include "comm/frmPortManager.h"
#include "comm/glbMain.h"
#include "platform/Prompt.h"
#include "platform/Timer.h"
#include "series/varnik/VarnikRegistration.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <functional>
#include <memory>

namespace {

// "CB 2HW103.01230415": a Varnik A at firmware 3.01, with the blocks its identification reads
// and those of its Real-Time page.
const char *const kUnitImage =
    "hr 0xF000 = 0x4342 0x2032 0x4857 0x3130 0x332E 0x3031 0x3233 0x3034 0x3135\n"
    "hr 0xF112 = 3\n"
    "hr 0xF1F0 = 100 0\n"
    "hr 0x1000 = 0*32\n"
    "hr 0x102E = 0*10\n"
    "hr 0x109E = 0*40\n"
    "hr 0x4000 = 0*72\n"
    "hr 0x4600 = 0*6\n"
    "hr 0x4381 = 0*24\n";
constexpr int kMaxMeters = 12;
constexpr int kRun = 500;           // transactions per benchmark iteration
constexpr int kFrameInterval = 5;   // the gap every connection keeps between queries

QString Image()
{
    QString Text;
    for (int Unit = 1; Unit <= kMaxMeters; ++Unit)
        Text += QStringLiteral("unit %1\n").arg(Unit) + QString::fromLatin1(kUnitImage);
    return Text;
}

MeterSimulator &Simulator()
{
    static std::unique_ptr<MeterSimulator> Sim = [] {
        auto S = std::make_unique<MeterSimulator>(Image());
        if (!S->startTcp())
            qFatal("metersim: %s", qPrintable(S->errorText()));
        return S;
    }();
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

// The bare master reading the largest block of the page, at the connection's intervals.
double MasterCpuPerTransaction()
{
    static const double PerTx = [] {
        TQvModbusTcp Master;
        Master.SetHost(QStringLiteral("127.0.0.1"));
        Master.SetPort(Simulator().port());
        Master.QueryInterval = 0;
        Master.FrameInterval = kFrameInterval;
        Master.QueryTimeout = 3000;
        Master.IgnoreNullQuery = true;
        bool Done = Master.Open();
        Master.OnOpenDone = [&](QObject *, bool) { Done = true; };
        if (!RunUntil([&] { return Done; }) || !Master.Opened())
            return -1.0;
        qint64 Sent = 0;
        Master.OnQueryData = [](QObject *, QString &Text) { Text = QStringLiteral("01,03,40,00,00,48"); };
        Master.OnSendData = [&](QObject *, const QByteArray &) { ++Sent; };
        Master.Start(true);
        Measure(Sent, kRun);   // warm up
        const TCost Cost = Measure(Sent, 4 * kRun);
        Master.Close();
        return Cost.Cpu / double(Cost.Transactions);
    }();
    return PerTx;
}

// The program's main window in a folder of its own, with Meters Varnik windows on one network
// connection to the simulator, connected and past the meters' identification.
class TProgram
{
public:
    explicit TProgram(int Meters)
    {
        Prompt::setResponder(&FAnswer);
        AppPath = FFolder.path() + QLatin1Char('/');
        QString Ini = QStringLiteral("[Comm]\nComCount=1\n[Port_0]\nName=LAN1\nType=1\n"
                                     "Host=127.0.0.1\nPort=%1\nQueryInterval=0\n"
                                     "[Monitoring]\nMonCount=%2\n")
                          .arg(Simulator().port())
                          .arg(Meters);
        for (int i = 0; i < Meters; ++i)
            Ini += QStringLiteral("[Meter_%1]\nPortID=LAN1\nDevTypeIndex=9\nDevAddr=%2\n"
                                  "DevMemo=Meter %2\n")
                       .arg(i)
                       .arg(i + 1);
        QFile File(AppPath + QStringLiteral("Zorletta.ini"));
        if (File.open(QIODevice::WriteOnly))
            File.write(Ini.toUtf8());
        File.close();
        FMain.reset(TFormZorletta::Create(nullptr, {}));
        FMain->resize(1280, 900);
        FMain->show();
        FMain->TimerShowDialog->stop();
    }
    ~TProgram()
    {
        if (FMain) {
            for (TFormPModbus *Connection : QVector<TFormPModbus *>(Connections))
                Connection->StopPolling();
            RunUntil([] { return !AnyConnectionStarted(); }, 10000);
            FMain.reset();
        }
        for (TFormPModbus *Connection : QVector<TFormPModbus *>(Connections))
            delete Connection;
        Connections.clear();
        Prompt::setResponder(nullptr);
    }

    // Connects and waits until every meter has been identified and answers its page.
    bool Connect()
    {
        FMain->PortManager->TestConnection(0);
        if (!RunUntil([] { return Connections.value(0) && Connections.first()->IsOpen(); }))
            return false;
        FMain->OperateStartCommExecute();
        TFormPModbus *Link = Connections.first();
        if (!Link->Started)
            return false;
        const auto Previous = Link->ModbusTcp->OnSendData;
        Link->ModbusTcp->OnSendData = [this, Previous](QObject *S, const QByteArray &D) {
            ++Sent;
            Previous(S, D);
        };
        return RunUntil([Link] {
            for (const IDeviceWindow *Device : Link->Devices)
                if (Device->CommState != csNormal || Device->SentCount < 20)
                    return false;
            return true;
        });
    }

    qint64 Sent = 0;

private:
    TAnswerOk FAnswer;
    QTemporaryDir FFolder;
    std::unique_ptr<TFormZorletta> FMain;
};

void BM_ProgramTcp(benchmark::State &State)
{
    const double Master = MasterCpuPerTransaction();
    TProgram Program(int(State.range(0)));
    if (Master <= 0 || !Program.Connect()) {
        State.SkipWithError("cannot poll the simulator");
        return;
    }
    Measure(Program.Sent, kRun);   // warm up
    TCost Total;
    for (auto _ : State) {
        const TCost Cost = Measure(Program.Sent, kRun);
        Total.Cpu += Cost.Cpu;
        Total.WallNs += Cost.WallNs;
        Total.Transactions += Cost.Transactions;
    }
    const double N = double(Total.Transactions);
    State.counters["cpu_us_per_tx"] = Total.Cpu / N;
    State.counters["wall_us_per_tx"] = Total.WallNs / N / 1000.0;
    State.counters["master_cpu_us_per_tx"] = Master;
    State.counters["ratio_to_master"] = Total.Cpu / N / Master;
}

void BM_MasterTcp(benchmark::State &State)
{
    for (auto _ : State)
        State.counters["cpu_us_per_tx"] = MasterCpuPerTransaction();
}

}  // namespace

BENCHMARK(BM_MasterTcp)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramTcp)->Arg(1)->Arg(kMaxMeters)->Iterations(4)->UseRealTime()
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
