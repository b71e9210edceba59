// The page helpers every series' view uses: page classes and the factory rows, page
// construction, control rules by class, and the refusable changes of tab and tree node.
#include "PageHelperFrames.h"
#include "TestSeries.h"

#include "FakeClock.h"
#include "shell/device/PageClasses.h"
#include "shell/device/PageControl.h"
#include "shell/device/PageControlRules.h"
#include "shell/controls/VetoSelectionModel.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace PageTest {

TFrameAlpha::TFrameAlpha(TFormDeviceUI *View) : TPageFrame(View)
{
    auto *Bottom = new QWidget(this);
    Bottom->setObjectName(QStringLiteral("PanelButtom"));
    // This width of 500 is the cap that FinishCreate puts on the panels named to it.
    Bottom->setFixedSize(500, 0);
    // Panel2 is not named in the FinishCreate call, so it shows what an uncapped panel looks like.
    for (const char *Name : {"Panel1", "Panel2"}) {
        auto *Panel = new QWidget(this);
        Panel->setObjectName(QLatin1String(Name));
    }
    for (const char *Name : {"ButtonSend", "ButtonClear"}) {
        auto *Button = new QPushButton(this);
        Button->setObjectName(QLatin1String(Name));
    }
    auto *Label = new QLabel(this);
    Label->setObjectName(QStringLiteral("LabelState"));
    // Comes last because the panels are found by object name and must exist by then.
    // "PanelMissing" has no widget and is passed over.
    FinishCreate({"Panel1", "PanelMissing"});
}

}  // namespace PageTest

using namespace PageTest;

namespace {

class PageHelpers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock.install();
        Device.reset(TTestDevice::New());
        Device->resize(800, 500);
        Device->show();
    }
    TFormDeviceUI *View() const { return Device->View; }

    FakeClock Clock;
    std::unique_ptr<TTestDevice> Device;
};

// Pairs a class name with the function that makes the page. TFrameGamma is a known name without
// such a function, which must yield no page rather than a call through null.
const TPageClassRow Rows[] = {
    {"TFrameAlpha", &NewPage<TFrameAlpha>},
    {"TFrameBeta", &NewPage<TFrameBeta>},
    {"TFrameGamma", nullptr},
};

}  // namespace

TEST_F(PageHelpers, PagesAreMadeByClassAndToldApartByClass)
{
    // The page is also a child of PageHost. The unique_ptr deletes it before the fixture's window
    // goes, and a deleted QObject leaves its parent's list, so it is not deleted twice.
    std::unique_ptr<QWidget> Alpha(CreatePageOfClass(Rows, "TFrameAlpha", View()));
    ASSERT_NE(Alpha, nullptr);
    EXPECT_EQ(Alpha->parentWidget(), View()->PageHost);
    EXPECT_EQ(static_cast<TPageFrame *>(Alpha.get())->View(), View());
    EXPECT_EQ(static_cast<TPageFrame *>(Alpha.get())->Device(), Device.get());
    // A row without a function, a name with no row and a null name all end in null.
    EXPECT_EQ(CreatePageOfClass(Rows, "TFrameGamma", View()), nullptr);
    EXPECT_EQ(CreatePageOfClass(Rows, "TFrameDelta", View()), nullptr);
    EXPECT_EQ(CreatePageOfClass(Rows, nullptr, View()), nullptr);

    // By the class name without its namespace, the classes it derives from included.
    TFrameAlphaPlus Plus(View());
    EXPECT_TRUE(PageIsOfClass(Alpha.get(), "TFrameAlpha"));
    EXPECT_FALSE(PageIsOfClass(Alpha.get(), "PageTest::TFrameAlpha"));
    // Derivation counts in one direction: an Alpha page is no AlphaPlus, while Plus below passes
    // as TFrameAlpha.
    EXPECT_FALSE(PageIsOfClass(Alpha.get(), "TFrameAlphaPlus"));
    EXPECT_FALSE(PageIsOfClass(Alpha.get(), "TFrameBeta"));
    EXPECT_TRUE(PageIsOfClass(&Plus, "TFrameAlpha"));
    EXPECT_TRUE(PageIsOfClass(&Plus, "TPageFrame"));
    EXPECT_FALSE(PageIsOfClass(nullptr, "TFrameAlpha"));
    EXPECT_FALSE(PageIsOfClass(Alpha.get(), ""));
    EXPECT_TRUE(PageIsOfAnyClass(Alpha.get(), "TFrameBeta TFrameAlpha"));
    // Names in the list are compared whole, so the prefix "TFrameAlph" does not match, and neither
    // does the gap between the two spaces.
    EXPECT_FALSE(PageIsOfAnyClass(Alpha.get(), "TFrameBeta  TFrameAlph"));
}

TEST_F(PageHelpers, FinishCreateTakesTheTextSizeAndCapsThePanelsAtPanelButtom)
{
    std::unique_ptr<QWidget> Alpha(CreatePageOfClass(Rows, "TFrameAlpha", View()));
    EXPECT_EQ(Alpha->font().pointSize(), 8);   // "Normal" without a main window
    EXPECT_EQ(TPageFrame::PanelButtomWidth(Alpha.get()), 500);
    EXPECT_EQ(Alpha->findChild<QWidget *>(QStringLiteral("Panel1"))->maximumWidth(), 500);
    // QWIDGETSIZE_MAX is Qt's default and means no maximum.
    EXPECT_EQ(Alpha->findChild<QWidget *>(QStringLiteral("Panel2"))->maximumWidth(), QWIDGETSIZE_MAX);
    TFrameBeta Beta(View());
    EXPECT_EQ(TPageFrame::PanelButtomWidth(&Beta), 0);
}

TEST_F(PageHelpers, ControlRulesActOnThePagesOfTheirClassesInTableOrder)
{
    // Numbers for the conditions. A rule carries one, and the callback answers whether it holds.
    enum { On, Off };
    // A row names page classes, controls and a condition, and acts on the enabled state unless it
    // names another property. "ButtonNone" matches no control on the page and is skipped.
    const TPageControlRule Rules[] = {
        {"TFrameBeta TFrameAlpha", "ButtonSend ButtonClear ButtonNone", On},
        {"TFrameAlpha", "ButtonClear", Off},
        {"TFrameAlpha", "LabelState", Off, TControlProperty::Visible},
        {"TFrameBeta", "ButtonSend", Off},
    };
    TFrameAlphaPlus Page(View());
    std::vector<int> Asked;
    ApplyPageControlRules(&Page, Rules, [&Asked](int Rule) {
        Asked.push_back(Rule);
        return Rule == On;
    });
    // One question for each matching row, not for each control. The first three rows match through
    // the base class TFrameAlpha; the Beta row is not asked about.
    EXPECT_EQ(Asked, (std::vector<int>{On, Off, Off}));
    EXPECT_TRUE(Page.findChild<QWidget *>(QStringLiteral("ButtonSend"))->isEnabled());
    // The first row enables this button and the second disables it: the later row wins.
    EXPECT_FALSE(Page.findChild<QWidget *>(QStringLiteral("ButtonClear"))->isEnabled());
    // isHidden reports the widget's own state, whereas isVisible would also be false merely
    // because the page is not shown.
    EXPECT_TRUE(Page.findChild<QWidget *>(QStringLiteral("LabelState"))->isHidden());
    EXPECT_TRUE(Page.findChild<QWidget *>(QStringLiteral("LabelState"))->isEnabled());

    ApplyPageControlRules(nullptr, Rules, [](int) { return true; });   // no page, nothing
}

TEST_F(PageHelpers, ARefusedTabChangeLeavesTheTabAndAnAllowedOneHappens)
{
    Clock.advance(100);
    // The tab widget is reached through a base class pointer, and OnChanging belongs to
    // TPageControl.
    auto *Control = static_cast<TPageControl *>(View()->PageControlIndex);
    QTabBar *Bar = Control->tabBar();
    std::vector<int> Asked;
    bool Allow = false;
    Control->OnChanging = [&](int NewIndex) {
        Asked.push_back(NewIndex);
        return Allow;
    };
    QWidget *Page = View()->CurrentPage;
    QTest::mouseClick(Bar, Qt::LeftButton, Qt::NoModifier, Bar->tabRect(1).center());
    QTest::keyClick(Bar, Qt::Key_Right);
    QTest::keyClick(Control, Qt::Key_Tab, Qt::ControlModifier);
    QTest::mouseClick(Bar, Qt::LeftButton, Qt::NoModifier, Bar->tabRect(0).center());   // on show
    // The click, the arrow key and Ctrl+Tab each asked about tab 1. The click on the tab already
    // on show is no change and asked nothing.
    EXPECT_EQ(Asked, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Control->currentIndex(), 0);
    EXPECT_EQ(View()->CurrentPage, Page);

    Allow = true;
    QTest::mouseClick(Bar, Qt::LeftButton, Qt::NoModifier, Bar->tabRect(1).center());
    EXPECT_EQ(Control->currentIndex(), 1);
    // Ctrl+Tab wraps round from the last tab to the first.
    QTest::keyClick(Control, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Control->currentIndex(), 0);
    // The program's own changes are not asked about.
    Allow = false;
    Asked.clear();
    Control->setCurrentIndex(1);
    EXPECT_EQ(Control->currentIndex(), 1);
    EXPECT_TRUE(Asked.empty());
}

TEST_F(PageHelpers, ARefusedNodeChangeLeavesCurrentNodeAndSelection)
{
    Clock.advance(100);
    QTreeWidget *Tree = View()->TreeViewData;
    auto *Veto = qobject_cast<TVetoSelectionModel *>(Tree->selectionModel());
    // The veto depends on the tree carrying this selection model; Qt's standard one has no
    // OnChanging.
    ASSERT_NE(Veto, nullptr);
    QTreeWidgetItem *Shown = Tree->currentItem();
    ASSERT_NE(Shown, nullptr);
    QTreeWidgetItem *Other = Tree->topLevelItem(0);
    ASSERT_NE(Other, Shown);
    const QList<QTreeWidgetItem *> Selected = Tree->selectedItems();
    const int Pages = Device->TestView()->PagesCreated;
    std::vector<QTreeWidgetItem *> Asked;
    bool Allow = false;
    Veto->OnChanging = [&](const QModelIndex &NewIndex) {
        // Clearing the current node arrives as an invalid index, for which itemFromIndex gives
        // null; that is the last entry expected below.
        Asked.push_back(Tree->itemFromIndex(NewIndex));
        return Allow;
    };

    QTest::mouseClick(Tree->viewport(), Qt::LeftButton, Qt::NoModifier, Tree->visualItemRect(Other).center());
    QTest::keyClick(Tree, Qt::Key_Up);
    Tree->setCurrentItem(Other);
    Tree->setCurrentItem(nullptr);
    // Unlike tab changes, changes made by code are asked about here too. The Up key asks for Other
    // because the node on show sits directly below it.
    EXPECT_EQ(Asked, (std::vector<QTreeWidgetItem *>{Other, Other, Other, nullptr}));
    EXPECT_EQ(Tree->currentItem(), Shown);
    // Qt keeps the current node and the selection separately, so refusing one without the other
    // would leave the highlight on the wrong node.
    EXPECT_EQ(Tree->selectedItems(), Selected);
    EXPECT_EQ(Device->TestView()->PagesCreated, Pages);

    // Allowed, a click moves current node and selection together.
    Allow = true;
    QTest::mouseClick(Tree->viewport(), Qt::LeftButton, Qt::NoModifier, Tree->visualItemRect(Other).center());
    EXPECT_EQ(Tree->currentItem(), Other);
    EXPECT_EQ(Tree->selectedItems(), QList<QTreeWidgetItem *>{Other});
    QTest::keyClick(Tree, Qt::Key_Down);
    EXPECT_EQ(Tree->selectedItems(), QList<QTreeWidgetItem *>{Tree->currentItem()});
    EXPECT_NE(Tree->currentItem(), Other);
}
