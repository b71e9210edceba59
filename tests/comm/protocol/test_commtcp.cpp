#include "LoopbackPeers.h"
#include "comm/protocol/QvCommError.h"
#include "comm/protocol/QvCommTcp.h"
#include "platform/Clock.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace {

// A TCP transport on a client socket with its events recorded.
struct Link
{
    QTcpSocket client;
    TQvCommTcp comm;
    QByteArray received;
    int connected = 0;
    QStringList failures;
    int disconnects = 0;

    explicit Link(quint16 port, quint32 connectTimeout = 30000)
    {
        comm.Host = QStringLiteral("127.0.0.1");
        comm.Port = port;
        comm.ConnectTimeout = connectTimeout;
        comm.SetCTClient(&client);
        comm.OnReceiveData = [this](QObject *, const QByteArray &d) { received += d; };
        comm.OnConnected = [this](QObject *) { ++connected; };
        comm.OnConnectFailed = [this](QObject *, const QString &m) { failures << m; };
        comm.OnDisconnected = [this](QObject *) { ++disconnects; };
    }
};

struct Server
{
    QTcpServer server;
    QPointer<QTcpSocket> peer;
    QByteArray received;

    Server()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            peer = server.nextPendingConnection();
            QObject::connect(peer, &QTcpSocket::readyRead, [this] { received += peer->readAll(); });
            received += peer->readAll();
        });
    }
    quint16 Port() const { return server.serverPort(); }
};

}  // namespace

TEST(CommTcp, SendNeedsAnOpenLinkAndBytes)
{
    Server server;
    Link link(server.Port());
    EXPECT_FALSE(link.comm.Send("\x01\x02"));
    link.comm.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.connected == 1; }));
    EXPECT_TRUE(link.comm.IsActive());
    EXPECT_FALSE(link.comm.Send(QByteArray()));
    EXPECT_TRUE(link.comm.Send(QByteArray("\x01\x03\x00\x00", 4)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.received.size() == 4; }));
    EXPECT_EQ(server.received, QByteArray("\x01\x03\x00\x00", 4));

    server.peer->write("abc");
    server.peer->write("def");
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.received.size() == 6; }));
    EXPECT_EQ(link.received, "abcdef");
}

TEST(CommTcp, ARefusedConnectFailsOpenWithoutBlocking)
{
    Link link(ClosedLoopbackPort());
    link.comm.Open();
    EXPECT_TRUE(link.failures.isEmpty());   // never reported inside the call
    ASSERT_TRUE(QTest::qWaitFor([&] { return !link.failures.isEmpty(); }));
    EXPECT_EQ(link.connected, 0);
    EXPECT_FALSE(link.comm.IsActive());
    EXPECT_FALSE(link.comm.Send("\x01"));
}

TEST(CommTcp, AHangingConnectGivesUpAtTheConnectTimeoutWhileTheLoopRuns)
{
    HangingListener listener;
    ASSERT_TRUE(listener.Ready());
    Link link(listener.Port(), 600);
    // The loop turns while the connect hangs: a timer fires more than once before it is given up
    // (a blocked loop would deliver one late tick at most). Load only delays a timer, so the end
    // comes no sooner than the time-out on the program's own clock, less the 5% a coarse timer
    // may fire early.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ticks += link.failures.isEmpty() ? 1 : 0; });
    ticker.start(20);
    const qint64 start = Clock::current().ticks();
    link.comm.Open();
    // The call came back before the connect was given up: nothing is reported inside it.
    EXPECT_TRUE(link.failures.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !link.failures.isEmpty(); }, 5000));
    EXPECT_GE(Clock::current().ticks() - start, 600 * 95 / 100);
    EXPECT_EQ(link.failures.value(0), "Connect timed out.");
    EXPECT_GE(ticks, 2);
    EXPECT_FALSE(link.comm.IsActive());
}

TEST(CommTcp, ABrokenLinkIsReportedAndTheSameClientConnectsAgain)
{
    Server server;
    Link link(server.Port());
    link.comm.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.peer; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.connected == 1; }));
    server.peer->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.disconnects == 1; }));
    EXPECT_TRUE(link.comm.IsActive());      // the transport stays open
    EXPECT_TRUE(link.comm.Send("lost"));    // and drops what it cannot deliver
    EXPECT_FALSE(link.comm.Connect());      // a connect starts...
    EXPECT_TRUE(link.comm.Send("kept"));    // ...and bytes sent meanwhile go out once it is up
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.connected == 2; }));
    EXPECT_TRUE(link.comm.Connect());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.received == "kept"; }));
}

TEST(CommTcp, PurgedBytesAreNotSentAfterALateConnect)
{
    Server server;
    Link link(server.Port());
    link.comm.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.connected == 1; }));
    link.comm.Disconnect();
    EXPECT_EQ(link.disconnects, 1);
    link.comm.Connect();
    link.comm.Send("stale");
    link.comm.Purge();
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.connected == 2; }));
    link.comm.Send("fresh");
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.received.size() >= 5; }));
    EXPECT_EQ(server.received, "fresh");
}

TEST(CommTcp, CloseEndsTheLinkQuietly)
{
    Server server;
    Link link(server.Port());
    link.comm.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.connected == 1; }));
    link.comm.Close();
    EXPECT_FALSE(link.comm.IsActive());
    EXPECT_EQ(link.client.state(), QAbstractSocket::UnconnectedState);
    QTest::qWait(20);
    EXPECT_EQ(link.disconnects, 0);
}

TEST(CommTcp, ClientRules)
{
    Server server;
    QUdpSocket udp;
    TQvCommTcp comm;
    comm.Host = QStringLiteral("127.0.0.1");
    comm.Port = server.Port();
    EXPECT_FALSE(comm.Connect());   // no client
    comm.SetCTClient(&udp);
    try {
        comm.Connect();
        FAIL() << "a UDP socket must not connect";
    } catch (const EQvCommTcpError &e) {
        EXPECT_EQ(e.message(), "Connection not allowed by ruleset.");
    }

    int connected = 0;
    comm.OnConnected = [&](QObject *) { ++connected; };
    auto *client = new QTcpSocket;
    comm.SetCTClient(client);
    comm.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected == 1; }));
    QTcpSocket other;
    comm.SetCTClient(&other);   // replacing the client while active closes the link first
    EXPECT_FALSE(comm.IsActive());
    EXPECT_EQ(client->state(), QAbstractSocket::UnconnectedState);

    comm.SetCTClient(client);
    delete client;              // a destroyed client is dropped
    EXPECT_EQ(comm.CTClient(), nullptr);
    comm.Open();
    EXPECT_FALSE(comm.IsActive());
}
