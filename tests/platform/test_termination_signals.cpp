// SIGTERM, SIGINT and SIGHUP reach the event loop as one call each; the first one answered, the
// next would end the process as it did before; a signal the process was started to ignore stays
// ignored.
#include "platform/TerminationSignals.h"

#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

namespace {

void (*Disposition(int Signal))(int)
{
    struct sigaction Now {};
    ::sigaction(Signal, nullptr, &Now);
    return Now.sa_handler;
}

}  // namespace

TEST(TerminationSignals, EachPoliteSignalIsAskedOnceInTheEventLoop)
{
    for (const int Signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(testing::Message() << "signal " << Signal);
        ::signal(Signal, SIG_DFL);
        {
            TTerminationSignals Signals;
            ASSERT_TRUE(Signals.IsInstalled());
            QList<int> Asked;
            QObject::connect(&Signals, &TTerminationSignals::Asked,
                             [&](int Number) { Asked << Number; });
            ::raise(Signal);
            EXPECT_TRUE(Asked.isEmpty());   // not in the handler: in the event loop
            EXPECT_TRUE(QTest::qWaitFor([&] { return !Asked.isEmpty(); }));
            EXPECT_EQ(Asked, QList<int>{Signal});
            // A second one, while the first is answered, ends the process as without the object.
            EXPECT_EQ(Disposition(Signal), SIG_DFL);
        }
        EXPECT_EQ(Disposition(Signal), SIG_DFL);
    }
}

TEST(TerminationSignals, ASignalStartedIgnoredStaysIgnored)
{
    ::signal(SIGHUP, SIG_IGN);
    {
        TTerminationSignals Signals;
        EXPECT_EQ(Disposition(SIGHUP), SIG_IGN);
        EXPECT_NE(Disposition(SIGTERM), SIG_IGN);
    }
    EXPECT_EQ(Disposition(SIGHUP), SIG_IGN);
    ::signal(SIGHUP, SIG_DFL);
}
