/*
 * Exercises the view inside a device window: its two page trees, the tabs, the path label, the
 * explorer bar and the pages created in PageHost. DeviceView shows a window of the test series
 * under a fake clock; the first pages appear once that clock is advanced, so tests that need a
 * page advance it first. PageTrees runs the static tree helpers on a bare QTreeWidget. Further
 * tests free the view or make its construction fail, and check that the window keeps working and
 * gets a view back when it is entered or activated.
 */
#include "FakeClock.h"
#include "TestSeries.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

class DeviceView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // In place before the window exists, so that what the window defers while it is created
        // and shown waits for Clock.advance.
        Clock.install();
        Device.reset(TTestDevice::New());
        Device->resize(800, 500);
        Device->show();
    }
    TTestView *View() const { return Device->TestView(); }
    QWidget *ShownPage() const { return View()->CurrentPage; }

    // Declared before Device and therefore destroyed after it: the window still has its clock
    // while it is torn down.
    FakeClock Clock;
    std::unique_ptr<TTestDevice> Device;
};

// Gives null when the tree has no such path, so a test that goes on to use the node asserts it
// first.
QTreeWidgetItem *Node(QTreeWidget *Tree, const char *Path)
{
    return TFormDeviceUI::FindNodeByPath(Tree, QString::fromLatin1(Path));
}

TEST_F(DeviceView, ShowsTheFirstReadingsPageAfterCreation)
{
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(Device->findChild<QTabWidget *>(QStringLiteral("PageControlIndex")),
              View()->PageControlIndex);
    EXPECT_EQ(View()->PageControlIndex->tabText(0), QStringLiteral("Readings"));
    EXPECT_EQ(View()->PageControlIndex->tabText(1), QStringLiteral("Settings"));
    // EditFocus is the placeholder that stands in for a missing view; it stays hidden as long as
    // there is one.
    EXPECT_TRUE(Device->EditFocus->isHidden());
    EXPECT_EQ(ShownPage(), nullptr);   // the first pages wait until the window has its size

    Clock.advance(100);

    ASSERT_NE(ShownPage(), nullptr);
    EXPECT_EQ(ShownPage()->objectName(), QStringLiteral("FrameTestReadings"));
    EXPECT_EQ(ShownPage()->parentWidget(), View()->PageHost);
    EXPECT_EQ(View()->CurrentPageIndex, int(tpReadings));
    EXPECT_EQ(View()->LabelSheetPath->text(), QStringLiteral("Readings > Metering > Real-Time"));
    EXPECT_EQ(View()->PageControlIndex->currentWidget(), View()->TabSheetDataView);
    // The tree behind the other tab has its current node too, left from the Settings page that was
    // shown first and then replaced.
    EXPECT_EQ(View()->TreeViewSettings->currentItem(), Node(View()->TreeViewSettings, "General > Basic"));
    EXPECT_TRUE(View()->TreeViewData->topLevelItem(0)->isExpanded());
    EXPECT_TRUE(View()->TreeViewSettings->topLevelItem(0)->isExpanded());
    EXPECT_EQ(View()->PagesCreated, 2);   // the Settings page first, then the Readings page
    EXPECT_EQ(View()->Calls.count(QStringLiteral("UpdateLinkState")), 2);

    QString FmtData;
    // The page on show decides what the next display turn polls, here the Readings page's query.
    Device->NextDisplayQuery(FmtData);
    EXPECT_EQ(FmtData, TestPollQuery);
}

// The page of a tree node as the series' handlers show it: with the node's path, its reads
// queued as asked; a node without a page changes nothing.
TEST_F(DeviceView, ANodesPageShowsWithItsPathAndItsReadsAsAsked)
{
    Clock.advance(100);
    struct Case
    {
        const char *Name;
        int Page;
        bool QueueReads;
        int ShownAfter;
        bool Queued;
    };
    // The cases run in order on one window, so the last row expects tpReadings because the second
    // row left that page on show.
    const Case Cases[] = {
        {"a page and its reads", tpSettings, true, tpSettings, true},
        {"a page without reads", tpReadings, false, tpReadings, false},
        {"no page", -1, true, tpReadings, false},
    };
    QTreeWidgetItem *Basic = Node(View()->TreeViewSettings, "General > Basic");
    ASSERT_NE(Basic, nullptr);
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        // Two rows write the same path, so without clearing, the label could still hold the text
        // of the row before.
        View()->LabelSheetPath->clear();
        const int QueriesBefore = Device->PageQueryCalls;
        View()->ShowNodePage(Basic, C.Page, C.QueueReads);
        EXPECT_EQ(View()->CurrentPageIndex, C.ShownAfter);
        // The path comes from the node and not from the page: the second row shows tpReadings
        // under a Settings path.
        EXPECT_EQ(View()->LabelSheetPath->text(),
                  C.Page < 0 ? QString() : QStringLiteral("Settings > General > Basic"));
        // Page -1 queues nothing even though its row asks for reads.
        EXPECT_EQ(Device->PageQueryCalls, QueriesBefore + (C.Queued ? 1 : 0));
    }
}

TEST_F(DeviceView, FirstPagesQueueTheInitialQueriesWhilePolling)
{
    TTestConnection Link(false);
    // Attached before the clock moves, because the initial queries are queued at the moment the
    // first pages appear.
    Device->Connection = &Link;
    Clock.advance(100);
    EXPECT_EQ(Device->PriorityQueue, QStringList{TestProbe});
    // Link is a local and the fixture's window outlives it, so the pointer has to be taken back
    // before the test returns.
    Device->Connection = nullptr;
}

TEST_F(DeviceView, SwitchingTabsShowsTheTabsPageAgain)
{
    Clock.advance(100);
    // "General > Basic" is current already; clearing it makes the check below prove that the tab
    // change selects the node again.
    View()->TreeViewSettings->setCurrentItem(nullptr);
    View()->PageControlIndex->setCurrentWidget(View()->TabSheetParaSet);
    EXPECT_EQ(View()->TreeViewSettings->currentItem(), Node(View()->TreeViewSettings, "General > Basic"));
    EXPECT_EQ(ShownPage()->objectName(), QStringLiteral("FrameTestSettings"));

    const int Before = View()->PagesCreated;
    View()->PageControlIndex->setCurrentWidget(View()->TabSheetDataView);
    EXPECT_EQ(View()->PagesCreated, Before + 1);   // shown anew, created anew
    EXPECT_EQ(ShownPage()->objectName(), QStringLiteral("FrameTestReadings"));
    EXPECT_EQ(View()->LabelSheetPath->text(), QStringLiteral("Readings > Metering > Real-Time"));
}

TEST_F(DeviceView, UnknownPageLeavesTheHostEmpty)
{
    Clock.advance(100);
    View()->ShowPage(77);
    EXPECT_EQ(ShownPage(), nullptr);
    // The index keeps the last page that was shown, so it does not tell whether a page is on show;
    // CurrentPage being null does.
    EXPECT_EQ(View()->CurrentPageIndex, int(tpReadings));
    // findChildren also searches deeper levels, so the old page must have left the host by the
    // time ShowPage returns, not just be hidden.
    EXPECT_TRUE(View()->PageHost->findChildren<QWidget *>().isEmpty());
}

TEST_F(DeviceView, GoToSettingsPageLandsOnThePath)
{
    Clock.advance(100);
    const int QueriesBefore = Device->PageQueryCalls;
    View()->GoToSettingsPage(QStringLiteral("General > Comm"));
    EXPECT_EQ(View()->PageControlIndex->currentWidget(), View()->TabSheetParaSet);
    EXPECT_EQ(View()->TreeViewSettings->currentItem(), Node(View()->TreeViewSettings, "General > Comm"));
    EXPECT_EQ(ShownPage()->objectName(), QStringLiteral("FrameTestSettings"));
    EXPECT_EQ(View()->LabelSheetPath->text(), QStringLiteral("Settings > General > Comm"));
    // The flag must be down again once the call has returned.
    EXPECT_FALSE(View()->Navigating);
    EXPECT_EQ(Device->PageQueryCalls, QueriesBefore);   // navigation queues no page reads

    // The node selected already still brings its page back over a Readings page.
    View()->PageControlIndex->setCurrentWidget(View()->TabSheetDataView);
    // Making the current node current again emits no currentItemChanged, so the page cannot depend
    // on that signal alone.
    View()->GoToSettingsPage(QStringLiteral("General > Comm"));
    EXPECT_EQ(ShownPage()->objectName(), QStringLiteral("FrameTestSettings"));

    // Through the device window: the group being sent when a writer failed.
    View()->PageControlIndex->setCurrentWidget(View()->TabSheetDataView);
    Device->SettingsPath = QStringLiteral("Alarm");
    Device->SendAllSettings();
    // "Alarm" is a root node, so its path has one part and the label puts just the tab's name in
    // front of it.
    EXPECT_EQ(View()->LabelSheetPath->text(), QStringLiteral("Settings > Alarm"));
}

TEST_F(DeviceView, GoToSettingsPageIgnoresUnknownPaths)
{
    Clock.advance(100);
    QWidget *Before = ShownPage();
    // Wrong case, a child without its parent, one level too deep, and no path at all. None of them
    // may change the tab or replace the page object.
    for (const char *Path : {"general > comm", "Comm", "General > Comm > x", ""}) {
        SCOPED_TRACE(Path);
        View()->GoToSettingsPage(QString::fromLatin1(Path));
        EXPECT_EQ(View()->PageControlIndex->currentWidget(), View()->TabSheetDataView);
        EXPECT_EQ(ShownPage(), Before);
    }
}

// Three roots and up to three levels, with no window or clock. The texts overlap: "A" is contained
// in "A1", "A11", "A2" and "Alpha".
class PageTrees : public ::testing::Test
{
protected:
    // A > A1 > A11, A > A2, B, C > Alpha
    void SetUp() override
    {
        auto *A = Add(nullptr, "A");
        Add(Add(A, "A1"), "A11");
        Add(A, "A2");
        Add(nullptr, "B");
        Add(Add(nullptr, "C"), "Alpha");
    }
    // A null parent makes a root. The new item is returned so that calls can be nested to build
    // deeper levels; the tree owns it.
    QTreeWidgetItem *Add(QTreeWidgetItem *Parent, const char *Text)
    {
        auto *Item = Parent ? new QTreeWidgetItem(Parent) : new QTreeWidgetItem(&Tree);
        Item->setText(0, QString::fromLatin1(Text));
        return Item;
    }
    QStringList Paths()
    {
        QStringList Out;
        // The iterator goes depth-first with parents before their children, so one list shows both
        // the structure and the order.
        for (QTreeWidgetItemIterator It(&Tree); *It; ++It)
            Out << TFormDeviceUI::GetNodePath(*It);
        return Out;
    }
    QTreeWidget Tree;
};

TEST_F(PageTrees, PathsAndLookUp)
{
    EXPECT_EQ(Paths(), (QStringList{"A", "A > A1", "A > A1 > A11", "A > A2", "B", "C", "C > Alpha"}));
    EXPECT_EQ(TFormDeviceUI::GetNodePath(nullptr), QString());
    EXPECT_EQ(TFormDeviceUI::FindNodeByPath(&Tree, "A > A1 > A11")->text(0), QStringLiteral("A11"));
    EXPECT_EQ(TFormDeviceUI::FindNodeByPath(&Tree, "a > a1"), nullptr);
    EXPECT_EQ(TFormDeviceUI::FindNodeByPath(&Tree, "A11"), nullptr);
}

TEST_F(PageTrees, DeleteNodesExactOrContained)
{
    // "A11" is no exact match for "A1"; it goes because its parent does.
    TFormDeviceUI::DeleteNodes(&Tree, QStringLiteral("A1"), true);
    EXPECT_EQ(Paths(), (QStringList{"A", "A > A2", "B", "C", "C > Alpha"}));
    // Not exact: every node containing "A" goes, the parent with its children first.
    TFormDeviceUI::DeleteNodes(&Tree, QStringLiteral("A"), false);
    // "Alpha" is removed from under C, while C itself stays because its own text has no "A".
    EXPECT_EQ(Paths(), (QStringList{"B", "C"}));
    TFormDeviceUI::DeleteNodes(&Tree, QStringLiteral("Missing"), false);
    EXPECT_EQ(Paths(), (QStringList{"B", "C"}));
}

TEST_F(PageTrees, SelectFirstNodeByLevel)
{
    // -1 follows the first children down to a leaf; 0 stops at the root and 1 one level below it.
    TFormDeviceUI::SelectFirstNode(&Tree, -1);
    EXPECT_EQ(TFormDeviceUI::GetNodePath(Tree.currentItem()), QStringLiteral("A > A1 > A11"));
    TFormDeviceUI::SelectFirstNode(&Tree, 1);
    EXPECT_EQ(TFormDeviceUI::GetNodePath(Tree.currentItem()), QStringLiteral("A > A1"));
    TFormDeviceUI::SelectFirstNode(&Tree, 0);
    EXPECT_EQ(TFormDeviceUI::GetNodePath(Tree.currentItem()), QStringLiteral("A"));

    TFormDeviceUI::DeleteNodes(&Tree, QStringLiteral("A"), true);   // first root B has no children
    TFormDeviceUI::SelectFirstNode(&Tree, 1);
    // A branch that is too short ends the descent at its deepest node. The search does not move on
    // to C, which does have a child.
    EXPECT_EQ(TFormDeviceUI::GetNodePath(Tree.currentItem()), QStringLiteral("B"));

    QTreeWidget Empty;
    TFormDeviceUI::SelectFirstNode(&Empty, -1);
    EXPECT_EQ(Empty.currentItem(), nullptr);
}

TEST_F(DeviceView, SheetPathOfAForeignNode)
{
    QTreeWidget Other;
    auto *Item = new QTreeWidgetItem(&Other);
    Item->setText(0, QStringLiteral("X"));
    View()->ShowSheetPath(Item);
    EXPECT_EQ(View()->LabelSheetPath->text(), QStringLiteral("?? > X"));
    View()->ShowSheetPath(nullptr);
    EXPECT_EQ(View()->LabelSheetPath->text(), QStringLiteral("?? > X"));
}

TEST_F(DeviceView, ExplorerBarWidth)
{
    View()->ShowExplorerBar(false);
    EXPECT_EQ(View()->Splitter1->sizes().value(0), 0);
    View()->ShowExplorerBar(true);
    EXPECT_EQ(View()->Splitter1->sizes().value(0), TFormDeviceUI::ExplorerBarWidth);
}

// A node text of the tree not on show that the bar holds whole leaves the bar as it is; a text
// the bar would cut widens it.
TEST_F(DeviceView, ExplorerBarWidensOnlyForTextsItWouldCut)
{
    QTreeWidget *Hidden = View()->TreeViewSettings;
    // Makes sure of the premise that this tree's tab is not the one on show.
    ASSERT_NE(View()->PageControlIndex->currentWidget(), Hidden->parentWidget());
    const QFontMetrics Metrics = Hidden->fontMetrics();
    QString Fits = QStringLiteral("Node");
    // Measured in the tree's own font, so the text adapts to the platform: it grows until one more
    // "x" would reach the bar's width less 60 pixels.
    while (Metrics.horizontalAdvance(Fits + QLatin1Char('x')) < TFormDeviceUI::ExplorerBarWidth - 60)
        Fits += QLatin1Char('x');
    // Within this test the local hides the helper function Node.
    auto *Node = new QTreeWidgetItem(Hidden, {Fits});
    View()->ShowExplorerBar(true);
    EXPECT_EQ(View()->Splitter1->sizes().value(0), TFormDeviceUI::ExplorerBarWidth);
    Node->setText(0, Fits + Fits);
    // The text changed while the bar was up; the width is compared after asking for the bar again.
    View()->ShowExplorerBar(true);
    EXPECT_GT(View()->Splitter1->sizes().value(0), TFormDeviceUI::ExplorerBarWidth);
}

TEST_F(DeviceView, FreedViewComesBackWhenTheWindowIsEntered)
{
    Clock.advance(100);
    Device->FreeView();
    EXPECT_EQ(Device->View, nullptr);
    EXPECT_FALSE(Device->EditFocus->isHidden());
    Device->EditFocusEnter();
    ASSERT_NE(Device->View, nullptr);
    EXPECT_TRUE(Device->EditFocus->isHidden());
    // The new view defers its first pages just as the first one did, so the clock has to move
    // again.
    Clock.advance(100);
    EXPECT_EQ(ShownPage()->objectName(), QStringLiteral("FrameTestReadings"));

    Device->FreeView();
    Device->ModelUnknown = true;   // an unrecognised meter gets no view
    Device->EditFocusEnter();
    EXPECT_EQ(Device->View, nullptr);
}

// A series view whose construction fails.
class TFailingView : public TFormDeviceUI
{
public:
    // The base constructor has finished when the body throws, so unwinding runs the destructor of
    // TFormDeviceUI but not that of TFailingView.
    explicit TFailingView(TFormDeviceLogic *AOwner) : TFormDeviceUI(AOwner)
    {
        throw std::runtime_error("view construction failed");
    }
};

TEST(DeviceViewCreation, FailingViewLeavesTheWindowWithItsPlaceholder)
{
    FakeClock Clock;
    Clock.install();
    std::unique_ptr<TTestDevice> Device(TTestDevice::New());
    Device->FreeView();
    Device->ViewClass = &NewView<TFailingView>;
    // The exception reaches the caller, yet the window must be back in its state without a view:
    // null pointer, placeholder showing and no half-built view among its children.
    EXPECT_THROW(Device->CreateView(), std::runtime_error);
    EXPECT_EQ(Device->View, nullptr);
    EXPECT_FALSE(Device->EditFocus->isHidden());
    EXPECT_TRUE(Device->findChildren<TFormDeviceUI *>().isEmpty());

    // The window still works: a display turn polls nothing, and a working view comes back.
    QString FmtData;
    Device->NextDisplayQuery(FmtData);
    // -1 stands for no page to poll.
    EXPECT_EQ(Device->PolledPage, -1);
    Device->ViewClass = &NewView<TTestView>;
    Device->EditFocusEnter();
    EXPECT_NE(Device->View, nullptr);
    EXPECT_TRUE(Device->EditFocus->isHidden());
}

TEST_F(DeviceView, MdiActivationRecreatesTheViewAndReportsDeactivation)
{
    QMdiArea Area;
    Area.resize(900, 700);
    Area.show();
    // Raw pointers, because the MDI area takes over the windows through their subwindows and
    // deletes them with itself.
    TTestDevice *First = TTestDevice::New();
    TTestDevice *Second = TTestDevice::New();
    QMdiSubWindow *FirstSub = Area.addSubWindow(First);
    QMdiSubWindow *SecondSub = Area.addSubWindow(Second);
    First->setWindowTitle(QStringLiteral("First (1)"));
    EXPECT_EQ(FirstSub->windowTitle(), QStringLiteral("First (1)"));
    FirstSub->show();
    SecondSub->show();
    Area.setActiveSubWindow(FirstSub);
    // The spies start after First has been made active, so they count just the two switches below.
    QSignalSpy Deactivated(First, &IDeviceWindow::Deactivated);
    QSignalSpy Activated(First, &IDeviceWindow::Activated);
    First->FreeView();

    Area.setActiveSubWindow(SecondSub);
    EXPECT_EQ(Deactivated.count(), 1);
    // Losing activation must not bring the freed view back; becoming active again does.
    EXPECT_EQ(First->View, nullptr);
    Area.setActiveSubWindow(FirstSub);
    EXPECT_EQ(Activated.count(), 1);
    EXPECT_NE(First->View, nullptr);
}

}  // namespace
