#include "LoopbackPeers.h"
#include "MeterSimulator.h"
#include "QtPrinters.h"
#include "WireMaster.h"
#include "comm/protocol/QvCommTcp.h"
#include "platform/Clock.h"

#include <QTest>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

// Round trips of both masters against the meter simulator: RTU over a pty pair, TCP on
// 127.0.0.1.

namespace {

const QString kImage = QStringLiteral("unit 5\nhr 0x1000 = 1 2 3\n");
const QString kRead = QStringLiteral("05,03,10,00,00,03");

struct WireCase
{
    const char *name;
    const char *fault;           // simulator fault for the next answer; "" for none
    QStringList texts;
    QStringList expected;
    bool rtuOnly;
};

const WireCase kCases[] = {
    {"read 03", "", {kRead}, {"f03 5 4096 [1,2,3]", "status 0", "finish"}, false},
    {"exception", "exception 2 times 1", {kRead}, {"exception 5 3 2", "status 4", "finish"}, false},
    {"no answer", "", {"09,03,10,00,00,03"}, {"error", "status 1", "finish"}, false},
    {"bad CRC", "bad-crc times 1", {kRead}, {"error", "status 2", "finish"}, true},
    {"wrong unit", "wrong-unit times 1", {kRead}, {"error", "status 2", "finish"}, false},
    {"short answer", "short times 1", {kRead}, {"error", "status 2", "finish"}, false},
    {"answer to another question", "mismatch times 1", {kRead}, {"error", "status 3", "finish"},
     false},
    {"write 10, read back", "",
     {"05,10,10,00,00,02,04,00,07,00,08", kRead},
     {"f10 5 4096 2", "status 0", "f03 5 4096 [7,8,3]", "status 0", "finish"}, false},
};

class MasterWire : public ::testing::TestWithParam<WireMaster::Kind>
{
protected:
    bool StartSimulator(MeterSimulator &sim)
    {
        return GetParam() == WireMaster::Rtu ? sim.startRtu(19200) : sim.startTcp();
    }
};

}  // namespace

TEST_P(MasterWire, RoundTrips)
{
    MeterSimulator sim(kImage);
    ASSERT_TRUE(StartSimulator(sim)) << sim.errorText().toStdString();
    WireMaster master(GetParam());
    ASSERT_TRUE(master.Open(sim));
    for (const WireCase &c : kCases) {
        if (c.rtuOnly && GetParam() != WireMaster::Rtu)
            continue;
        SCOPED_TRACE(c.name);
        if (*c.fault)
            sim.setFault(QString::fromLatin1(c.fault));
        EXPECT_EQ(master.Run(c.texts), c.expected);
    }
}

TEST_P(MasterWire, FramesOnTheLine)
{
    MeterSimulator sim(kImage);
    ASSERT_TRUE(StartSimulator(sim)) << sim.errorText().toStdString();
    WireMaster master(GetParam());
    ASSERT_TRUE(master.Open(sim));
    master.Run({kRead, kRead});
    const QStringList expected = GetParam() == WireMaster::Rtu
        ? QStringList{"05 03 10 00 00 03 00 8F", "05 03 10 00 00 03 00 8F"}
        : QStringList{"00 00 00 00 00 06 05 03 10 00 00 03", "00 01 00 00 00 06 05 03 10 00 00 03"};
    EXPECT_EQ(sim.requests(), expected);
}

INSTANTIATE_TEST_SUITE_P(Links, MasterWire, ::testing::Values(WireMaster::Rtu, WireMaster::Tcp),
                         [](const auto &info) {
                             return info.param == WireMaster::Rtu ? "Rtu" : "Tcp";
                         });

TEST(SerialMasterWire, AnotherPortNumberClosesTheOpenPort)
{
    MeterSimulator sim(kImage);
    ASSERT_TRUE(sim.startRtu(19200)) << sim.errorText().toStdString();
    WireMaster master(WireMaster::Rtu);
    ASSERT_TRUE(master.Open(sim));
    TQvModbus &m = *master.Serial();
    m.SetPortNum(m.PortNum());
    EXPECT_TRUE(m.Opened());
    m.SetPortNum(m.PortNum() + 1);
    EXPECT_FALSE(m.Opened());
    EXPECT_FALSE(m.Comm()->IsOpen());
    EXPECT_FALSE(m.Start(true));
}

// The far end of the port goes away while polling (an adapter unplugged): the queries end
// unanswered and the port is not written to again until it opens, which each query tries once.
// Plugged in again on the same path, the port answers at the next query.
TEST(SerialMasterWire, APortWhoseFarEndGoesAwayIsOpenedAgainAtTheNextQuery)
{
    MeterSimulator sim(kImage);
    ASSERT_TRUE(sim.startRtu(19200)) << sim.errorText().toStdString();
    WireMaster master(WireMaster::Rtu);
    ASSERT_TRUE(master.Open(sim));
    TQvModbus &m = *master.Serial();
    const int Answered = 2;
    const int Queries = 6;
    int Transactions = 0;
    quint64 Writes = 0, Errors = 0;
    master.AfterEach = [&] {
        if (++Transactions != Answered)
            return;
        sim.stop();
        Writes = m.Comm()->WriteCount();
        Errors = m.Comm()->ErrorCount();
    };
    QStringList Expected;
    for (int i = 0; i < Answered; ++i)
        Expected << "f03 5 4096 [1,2,3]" << "status 0";
    for (int i = 0; i < Queries; ++i)
        Expected << "error" << "status 1";
    Expected << "finish";
    EXPECT_EQ(master.Run(QStringList(Answered + Queries, kRead)), Expected);
    // Without the mend the port retried its failed reads and writes tens of thousands of times a
    // second, each one reported.
    EXPECT_LE(m.Comm()->WriteCount() - Writes, quint64(Queries));
    EXPECT_LE(m.Comm()->ErrorCount() - Errors, quint64(Queries));
    EXPECT_TRUE(m.Opened());
    EXPECT_FALSE(m.Comm()->IsOpen());
    EXPECT_TRUE(m.ReopenPending());

    master.AfterEach = nullptr;
    ASSERT_TRUE(sim.startRtu(19200)) << sim.errorText().toStdString();
    EXPECT_EQ(master.Run({kRead}), QStringList({"f03 5 4096 [1,2,3]", "status 0", "finish"}));
    EXPECT_TRUE(m.Comm()->IsOpen());
    EXPECT_FALSE(m.ReopenPending());
}

TEST(TcpMasterWire, AnotherHostOrPortClosesTheOpenMaster)
{
    MeterSimulator sim(kImage);
    ASSERT_TRUE(sim.startTcp()) << sim.errorText().toStdString();
    WireMaster master(WireMaster::Tcp);
    ASSERT_TRUE(master.Open(sim));
    TQvModbusTcp &m = *master.Network();
    m.SetPort(m.Port());
    m.SetHost(m.Host());
    EXPECT_TRUE(m.Opened());
    m.SetPort(m.Port() + 1);
    EXPECT_FALSE(m.Opened());
    EXPECT_EQ(m.Client()->state(), QAbstractSocket::UnconnectedState);
    ASSERT_TRUE(master.Open(sim));
    m.SetHost(QStringLiteral("localhost"));
    EXPECT_FALSE(m.Opened());
}

TEST(TcpMasterWire, EveryOpenStartsTheTransactionIdsAtZero)
{
    MeterSimulator sim(kImage);
    ASSERT_TRUE(sim.startTcp()) << sim.errorText().toStdString();
    WireMaster master(WireMaster::Tcp);
    ASSERT_TRUE(master.Open(sim));
    master.Run({kRead, kRead});
    master.Network()->Close();
    EXPECT_FALSE(master.Network()->Start(true));
    ASSERT_TRUE(master.Open(sim));
    master.Network()->SetAutoMsgId(false);
    master.Run({kRead, kRead});
    QStringList ids;
    for (const QString &frame : sim.requests())
        ids << frame.left(5);
    EXPECT_EQ(ids, QStringList({"00 00", "00 01", "00 00", "00 00"}));
}

// The peer dropped the link (closed, or restarted): the next query connects again first and its
// frame goes out on the new link.
TEST(TcpMasterWire, ADroppedLinkIsConnectedAgainAtTheNextQuery)
{
    MeterSimulator sim(kImage);
    ASSERT_TRUE(sim.startTcp()) << sim.errorText().toStdString();
    WireMaster master(WireMaster::Tcp);
    ASSERT_TRUE(master.Open(sim));
    sim.setFault(QStringLiteral("close times 1"));
    EXPECT_EQ(master.Run({kRead}), QStringList({"error", "status 1", "finish"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return master.Network()->ReconnectPending(); }));
    EXPECT_EQ(master.Run({kRead}), QStringList({"f03 5 4096 [1,2,3]", "status 0", "finish"}));
    EXPECT_FALSE(master.Network()->ReconnectPending());
}

// The simulator stands behind a relay on a fixed port, so it can be stopped and started again
// (on a port of its own) while the master keeps talking to the same address.
TEST(TcpMasterWire, ARestartedMeterIsConnectedAgainAtTheNextQuery)
{
    auto sim = std::make_unique<MeterSimulator>(kImage);
    ASSERT_TRUE(sim->startTcp()) << sim->errorText().toStdString();
    TcpRelay relay;
    relay.SetTarget(sim->port());
    ASSERT_TRUE(relay.Listen());
    WireMaster master(WireMaster::Tcp);
    // Connecting again through the relay to a simulator just started takes a loaded machine
    // longer than the usual half second; the answer ends the wait.
    master.Engine().QueryTimeout = 5000;
    ASSERT_TRUE(master.OpenTcp(relay.Port()));
    EXPECT_EQ(master.Run({kRead}), QStringList({"f03 5 4096 [1,2,3]", "status 0", "finish"}));

    sim.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return master.Network()->ReconnectPending(); }));
    sim = std::make_unique<MeterSimulator>(QStringLiteral("unit 5\nhr 0x1000 = 4 5 6\n"));
    ASSERT_TRUE(sim->startTcp()) << sim->errorText().toStdString();
    relay.SetTarget(sim->port());

    EXPECT_EQ(master.Run({kRead}), QStringList({"f03 5 4096 [4,5,6]", "status 0", "finish"}));
    EXPECT_EQ(relay.Accepted(), 2);
}

// A peer that answers a request with megabytes of noise: the master keeps no more than the
// longest answer plus its margin, judges a bad frame and drops the link, which is connected
// again at the next query.
TEST(TcpMasterWire, APeerFloodingNoiseIsCutOffAtTheBound)
{
    QTcpServer peer;
    ASSERT_TRUE(peer.listen(QHostAddress::LocalHost));
    int Connections = 0;
    QPointer<QTcpSocket> Link;
    QObject::connect(&peer, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *Socket = peer.nextPendingConnection()) {
            ++Connections;
            Link = Socket;
            QObject::connect(Socket, &QTcpSocket::readyRead, Socket, [Socket] {
                Socket->readAll();
                const QByteArray Noise(64 * 1024, char(0x55));
                for (int i = 0; i < 64; ++i)   // 4 MB
                    Socket->write(Noise);
            });
        }
    });
    WireMaster master(WireMaster::Tcp);
    ASSERT_TRUE(master.OpenTcp(peer.serverPort()));
    TQvQueryEngine &m = master.Engine();
    qsizetype Received = 0, Largest = 0;
    m.OnRecvData = [&](QObject *, const QByteArray &Data) { Received += Data.size(); };
    int Bound = 0;
    master.AfterEach = [&] { Bound = m.Transaction().ResponseBound(); };
    QTimer Watch;
    QObject::connect(&Watch, &QTimer::timeout, [&] {
        Largest = std::max(Largest, m.ResponseBuffer().size());
    });
    Watch.start(0);
    EXPECT_EQ(master.Run({kRead}), QStringList({"error", "status 2", "finish"}));
    Largest = std::max(Largest, m.ResponseBuffer().size());
    EXPECT_EQ(Bound, 15 + TModbusTransaction::ResponseMargin);   // an answer of 3 registers
    EXPECT_LE(Largest, Bound);
    EXPECT_GT(Received, Bound);
    EXPECT_TRUE(master.Network()->ReconnectPending());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Link || Link->state() != QAbstractSocket::ConnectedState; }));

    // The next query connects again (and meets the noise again).
    EXPECT_EQ(master.Run({kRead}), QStringList({"error", "status 2", "finish"}));
    EXPECT_EQ(Connections, 2);
}

TEST(TcpMasterWire, OpeningARefusedPortFailsWithoutBlocking)
{
    WireMaster master(WireMaster::Tcp);
    master.Network()->SetPort(ClosedLoopbackPort());
    bool done = false, opened = true;
    master.Network()->OnOpenDone = [&](QObject *, bool ok) {
        done = true;
        opened = ok;
    };
    EXPECT_FALSE(master.Network()->Open());
    EXPECT_FALSE(done);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }));
    EXPECT_FALSE(opened);
    EXPECT_FALSE(master.Network()->Opened());
    EXPECT_FALSE(master.Network()->Start(true));
}

TEST(TcpMasterWire, OpeningAHangingPortGivesUpAtTheConnectTimeoutWhileTheLoopRuns)
{
    HangingListener listener;
    ASSERT_TRUE(listener.Ready());
    WireMaster master(WireMaster::Tcp);
    master.Network()->SetPort(listener.Port());
    master.Network()->SetConnectTimeout(700);
    bool done = false, opened = true;
    master.Network()->OnOpenDone = [&](QObject *, bool ok) {
        done = true;
        opened = ok;
    };
    // The loop turns while the connect hangs: a timer fires more than once before it ends (a
    // blocked loop would deliver one late tick at most). Load only delays a timer, so the end
    // comes no sooner than the time-out on the program's own clock, less the 5% a coarse timer
    // may fire early.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ticks += done ? 0 : 1; });
    ticker.start(20);
    const qint64 start = Clock::current().ticks();
    EXPECT_FALSE(master.Network()->Open());
    EXPECT_TRUE(master.Network()->Opening());
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }));
    EXPECT_GE(Clock::current().ticks() - start, 700 * 95 / 100);
    EXPECT_FALSE(opened);
    EXPECT_GE(ticks, 2);
}

// Once open, the peer goes away: its port refuses, or takes connects that never complete.
// Each query tries to connect again and ends without an answer; the window's loop keeps
// running all the while.
TEST(TcpMasterWire, AnUnreachablePeerEndsQueriesWithNoResponse)
{
    for (const bool hanging : {false, true}) {
        SCOPED_TRACE(hanging ? "connect hangs" : "connect refused");
        MeterSimulator sim(kImage);
        ASSERT_TRUE(sim.startTcp()) << sim.errorText().toStdString();
        TcpRelay relay;
        relay.SetTarget(sim.port());
        ASSERT_TRUE(relay.Listen());
        WireMaster master(WireMaster::Tcp);
        ASSERT_TRUE(master.OpenTcp(relay.Port()));
        EXPECT_EQ(master.Run({kRead}), QStringList({"f03 5 4096 [1,2,3]", "status 0", "finish"}));

        const quint16 port = relay.Port();
        relay.Close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return master.Network()->ReconnectPending(); }));
        std::unique_ptr<HangingListener> listener;
        if (hanging) {
            listener = std::make_unique<HangingListener>(port);
            ASSERT_TRUE(listener->Ready());
        }
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(20);
        EXPECT_EQ(master.Run({kRead, kRead}),
                  QStringList({"error", "status 1", "error", "status 1", "finish"}));
        EXPECT_GE(ticks, 2);   // the loop turned during the two queries
        EXPECT_TRUE(master.Network()->ReconnectPending());
        EXPECT_EQ(master.Network()->CommTcp()->IsConnecting(), hanging);
    }
}
