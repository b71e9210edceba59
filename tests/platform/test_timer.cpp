/*
 * Checks that timers fire at their due times, restart, stop and vanish with their context. Three
 * tests install a fake clock first and then move time by hand with advance, so they need no
 * waiting; the last uses real time and the event loop.
 */
#include "FakeClock.h"
#include "platform/Timer.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(TimerOnFakeClock, FiresInDueOrderAtTheirTimes)
{
    FakeClock clock;
    clock.install();
    TTimer every100, once250;
    every100.setInterval(100);
    once250.setSingleShot(true);
    QList<QPair<QString, qint64>> fired;
    every100.OnTimer = [&] { fired.append({"a", clock.ticks()}); };
    once250.OnTimer = [&] { fired.append({"b", clock.ticks()}); };
    every100.start();
    once250.start(250);

    // One advance passes four due times. Each callback sees the clock at its own due time, not at
    // 300, so b lands between a at 200 and a at 300.
    clock.advance(300);

    const QList<QPair<QString, qint64>> expected = {{"a", 100}, {"a", 200}, {"b", 250}, {"a", 300}};
    EXPECT_EQ(fired, expected);
    EXPECT_FALSE(once250.isEnabled());
    EXPECT_EQ(clock.ticks(), 300);
}

TEST(TimerOnFakeClock, StopAndRestartMoveTheDueTime)
{
    FakeClock clock;
    clock.install();
    TTimer timer;
    int count = 0;
    timer.OnTimer = [&] { ++count; };
    timer.start(100);
    clock.advance(50);
    timer.setInterval(100);   // restarts: due at 150
    // Brings the clock to 140, ten short of the new due time; the old one, 100, has passed without
    // a call.
    clock.advance(90);
    EXPECT_EQ(count, 0);
    clock.advance(10);
    EXPECT_EQ(count, 1);
    timer.stop();
    clock.advance(1000);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(clock.armedTimers(), 0);
}

TEST(TimerOnFakeClock, SingleShotDroppedWithItsContext)
{
    FakeClock clock;
    clock.install();
    int calls = 0;
    {
        QObject context;
        TTimer::singleShot(10, &context, [&] { ++calls; });
    }
    // The two callbacks add 1 and 10, so a total of 10 proves that this one ran and the one with
    // the destroyed context did not.
    TTimer::singleShot(10, nullptr, [&] { calls += 10; });
    clock.advance(20);
    EXPECT_EQ(calls, 10);
}

TEST(TimerOnSystemClock, FiresThroughTheEventLoop)
{
    TTimer timer;
    timer.setSingleShot(true);
    QSignalSpy spy(&timer, &TTimer::timeout);
    timer.start(5);
    EXPECT_TRUE(spy.wait(2000));
    EXPECT_EQ(spy.count(), 1);
}
