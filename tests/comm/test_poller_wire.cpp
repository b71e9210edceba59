/*
 * Runs the polling connection against a simulated meter, once over TCP and once over a serial
 * line. The fixture starts the simulator, opens the matching link and later stops polling and
 * detaches the devices. Each test attaches two devices to the one connection, starts polling and
 * waits until both have completed several rounds. It then checks what the devices recorded, and in
 * two of the tests also the requests the simulator received.
 */
#include "MeterSimulator.h"
#include "PollerFakes.h"
#include "TestSeries.h"
#include "comm/QvModbus.h"
#include "comm/QvModbusTcp.h"
#include "comm/QvPortMap.h"
#include "comm/frmPModbus.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// Connections against the meter simulator: two devices share one line and are served in turn.

namespace {

// A number in the port map that the serial run points at the simulator's line, replacing its
// default path.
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
        MultiwindowRefresh = true;
        if (GetParam() == Line::Tcp) {
            // A fatal failure in SetUp skips the test body, but TearDown still runs, which is why
            // it first asks whether polling was started.
            ASSERT_TRUE(Sim.startTcp()) << Sim.errorText().toStdString();
        } else {
            ASSERT_TRUE(Sim.startRtu(19200)) << Sim.errorText().toStdString();
        }
        ASSERT_TRUE(Open()) << "the connection did not open";
    }
    void TearDown() override
    {
        if (Connection.Started) {
            // StopPolling only asks for the end. Started is cleared later from the event loop, so
            // the wait has to come before the devices are detached.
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
        if (GetParam() == Line::Rtu) {
            // The map must name the simulator's device before the port is opened, because the link
            // is given only a number.
            TQvPortMap::Current().SetPath(TestPortNum, Sim.masterPort());
            Connection.ModbusRtu->SetPortNum(TestPortNum);
            return Connection.ModbusRtu->Open();
        }
        Connection.IsTcp = true;
        Connection.ModbusTcp->SetPort(Sim.port());
        bool Done = Connection.ModbusTcp->Open();
        QObject::connect(&Connection, &TFormPModbus::OpenDone, [&](bool) { Done = true; });
        // A TCP connect can complete later, in the event loop. Done only says that the attempt has
        // ended, so IsOpen decides whether it succeeded.
        return QTest::qWaitFor([&] { return Done; }, 5000) && Connection.IsOpen();
    }

    // The unit address of every request the simulator received, oldest first.
    QStringList Units() const
    {
        // Requests are hex pairs separated by spaces. Over TCP the unit address follows six header
        // bytes, so in 00 00 00 00 00 06 01 it is section 6, while on a serial line it is section
        // 0.
        QStringList Out;
        for (const QString &Frame : Sim.requests())
            Out << Frame.section(QLatin1Char(' '), GetParam() == Line::Tcp ? 6 : 0,
                                 GetParam() == Line::Tcp ? 6 : 0);
        return Out;
    }

    // The simulator is declared first, so it is destroyed after the connection that talks to it.
    MeterSimulator Sim{Image};
    TFormPModbus Connection;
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
    // Polling is ended before the request list is examined, so the list no longer grows during the
    // checks.
    ASSERT_TRUE(Connection.StopPolling());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Connection.Started; }, 5000));

    EXPECT_GE(First->SentCount, 4);   // the probe and three readings
    EXPECT_GE(Second->SentCount, 4);
    EXPECT_EQ(First->ErrorCount + Second->ErrorCount, 0);
    EXPECT_EQ(First->CommState, csUnknown);   // reset when polling ended
    const QStringList Seen = Units();
    ASSERT_GE(Seen.size(), 8);
    // Strict alternation is required from the first request on: the device attached first owns the
    // even positions and the second the odd ones, so neither is ever served twice in a row.
    for (int I = 0; I < Seen.size(); ++I)
        EXPECT_EQ(Seen.at(I), I % 2 == 0 ? QStringLiteral("01") : QStringLiteral("02"))
            << "request " << I;
    // Six hex pairs with their spaces make 17 characters. Over TCP that is the header, with 6 as
    // its length, and on a serial line it is the opening read of nine registers at 0xF000.
    EXPECT_EQ(Sim.requests().first().left(17),
              GetParam() == Line::Tcp ? QStringLiteral("00 00 00 00 00 06")
                                      : QStringLiteral("01 03 F0 00 00 09"));
}

TEST_P(PollerWire, ThrowingHandlerDoesNotStopPolling)
{
    QStringList Journal;
    TFakeDevice Bad(QStringLiteral("Bad"), 1, &Journal), Good(QStringLiteral("Good"), 2, &Journal);
    // The display text asks unit 1 for two registers from 0x4000. The journal writes the address
    // in decimal, hence 16384 below.
    Bad.Display = QStringLiteral("01,03,40,00,00,02");
    Good.Display = QStringLiteral("02,03,40,00,00,02");
    Bad.ThrowOnRegisters = true;
    Connection.AttachDevice(&Bad);
    Connection.AttachDevice(&Good);
    ASSERT_TRUE(Connection.StartPolling());
    // The count must also rise for the device that throws, so its transactions still reach their
    // end and the other device keeps getting its turn.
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
    // The filter matches part of an entry, so an empty list means that no register answer reached
    // this device at all, although it completed three rounds.
    EXPECT_EQ(Journal.filter(QStringLiteral("Other f03")), QStringList());
    EXPECT_EQ(Journal.filter(QStringLiteral(" error ")), QStringList());
    // The simulator reports upper case although the display text is written as fe.
    EXPECT_EQ(Units().first(), QStringLiteral("FE"));
}

// Every test above runs once for each link, and the generated suffix shows which one failed.
INSTANTIATE_TEST_SUITE_P(Lines, PollerWire, ::testing::Values(Line::Tcp, Line::Rtu),
                         [](const auto &Info) {
                             return std::string(Info.param == Line::Tcp ? "Tcp" : "Rtu");
                         });

}  // namespace
