#include "MeterSimulator.h"
#include "PollerFakes.h"
#include "TestSeries.h"
#include "comm/protocol/QvModbus.h"
#include "comm/protocol/QvModbusTcp.h"
#include "comm/protocol/QvPortMap.h"
#include "comm/poller/frmPModbus.h"
#include "platform/Clock.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>

// Connections against the meter simulator: two devices share one line and are served in turn.

namespace {

constexpr int TestPortNum = 78;

// Units 1 and 2, each with the test series' identification and readings blocks, and unit 254.
const QString Image = QStringLiteral("unit 1\nhr 0x4000 = 11 12\nhr 0xF000 = 0*9\n"
                                     "unit 2\nhr 0x4000 = 21 22\nhr 0xF000 = 0*9\n"
                                     "unit 254\nhr 0x4000 = 41 42\n");

enum class Line { Tcp, Rtu };

class PollerWire : public ::testing::TestWithParam<Line>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Line::Tcp) {
            ASSERT_TRUE(Sim.startTcp()) << Sim.errorText().toStdString();
        } else {
            ASSERT_TRUE(Sim.startRtu(19200)) << Sim.errorText().toStdString();
        }
        ASSERT_TRUE(Open()) << "the connection did not open";
    }
    void TearDown() override
    {
        if (Connection.Started) {
            Connection.StopPolling();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !Connection.Started; }, 5000));
        }
        Connection.DetachAllDevices();
    }

    bool Open()
    {
        Connection.ModbusRtu->QueryInterval = 20;
        Connection.ModbusTcp->QueryInterval = 20;
        Connection.ModbusRtu->QueryTimeout = 500;
        Connection.ModbusTcp->QueryTimeout = 500;
        return OpenOn(Connection, Sim, TestPortNum);
    }
    // Opens Link on the line of Meter, with the masters' own timing unless changed afterwards.
    bool OpenOn(TFormPModbus &Link, const MeterSimulator &Meter, int PortNum)
    {
        if (GetParam() == Line::Rtu) {
            TQvPortMap::Current().SetPath(PortNum, Meter.masterPort());
            Link.ModbusRtu->SetPortNum(PortNum);
            return Link.ModbusRtu->Open();
        }
        Link.IsTcp = true;
        Link.ModbusTcp->SetPort(Meter.port());
        bool Done = Link.ModbusTcp->Open();
        QObject::connect(&Link, &TFormPModbus::OpenDone, [&](bool) { Done = true; });
        return QTest::qWaitFor([&] { return Done; }, 5000) && Link.IsOpen();
    }
    bool Start(MeterSimulator &Meter)
    {
        return GetParam() == Line::Tcp ? Meter.startTcp() : Meter.startRtu(19200);
    }

    // The unit address of every request the simulator received, oldest first.
    QStringList Units() const { return UnitsOf(Sim); }
    QStringList UnitsOf(const MeterSimulator &Meter) const
    {
        QStringList Out;
        for (const QString &Frame : Meter.requests())
            Out << Frame.section(QLatin1Char(' '), GetParam() == Line::Tcp ? 6 : 0,
                                 GetParam() == Line::Tcp ? 6 : 0);
        return Out;
    }

    MeterSimulator Sim{Image};
    TFormPModbus Connection{DefaultContext()};   // every attached window gets display requests
};

TEST_P(PollerWire, TwoDevicesArePolledInTurn)
{
    std::unique_ptr<TTestDevice> First(TTestDevice::New()), Second(TTestDevice::New());
    First->DevAddr = 1;
    Second->DevAddr = 2;
    Connection.AttachDevice(First.get());
    Connection.AttachDevice(Second.get());
    ASSERT_TRUE(Connection.StartPolling());
    const QString Readings = QStringLiteral("ShowRegisters 4000 2");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return First->TestView()->Calls.count(Readings) >= 3
                && Second->TestView()->Calls.count(Readings) >= 3;
        },
        10000));
    ASSERT_TRUE(Connection.StopPolling());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Connection.Started; }, 5000));

    EXPECT_GE(First->SentCount, 4);   // the probe and three readings
    EXPECT_GE(Second->SentCount, 4);
    EXPECT_EQ(First->ErrorCount + Second->ErrorCount, 0);
    EXPECT_EQ(First->CommState, csUnknown);   // reset when polling ended
    const QStringList Seen = Units();
    ASSERT_GE(Seen.size(), 8);
    for (int I = 0; I < Seen.size(); ++I)
        EXPECT_EQ(Seen.at(I), I % 2 == 0 ? QStringLiteral("01") : QStringLiteral("02"))
            << "request " << I;
    EXPECT_EQ(Sim.requests().first().left(17),
              GetParam() == Line::Tcp ? QStringLiteral("00 00 00 00 00 06")
                                      : QStringLiteral("01 03 F0 00 00 09"));
}

TEST_P(PollerWire, ThrowingHandlerDoesNotStopPolling)
{
    QStringList Journal;
    TFakeDevice Bad(QStringLiteral("Bad"), 1, &Journal), Good(QStringLiteral("Good"), 2, &Journal);
    Bad.Display = QStringLiteral("01,03,40,00,00,02");
    Good.Display = QStringLiteral("02,03,40,00,00,02");
    Bad.ThrowOnRegisters = true;
    Connection.AttachDevice(&Bad);
    Connection.AttachDevice(&Good);
    ASSERT_TRUE(Connection.StartPolling());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Bad.AfterCount >= 3 && Good.AfterCount >= 3; },
                                10000));
    EXPECT_TRUE(Connection.IsPolling());
    EXPECT_GE(Journal.count(QStringLiteral("Bad f03 16384 2")), 3);
    EXPECT_GE(Journal.count(QStringLiteral("Good f03 16384 2")), 3);
}

// Both devices ask unit 254; its answer reaches only the device that takes such answers, and
// the other still ends its transaction without an error.
TEST_P(PollerWire, Unit254AnswerReachesOnlyTheDeviceThatTakesIt)
{
    QStringList Journal;
    TFakeDevice Taker(QStringLiteral("Taker"), 1, &Journal);
    TFakeDevice Other(QStringLiteral("Other"), 2, &Journal);
    Taker.Unit254 = true;
    Taker.Display = Other.Display = QStringLiteral("fe,03,40,00,00,02");
    Connection.AttachDevice(&Taker);
    Connection.AttachDevice(&Other);
    ASSERT_TRUE(Connection.StartPolling());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Taker.AfterCount >= 3 && Other.AfterCount >= 3; },
                                10000));
    EXPECT_GE(Journal.count(QStringLiteral("Taker f03 16384 2")), 3);
    EXPECT_EQ(Journal.filter(QStringLiteral("Other f03")), QStringList());
    EXPECT_EQ(Journal.filter(QStringLiteral(" error ")), QStringList());
    EXPECT_EQ(Units().first(), QStringLiteral("FE"));
}

// One logging cycle of Device every LogSeconds, as the monitoring timer runs them: a row holds
// values when its cycle closed with every read answered before the next cycle was due.
class LogCycles
{
public:
    explicit LogCycles(TTestDevice &Device) : FDevice(Device)
    {
        QObject::connect(&Device, &IDeviceWindow::LogRowReady, &Device,
                         [this] { FWithValues += FDevice.LostLastLog == 0 ? 1 : 0; });
    }
    void Tick()
    {
        if (FDevice.InLogCycle)
            FDevice.EndLogCycle();   // not through in time: the row goes without its values
        ++FRows;
        FDevice.OpenLogCycle({TestPollQuery});
    }
    int Rows() const { return FRows; }
    int WithValues() const { return FWithValues; }

private:
    TTestDevice &FDevice;
    int FRows = 0;
    int FWithValues = 0;
};

// The moments at which a device's transactions ended, on the program's own clock (the one the
// link's scheduler keeps its periods by), read as the device counts each one.
class TransactionEnds
{
public:
    explicit TransactionEnds(TTestDevice &Device) : FDevice(Device), FSeen(Device.SentCount)
    {
        QObject::connect(&Device, &IDeviceWindow::DeviceRowChanged, &Device, [this] {
            if (FDevice.SentCount != FSeen)
                FTicks << Clock::current().ticks();
            FSeen = FDevice.SentCount;
        });
    }
    const QVector<qint64> &Ticks() const { return FTicks; }

private:
    TTestDevice &FDevice;
    int FSeen;
    QVector<qint64> FTicks;
};

// Unit 9 is not in the image: nobody answers it. It shares the line with unit 1, which a second
// connection of the same kind also polls alone. Once the silent device is in Failure its probe
// goes out alone once per recovery period of the link's clock, and is never given up: the shared
// device has the line to itself in between, and its logging rows hold values but for one at most
// where a probe held the line (or where a read of its own failed: a loaded machine may split a
// serial answer). When unit 9 starts answering it is identified at its next probe. A time-out of
// a second (shorter than the masters' own) keeps a probe within one logging cycle of 2 s.
TEST_P(PollerWire, ASilentMeterDoesNotStarveItsLine)
{
    MeterSimulator AloneSim{Image};
    ASSERT_TRUE(Start(AloneSim)) << AloneSim.errorText().toStdString();
    TFormPModbus Alone(DefaultContext());
    ASSERT_TRUE(OpenOn(Alone, AloneSim, TestPortNum + 1));
    for (TFormPModbus *Link : {&Connection, &Alone}) {
        Link->ModbusRtu->QueryInterval = Link->ModbusTcp->QueryInterval = 200;
        Link->ModbusRtu->QueryTimeout = Link->ModbusTcp->QueryTimeout = 1000;
    }
    std::unique_ptr<TTestDevice> Shared(TTestDevice::New()), Silent(TTestDevice::New()),
        Lone(TTestDevice::New());
    Shared->DevAddr = Lone->DevAddr = 1;
    Silent->DevAddr = 9;
    Connection.AttachDevice(Shared.get());
    Connection.AttachDevice(Silent.get());
    Alone.AttachDevice(Lone.get());
    ASSERT_TRUE(Alone.StartPolling());
    ASSERT_TRUE(Connection.StartPolling());
    // The first retries go out as ever, then the silent device is in Failure.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Silent->CommState == csFailure && Silent->ProbeParked(); }, 60000));

    // Logging every 2 s of the link's clock until two more probes have ended (a period between).
    LogCycles Logging(*Shared);
    const TransactionEnds Probes(*Silent);
    const int SharedSent = Shared->SentCount, SharedErrors = Shared->ErrorCount;
    const int AloneSent = Lone->SentCount;
    qint64 NextLog = Clock::current().ticks();
    const bool Probed = QTest::qWaitFor(
        [&] {
            if (Clock::current().ticks() >= NextLog) {
                Logging.Tick();
                NextLog += 2000;
            }
            return Probes.Ticks().size() >= 2;
        },
        10 * TLinkScheduler::RecoveryPeriodMs);
    const int SharedReads = Shared->SentCount - SharedSent;
    const int AloneReads = Lone->SentCount - AloneSent;
    ASSERT_TRUE(Alone.StopPolling());
    ASSERT_TRUE(Probed) << Probes.Ticks().size() << " probes";

    std::cout << "SILENT-METER: the shared device " << SharedReads << " reads, the lone one "
              << AloneReads << ", " << Logging.WithValues() << " of " << Logging.Rows()
              << " rows with values" << std::endl;
    // The last row's cycle is still open.
    EXPECT_LE(Logging.Rows() - 1 - Logging.WithValues(),
              int(Probes.Ticks().size()) + Shared->ErrorCount - SharedErrors)
        << Logging.WithValues() << " of " << Logging.Rows();
    // A probe waits out the period from the end of the one before; the link reads its clock a
    // moment before the test does at the end of each.
    for (int I = 1; I < Probes.Ticks().size(); ++I)
        EXPECT_GE(Probes.Ticks().at(I) - Probes.Ticks().at(I - 1),
                  TLinkScheduler::RecoveryPeriodMs - 1000);
    EXPECT_EQ(Silent->LostCount, 0);   // the probe is never given up

    Sim.control(QStringLiteral("unit 9\nhr 0x4000 = 91 92\nhr 0xF000 = 0*9\n"));
    const int SilentSent = Silent->SentCount;
    EXPECT_TRUE(QTest::qWaitFor([&] { return Silent->CommState == csNormal; },
                                TLinkScheduler::RecoveryPeriodMs + 20000));
    EXPECT_LE(Silent->SentCount - SilentSent, 2);   // the probe out then, at worst, and the next
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Silent->TestView()->Calls.contains(QStringLiteral("ShowRegisters 4000 2")); },
        20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Alone.Started; }, 10000));
    Alone.DetachAllDevices();
}

// "Number of data sent" is what went on the line: the requests the meter received from it.
TEST_P(PollerWire, SentCountIsWhatTheMeterReceived)
{
    std::unique_ptr<TTestDevice> First(TTestDevice::New());
    First->DevAddr = 1;
    Connection.AttachDevice(First.get());
    ASSERT_TRUE(Connection.StartPolling());
    // Idle turns between the reads: a page that polls nothing for a while.
    ASSERT_TRUE(QTest::qWaitFor([&] { return First->TestView() && First->SentCount >= 3; }, 20000));
    First->TestView()->ShowPage(tpSettings);
    QSignalSpy Turns(First.get(), &IDeviceWindow::DeviceRowChanged);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Turns.count() >= 10; }, 20000));
    First->TestView()->ShowPage(tpReadings);
    ASSERT_TRUE(QTest::qWaitFor([&] { return First->SentCount >= 8; }, 20000));
    ASSERT_TRUE(Connection.StopPolling());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Connection.Started; }, 5000));
    EXPECT_EQ(First->SentCount, Units().count(QStringLiteral("01")));
}

INSTANTIATE_TEST_SUITE_P(Lines, PollerWire, ::testing::Values(Line::Tcp, Line::Rtu),
                         [](const auto &Info) {
                             return std::string(Info.param == Line::Tcp ? "Tcp" : "Rtu");
                         });

}  // namespace
