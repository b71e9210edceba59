#include "MeterSimulator.h"
#include "TestSeries.h"

#include "comm/protocol/QvModbusTcp.h"
#include "comm/poller/frmPModbus.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The retry rules of a device window on a real network connection to the meter simulator: the
// meter answers as another unit, so the device's request fails without a late answer that
// could meet a later request.

namespace {

// Unit 5 with the test series' identification and readings blocks and one coil.
const QString Image = QStringLiteral("unit 5\nhr 0x4000 = 11 12\nhr 0xF000 = 0*9\ncoil 0x10 = 0\n");

const QString ProbeOnWire = QStringLiteral("05 03 F0 00 00 09");
const QString ReadingsOnWire = QStringLiteral("05 03 40 00 00 02");
const QString CoilWriteOnWire = QStringLiteral("05 05 00 10 FF 00");

class DeviceRetryWire : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Sim.startTcp()) << Sim.errorText().toStdString();
        Connection.IsTcp = true;
        Connection.ModbusTcp->QueryInterval = 20;
        Connection.ModbusTcp->QueryTimeout = 300;
        Connection.ModbusTcp->SetPort(Sim.port());
        bool Done = Connection.ModbusTcp->Open();
        QObject::connect(&Connection, &TFormPModbus::OpenDone, [&](bool) { Done = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return Done; }, 5000) && Connection.IsOpen());
        Socket = Connection.findChild<QTcpSocket *>();
        ASSERT_NE(Socket, nullptr);
        Device.reset(TTestDevice::New());
        Device->DevAddr = 5;
        Connection.AttachDevice(Device.get());
    }
    void TearDown() override
    {
        if (Connection.Started) {
            Connection.StopPolling();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !Connection.Started; }, 5000));
        }
        Connection.DetachAllDevices();
    }

    // The request PDUs the simulator received since the last clear, without their MBAP header.
    QStringList Requests() const
    {
        QStringList Pdus;
        for (const QString &Frame : Sim.requests())
            Pdus << Frame.section(QLatin1Char(' '), 6);
        return Pdus;
    }
    bool WaitFor(const std::function<bool()> &Condition)
    {
        return QTest::qWaitFor(Condition, 10000);
    }
    // Polling runs, the first pages are shown (their probe is queued then) and the probe was
    // answered: the readings are being polled.
    bool WaitUntilPollingReadings()
    {
        const QString Readings = TFormDeviceLogic::SubstituteAddress(TestPollQuery, 5);
        return Connection.StartPolling() && WaitFor([&] {
            return Device->View && Device->View->CurrentPage && Device->PriorityQueue.isEmpty()
                && Device->LastQuery == Readings && Device->CommState == csNormal;
        });
    }

    MeterSimulator Sim{Image};
    // Every attached window gets display requests, as the program's options have it by default.
    TFormPModbus Connection{DefaultContext()};
    QTcpSocket *Socket = nullptr;
    std::unique_ptr<TTestDevice> Device;
};

TEST_F(DeviceRetryWire, FailedReadIsRetriedThreeTimesOnAFreshLinkThenGivenUp)
{
    ASSERT_TRUE(WaitUntilPollingReadings());
    QSignalSpy Reconnects(Socket, &QAbstractSocket::connected);
    Sim.clearRequests();
    Sim.setFault(QStringLiteral("wrong-unit times 4"));
    const int ErrorsBefore = Device->ErrorCount;

    ASSERT_TRUE(WaitFor([&] { return Device->LostCount == 1 && Device->CommState == csNormal; }));
    EXPECT_EQ(Device->ErrorCount - ErrorsBefore, 4);
    EXPECT_EQ(Device->LostCount, 1);
    EXPECT_EQ(Reconnects.count(), 3);   // one new link before each retry, none after giving up
    const QStringList Seen = Requests();
    ASSERT_GE(Seen.size(), 5);
    for (int I = 0; I < 5; ++I)
        EXPECT_EQ(Seen.at(I), ReadingsOnWire) << "request " << I + 1;
}

// Retries 1-3 on a fresh link each, then the device is in Failure; alone on its link it has no
// other device to keep the link for, so its probe goes out again in its next turn on the same
// link, never given up; that try is answered.
TEST_F(DeviceRetryWire, ProbeIsNeverGivenUp)
{
    Sim.setFault(QStringLiteral("wrong-unit times 4"));
    QSignalSpy Reconnects(Socket, &QAbstractSocket::connected);
    ASSERT_TRUE(Connection.StartPolling());
    ASSERT_TRUE(WaitFor([&] { return Device->ErrorCount == 4 && Device->CommState == csNormal; }));
    EXPECT_FALSE(Device->ProbeParked());
    EXPECT_EQ(Device->LostCount, 0);
    EXPECT_EQ(Reconnects.count(), 3);
    const QStringList Seen = Requests();
    ASSERT_GE(Seen.size(), 5);
    for (int I = 0; I < 5; ++I)
        EXPECT_EQ(Seen.at(I), ProbeOnWire) << "request " << I + 1;
    EXPECT_TRUE(Device->TestView()->Calls.contains(QStringLiteral("ShowRegisters f000 9")));
}

// The caption tells the Failure from the turn that gave the device up until polling stops and
// the state is unknown again.
TEST_F(DeviceRetryWire, FailureShowsInTheCaptionUntilPollingStops)
{
    Sim.setFault(QStringLiteral("wrong-unit"));
    ASSERT_TRUE(Connection.StartPolling());
    ASSERT_TRUE(WaitFor([&] { return Device->CommState == csFailure; }));
    EXPECT_TRUE(Device->windowTitle().endsWith(QStringLiteral(" - Failure")))
        << Device->windowTitle().toStdString();
    ASSERT_TRUE(Connection.StopPolling());
    ASSERT_TRUE(WaitFor([&] { return !Connection.Started; }));
    EXPECT_EQ(Device->CommState, csUnknown);
    EXPECT_FALSE(Device->windowTitle().contains(QStringLiteral("Failure")))
        << Device->windowTitle().toStdString();
}

TEST_F(DeviceRetryWire, FailedCoilWriteIsSentOnce)
{
    ASSERT_TRUE(WaitUntilPollingReadings());
    // A page that polls nothing: the write is the only request on the line.
    Device->View->ShowPage(tpSettings);
    QSignalSpy Reconnects(Socket, &QAbstractSocket::connected);
    ASSERT_TRUE(WaitFor([&] { return Device->LastQuery.isEmpty(); }));   // idle turns
    Sim.setFault(QStringLiteral("wrong-unit times 1"));
    Sim.clearRequests();
    const int ErrorsBefore = Device->ErrorCount;
    Device->CommandQueue << QStringLiteral("01,05,00,10,FF,00");

    ASSERT_TRUE(WaitFor([&] { return Device->LostCount == 1; }));
    EXPECT_EQ(Device->ErrorCount - ErrorsBefore, 1);
    EXPECT_EQ(Device->RetryCount, 0);
    EXPECT_TRUE(Device->CommandQueue.isEmpty());
    // The turns after it send nothing: the write does not come back.
    QSignalSpy Turns(Device.get(), &IDeviceWindow::DeviceRowChanged);
    ASSERT_TRUE(WaitFor([&] { return Turns.count() >= 5; }));
    EXPECT_EQ(Requests().count(CoilWriteOnWire), 1);
    EXPECT_EQ(Requests().first(), CoilWriteOnWire);
    EXPECT_EQ(Reconnects.count(), 0);
}

}  // namespace
