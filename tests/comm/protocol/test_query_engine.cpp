/*
 * Checks when the query engine sends, evaluates, pauses and finishes, using a fake clock instead
 * of real waiting. The scripted engine supplies the frame and logs each step with the tick at
 * which it happened, and most tests compare that log with an exact list. A cycle runs from
 * building the frame through sending to an answer or a timeout, then through a gap to the next
 * query, or to the finish.
 */
#include "FakeClock.h"
#include "FakeTransport.h"
#include "QtPrinters.h"
#include "comm/protocol/QvQueryEngine.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// An engine whose frames come from the test: every query sends Frame and expects Expect bytes.
class ScriptedEngine : public TQvQueryEngine
{
public:
    ScriptedEngine() : TQvQueryEngine(TModbusLink::Rtu, nullptr)
    {
        // Line is a member of this class, so it exists by the time this body runs but not yet
        // while the base constructor does.
        SetTransport(&Line);
        SetOpened(true);
        OnSendData = [this](QObject *, const QByteArray &) { Note("send"); };
        OnQueryFinish = [this](QObject *) { Note("finish"); };
    }

    FakeTransport Line;
    QByteArray Frame = QByteArray("\x01\x03", 2);
    int Expect = 4;
    int Queries = 0;
    std::function<void()> OnEvaluate;
    QStringList Log;

    void Note(const QString &what) { Log << QStringLiteral("%1@%2").arg(what).arg(Clock::current().ticks()); }

protected:
    void BuildFrame() override
    {
        ++Queries;
        Note("query");
        m_transaction.Request.Frame = Frame;
        // The response is taken to start at the frame's first byte, so bytes that arrive before a
        // 01 are skipped as noise.
        m_transaction.Request.ResponseStartMarker = quint8(Frame.at(0));
        m_transaction.Request.NormalLength = Expect;
    }
    void ProcessResponse() override
    {
        // The entry is written before the handler runs, so it is kept even when the handler
        // throws.
        Note(ResponseComplete() ? "answer" : "timeout");
        if (OnEvaluate)
            OnEvaluate();
    }
};

struct EngineTest : ::testing::Test
{
    FakeClock clock;
    // The clock is installed before a test body creates its engine, and it outlives that engine.
    EngineTest() { clock.install(); }
};

}  // namespace

TEST_F(EngineTest, StartNeedsAnOpenLink)
{
    ScriptedEngine engine;
    // Stopping an engine that never ran must not keep it from starting later.
    engine.Stop();
    struct Closed : ScriptedEngine { Closed() { SetOpened(false); } } closed;
    EXPECT_FALSE(closed.Start(true));
    EXPECT_FALSE(closed.Active());
    EXPECT_TRUE(closed.Log.isEmpty());
    EXPECT_TRUE(engine.Start(false));
    EXPECT_TRUE(engine.Active());
}

TEST_F(EngineTest, ASingleQueryRunsOnceThenFinishes)
{
    ScriptedEngine engine;
    engine.QueryInterval = 100;
    engine.QueryTimeout = 500;
    engine.Start(false);
    clock.advance(1000);
    // The timeout of 500 is evaluated at tick 501, and the finish follows in the same tick.
    EXPECT_EQ(engine.Log, QStringList({"query@0", "send@0", "timeout@501", "finish@501"}));
    EXPECT_FALSE(engine.Active());
}

TEST_F(EngineTest, AResponseCompletingDuringTheWaitIsTakenAtOnce)
{
    ScriptedEngine engine;
    engine.QueryInterval = 100;
    engine.QueryTimeout = 1000;
    engine.FrameInterval = 10;
    engine.Start(true);
    clock.advance(250);
    engine.Line.Deliver(QByteArray("\x07\x01\x03", 3));   // noise, then the start
    // The position counts from one: 07 is byte 1 and the start marker 01 is byte 2. Two of the
    // four expected bytes have arrived by now.
    EXPECT_EQ(engine.ResponseStart(), 2);
    EXPECT_FALSE(engine.ResponseComplete());
    // The explicit length is needed because a zero byte would otherwise end the string at once.
    engine.Line.Deliver(QByteArray("\x00\x00", 2));
    EXPECT_TRUE(engine.ResponseComplete());
    clock.advance(11);
    // Skips the first query and send. The answer is logged at 250, long before the timeout of
    // 1000, and the next query follows 11 ticks later.
    EXPECT_EQ(engine.Log.mid(2, 3), QStringList({"answer@250", "query@261", "send@261"}));
    EXPECT_EQ(engine.Line.Purges, 1);
}

TEST_F(EngineTest, StopEvaluatesTheQueryUnderWayThenFinishes)
{
    ScriptedEngine engine;
    engine.QueryInterval = 100;
    engine.QueryTimeout = 300;
    engine.FrameInterval = 50;
    engine.Start(true);
    clock.advance(100);
    engine.Stop();
    clock.advance(1000);
    // Stop at 100 lets the wait run on to 251, and no query follows the finish.
    EXPECT_EQ(engine.Log, QStringList({"query@0", "send@0", "timeout@251", "finish@251"}));
}

TEST_F(EngineTest, StopDuringTheGapStillRunsTheQueryItStarts)
{
    ScriptedEngine engine;
    engine.QueryInterval = 100;
    engine.QueryTimeout = 300;
    engine.FrameInterval = 50;
    engine.Start(true);
    clock.advance(260);   // the gap runs from 251 to 301
    engine.Stop();
    clock.advance(1000);
    // The query that starts at 301 gets its full wait of 251 ticks, hence 552, and only then does
    // the engine finish.
    EXPECT_EQ(engine.Log, QStringList({"query@0", "send@0", "timeout@251", "query@301",
                                       "send@301", "timeout@552", "finish@552"}));
}

TEST_F(EngineTest, StopNowDropsTheQueryAndThePendingGap)
{
    ScriptedEngine engine;
    engine.QueryInterval = 100;
    engine.QueryTimeout = 300;
    engine.FrameInterval = 50;
    engine.Start(true);
    clock.advance(100);
    engine.StopNow();
    clock.advance(1000);
    // Unlike Stop, this leaves neither an evaluation nor a finish in the log.
    EXPECT_EQ(engine.Log, QStringList({"query@0", "send@0"}));

    engine.Log.clear();
    engine.Start(true);   // 1100
    clock.advance(260);   // evaluated at 1351, gap until 1401
    engine.StopNow();
    clock.advance(1000);
    EXPECT_EQ(engine.Log, QStringList({"query@1100", "send@1100", "timeout@1351"}));
    // No timer may stay armed, or a dropped query could come back later.
    EXPECT_EQ(clock.armedTimers(), 0);
    EXPECT_EQ(engine.Line.Written.size(), 2);
}

TEST_F(EngineTest, AFailingResponseHandlerDoesNotEndPolling)
{
    ScriptedEngine engine;
    engine.QueryInterval = 100;
    engine.QueryTimeout = 200;
    engine.OnEvaluate = [] { throw std::runtime_error("cannot read the value"); };
    engine.Start(true);
    clock.advance(1000);
    // Every query after the first is started after a handler has thrown, so four of them show that
    // polling survives repeated failures.
    EXPECT_GE(engine.Queries, 4);
    EXPECT_TRUE(engine.Active());
}

TEST_F(EngineTest, AFailedWriteStillRunsTheQueryToItsTimeout)
{
    ScriptedEngine engine;
    engine.Line.FailWrites = true;
    engine.QueryInterval = 100;
    engine.QueryTimeout = 400;
    engine.Start(false);
    clock.advance(1000);
    // No send is logged for the failed write, yet the query still waits out its timeout and
    // finishes normally.
    EXPECT_EQ(engine.Log, QStringList({"query@0", "timeout@401", "finish@401"}));
}
