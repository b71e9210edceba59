/*
 * Builds the two page trees from a flat node table and turns a selected node back into a page
 * number. BuildPyrelPageTrees adds the rows in order, hanging each under the last node that bears
 * its parent's text, and then deletes what the model lacks. PyrelPageOfNode goes the other way: it
 * compares the texts of a node, its parent and its grandparent with the rule table until a rule
 * holds. The trees store no page number, so the node texts are the one link between the tables,
 * and a text changed in one has to be changed in the others.
 */
#include "series/pyrel/PyrelPageTrees.h"

#include "series/pyrel/PyrelTypes.h"
#include "shell/device/frmDeviceUI.h"

#include <QHash>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

constexpr TPyrelTree PyrelR = TPyrelTree::Readings;
constexpr TPyrelTree PyrelS = TPyrelTree::Settings;
// These names serve as parent texts in the node table and as tests in the rules, while the Text
// column spells them out again. The spellings must agree: a parent text that finds no node puts
// its children at the top level.
const char *const PyrelEnergy = "Energy";
const char *const PyrelFrozenEnergyNode = "Frozen Energy";
const char *const PyrelCurrentTOU = "Current Month TOU";
const char *const PyrelPriorTOU = "Prior Month TOU";
const char *const PyrelCumulativeTOU = "Cumulative TOU";
const char *const PyrelHarmonics = "Harmonics";
const char *const PyrelMaxMin = "Max and Min";
const char *const PyrelEligibilityNode = "Voltage Eligibility Ratio";

// A parent row has to stand above its children, and the row order is the order in the tree. A, B
// and C must follow their own TOU row before the next one of the same name: those after the second
// "Current Month TOU" land under "Frozen Energy", not under "Energy".
const TPyrelTreeNode PyrelTreeNodeTable[] = {
    {PyrelR, "Real-Time Metering", nullptr},
    {PyrelR, "Digital I/O", nullptr},
    {PyrelR, "Demand", nullptr},
    {PyrelR, "Harmonics", nullptr},
    {PyrelR, "THD", PyrelHarmonics},
    {PyrelR, "Voltage Spectrum", PyrelHarmonics},
    {PyrelR, "Current Spectrum", PyrelHarmonics},
    {PyrelR, "Sequence Component", nullptr},
    {PyrelR, "Phase Angles", nullptr},
    {PyrelR, "Energy", nullptr},
    {PyrelR, "Real-Time", PyrelEnergy},
    {PyrelR, "Current Month TOU", PyrelEnergy},
    {PyrelR, "A", PyrelCurrentTOU},
    {PyrelR, "B", PyrelCurrentTOU},
    {PyrelR, "C", PyrelCurrentTOU},
    {PyrelR, "Prior Month TOU", PyrelEnergy},
    {PyrelR, "A", PyrelPriorTOU},
    {PyrelR, "B", PyrelPriorTOU},
    {PyrelR, "C", PyrelPriorTOU},
    {PyrelR, "Cumulative TOU", PyrelEnergy},
    {PyrelR, "A", PyrelCumulativeTOU},
    {PyrelR, "B", PyrelCumulativeTOU},
    {PyrelR, "C", PyrelCumulativeTOU},
    {PyrelR, "Frozen Energy", PyrelEnergy},
    {PyrelR, "Real-Time", PyrelFrozenEnergyNode},
    {PyrelR, "Current Month TOU", PyrelFrozenEnergyNode},
    {PyrelR, "A", PyrelCurrentTOU},
    {PyrelR, "B", PyrelCurrentTOU},
    {PyrelR, "C", PyrelCurrentTOU},
    {PyrelR, "Cumulative TOU", PyrelFrozenEnergyNode},
    {PyrelR, "A", PyrelCumulativeTOU},
    {PyrelR, "B", PyrelCumulativeTOU},
    {PyrelR, "C", PyrelCumulativeTOU},
    {PyrelR, "Max and Min", nullptr},
    {PyrelR, "Current", PyrelMaxMin},
    {PyrelR, "Prior", PyrelMaxMin},
    {PyrelR, "Voltage Eligibility Ratio", nullptr},
    {PyrelR, "Daily", PyrelEligibilityNode},
    {PyrelR, "Monthly", PyrelEligibilityNode},
    {PyrelR, "Yearly", PyrelEligibilityNode},
    {PyrelR, "Cumulative", PyrelEligibilityNode},
    {PyrelR, "Frozen", PyrelEligibilityNode},
    {PyrelR, "SOE Log", nullptr},
    {PyrelR, "Alarm Log", nullptr},
    {PyrelR, "Waveform Log", nullptr},
    {PyrelR, "Trending Log", nullptr},
    {PyrelR, "System Status", nullptr},
    {PyrelR, "Device Information", nullptr},
    {PyrelS, "General", nullptr},
    {PyrelS, "Digital I/O", nullptr},
    {PyrelS, "Demand", nullptr},
    {PyrelS, "Energy", nullptr},
    {PyrelS, "TOU Schedules", nullptr},
    {PyrelS, "Alarm", nullptr},
    {PyrelS, "Voltage Eligibility Ratio", nullptr},
    {PyrelS, "Other", nullptr},
};

// A short text reaches far, since it may match anywhere in a node text. "TOU" takes three nodes
// under "Energy" and two under "Frozen Energy" with their A, B and C, and "Spectrum" takes both
// spectrum nodes but leaves "THD". "Frozen Energy" needs its own row beside "TOU", as the node and
// its "Real-Time" child would otherwise remain.
const TPyrelTreeDeletion PyrelTreeDeletionTable[] = {
    {xmA, PyrelR, "Harmonics"},
    {xmA, PyrelR, "Sequence Component"},
    {xmA, PyrelR, "Phase Angles"},
    {xmA, PyrelR, "Max and Min"},
    {xmA, PyrelR, "Voltage Eligibility Ratio"},
    {xmA, PyrelR, "SOE Log"},
    {xmA, PyrelR, "Alarm Log"},
    {xmA, PyrelR, "Waveform Log"},
    {xmA, PyrelR, "Trending Log"},
    {xmA, PyrelS, "Alarm"},
    {xmA, PyrelS, "Voltage Eligibility Ratio"},
    {xmA, PyrelS, "Other"},
    {xmB, PyrelR, "TOU"},
    {xmB, PyrelR, "Frozen Energy"},
    {xmB, PyrelR, "SOE Log"},
    {xmB, PyrelR, "Waveform Log"},
    {xmB, PyrelR, "Trending Log"},
    {xmB, PyrelS, "TOU Schedules"},
    {xmC, PyrelR, "Spectrum"},
    {xmC, PyrelR, "TOU"},
    {xmC, PyrelR, "Frozen Energy"},
    {xmC, PyrelR, "Voltage Eligibility Ratio"},
    {xmC, PyrelS, "TOU Schedules"},
    {xmC, PyrelS, "Voltage Eligibility Ratio"},
};

// The null text is never read, because PyrelTextPasses returns on None before it looks at it.
constexpr TPyrelTextTest PyrelAny{TPyrelMatch::None, nullptr};

constexpr TPyrelTextTest PyrelIs(const char *Text)
{
    return {TPyrelMatch::Equals, Text};
}

// Lets a rule go on matching once text is appended to the node: "Prior Month TOU" followed by a
// time stamp still passes here but would fail PyrelIs.
constexpr TPyrelTextTest PyrelStarts(const char *Text)
{
    return {TPyrelMatch::BeginsWith, Text};
}

// The parent is not tested, so the rule holds at any depth, not just at the top level. The text
// must therefore be unique in the Readings tree; "Real-Time", found under two parents, has full
// rules instead.
constexpr TPyrelNodeRule PyrelTop(const char *Text, int Page)
{
    return {PyrelR, PyrelIs(Text), PyrelAny, PyrelAny, Page};
}

// Expands to three rows of the rule table with the pages First, First + 1 and First + 2. The three
// page constants must therefore be consecutive: qhCurrentMonthTOUA + 2 has to be
// qhCurrentMonthTOUC.
#define PYREL_ABC(Parent, Grand, First)                                                        \
    {PyrelR, PyrelIs("A"), Parent, Grand, First}, {PyrelR, PyrelIs("B"), Parent, Grand, First + 1}, \
        {PyrelR, PyrelIs("C"), Parent, Grand, First + 2}

// The tree is part of each rule because texts recur: "Demand" opens qhDemand in Readings and
// qhDemandSettings in Settings. The grandparent tells equal TOU groups apart: "A" below "Current
// Month TOU" gives qhCurrentMonthTOUA under "Energy" and qhFrozenCurrentMonthTOUA under "Frozen
// Energy".
const TPyrelNodeRule PyrelNodeRuleTable[] = {
    PyrelTop("Real-Time Metering", qhRealTimeMetering),
    PyrelTop("Digital I/O", qhDigitalIO),
    PyrelTop("Demand", qhDemand),
    {PyrelR, PyrelIs("THD"), PyrelIs(PyrelHarmonics), PyrelAny, qhTHD},
    {PyrelR, PyrelIs("Voltage Spectrum"), PyrelIs(PyrelHarmonics), PyrelAny, qhVoltageSpectrum},
    {PyrelR, PyrelIs("Current Spectrum"), PyrelIs(PyrelHarmonics), PyrelAny, qhCurrentSpectrum},
    PyrelTop("Sequence Component", qhSequenceComponent),
    PyrelTop("Phase Angles", qhPhaseAngles),
    {PyrelR, PyrelIs("Real-Time"), PyrelIs(PyrelEnergy), PyrelAny, qhEnergyRealTime},
    {PyrelR, PyrelIs(PyrelCurrentTOU), PyrelIs(PyrelEnergy), PyrelAny, qhCurrentMonthTOU},
    PYREL_ABC(PyrelIs(PyrelCurrentTOU), PyrelIs(PyrelEnergy), qhCurrentMonthTOUA),
    {PyrelR, PyrelStarts(PyrelPriorTOU), PyrelIs(PyrelEnergy), PyrelAny, qhPriorMonthTOU},
    PYREL_ABC(PyrelStarts(PyrelPriorTOU), PyrelIs(PyrelEnergy), qhPriorMonthTOUA),
    {PyrelR, PyrelIs(PyrelCumulativeTOU), PyrelIs(PyrelEnergy), PyrelAny, qhCumulativeTOU},
    PYREL_ABC(PyrelIs(PyrelCumulativeTOU), PyrelIs(PyrelEnergy), qhCumulativeTOUA),
    {PyrelR, PyrelIs("Real-Time"), PyrelStarts(PyrelFrozenEnergyNode), PyrelAny, qhFrozenEnergyRealTime},
    {PyrelR, PyrelIs(PyrelCurrentTOU), PyrelStarts(PyrelFrozenEnergyNode), PyrelAny,
     qhFrozenCurrentMonthTOU},
    PYREL_ABC(PyrelIs(PyrelCurrentTOU), PyrelStarts(PyrelFrozenEnergyNode), qhFrozenCurrentMonthTOUA),
    {PyrelR, PyrelIs(PyrelCumulativeTOU), PyrelStarts(PyrelFrozenEnergyNode), PyrelAny,
     qhFrozenCumulativeTOU},
    PYREL_ABC(PyrelIs(PyrelCumulativeTOU), PyrelStarts(PyrelFrozenEnergyNode), qhFrozenCumulativeTOUA),
    {PyrelR, PyrelIs("Current"), PyrelIs(PyrelMaxMin), PyrelAny, qhMaxMinCurrent},
    {PyrelR, PyrelStarts("Prior"), PyrelIs(PyrelMaxMin), PyrelAny, qhMaxMinPrior},
    {PyrelR, PyrelIs("Daily"), PyrelIs(PyrelEligibilityNode), PyrelAny, qhVoltageEligibilityDaily},
    {PyrelR, PyrelIs("Monthly"), PyrelIs(PyrelEligibilityNode), PyrelAny, qhVoltageEligibilityMonthly},
    {PyrelR, PyrelIs("Yearly"), PyrelIs(PyrelEligibilityNode), PyrelAny, qhVoltageEligibilityYearly},
    {PyrelR, PyrelIs("Cumulative"), PyrelIs(PyrelEligibilityNode), PyrelAny,
     qhVoltageEligibilityCumulative},
    {PyrelR, PyrelStarts("Frozen"), PyrelIs(PyrelEligibilityNode), PyrelAny, qhVoltageEligibilityFrozen},
    PyrelTop("SOE Log", qhSOELog),
    PyrelTop("Alarm Log", qhAlarmLog),
    PyrelTop("Waveform Log", qhWaveformLog),
    PyrelTop("Trending Log", qhTrendingLog),
    PyrelTop("System Status", qhSystemStatus),
    PyrelTop("Device Information", qhDeviceInformation),
    {PyrelS, PyrelIs("General"), PyrelAny, PyrelAny, qhGeneralSettings},
    {PyrelS, PyrelIs("Digital I/O"), PyrelAny, PyrelAny, qhDigitalIOSettings},
    {PyrelS, PyrelIs("Demand"), PyrelAny, PyrelAny, qhDemandSettings},
    {PyrelS, PyrelIs("Energy"), PyrelAny, PyrelAny, qhEnergySettings},
    {PyrelS, PyrelIs("TOU Schedules"), PyrelAny, PyrelAny, qhTOUSchedules},
    {PyrelS, PyrelStarts("Alarm"), PyrelAny, PyrelAny, qhAlarmSettings},
    {PyrelS, PyrelIs("Voltage Eligibility Ratio"), PyrelAny, PyrelAny, qhVoltageEligibilitySettings},
    {PyrelS, PyrelIs("Other"), PyrelAny, PyrelAny, qhOtherSettings},
};

#undef PYREL_ABC

// A level asked for passes when the node is there and its text passes.
bool PyrelTextPasses(const TPyrelTextTest &Test, const QTreeWidgetItem *Node)
{
    // Tested before the null check, so that a top-level node, whose parent is null, passes a rule
    // that asks for no parent.
    if (Test.Match == TPyrelMatch::None)
        return true;
    if (!Node)
        return false;
    const QString Text = Node->text(0);
    const QLatin1String Wanted(Test.Text);
    return Test.Match == TPyrelMatch::Equals ? Text == Wanted : Text.startsWith(Wanted);
}

}  // namespace

std::span<const TPyrelTreeNode> PyrelTreeNodes()
{
    return PyrelTreeNodeTable;
}

std::span<const TPyrelTreeDeletion> PyrelTreeDeletions()
{
    return PyrelTreeDeletionTable;
}

std::span<const TPyrelNodeRule> PyrelNodeRules()
{
    return PyrelNodeRuleTable;
}

// Nothing is cleared first, so a second call on the same trees would add the nodes again.
void BuildPyrelPageTrees(QTreeWidget *Readings, QTreeWidget *Settings, int Model)
{
    QHash<QString, QTreeWidgetItem *> LastNamed[2];   // by tree, the last node of each text
    for (const TPyrelTreeNode &Node : PyrelTreeNodeTable) {
        const int TreeIndex = Node.Tree == PyrelR ? 0 : 1;
        QTreeWidget *Tree = TreeIndex == 0 ? Readings : Settings;
        const QString Text = QString::fromLatin1(Node.Text);
        // A text not found yields a null pointer, and the row then becomes a top-level node
        // without any error.
        QTreeWidgetItem *Parent = Node.Parent ? LastNamed[TreeIndex].value(QLatin1String(Node.Parent))
                                              : nullptr;
        auto *Item = Parent ? new QTreeWidgetItem(Parent, QStringList{Text})
                            : new QTreeWidgetItem(Tree, QStringList{Text});
        // Replaces an earlier node of the same text, which is what sends the later A, B and C rows
        // to the newer parent.
        LastNamed[TreeIndex].insert(Text, Item);
    }
    // Deletion has to wait until the rows are all in: LastNamed keeps plain pointers, and a
    // deleted parent would leave one dangling for the rows still to come.
    for (const TPyrelTreeDeletion &Deletion : PyrelTreeDeletionTable) {
        if (Deletion.Model == Model)
            TFormDeviceUI::DeleteNodes(Deletion.Tree == PyrelR ? Readings : Settings,
                                       QString::fromLatin1(Deletion.Text), false);
    }
}

void CollapsePyrelTOUNodes(QTreeWidget *Readings)
{
    for (QTreeWidgetItemIterator It(Readings); *It; ++It) {
        if (!(*It)->text(0).contains(QLatin1String("TOU")))
            continue;
        // A, B and C do not hold "TOU" in their own text, so the subtree is walked with a stack of
        // pending items. Folding changes no structure, so the outer iterator stays valid.
        QList<QTreeWidgetItem *> Pending{*It};
        while (!Pending.isEmpty()) {
            QTreeWidgetItem *Item = Pending.takeLast();
            Item->setExpanded(false);
            for (int Child = 0; Child < Item->childCount(); ++Child)
                Pending << Item->child(Child);
        }
    }
}

// For "B" under "Prior Month TOU" under "Energy", the rule for A fails on the node text and the
// next one holds, giving qhPriorMonthTOUA + 1.
int PyrelPageOfNode(TPyrelTree Tree, const QTreeWidgetItem *Node)
{
    if (!Node)
        return -1;
    const QTreeWidgetItem *Parent = Node->parent();
    const QTreeWidgetItem *Grandparent = Parent ? Parent->parent() : nullptr;
    for (const TPyrelNodeRule &Rule : PyrelNodeRuleTable) {
        if (Rule.Tree == Tree && PyrelTextPasses(Rule.Node, Node)
            && PyrelTextPasses(Rule.Parent, Parent) && PyrelTextPasses(Rule.Grandparent, Grandparent))
            return Rule.Page;
    }
    // Group nodes such as "Max and Min" and "Frozen Energy" end here in the Readings tree, since
    // no rule names them as the node itself.
    return -1;
}
