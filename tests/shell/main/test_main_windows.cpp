// The device windows as the main window arranges them: the open-window limit with its freed
// views, cascading, minimising and tiling, the explorer bar, the text size and the window list.
#include "MainCommandsFixture.h"

#include "comm/poller/DeviceWindow.h"
#include "shell/main/frmOptions.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>

#include <algorithm>

namespace {

class MainWindows : public MainCommandsTest
{
protected:
    // Five windows W0..W4 on one connection, all open, W0 active.
    void OpenFive(int Limit)
    {
        QList<TMeterRow> Meters;
        for (int i = 0; i < 5; ++i)
            Meters.append({"LAN1", i + 1, QStringLiteral("W%1").arg(i)});
        OpenWith(IniText(1, Meters, QStringLiteral("MaxMDIChildCount=%1\n").arg(Limit)));
        for (IDeviceWindow *Device : Windows())
            SubWindowOf(Device)->showNormal();
        Settle();
        ASSERT_EQ(Windows().size(), 5);
        for (int i = 0; i < 5; ++i)
            W[i] = Window(i);
        Activate(W[0]);
    }
    IDeviceWindow *Window(int i) const
    {
        for (IDeviceWindow *Device : Windows())
            if (Device->DevMemo == QStringLiteral("W%1").arg(i))
                return Device;
        return nullptr;
    }
    QString OpenOnes() const
    {
        QString Text;
        for (int i = 0; i < 5; ++i)
            Text += Minimized(W[i]) ? "-" : QString::number(i);
        return Text;
    }
    QString WithViews() const
    {
        QString Text;
        for (int i = 0; i < 5; ++i)
            Text += W[i]->HasView() ? QString::number(i) : "-";
        return Text;
    }
    TTestDevice *Test(int i) const { return qobject_cast<TTestDevice *>(W[i]); }

    IDeviceWindow *W[5] = {};
};

}  // namespace

TEST_F(MainWindows, LeavingAWindowBeyondTheLimitMinimisesItAndFreesItsView)
{
    OpenFive(12);
    Main->MaxMDIChildCount = 3;
    ASSERT_EQ(OpenOnes(), "01234");
    for (int i = 1; i < 5; ++i) {
        Activate(W[i]);
        ASSERT_EQ(Main->ActiveDeviceWindow(), W[i]);   // minimising the one left keeps it so
    }
    // W0 and W1 were left while more than three were open.
    EXPECT_EQ(OpenOnes(), "--234");
    EXPECT_EQ(WithViews(), "--234");

    // Activated again, a minimised window builds a fresh view and loses it when left.
    Activate(W[0]);
    EXPECT_TRUE(Minimized(W[0]));
    EXPECT_TRUE(W[0]->HasView());
    EXPECT_EQ(Main->ActiveDeviceWindow(), W[0]);
    Activate(W[4]);
    EXPECT_EQ(Main->ActiveDeviceWindow(), W[4]);
    EXPECT_EQ(OpenOnes(), "--234");
    EXPECT_EQ(WithViews(), "--234");
}

TEST_F(MainWindows, LoweringTheLimitInOptionsMinimisesTheLeastRecentlyActive)
{
    OpenFive(12);
    for (int i = 1; i < 5; ++i)
        Activate(W[i]);   // W4 most recently active, W0 least
    ASSERT_EQ(OpenOnes(), "01234");
    Main->ExecDialog = [](QDialog &Dialog) {
        auto &Options = dynamic_cast<TFormOptions &>(Dialog);
        Options.FormShow();
        Options.EditMaxMDIChildCount->setText("2");
        Options.ButtonOkClick();
        return Options.result();
    };
    Act("SetOptions")->trigger();
    Settle();
    EXPECT_EQ(Main->MaxMDIChildCount, 2);
    EXPECT_EQ(OpenOnes(), "---34");
    EXPECT_EQ(WithViews(), "---34");
}

TEST_F(MainWindows, CascadeRestoresMinimisedWindowsAmongTheMostRecentUpToTheLimit)
{
    OpenFive(12);
    for (int i : {3, 2, 0})
        SubWindowOf(W[i])->showMinimized();
    // Window list, most recent first: W4 W3 W2 W1 W0.
    for (int i = 0; i < 5; ++i)
        Activate(W[i]);
    ASSERT_EQ(OpenOnes(), "-1--4");
    ASSERT_EQ(Main->DeviceWindows(), (QList<IDeviceWindow *>{W[4], W[3], W[2], W[1], W[0]}));
    Main->MaxMDIChildCount = 3;
    Act("WindowCascade")->trigger();
    Settle();
    // Of W4 W3 W2 only W3 comes back: then three are open. W0 is not among the first three.
    EXPECT_EQ(OpenOnes(), "-1-34");
    const QPoint P1 = SubWindowOf(W[1])->pos(), P3 = SubWindowOf(W[3])->pos(),
                 P4 = SubWindowOf(W[4])->pos();
    EXPECT_NE(P1, P3);
    EXPECT_NE(P3, P4);
}

TEST_F(MainWindows, MinimizeAllAndTiling)
{
    OpenFive(12);
    Act("WindowMinimizeAll")->trigger();
    Settle();
    EXPECT_EQ(OpenOnes(), "-----");
    for (int i : {1, 2})
        SubWindowOf(W[i])->showNormal();
    Settle();
    const QRect Area = Main->MdiArea->viewport()->rect();
    Act("WindowTileVertical")->trigger();
    QRect A = SubWindowOf(W[1])->geometry(), B = SubWindowOf(W[2])->geometry();
    EXPECT_EQ(A.top(), B.top());
    EXPECT_EQ(A.height(), B.height());
    EXPECT_NEAR(A.width() + B.width(), Area.width(), 2);
    EXPECT_FALSE(A.intersects(B));
    Act("WindowTileHorizontal")->trigger();
    A = SubWindowOf(W[1])->geometry(), B = SubWindowOf(W[2])->geometry();
    EXPECT_EQ(A.left(), B.left());
    EXPECT_EQ(A.width(), Area.width());
    EXPECT_FALSE(A.intersects(B));
    EXPECT_LT(A.bottom(), Area.bottom());   // room for the minimised windows
}

TEST_F(MainWindows, ExplorerBarHidesAndShowsThePageIndexOfEveryView)
{
    OpenWith(IniText(1, {{"LAN1", 1, "A"}, {"LAN1", 2, "B"}}));
    auto PaneWidths = [this] {
        QList<int> Widths;
        for (IDeviceWindow *Device : Windows())
            Widths << qobject_cast<TTestDevice *>(Device)->View->Splitter1->sizes().value(0);
        return Widths;
    };
    Act("WindowExplorerBar")->trigger();
    EXPECT_FALSE(Act("WindowExplorerBar")->isChecked());
    EXPECT_EQ(PaneWidths(), (QList<int>{0, 0}));
    Act("WindowExplorerBar")->trigger();
    EXPECT_TRUE(Act("WindowExplorerBar")->isChecked());
    EXPECT_EQ(PaneWidths(), (QList<int>{184, 184}));
}

TEST_F(MainWindows, TextSizeCyclesAndLaysTheShownPagesOutInPlace)
{
    OpenWith(IniText(1, {{"LAN1", 1, "A"}, {"LAN1", 2, "B"}}));
    Clock.advance(100);   // the views show their first pages
    QList<TTestView *> Views;
    for (IDeviceWindow *Device : Windows())
        Views << qobject_cast<TTestDevice *>(Device)->TestView();
    const int Before = Views[0]->PagesCreated;
    ASSERT_GT(Before, 0);

    Act("TextSize6")->trigger();
    EXPECT_EQ(Main->TextSize, 6);
    EXPECT_EQ(Main->NextTextSize, 1);
    EXPECT_TRUE(Act("TextSize6")->isChecked());
    // The pages on show take the size where they are: none is built again.
    EXPECT_EQ(Views[0]->PagesCreated, Before);
    EXPECT_EQ(Views[1]->PagesCreated, Before);
    EXPECT_EQ(Views[0]->CurrentPage->font().pointSize(), 24);

    Main->ToolTextSize1->click();
    EXPECT_EQ(Main->TextSize, 1);
    EXPECT_TRUE(Act("TextSize1")->isChecked());
    EXPECT_EQ(Views[1]->CurrentPage->font().pointSize(), 8);
    QList<int> Cycle;
    for (int i = 0; i < 6; ++i) {
        Main->ToolTextSize1->click();
        Cycle << Main->TextSize;
    }
    EXPECT_EQ(Cycle, (QList<int>{2, 3, 4, 5, 6, 1}));
}

TEST_F(MainWindows, WindowMenuListsTheDeviceWindowsMostRecentFirst)
{
    OpenWith(IniText(1, {{"LAN1", 1, "A"}, {"LAN1", 2, "B"}}));
    QMenu *Menu = Main->MenuWindow;
    emit Menu->aboutToShow();
    QStringList Entries;
    QAction *Last = nullptr;
    for (QAction *Action : Menu->actions())
        if (Action->property("DeviceWindowListEntry").toBool())
            Entries << Action->text(), Last = Action;
    ASSERT_EQ(Entries, (QStringList{"&1 A (LAN1,1)", "&2 B (LAN1,2)"}));
    Last->trigger();
    Settle();
    EXPECT_EQ(Main->ActiveDeviceWindow()->DevMemo, "B");
    emit Menu->aboutToShow();   // rebuilt, not appended
    int Count = 0;
    for (QAction *Action : Menu->actions())
        Count += Action->property("DeviceWindowListEntry").toBool();
    EXPECT_EQ(Count, 2);
}

namespace {

// A program started with more device windows in its settings file than stay open.
class ManyWindows : public MainCommandsTest
{
protected:
    void Start(int Count)
    {
        QList<TMeterRow> Meters;
        for (int i = 0; i < Count; ++i)
            Meters.append({"LAN1", i + 1, QStringLiteral("W%1").arg(i)});
        OpenWith(IniText(1, Meters));
        ASSERT_EQ(Windows().size(), Count);
        for (IDeviceWindow *Device : Windows())
            QObject::connect(Device, &IDeviceWindow::Deactivated, [this] { ++Deactivations; });
    }
    // Runs the event loop for a number of rounds, the fake clock moving on with it.
    void Rounds(int Count)
    {
        for (int i = 0; i < Count; ++i) {
            Clock.advance(10);
            QCoreApplication::processEvents();
        }
    }
    int Open() const
    {
        const QList<IDeviceWindow *> All = Windows();
        return int(std::count_if(All.begin(), All.end(),
                                 [this](IDeviceWindow *D) { return !Minimized(D); }));
    }
    int WithViews() const
    {
        const QList<IDeviceWindow *> All = Windows();
        return int(std::count_if(All.begin(), All.end(),
                                 [](IDeviceWindow *D) { return D->HasView(); }));
    }
    // Activation changes after the start: the limit's own minimising set off no more of them.
    void ExpectSettled()
    {
        Rounds(50);
        const int AfterStart = Deactivations;
        EXPECT_LE(AfterStart, 2 * Windows().size());
        Rounds(200);
        EXPECT_EQ(Deactivations, AfterStart);
        EXPECT_LE(Open(), Main->MaxMDIChildCount);
        EXPECT_LE(WithViews(), Main->MaxMDIChildCount);
        // The user moves on to another window: one change, and the limit holds again.
        const int Before = Deactivations;
        Activate(Windows().last());
        Rounds(200);
        EXPECT_LE(Deactivations - Before, 4);
        EXPECT_LE(Open(), Main->MaxMDIChildCount);
        EXPECT_LE(WithViews(), Main->MaxMDIChildCount);
    }

    int Deactivations = 0;
};

}  // namespace

TEST_F(ManyWindows, ThirteenWindowsSettleWithinTheLimit)
{
    Start(13);
    ASSERT_EQ(Main->MaxMDIChildCount, 12);
    ExpectSettled();
}

TEST_F(ManyWindows, ThirtyWindowsSettleWithinTheLimit)
{
    Start(30);
    ExpectSettled();
}
