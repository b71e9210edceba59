// The splash shown while the program starts: its two seconds pass on the program clock while the
// event loop keeps running, so the splash stays painted and nothing waits on it.
#include "FakeClock.h"
#include "platform/Prompt.h"
#include "shell/main/ProgramStart.h"
#include "shell/main/frmLogo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <gtest/gtest.h>

#include <functional>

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

namespace {

// Answers every prompt with OK and notes whether a splash was showing when it came.
class TSplashWatch : public PromptResponder
{
public:
    TSplashWatch() : FPrevious(Prompt::responder()) { Prompt::setResponder(this); }
    ~TSplashWatch() override { Prompt::setResponder(FPrevious); }

    PromptReply respond(const PromptRequest &) override
    {
        bool Shown = false;
        for (QWidget *Window : QApplication::topLevelWidgets())
            Shown = Shown || (qobject_cast<TFormLogo *>(Window) && Window->isVisible());
        SplashShown << Shown;
        return PromptReply{PromptOK, QString(), 0};
    }

    QList<bool> SplashShown;

private:
    PromptResponder *FPrevious;
};

}  // namespace

// The splash stays on top of every window: a box shown under it could be neither read nor
// answered. Whatever raises the first box while the splash is up, the splash is gone when the
// box comes.
TEST(Splash, MakesWayForTheFirstBoxOfTheStart)
{
    FakeClock Clock;
    Clock.install();
    struct TCase
    {
        const char *Name;
        std::function<void()> Raise;
    };
    const TCase Cases[] = {
        {"a box that waits", [] { Prompt::error(QStringLiteral("e")); }},
        {"a box that does not wait", [] {
             Prompt::show(QStringLiteral("Warning"), QStringLiteral("w"), PromptIcon::Warning);
         }},
        {"a box posted from a handler", [] {
             Prompt::postMessage(QStringLiteral("Warning"), QStringLiteral("p"), PromptIcon::Warning);
             QCoreApplication::processEvents();
         }},
        {"a question", [] { Prompt::confirm(QStringLiteral("q")); }},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TSplashWatch Watch;
        TProgramStart Start;
        Start.Start();
        ASSERT_NE(Start.Splash(), nullptr);
        ASSERT_TRUE(Start.Splash()->isVisible());
        Case.Raise();
        Prompt::error(QStringLiteral("a second box"));
        EXPECT_EQ(Watch.SplashShown, (QList<bool>{false, false}));
    }
    // Once the start is over, a box no longer touches anything.
    TSplashWatch Watch;
    Prompt::error(QStringLiteral("later"));
    EXPECT_EQ(Watch.SplashShown, QList<bool>{false});
}
