// The splash shown while the program starts: its two seconds pass on the program clock while the
// event loop keeps running, so the splash stays painted and nothing waits on it.
#include "FakeClock.h"
#include "shell/frmLogo.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Counts the paint events a widget gets.
class TPaintCounter : public QObject
{
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *Event) override
    {
        if (Event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

}  // namespace

TEST(Splash, WaitsTwoSecondsOnTheClockWithoutHoldingTheEventLoop)
{
    FakeClock Clock;
    Clock.install();
    TFormLogo Logo;
    EXPECT_EQ(Logo.size(), QSize(514, 303));
    EXPECT_TRUE(Logo.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(Logo.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(Logo.LabelVersion->font().pointSize(), 8);
    Logo.show();
    bool Done = false;
    Logo.WaitMilliseconds(2000, [&] { Done = true; });
    EXPECT_FALSE(Done);   // it returned at once

    // Meanwhile queued work runs and the splash is painted again when asked to.
    bool Queued = false;
    QMetaObject::invokeMethod(&Logo, [&] { Queued = true; }, Qt::QueuedConnection);
    TPaintCounter Counter;
    Logo.installEventFilter(&Counter);
    Logo.update();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Queued);
    EXPECT_GT(Counter.Paints, 0);

    Clock.advance(1999);
    EXPECT_FALSE(Done);
    Clock.advance(1);
    EXPECT_TRUE(Done);
}
