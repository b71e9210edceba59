// The Pyrel view's trees by model, the page each node opens (renamed nodes included), and the
// nodes that open none.
#include "PyrelViewFixture.h"

#include "series/pyrel/PyrelPageFactory.h"
#include "series/pyrel/PyrelPageTrees.h"
#include "series/pyrel/PyrelTypes.h"

#include <QLabel>

#include <algorithm>

namespace {

// Paths in tree order, each parent right before its children. The lists are compared whole, so a
// node that moves fails the tree test just as a lost one does. The other models are written as
// this list less some nodes, so a node added here also enters their expected lists unless their
// case takes it out.
const QStringList PyrelDReadings = {
    "Real-Time Metering", "Digital I/O", "Demand", "Harmonics", "Harmonics > THD",
    "Harmonics > Voltage Spectrum", "Harmonics > Current Spectrum", "Sequence Component",
    "Phase Angles", "Energy", "Energy > Real-Time", "Energy > Current Month TOU",
    "Energy > Current Month TOU > A", "Energy > Current Month TOU > B",
    "Energy > Current Month TOU > C", "Energy > Prior Month TOU", "Energy > Prior Month TOU > A",
    "Energy > Prior Month TOU > B", "Energy > Prior Month TOU > C", "Energy > Cumulative TOU",
    "Energy > Cumulative TOU > A", "Energy > Cumulative TOU > B", "Energy > Cumulative TOU > C",
    "Energy > Frozen Energy", "Energy > Frozen Energy > Real-Time",
    "Energy > Frozen Energy > Current Month TOU", "Energy > Frozen Energy > Current Month TOU > A",
    "Energy > Frozen Energy > Current Month TOU > B", "Energy > Frozen Energy > Current Month TOU > C",
    "Energy > Frozen Energy > Cumulative TOU", "Energy > Frozen Energy > Cumulative TOU > A",
    "Energy > Frozen Energy > Cumulative TOU > B", "Energy > Frozen Energy > Cumulative TOU > C",
    "Max and Min", "Max and Min > Current", "Max and Min > Prior", "Voltage Eligibility Ratio",
    "Voltage Eligibility Ratio > Daily", "Voltage Eligibility Ratio > Monthly",
    "Voltage Eligibility Ratio > Yearly", "Voltage Eligibility Ratio > Cumulative",
    "Voltage Eligibility Ratio > Frozen", "SOE Log", "Alarm Log", "Waveform Log", "Trending Log",
    "System Status", "Device Information"};
// Names such as Demand and Energy stand in both trees, so a page lookup has to be told the tree as
// well: Energy is page 46 here, while the Energy node of the readings opens none.
const QStringList PyrelDSettings = {"General", "Digital I/O", "Demand", "Energy", "TOU Schedules",
                                    "Alarm", "Voltage Eligibility Ratio", "Other"};

// Drops a path when one of its parts contains one of the texts in Gone. A match on a parent takes
// the whole branch along: Harmonics also removes Harmonics > THD. The match is a case-sensitive
// substring within a single part, so TOU removes Current Month TOU with its A, B and C, while
// Frozen Energy leaves Voltage Eligibility Ratio > Frozen in place. An empty Gone keeps the list
// as it is.
QStringList PyrelWithout(QStringList Paths, const QStringList &Gone)
{
    // Paths came in by value, so the shared list stays whole for the next case.
    Paths.removeIf([&](const QString &Path) {
        for (const QString &Text : Gone) {
            for (const QString &Part : Path.split(QStringLiteral(" > ")))
                if (Part.contains(Text))
                    return true;
        }
        return false;
    });
    return Paths;
}

// One model with the pieces of node names that PyrelWithout takes out, a list for each tree. A
// piece goes wherever it occurs in its tree: Spectrum for Pyrel C takes both spectrum nodes and
// leaves Harmonics > THD.
struct TPyrelTreeCase
{
    int Model;
    QStringList ReadingsGone;
    QStringList SettingsGone;
};

class PyrelTrees : public PyrelViewTest, public ::testing::WithParamInterface<TPyrelTreeCase>
{
};

}  // namespace

TEST_P(PyrelTrees, EachModelKeepsItsNodes)
{
    const TPyrelTreeCase &Case = GetParam();
    Open(Case.Model);
    EXPECT_EQ(Paths(View()->TreeViewData), PyrelWithout(PyrelDReadings, Case.ReadingsGone));
    EXPECT_EQ(Paths(View()->TreeViewSettings), PyrelWithout(PyrelDSettings, Case.SettingsGone));
}

// Two empty lists expect the whole Pyrel D tree, which model 7, none of the four named ones, must
// show too. The last argument names each run after its model number, such as Model7. GoogleTest
// needs unique names, so a second case for the same model would need another naming.
INSTANTIATE_TEST_SUITE_P(
    Models, PyrelTrees,
    ::testing::Values(
        TPyrelTreeCase{xmA,
                       {"Harmonics", "Sequence Component", "Phase Angles", "Max and Min",
                        "Voltage Eligibility Ratio", "SOE Log", "Alarm Log", "Waveform Log",
                        "Trending Log"},
                       {"Alarm", "Voltage Eligibility Ratio", "Other"}},
        TPyrelTreeCase{xmB, {"TOU", "Frozen Energy", "SOE Log", "Waveform Log", "Trending Log"},
                       {"TOU Schedules"}},
        TPyrelTreeCase{xmC, {"Spectrum", "TOU", "Frozen Energy", "Voltage Eligibility Ratio"},
                       {"TOU Schedules", "Voltage Eligibility Ratio"}},
        TPyrelTreeCase{xmD, {}, {}}, TPyrelTreeCase{7, {}, {}}),
    [](const auto &Info) { return "Model" + std::to_string(Info.param.Model); });

// The expected nodes are written out here, while the parameterized test derives them by filtering
// the Pyrel D list.
TEST_F(PyrelViewTest, PyrelAShowsTheEnergyBranchWhole)
{
    Open(xmA);
    const QStringList Readings = Paths(View()->TreeViewData);
    EXPECT_TRUE(Readings.contains("Energy > Frozen Energy > Cumulative TOU > C"));
    // With each path that has Energy in a part taken out, just the five nodes outside that branch
    // may be left.
    EXPECT_EQ(PyrelWithout(Readings, {"Energy"}),
              QStringList({"Real-Time Metering", "Digital I/O", "Demand", "System Status",
                           "Device Information"}));
    EXPECT_EQ(Paths(View()->TreeViewSettings),
              QStringList({"General", "Digital I/O", "Demand", "Energy", "TOU Schedules"}));
}

// Covers the state right after Open, before a test selects a node. Frozen Energy and Current Month
// TOU sit at the same depth, one unfolded and one folded, so the depth of a node does not decide
// it.
TEST_F(PyrelViewTest, TheTOUBranchesStayFoldedAndTheFirstPageIsShown)
{
    Open(xmD);
    EXPECT_FALSE(Node(View()->TreeViewData, "Energy > Current Month TOU")->isExpanded());
    EXPECT_FALSE(Node(View()->TreeViewData, "Energy > Frozen Energy > Cumulative TOU")->isExpanded());
    EXPECT_TRUE(Node(View()->TreeViewData, "Energy > Frozen Energy")->isExpanded());
    EXPECT_TRUE(Node(View()->TreeViewData, "Energy")->isExpanded());
    EXPECT_EQ(View()->CurrentPageIndex, qhRealTimeMetering);
    EXPECT_TRUE(PageIsOfClass(Page(), "TFrameQH_Base"));
    EXPECT_EQ(View()->LabelSheetPath->text(), "Readings > Real-Time Metering");
}

// Every node of a Pyrel D, with two of them stamped as the decoder does, against its page.
TEST_F(PyrelViewTest, EveryNodeOpensItsPage)
{
    Open(xmD);
    // The stamps change the text that Node searches by. From here on a child is found only under
    // its stamped parent, as in Energy > Prior Month TOU(2025-01-01 00:00:00) > B, and the page
    // lookup must still recognise both the renamed node and its children.
    Node(View()->TreeViewData, "Energy > Frozen Energy")->setText(0, "Frozen Energy(2025-01-31 00:00:00)");
    Node(View()->TreeViewData, "Energy > Prior Month TOU")->setText(0, "Prior Month TOU(2025-01-01 00:00:00)");
    Node(View()->TreeViewData, "Max and Min > Prior")->setText(0, "Prior(2025-01-01 00:00:00)");
    Node(View()->TreeViewData, "Voltage Eligibility Ratio > Frozen")->setText(0, "Frozen(2025-01-01 00:00:00)");
    // The indices are plain numbers, so a page inserted or moved in the numbering fails here. -1
    // marks a node that only groups others. A TOU node has a page itself and its A, B and C follow
    // it: Prior Month TOU is 13, so its B is 13 + 2 = 15.
    const std::pair<const char *, int> Cases[] = {
        {"Real-Time Metering", 0}, {"Digital I/O", 1}, {"Demand", 2}, {"Harmonics", -1},
        {"Harmonics > THD", 3}, {"Harmonics > Voltage Spectrum", 4}, {"Harmonics > Current Spectrum", 5},
        {"Sequence Component", 6}, {"Phase Angles", 7}, {"Energy", -1}, {"Energy > Real-Time", 8},
        {"Energy > Current Month TOU", 9}, {"Energy > Current Month TOU > A", 10},
        {"Energy > Current Month TOU > C", 12},
        {"Energy > Prior Month TOU(2025-01-01 00:00:00)", 13},
        {"Energy > Prior Month TOU(2025-01-01 00:00:00) > B", 15},
        {"Energy > Cumulative TOU", 17}, {"Energy > Cumulative TOU > A", 18},
        {"Energy > Frozen Energy(2025-01-31 00:00:00)", -1},
        {"Energy > Frozen Energy(2025-01-31 00:00:00) > Real-Time", 21},
        {"Energy > Frozen Energy(2025-01-31 00:00:00) > Current Month TOU", 22},
        {"Energy > Frozen Energy(2025-01-31 00:00:00) > Current Month TOU > B", 24},
        {"Energy > Frozen Energy(2025-01-31 00:00:00) > Cumulative TOU", 26},
        {"Energy > Frozen Energy(2025-01-31 00:00:00) > Cumulative TOU > A", 27},
        {"Energy > Frozen Energy(2025-01-31 00:00:00) > Cumulative TOU > C", 29},
        {"Max and Min", -1}, {"Max and Min > Current", 30},
        {"Max and Min > Prior(2025-01-01 00:00:00)", 31}, {"Voltage Eligibility Ratio", -1},
        {"Voltage Eligibility Ratio > Daily", 32}, {"Voltage Eligibility Ratio > Cumulative", 35},
        {"Voltage Eligibility Ratio > Frozen(2025-01-01 00:00:00)", 36}, {"SOE Log", 37},
        {"Alarm Log", 38}, {"Waveform Log", 39}, {"Trending Log", 40}, {"System Status", 41},
        {"Device Information", 42}};
    for (const auto &[Path, Page] : Cases) {
        QTreeWidgetItem *Item = Node(View()->TreeViewData, Path);
        // A null item yields -1 too, as the last check of this test shows. Without this stop a
        // path that is not found would pass for a node without a page.
        ASSERT_NE(Item, nullptr) << Path;
        EXPECT_EQ(PyrelPageOfNode(TPyrelTree::Readings, Item), Page) << Path;
    }
    // The settings pages go on where the readings end: Device Information is 42, General 43.
    const std::pair<const char *, int> SettingsCases[] = {
        {"General", 43}, {"Digital I/O", 44}, {"Demand", 45}, {"Energy", 46},
        {"TOU Schedules", 47}, {"Alarm", 48}, {"Voltage Eligibility Ratio", 49}, {"Other", 50}};
    for (const auto &[Path, Page] : SettingsCases)
        EXPECT_EQ(PyrelPageOfNode(TPyrelTree::Settings, Node(View()->TreeViewSettings, Path)), Page)
            << Path;
    EXPECT_EQ(PyrelPageOfNode(TPyrelTree::Readings, nullptr), -1);
}

// A top-level node named like a child opens nothing: its parent test fails.
TEST(PyrelNodeRules, ATopLevelNodeFailsEveryParentTest)
{
    // A bare tree is enough, since PyrelPageOfNode needs only the item. Real-Time stands under
    // Energy as page 8 and under Frozen Energy as page 21, so the text alone cannot choose the
    // page; the parent decides, and here there is none. The tree owns both items and deletes them.
    QTreeWidget Tree;
    auto *RealTime = new QTreeWidgetItem(&Tree, QStringList{"Real-Time"});
    auto *A = new QTreeWidgetItem(&Tree, QStringList{"A"});
    EXPECT_EQ(PyrelPageOfNode(TPyrelTree::Readings, RealTime), -1);
    EXPECT_EQ(PyrelPageOfNode(TPyrelTree::Readings, A), -1);
}

TEST_F(PyrelViewTest, ANodeWithoutAPageKeepsThePageAndPath)
{
    Open(xmD);
    View()->TreeViewData->setCurrentItem(Node(View()->TreeViewData, "Energy > Real-Time"));
    ASSERT_TRUE(PageIsOfClass(Page(), "TFrameQH_RTEnergy"));
    // The widget itself is compared, not its class, so that a needless rebuild of the same page is
    // noticed too.
    QWidget *Shown = Page();
    for (const char *Path : {"Energy", "Harmonics", "Energy > Frozen Energy"}) {
        View()->TreeViewData->setCurrentItem(Node(View()->TreeViewData, Path));
        EXPECT_EQ(Page(), Shown) << Path;
        EXPECT_EQ(View()->LabelSheetPath->text(), "Readings > Energy > Real-Time") << Path;
    }
}

TEST_F(PyrelViewTest, GoToSettingsPageTakesTheLastNodeBeginningWithTheName)
{
    Open(xmD);
    View()->GoToSettingsPage(QStringLiteral("Alarm"));
    // Open left the view on the readings, so the call has to change the tab, the selected node and
    // the path label together.
    EXPECT_EQ(View()->PageControlIndex->currentWidget(), View()->TabSheetParaSet);
    EXPECT_EQ(View()->TreeViewSettings->currentItem()->text(0), "Alarm");
    EXPECT_EQ(View()->LabelSheetPath->text(), "Settings > Alarm");
    EXPECT_FALSE(View()->Navigating);
    // No settings node begins with this name. The earlier selection stays, and Navigating must be
    // false after a miss as well as after a hit.
    View()->GoToSettingsPage(QStringLiteral("Nothing"));
    EXPECT_EQ(View()->TreeViewSettings->currentItem()->text(0), "Alarm");
    EXPECT_FALSE(View()->Navigating);
}

namespace {

// Looks the page's class name up in the factory's rows, comparing the characters and not the
// pointers. No widget is built, and an empty table gives false for every page.
bool PyrelTreesPageBuilt(int PageIndex)
{
    const QLatin1String Class(PyrelPageClassName(PageIndex));
    const std::span<const TPageClassRow> Rows = PyrelPageClasses();
    return std::any_of(Rows.begin(), Rows.end(),
                       [&Class](const TPageClassRow &Row) { return QLatin1String(Row.ClassName) == Class; });
}

}  // namespace

// Every page a node can name is one the factory builds.
TEST(PyrelPageFactoryRows, EveryPageOfTheTreesIsBuilt)
{
    // Goes through the indices instead of the nodes, so a page without a factory row fails even
    // when no tree test opens it.
    for (int PageIndex = 0; PageIndex < PyrelPageCount; ++PageIndex)
        EXPECT_TRUE(PyrelTreesPageBuilt(PageIndex)) << PyrelPageClassName(PageIndex);
}
