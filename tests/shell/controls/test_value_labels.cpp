// The value labels of the reading pages: a new reading is the label's text at once (a page out
// of sight keeps it until seen); the label keeps a fixed size from its font's metrics, so that a
// new text never lays the page out again, and new texts are painted a few times a second at
// most, always ending on the latest.
#include "PageHelperFrames.h"
#include "TestSeries.h"

#include "FakeClock.h"
#include "shell/controls/PageDisplay.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/StatusPanelTexts.h"
#include "shell/controls/ValueLabels.h"
#include "platform/Timer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace PageTest;

namespace {

// Counts the paints of a label, with the text each showed, and the layout requests of a panel.
// Watching through the application, it sees every event of its objects before their own event
// filters do.
class TLabelPaints : public QObject
{
public:
    ~TLabelPaints() override { qApp->removeEventFilter(this); }
    void Watch(QObject *Object)
    {
        if (FWatched.isEmpty())
            qApp->installEventFilter(this);
        FWatched << Object;
    }
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (!FWatched.contains(Watched))
            return false;
        if (Event->type() == QEvent::Paint) {
            if (auto *Label = qobject_cast<QLabel *>(Watched))
                Painted << Label->text();
        } else if (Event->type() == QEvent::LayoutRequest) {
            ++Layouts;
        } else if (Event->type() == QEvent::UpdateRequest) {
            ++UpdateRequests;
        }
        return false;
    }
    QStringList Painted;
    int Layouts = 0;
    int UpdateRequests = 0;

private:
    QList<QObject *> FWatched;
};

// Counts the paints that reach a label: put on it before its first reading, it would not see
// one that a filter put on it later took.
class TSelfPaints : public QObject
{
public:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::Paint && qobject_cast<QLabel *>(Watched))
            ++Paints;
        return false;
    }
    int Paints = 0;
};

void SettleLabels()
{
    for (int Pass = 0; Pass < 3; ++Pass)
        QCoreApplication::processEvents();
}

// What the window shows of a label now (its backing store).
QImage OnScreen(QLabel *Label)
{
    QWidget *Window = Label->window();
    const QPoint At = Label->mapTo(Window, QPoint(0, 0));
    return Window->screen()
        ->grabWindow(Window->winId(), At.x(), At.y(), Label->width(), Label->height())
        .toImage();
}

class ValueLabels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock.install();
        Device.reset(TTestDevice::New());
        Device->resize(800, 500);
        Device->View->TimerOnShow->stop();   // the page here is the test's own
    }

    // A page of two panels of readings on the device's view; the window shown unless it lives
    // in an MDI area.
    void OpenPage(bool ShowWindow = true)
    {
        auto *Page = new TFrameBeta(Device->View);
        Panel = PageLayout::AddPanel(Page, "Panel1", QStringLiteral("Power Meter"));
        const auto Readings = PageLayout::AddReadings(
            Panel, {{"Volts AN", "LabelVa"}, {"Frequency", "LabelF"}, {"Load Type", "LabelRT"}}, 4);
        Va = Readings.at(0).Value;
        Frequency = Readings.at(1).Value;
        Frequency->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        LoadType = Readings.at(2).Value;
        LoadType->setFrameShape(QFrame::Panel);
        PageLayout::AddPanelButtom(Page);
        Device->View->CurrentPage = Page;
        Device->View->PageHost->layout()->addWidget(Page);
        Page->show();
        if (ShowWindow) {
            Device->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(Device.get()));
        }
        SettleLabels();
        for (QObject *Watched : {static_cast<QObject *>(Va), static_cast<QObject *>(Panel)})
            Counter.Watch(Watched);
    }

    // The page in the device's window, an MDI child filling Area.
    void OpenPageIn(QMdiArea &Area, QMdiSubWindow *&Sub)
    {
        Area.resize(1200, 900);
        Area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Area));
        Sub = Area.addSubWindow(Device.get());
        Sub->resize(Area.size());   // the whole page in view, none of it scrolled away
        Sub->show();
        OpenPage(false);
    }

    void Show(const char *Name, const QString &Text)
    {
        TPageDisplay Display;
        Display.SetText(QLatin1String(Name), Text);
        ApplyPageDisplay(Device->View->CurrentPage, Display);
    }

    FakeClock Clock;
    std::unique_ptr<TTestDevice> Device;
    QFrame *Panel = nullptr;
    QLabel *Va = nullptr;
    QLabel *Frequency = nullptr;
    QLabel *LoadType = nullptr;
    TLabelPaints Counter;
};

}  // namespace

// The first reading after a quiet spell is painted at once; those that follow within the
// refresh interval wait for the first display after it, or without one for half an interval
// more, and are painted once, with the latest text, while the label's text is the latest at
// once (for the first few texts of an interval: TextsFasterThanTheRefreshWaitForIt...).
TEST_F(ValueLabels, NewReadingsArePaintedAtMostOncePerRefreshIntervalEndingOnTheLatest)
{
    OpenPage();
    Show("LabelVa", QStringLiteral("230.01 V"));
    EXPECT_EQ(Va->text(), "230.01 V");
    SettleLabels();
    ASSERT_FALSE(Counter.Painted.isEmpty());
    EXPECT_EQ(Counter.Painted.last(), "230.01 V");
    const qsizetype Paints = Counter.Painted.size();

    for (const char *Text : {"230.02 V", "229.98 V", "231.40 V"}) {
        Show("LabelVa", QLatin1String(Text));
        EXPECT_EQ(Va->text(), QLatin1String(Text));
    }
    SettleLabels();
    Clock.advance(TValueLabels::RefreshInterval + TValueLabels::RefreshInterval / 2 - 1);
    SettleLabels();
    EXPECT_EQ(Counter.Painted.size(), Paints);

    Clock.advance(1);
    SettleLabels();
    ASSERT_EQ(Counter.Painted.size(), Paints + 1);
    EXPECT_EQ(Counter.Painted.last(), "231.40 V");

    // Quiet again: the next reading is painted at once.
    Clock.advance(TValueLabels::RefreshInterval);
    Show("LabelVa", QStringLiteral("230.00 V"));
    SettleLabels();
    ASSERT_EQ(Counter.Painted.size(), Paints + 2);
    EXPECT_EQ(Counter.Painted.last(), "230.00 V");

    // Held within the interval and not painted before it ends; the first display after it
    // paints the held text too, and the refresh it waited for then paints nothing more.
    Clock.advance(TValueLabels::RefreshInterval - 50);
    Show("LabelVa", QStringLiteral("230.10 V"));
    Clock.advance(49);
    SettleLabels();
    EXPECT_EQ(Counter.Painted.size(), Paints + 2);
    Clock.advance(1);
    Show("LabelF", QStringLiteral("50.01 Hz"));
    SettleLabels();
    ASSERT_EQ(Counter.Painted.size(), Paints + 3);
    EXPECT_EQ(Counter.Painted.last(), "230.10 V");
    Clock.advance(TValueLabels::RefreshInterval);
    SettleLabels();
    EXPECT_EQ(Counter.Painted.size(), Paints + 3);
}

// Texts that come faster than the label is painted: the label takes the first few at once, the
// rest wait and the refresh sets and paints only the latest (its colour too), while code reads
// the latest all along; a text back to the one the label holds does not undo a later one.
TEST_F(ValueLabels, TextsFasterThanTheRefreshWaitForItAndOnlyTheLatestIsSet)
{
    OpenPage();
    Show("LabelVa", QStringLiteral("230.00 V"));
    SettleLabels();
    const qsizetype Paints = Counter.Painted.size();
    const int AtOnce = TValueLabels::HeldTextsAtOnce;
    QStringList Texts;
    for (int I = 1; I <= AtOnce + 4; ++I)
        Texts << QStringLiteral("230.%1 V").arg(I, 2, 10, QLatin1Char('0'));
    for (qsizetype I = 0; I < Texts.size(); ++I) {
        Show("LabelVa", Texts.at(I));
        EXPECT_EQ(TValueLabels::TextOf(Va), Texts.at(I));
        EXPECT_EQ(Va->text(), Texts.at(std::min<qsizetype>(I, AtOnce - 1)));
    }
    Show("LabelVa", Va->text());
    EXPECT_EQ(TValueLabels::TextOf(Va), Texts.at(AtOnce - 1));
    TPageDisplay Negative;
    Negative.SetText(QStringLiteral("LabelVa"), QStringLiteral("-1.50 V"), QColor(Qt::red));
    ApplyPageDisplay(Device->View->CurrentPage, Negative);
    EXPECT_EQ(TValueLabels::TextOf(Va), "-1.50 V");
    SettleLabels();
    EXPECT_EQ(Counter.Painted.size(), Paints);

    Clock.advance(TValueLabels::RefreshInterval + TValueLabels::RefreshInterval / 2);
    SettleLabels();
    ASSERT_EQ(Counter.Painted.size(), Paints + 1);
    EXPECT_EQ(Counter.Painted.last(), "-1.50 V");
    EXPECT_EQ(Va->text(), "-1.50 V");
    EXPECT_EQ(Va->palette().color(QPalette::WindowText), QColor(Qt::red));

    // Painted: the next texts are taken at once again.
    Show("LabelVa", QStringLiteral("231.00 V"));
    EXPECT_EQ(Va->text(), "231.00 V");

    // A page hidden while texts wait (another tab chosen) takes the latest at the refresh, and
    // shows it when it is shown again.
    for (int I = 0; I <= AtOnce; ++I)
        Show("LabelVa", QStringLiteral("232.%1 V").arg(I, 2, 10, QLatin1Char('0')));
    const QString Latest = TValueLabels::TextOf(Va);
    ASSERT_NE(Va->text(), Latest);
    QWidget *Page = Device->View->CurrentPage;
    Page->hide();
    Clock.advance(TValueLabels::RefreshInterval + TValueLabels::RefreshInterval / 2);
    SettleLabels();
    EXPECT_EQ(Va->text(), Latest);
    Page->show();
    SettleLabels();
    EXPECT_EQ(Counter.Painted.last(), Latest);
}

// A value label takes a fixed size with its first text: readings of the same shape lay nothing
// out again; a wider text and a larger font make it grow, never clipped; the text stays where the
// label drew it in its cell.
TEST_F(ValueLabels, AValueLabelHasAFixedSizeThatHoldsItsWidestText)
{
    OpenPage();
    const int Left = Va->geometry().left();
    const int Right = Frequency->geometry().right();
    Show("LabelVa", QStringLiteral("230.01 V"));
    Show("LabelF", QStringLiteral("50.01 Hz"));
    SettleLabels();
    EXPECT_EQ(Va->minimumSize(), Va->maximumSize());
    EXPECT_GE(Va->width(), Va->sizeHint().width());
    EXPECT_GE(Va->width(), 90);   // the page's minimum width stays
    EXPECT_EQ(Va->geometry().left(), Left);
    EXPECT_EQ(Frequency->geometry().right(), Right);   // right-aligned stays right-aligned
    const QSize Fixed = Va->size();

    Counter.Layouts = 0;
    for (const char *Text : {"229.99 V", "231.47 V", "0.00 V", "-1.5 V"})
        Show("LabelVa", QLatin1String(Text));
    SettleLabels();
    EXPECT_EQ(Counter.Layouts, 0);
    EXPECT_EQ(Va->size(), Fixed);

    Show("LabelVa", QStringLiteral("1234567890.123456 V"));
    SettleLabels();
    EXPECT_GE(Va->width(), Va->sizeHint().width());
    EXPECT_EQ(Va->geometry().left(), Left);

    // A larger text size fits at once, before the next reading, and again with it.
    QFont Larger = Va->font();
    Larger.setPointSizeF(Larger.pointSizeF() * 2);
    Va->setFont(Larger);
    SettleLabels();
    EXPECT_GE(Va->width(), Va->sizeHint().width());
    EXPECT_GE(Va->height(), Va->sizeHint().height());
    Show("LabelVa", QStringLiteral("230.00 V"));
    SettleLabels();
    EXPECT_GE(Va->width(), Va->sizeHint().width());
    EXPECT_GE(Va->height(), Va->sizeHint().height());

    // A label drawing a frame keeps the size its page gave it.
    Show("LabelRT", QStringLiteral("L"));
    EXPECT_NE(LoadType->minimumSize(), LoadType->maximumSize());
    EXPECT_EQ(LoadType->text(), "L");
}

// A traffic text that has waited half its interval is shown when a reading in sight is painted,
// in the same paint of the window; one that waited less, or a reading out of sight, leaves it
// to its own time.
TEST_F(ValueLabels, WaitingTrafficTextsJoinThePaintOfAReadingInSight)
{
    OpenPage();
    QLabel Tx;
    TStatusPanelTexts Bar({&Tx});
    Bar.SetText(0, QStringLiteral("TXD: 1"));   // shown at once
    Clock.advance(1);
    Bar.SetText(0, QStringLiteral("TXD: 2"));   // waits
    Clock.advance(TStatusPanelTexts::RepaintMs / 2 - 2);
    Show("LabelVa", QStringLiteral("230.01 V"));
    EXPECT_EQ(Tx.text(), "TXD: 1");

    Clock.advance(TValueLabels::RefreshInterval);
    Device->View->CurrentPage->hide();
    Show("LabelVa", QStringLiteral("230.02 V"));
    EXPECT_EQ(Tx.text(), "TXD: 1");

    Device->View->CurrentPage->show();
    Clock.advance(TValueLabels::RefreshInterval);
    Show("LabelVa", QStringLiteral("230.03 V"));
    EXPECT_EQ(Tx.text(), "TXD: 2");
}

// A text that looks like markup (a name as a meter stores it) is shown as it stands, tags and
// all, with room for all of it.
TEST_F(ValueLabels, ATextThatLooksLikeMarkupIsShownAsItStands)
{
    OpenPage();
    const QString Text = QStringLiteral("<b>Feeder</b> 7");
    Show("LabelVa", Text);
    EXPECT_EQ(Va->text(), Text);
    EXPECT_EQ(Va->textFormat(), Qt::PlainText);
    EXPECT_GE(Va->width(), Va->fontMetrics().horizontalAdvance(Text));
}

// A reading held for the refresh is painted, with its latest text, where what lay over it goes
// away (a tooltip, a menu), and then whole: the window never shows it half old and half new.
// Also where the label's first text had no digit, so that it is drawn unshaped only since a
// later one.
TEST_F(ValueLabels, AHeldReadingIsPaintedWhenWhatLayOverItGoesAway)
{
    for (const QString &First : {QStringLiteral("230.01 V"), QStringLiteral("Overrange V")}) {
        SCOPED_TRACE(qPrintable(First));
        Device.reset(TTestDevice::New());
        Device->resize(800, 500);
        Device->View->TimerOnShow->stop();
        OpenPage();
        for (const QString &Text : {First, QStringLiteral("230.01 V")}) {
            Clock.advance(TValueLabels::RefreshInterval);
            Show("LabelVa", Text);
            SettleLabels();
        }
        QLabel Cover(Va->parentWidget());
        QRect FirstDigits = Va->geometry();
        FirstDigits.setWidth(Va->fontMetrics().horizontalAdvance(QStringLiteral("23")));
        Cover.setGeometry(FirstDigits);
        Cover.setAutoFillBackground(true);
        Cover.show();
        SettleLabels();
        Clock.advance(10);
        Show("LabelVa", QStringLiteral("231.87 V"));   // held for the refresh
        SettleLabels();
        Counter.Painted.clear();
        Cover.hide();
        SettleLabels();
        ASSERT_FALSE(Counter.Painted.isEmpty());
        EXPECT_EQ(Counter.Painted.last(), "231.87 V");
        const QImage Shown = OnScreen(Va);
        Va->repaint();
        EXPECT_TRUE(Shown == OnScreen(Va));
    }
}

// A minimised window does no work for its readings: its labels keep their texts, and what code
// reads of them is the latest; shown again, they show and paint the latest.
TEST_F(ValueLabels, AMinimisedWindowPaintsNoReadingUntilItIsShownAgain)
{
    QMdiArea Area;
    QMdiSubWindow *Sub = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenPageIn(Area, Sub));
    Sub->showMinimized();
    SettleLabels();
    Counter.Painted.clear();

    for (const char *Text : {"230.02 V", "229.98 V", "231.40 V"}) {
        Show("LabelVa", QLatin1String(Text));
        Clock.advance(TValueLabels::RefreshInterval);
        SettleLabels();
    }
    EXPECT_TRUE(Counter.Painted.isEmpty());
    EXPECT_NE(Va->text(), "231.40 V");
    EXPECT_EQ(TValueLabels::TextOf(Va), "231.40 V");

    Sub->showNormal();
    SettleLabels();
    EXPECT_EQ(Va->text(), "231.40 V");
    ASSERT_FALSE(Counter.Painted.isEmpty());
    EXPECT_EQ(Counter.Painted.last(), "231.40 V");
    Area.removeSubWindow(Device.get());
}

// A window wholly covered by another paints no reading, asks for no paint of the window at all
// and leaves its labels alone; uncovered, it shows and paints the latest.
TEST_F(ValueLabels, ACoveredWindowAsksForNoPaintUntilItIsUncovered)
{
    QMdiArea Area;
    QMdiSubWindow *Sub = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenPageIn(Area, Sub));
    Show("LabelVa", QStringLiteral("230.01 V"));   // held labels too stay held once covered
    Clock.advance(10);
    Show("LabelVa", QStringLiteral("230.02 V"));
    QMdiSubWindow *Over = Area.addSubWindow(new QLabel(QStringLiteral("another meter")));
    Over->setGeometry(Sub->geometry());
    Over->show();
    SettleLabels();
    Counter.Painted.clear();
    Counter.Watch(&Area);

    for (const char *Text : {"229.98 V", "231.40 V", "231.50 V"}) {
        Clock.advance(TValueLabels::RefreshInterval);
        Show("LabelVa", QLatin1String(Text));
        SettleLabels();
    }
    EXPECT_TRUE(Counter.Painted.isEmpty());
    EXPECT_EQ(Counter.UpdateRequests, 0);
    EXPECT_NE(Va->text(), "231.50 V");
    EXPECT_EQ(TValueLabels::TextOf(Va), "231.50 V");

    Over->move(Sub->width(), 0);
    SettleLabels();
    EXPECT_EQ(Va->text(), "231.50 V");
    ASSERT_FALSE(Counter.Painted.isEmpty());
    EXPECT_EQ(Counter.Painted.last(), "231.50 V");
    Area.removeSubWindow(Device.get());
}

// Readings (and the frames of the traffic panels) are drawn without the complex shaping of text,
// which digits and units do not need: a label looks the same as drawn with it, at the usual and a
// larger text size, and still takes the text size of its page.
TEST_F(ValueLabels, AReadingLooksTheSameDrawnWithoutShaping)
{
    OpenPage();
    const QStringList Readings = {QStringLiteral("230.01 V"), QStringLiteral("-0.987"),
                                  QStringLiteral("49.99 Hz"), QStringLiteral("1,234,567.8 kWh"),
                                  QStringLiteral("12.5 %"),
                                  QStringLiteral("RXD: 01 03 90 43 66 0A 3D 43 66 1E B8 ...")};
    for (const double Scale : {1.0, 1.75}) {
        QFont Font = Panel->font();
        Font.setPointSizeF(Font.pointSizeF() * Scale);
        Panel->setFont(Font);
        for (const QString &Text : Readings) {
            Show("LabelVa", Text);
            SettleLabels();
            ASSERT_TRUE(Va->font().styleStrategy() & QFont::PreferNoShaping);
            EXPECT_EQ(Va->font().pointSizeF(), Font.pointSizeF());
            // Shown the same drawn with shaping (the label's own font only for this grab).
            const QImage Unshaped = Va->grab().toImage();
            QFont Shaping;   // the strategy alone, the rest still the page's
            Shaping.setStyleStrategy(QFont::PreferDefault);
            Va->setFont(Shaping);
            EXPECT_EQ(Unshaped, Va->grab().toImage()) << qPrintable(Text);
            Shaping.setStyleStrategy(QFont::PreferNoShaping);
            Va->setFont(Shaping);
        }
    }
}

// What a plain label of the same font, colours, size and alignment draws for the label's text.
QImage OwnPaint(const QLabel *Label)
{
    QLabel Twin(Label->parentWidget());
    Twin.setFont(Label->font());
    Twin.setPalette(Label->palette());
    Twin.setBackgroundRole(Label->backgroundRole());
    Twin.setForegroundRole(Label->foregroundRole());
    Twin.setAutoFillBackground(Label->autoFillBackground());
    Twin.setAlignment(Label->alignment());
    Twin.setIndent(Label->indent());
    Twin.setTextFormat(Qt::PlainText);
    Twin.setText(Label->text());
    Twin.setGeometry(Label->geometry());
    return Twin.grab().toImage();
}

// A reading is painted by its label itself, as any label is, and looks as a plain label of the
// same font, colours, size and alignment draws it: left, right and centred, in its own colour,
// at the usual and a larger text size, on its own ground and on the page's, and clipped where
// the label is too narrow for it (a long frame in a traffic panel).
TEST_F(ValueLabels, AReadingIsPaintedByItsLabelAsAPlainLabelPaintsIt)
{
    OpenPage();
    TSelfPaints SelfDrawn;
    Va->installEventFilter(&SelfDrawn);
    Frequency->installEventFilter(&SelfDrawn);
    QWidget *Page = Device->View->CurrentPage;
    const QString Frame =
        QStringLiteral("RXD: ") + QStringLiteral("01 03 90 43 66 0A 3D ").repeated(12);
    const QStringList Readings = {QStringLiteral("230.01 V"), QStringLiteral("-0.987"),
                                  QStringLiteral("49.99 Hz"), QStringLiteral("1,234,567.8 kWh"),
                                  QStringLiteral("12.5 %"), QStringLiteral(" 0.0 A "),
                                  QStringLiteral("0.0 A"), Frame};
    const Qt::Alignment Aligns[] = {Qt::AlignLeft | Qt::AlignVCenter,
                                    Qt::AlignRight | Qt::AlignVCenter, Qt::AlignCenter};
    for (const double Scale : {1.0, 1.75}) {
        QFont Font = Panel->font();
        Font.setPointSizeF(Font.pointSizeF() * Scale);
        Panel->setFont(Font);
        for (QLabel *Label : {Va, Frequency}) {
            for (const QString &Text : Readings) {
                const bool Negative = Text.startsWith(QLatin1Char('-'));
                const QColor Colour = Negative ? QColor(Qt::red) : QColor();
                TPageDisplay Display;
                Display.SetText(Label->objectName(), Text, Colour);
                ApplyPageDisplay(Page, Display);
                SettleLabels();
                if (Text == Frame)
                    Label->setFixedWidth(Label->fontMetrics().horizontalAdvance(Text) / 3);
                for (const bool Filled : {false, true}) {
                    Label->setAutoFillBackground(Filled);
                    for (const Qt::Alignment Align : Aligns) {
                        Label->setAlignment(Align);
                        SelfDrawn.Paints = 0;
                        const QImage Drawn = Label->grab().toImage();
                        EXPECT_GT(SelfDrawn.Paints, 0) << qPrintable(Text);
                        EXPECT_EQ(Drawn, OwnPaint(Label)) << qPrintable(Text) << " aligned "
                                                          << int(Align) << " at " << Scale;
                    }
                }
            }
        }
    }
}

// The page host paints the tab pane's colour itself (so that a repainted label stops there):
// what the view shows is the same as without that fill.
TEST_F(ValueLabels, ThePageHostLooksLikeThePaneBehindIt)
{
    Device->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Device.get()));
    QWidget *Host = Device->View->PageHost;
    ASSERT_TRUE(Host->autoFillBackground());
    const QImage Filled = Device->View->PageControlData->grab().toImage();
    Host->setAutoFillBackground(false);
    const QImage Bare = Device->View->PageControlData->grab().toImage();
    EXPECT_EQ(Filled, Bare);
}

// A reading on the plain colour of its page fills that colour itself, so that its repaint stops
// at the label; the page looks the same as with the ground painted through it. A ground of
// another look (here a style sheet given later) is painted through the label again.
TEST_F(ValueLabels, AReadingFillsItsGroundOnlyWhereTheGroundIsPlain)
{
    OpenPage();
    Show("LabelVa", QStringLiteral("230.01 V"));
    Show("LabelF", QStringLiteral("49.99 Hz"));
    Show("LabelRT", QStringLiteral("L"));
    SettleLabels();
    EXPECT_TRUE(Va->autoFillBackground());
    EXPECT_FALSE(LoadType->autoFillBackground());   // framed: drawn as the page made it
    QWidget *Host = Device->View->PageHost;
    const QImage Filled = Host->grab().toImage();
    Va->setAutoFillBackground(false);
    Frequency->setAutoFillBackground(false);
    EXPECT_EQ(Host->grab().toImage(), Filled);
    Va->setAutoFillBackground(true);

    Panel->setStyleSheet(QStringLiteral("QFrame#Panel1 { background: #ffd0d0; }"));
    SettleLabels();
    EXPECT_FALSE(Va->autoFillBackground());
    const QImage Styled = Host->grab().toImage();
    EXPECT_EQ(Styled.pixelColor(Va->mapTo(Host, QPoint(0, 0))), QColor(0xff, 0xd0, 0xd0));
}

// Labels that go while their latest texts wait for the refresh, or for their window to be seen
// again, are never written: the texts of the labels still there are shown as usual, and labels
// made anew under the same names (often at the addresses of those gone) take their own texts.
TEST_F(ValueLabels, LabelsGoneWhileTheirTextsWaitAreNeverWritten)
{
    enum class TWay { HeldLabelDeleted, MinimisedLabelDeleted, PanelRebuilt, PageRebuilt };
    for (const TWay Way : {TWay::HeldLabelDeleted, TWay::MinimisedLabelDeleted,
                           TWay::PanelRebuilt, TWay::PageRebuilt}) {
        SCOPED_TRACE(int(Way));
        SetUp();
        QMdiArea Area;
        QMdiSubWindow *Sub = nullptr;
        if (Way == TWay::MinimisedLabelDeleted) {
            ASSERT_NO_FATAL_FAILURE(OpenPageIn(Area, Sub));
            Sub->showMinimized();
        } else {
            OpenPage();
        }
        Show("LabelVa", QStringLiteral("230.00 V"));
        Show("LabelF", QStringLiteral("50.00 Hz"));
        SettleLabels();
        // More texts than a held label takes at once: the latest of each waits.
        for (int I = 1; I <= TValueLabels::HeldTextsAtOnce + 2; ++I) {
            Show("LabelVa", QStringLiteral("231.%1 V").arg(I, 2, 10, QLatin1Char('0')));
            Show("LabelF", QStringLiteral("50.%1 Hz").arg(I, 2, 10, QLatin1Char('0')));
        }
        ASSERT_NE(Frequency->text(), TValueLabels::TextOf(Frequency));

        QWidget *Page = Device->View->CurrentPage;
        if (Way == TWay::PanelRebuilt || Way == TWay::PageRebuilt) {
            delete (Way == TWay::PanelRebuilt ? static_cast<QWidget *>(Panel) : Page);
            if (Way == TWay::PageRebuilt) {
                OpenPage();
            } else {
                auto *Again = PageLayout::AddPanel(Page, "Panel1", QStringLiteral("Power Meter"));
                const auto Readings = PageLayout::AddReadings(
                    Again, {{"Volts AN", "LabelVa"}, {"Frequency", "LabelF"}}, 4);
                Page->layout()->addWidget(Again);
                Again->show();
                Va = Readings.at(0).Value;
                Frequency = Readings.at(1).Value;
            }
            Show("LabelVa", QStringLiteral("229.00 V"));
            Show("LabelF", QStringLiteral("49.00 Hz"));
            EXPECT_EQ(TValueLabels::TextOf(Va), "229.00 V");
        } else {
            delete Va;
        }
        if (Sub)
            Sub->showNormal();
        Clock.advance(TValueLabels::RefreshInterval + TValueLabels::RefreshInterval / 2);
        SettleLabels();
        const QString Latest = QStringLiteral("50.%1 Hz").arg(TValueLabels::HeldTextsAtOnce + 2);
        const bool Rebuilt = Way == TWay::PanelRebuilt || Way == TWay::PageRebuilt;
        EXPECT_EQ(Frequency->text(), Rebuilt ? QStringLiteral("49.00 Hz") : Latest);
        EXPECT_EQ(TValueLabels::TextOf(Frequency), Frequency->text());
        if (Rebuilt) {
            EXPECT_EQ(Va->text(), "229.00 V");
        }
        if (Sub)
            Area.removeSubWindow(Device.get());
        Device.reset();
    }
}
