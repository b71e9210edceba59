#include "FakeClock.h"
#include "FakeTransport.h"
#include "ModbusTestPrint.h"
#include "QtPrinters.h"
#include "comm/protocol/QvModbus.h"
#include "comm/protocol/QvModbusTcp.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>

// The masters' timing on a fake clock, over a transport that records what goes out and when.

namespace {

// Records every event with the clock's ticks, e.g. "query@0", "send@0", "f03@196".
template <typename Master>
void Record(Master &m, QStringList &log, QStringList *texts)
{
    auto note = [&log](const QString &what) {
        log << QStringLiteral("%1@%2").arg(what).arg(Clock::current().ticks());
    };
    m.OnQueryData = [note, texts](QObject *, QString &text) {
        note("query");
        if (texts && !texts->isEmpty())
            text = texts->takeFirst();
    };
    m.OnSendData = [note](QObject *, const QByteArray &) { note("send"); };
    m.OnRecvData = [note](QObject *, const QByteArray &) { note("recv"); };
    m.OnResponseError = [note](QObject *) { note("error"); };
    m.OnFExResponse = [note](QObject *, quint8 s, quint8 f, int e) {
        note(QStringLiteral("exception %1 %2 %3").arg(s).arg(f).arg(e));
    };
    m.OnF03Response = [note](QObject *, quint8 s, quint16 a, const QVector<quint16> &v) {
        QStringList words;
        for (quint16 w : v)
            words << QString::number(w);
        note(QStringLiteral("f03 %1 %2 [%3]").arg(s).arg(a).arg(words.join(',')));
    };
    m.OnF10Response = [note](QObject *, quint8 s, quint16 a, quint16 n) {
        note(QStringLiteral("f10 %1 %2 %3").arg(s).arg(a).arg(n));
    };
    m.OnAfterResponse = [note](QObject *) { note("after"); };
    m.OnQueryFinish = [note](QObject *) { note("finish"); };
}

// A master on the fake line, "opened", with the values the connection poller configures.
class SerialOnFakeLine : public TQvModbus
{
public:
    SerialOnFakeLine()
    {
        SetTransport(&Line);
        SetOpened(true);
        QueryInterval = 200;
        FrameInterval = 5;
        QueryTimeout = 3000;
        SetBaudrate(19200);
        SetParity(TParity::None);
        IgnoreNullQuery = true;
        Record(*this, Log, &Texts);
    }
    FakeTransport Line;
    QStringList Log;
    QStringList Texts;
};

class TcpOnFakeLine : public TQvModbusTcp
{
public:
    TcpOnFakeLine()
    {
        SetTransport(&Line);
        SetOpened(true);
        QueryInterval = 200;
        FrameInterval = 5;
        QueryTimeout = 5000;
        IgnoreNullQuery = true;
        Record(*this, Log, &Texts);
    }
    FakeTransport Line;
    QStringList Log;
    QStringList Texts;
};

const char kRead1[] = "01,03,00,00,00,01";
const char kRead1Frame[] = "010300000001840a";
const char kRead1Answer[] = "010302002a399b";

struct MasterTiming : ::testing::Test
{
    FakeClock clock;
    MasterTiming() { clock.install(); }
};

}  // namespace

TEST_F(MasterTiming, RtuTimesFollowTheBaudRateUnderTheStandardDialectOnly)
{
    SerialOnFakeLine m;
    m.Texts << "01,03,01,30,00,24" << "01,03,01,30,00,24";
    m.Start(true);
    EXPECT_EQ(m.Line.Written.value(0).second, Hex("010301300024" "4422"));
    EXPECT_EQ(m.TransmitTime(), 7);
    EXPECT_EQ(m.SilentInterval(), 2);
    m.StopNow();

    m.SetProtocolVersion(pvOldFormat);
    m.Start(true);
    EXPECT_EQ(m.TransmitTime(), 0);
    EXPECT_EQ(m.SilentInterval(), 0);
}

// Configured serial values: 7 ms transmit wait, then 188 ms; an answer that is already there is
// taken at the end of the query interval and the next query follows after the 5 ms gap.
TEST_F(MasterTiming, SerialAnswerInHandIsEvaluatedAtTheQueryInterval)
{
    SerialOnFakeLine m;
    m.Texts << kRead1 << kRead1;
    m.Start(true);
    ASSERT_EQ(m.Line.Written.size(), 1);
    EXPECT_EQ(m.Line.Written[0], qMakePair(qint64(0), Hex(kRead1Frame)));
    clock.advance(50);
    m.Line.Deliver(Hex(kRead1Answer));
    EXPECT_TRUE(m.ResponseComplete());
    clock.advance(194);   // 244
    EXPECT_EQ(m.Log, QStringList({"query@0", "send@0", "recv@50", "f03 1 0 [42]@196",
                                  "after@196", "query@201", "send@201"}));
    EXPECT_EQ(m.ResponseStatus(), rsValid);
}

TEST_F(MasterTiming, SerialAnswerDuringTheResponseWaitIsTakenAtOnce)
{
    SerialOnFakeLine m;
    m.Texts << kRead1 << kRead1;
    m.Start(true);
    clock.advance(1000);
    m.Line.Deliver(Hex("010302"));   // a partial answer does not end the wait
    clock.advance(10);
    m.Line.Deliver(Hex("002a399b"));
    clock.advance(20);
    EXPECT_EQ(m.Log.mid(2), QStringList({"recv@1000", "recv@1010", "f03 1 0 [42]@1010",
                                         "after@1010", "query@1016", "send@1016"}));
}

TEST_F(MasterTiming, SerialSilenceEndsTheQueryAtTheTimeout)
{
    SerialOnFakeLine m;
    m.Texts << kRead1;
    m.Start(true);
    clock.advance(2995);
    EXPECT_EQ(m.Log, QStringList({"query@0", "send@0"}));
    clock.advance(10);
    EXPECT_EQ(m.Log.mid(2), QStringList({"error@2996", "after@2996", "query@3001", "send@3001"}));
    EXPECT_EQ(m.ResponseStatus(), rsNoResponse);
    // The owner gave no text this time: the previous frame goes out again.
    EXPECT_EQ(m.Line.Written.value(1).second, Hex(kRead1Frame));
}

// An exception answer is shorter than the normal one but complete at its own length: it is
// judged as any complete answer is, not at the time-out, so a refused request does not hold the
// line for the whole response time.
TEST_F(MasterTiming, SerialExceptionAnswerIsJudgedOnceComplete)
{
    SerialOnFakeLine m;
    m.Texts << kRead1;
    m.Start(false);
    clock.advance(100);
    m.Line.Deliver(Hex("018302c0f1"));
    clock.advance(3000);
    EXPECT_EQ(m.Log, QStringList({"query@0", "send@0", "recv@100", "exception 1 3 2@196",
                                  "after@196", "finish@196"}));
    EXPECT_EQ(m.ResponseStatus(), rsException);
}

TEST_F(MasterTiming, SerialExceptionAnswerDuringTheResponseWaitIsTakenAtOnce)
{
    SerialOnFakeLine m;
    m.Texts << kRead1;
    m.Start(false);
    clock.advance(1000);
    m.Line.Deliver(Hex("0183"));   // not complete yet
    clock.advance(10);
    m.Line.Deliver(Hex("02c0f1"));
    clock.advance(3000);
    EXPECT_EQ(m.Log.mid(2), QStringList({"recv@1000", "recv@1010", "exception 1 3 2@1010",
                                         "after@1010", "finish@1010"}));
}

struct GapCase
{
    TProtocolVersion version;
    int frameInterval;
    int evaluated;    // answer in hand
    int nextQuery;
};

TEST_F(MasterTiming, GapIsTheSilentIntervalOrTheFrameIntervalWhicheverIsLonger)
{
    const GapCase cases[] = {
        {pvGB19582_2008, 5, 196, 201},   // 7 + 188, gap 5
        {pvGB19582_2008, 0, 199, 201},   // 7 + 191, gap 2 (3.5 characters)
        {pvOldFormat, 5, 196, 201},      // 195, gap 5
        {pvOldFormat, 0, 201, 201},      // 200, no gap: the next query starts at once
    };
    for (const GapCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << ", frame interval "
                                        << c.frameInterval);
        SerialOnFakeLine m;
        m.SetProtocolVersion(c.version);
        m.FrameInterval = c.frameInterval;
        m.Texts << kRead1 << kRead1;
        const qint64 t0 = clock.ticks();
        m.Start(true);
        m.Line.Deliver(Hex(kRead1Answer));
        clock.advance(210);
        ASSERT_GE(m.Log.size(), 5);
        EXPECT_EQ(m.Log[3], QStringLiteral("f03 1 0 [42]@%1").arg(t0 + c.evaluated));
        EXPECT_EQ(m.Log[5], QStringLiteral("query@%1").arg(t0 + c.nextQuery));
        m.StopNow();
    }
}

// The null frame (no device has anything to send) goes nowhere, yet every turn still ends with
// OnAfterResponse at status 0: an idle connection asks once per query interval.
TEST_F(MasterTiming, NullFrameGivesOneAfterResponsePerQueryInterval)
{
    SerialOnFakeLine m;
    m.OnQueryData = [](QObject *, QString &text) { text = QString(QChar(0)); };
    int after = 0;
    QList<qint64> times;
    m.OnAfterResponse = [&](QObject *) {
        ++after;
        times << clock.ticks();
        EXPECT_EQ(m.ResponseStatus(), rsValid);
    };
    m.Start(true);
    clock.advance(2010);
    EXPECT_TRUE(m.Line.Written.isEmpty());
    EXPECT_FALSE(m.Log.join(' ').contains("send"));
    EXPECT_EQ(after, 10);
    EXPECT_EQ(times.value(0), 196);
    EXPECT_EQ(times.value(9), 196 + 9 * 201);
}

TEST_F(MasterTiming, TcpAnswerInHandIsEvaluatedAtTheQueryInterval)
{
    TcpOnFakeLine m;
    m.Texts << kRead1 << kRead1;
    m.Start(true);
    ASSERT_EQ(m.Line.Written.size(), 1);
    EXPECT_EQ(m.Line.Written[0].second, Hex("000000000006" "010300000001"));
    m.Line.Deliver(Hex("000000000005" "010302002a"));
    clock.advance(250);
    EXPECT_EQ(m.Log, QStringList({"query@0", "send@0", "recv@0", "f03 1 0 [42]@196",
                                  "after@196", "query@201", "send@201"}));
    EXPECT_EQ(m.Line.Written.value(1).second, Hex("000100000006" "010300000001"));
}

TEST_F(MasterTiming, TcpSilenceEndsTheQueryAtTheTimeout)
{
    TcpOnFakeLine m;
    m.Texts << kRead1;
    m.Start(true);
    clock.advance(4995);
    EXPECT_EQ(m.Log, QStringList({"query@0", "send@0"}));
    clock.advance(10);
    EXPECT_EQ(m.Log.mid(2), QStringList({"error@4996", "after@4996", "query@5001", "send@5001"}));
    // No new text: the same frame again, transaction identifier included.
    EXPECT_EQ(m.Line.Written.value(1).second, Hex("000000000006" "010300000001"));
}

// With no intervals the master waits for the answer alone: it is judged at once, and the next
// query follows it by one step.
TEST_F(MasterTiming, TcpWithoutIntervalsFollowsTheAnswerByOneStep)
{
    TcpOnFakeLine m;
    m.QueryInterval = 0;
    m.FrameInterval = 0;
    m.Texts << kRead1 << kRead1;
    m.Start(true);
    clock.advance(3);
    m.Line.Deliver(Hex("000000000005" "010302002a"));
    clock.advance(1);
    EXPECT_EQ(m.Log, QStringList({"query@0", "send@0", "recv@3", "f03 1 0 [42]@3", "after@3",
                                  "query@4", "send@4"}));
}

// Whatever the intervals and however late within the wait the answer comes, it is judged at the
// moment it is complete, and the next query leaves one step plus the gap after it.
TEST_F(MasterTiming, AnAnswerInTheWaitIsJudgedAtOnceAndTheNextQueryKeepsItsTime)
{
    const unsigned Seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << Seed);
    std::mt19937 Random(Seed);
    for (int Case = 0; Case < 200; ++Case) {
        TcpOnFakeLine m;
        m.QueryInterval = int(Random() % 300);
        m.FrameInterval = int(Random() % 20);
        m.Texts << kRead1 << kRead1;
        const qint64 Start = Clock::current().ticks();
        m.Start(true);
        const int Wait = std::max(m.QueryInterval - m.FrameInterval, 0);
        const int Late = Wait + 1 + int(Random() % 1000);
        clock.advance(Late);
        m.Line.Deliver(Hex("000000000005" "010302002a"));
        clock.advance(m.FrameInterval + 1);
        const qint64 At = Start + Late;
        SCOPED_TRACE(testing::Message() << "query interval " << m.QueryInterval
                                        << ", frame interval " << m.FrameInterval
                                        << ", answer at " << Late);
        const qint64 Next = At + 1 + m.FrameInterval;
        EXPECT_EQ(m.Log.mid(2), QStringList({QStringLiteral("recv@%1").arg(At),
                                             QStringLiteral("f03 1 0 [42]@%1").arg(At),
                                             QStringLiteral("after@%1").arg(At),
                                             QStringLiteral("query@%1").arg(Next),
                                             QStringLiteral("send@%1").arg(Next)}));
        m.StopNow();
        if (HasFailure())
            return;
    }
}

TEST_F(MasterTiming, StopLetsTheQueryFinishStopNowDropsIt)
{
    SerialOnFakeLine m;
    m.Texts << kRead1;
    m.Start(true);
    clock.advance(100);
    m.Stop();
    m.Line.Deliver(Hex(kRead1Answer));
    clock.advance(1000);
    EXPECT_EQ(m.Log.mid(2), QStringList({"recv@100", "f03 1 0 [42]@196", "after@196",
                                         "finish@196"}));

    m.Log.clear();
    m.Texts << kRead1;
    m.Start(true);
    clock.advance(100);
    m.StopNow();
    m.Line.Deliver(Hex(kRead1Answer));
    clock.advance(5000);
    EXPECT_EQ(m.Log, QStringList({"query@1100", "send@1100", "recv@1200"}));
    EXPECT_FALSE(m.Active());
}

// A handler that raises ends its own event only: the after-response and the next query follow.
TEST_F(MasterTiming, ARaisingResponseHandlerDoesNotStopPolling)
{
    SerialOnFakeLine m;
    m.Texts << kRead1 << kRead1;
    m.OnF03Response = [](QObject *, quint8, quint16, const QVector<quint16> &) {
        throw std::runtime_error("bad value text");
    };
    m.Start(true);
    m.Line.Deliver(Hex(kRead1Answer));
    clock.advance(210);
    EXPECT_EQ(m.Log, QStringList({"query@0", "send@0", "recv@0", "after@196", "query@201",
                                  "send@201"}));
}

TEST_F(MasterTiming, StartOnAClosedPortFiresNothing)
{
    TQvModbus m;
    QStringList log;
    Record(m, log, nullptr);
    EXPECT_FALSE(m.Open());
    EXPECT_FALSE(m.Start(true));
    clock.advance(1000);
    EXPECT_TRUE(log.isEmpty());
}
