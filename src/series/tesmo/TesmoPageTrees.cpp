/*
 * Builds the readings and settings trees of a Tesmo view and turns a selected node into a page
 * index. Three tables drive it: TreeNodes is the full set of nodes, TreeDeletions says which of
 * them a model and register map lose, and NodeRules gives the page behind a node. The tables are
 * tied together by the node texts alone, so a text changed in one has to change in the others.
 * BuildTesmoPageTrees must have filled the trees before TesmoPageOfNode can make sense of a node
 * from them.
 */
#include "series/tesmo/TesmoPageTrees.h"

#include "series/tesmo/TesmoPage.h"
#include "shell/device/frmDeviceUI.h"

#include <QTreeWidget>

namespace {

constexpr TTesmoTree R = TTesmoTree::Readings;
constexpr TTesmoTree S = TTesmoTree::Settings;
const char *const Energy = "Energy";
const char *const Harmonics = "Harmonics";

// A child names its parent by text, so the parent's row stands above it. "Digital I/O" occurs in
// both trees, which is why each row carries its tree.
const TTesmoTreeNode TreeNodes[] = {
    {R, "Real-Time Metering", nullptr},
    {R, "Digital I/O", nullptr},
    {R, "Energy", nullptr},
    {R, "Real-Time", Energy},
    {R, "Current Month TOU", Energy},
    {R, "Prior Month TOU", Energy},
    {R, "Maximum Demand", Energy},
    {R, "Energy and Harmonics", nullptr},
    {R, "Harmonics", nullptr},
    {R, "THD", Harmonics},
    {R, "Voltage Spectrum", Harmonics},
    {R, "Current Spectrum", Harmonics},
    {R, "Sequence Component", nullptr},
    {R, "Phase Angles", nullptr},
    {R, "Max and Min", nullptr},
    {R, "SOE Log", nullptr},
    {R, "Alarm Log", nullptr},
    {R, "PQ Event Log", nullptr},
    {R, "Device Information", nullptr},
    {S, "General", nullptr},
    {S, "Digital I/O", nullptr},
    {S, "TOU", nullptr},
    {S, "TOU Holiday", nullptr},
    {S, "Net Module", nullptr},
    {S, "Net Module 2", nullptr},
    {S, "Pulse Input", nullptr},
};

using C = TTesmoTreeColumn;
constexpr bool Exact = true;

// Exact matters where one text is part of another: a plain "Real-Time" would also take "Real-Time
// Metering", and a plain "Energy" would take "Energy and Harmonics", which A and B keep below
// "2.01". The other way round, a plain "TOU" already removes "TOU Holiday", and "Net Module"
// removes "Net Module 2". From "2.01" A and B keep "Energy" instead, so they show one of the two
// energy nodes. Tesmo D has Always rows only and is left with "Real-Time Metering", "Energy",
// "Device Information" and "General".
const TTesmoTreeDeletion TreeDeletions[] = {
    {lmA, C::Always, R, "Real-Time", Exact},
    {lmA, C::Always, R, "Current Month TOU"},
    {lmA, C::Always, R, "Prior Month TOU"},
    {lmA, C::Always, R, "Maximum Demand"},
    {lmA, C::Always, R, "PQ Event Log"},
    {lmA, C::Always, S, "TOU"},
    {lmA, C::Always, S, "TOU Holiday"},
    {lmA, C::Below301, R, "Digital I/O"},
    {lmA, C::Below301, R, "THD"},
    {lmA, C::Below301, R, "Sequence Component"},
    {lmA, C::Below301, R, "Phase Angles"},
    {lmA, C::Below301, R, "SOE Log"},
    {lmA, C::Below301, R, "Alarm Log"},
    {lmA, C::Below301, S, "Digital I/O"},
    {lmA, C::Below301, S, "Net Module"},
    {lmA, C::Below301, S, "Net Module 2"},
    {lmA, C::Below301, S, "Pulse Input"},
    {lmA, C::Below201, R, "Energy", Exact},
    {lmA, C::From201, R, "Energy and Harmonics"},

    {lmB, C::Always, R, "Real-Time", Exact},
    {lmB, C::Always, R, "Current Month TOU"},
    {lmB, C::Always, R, "Prior Month TOU"},
    {lmB, C::Always, R, "Maximum Demand"},
    {lmB, C::Always, S, "TOU"},
    {lmB, C::Always, S, "TOU Holiday"},
    {lmB, C::Below301, R, "THD"},
    {lmB, C::Below301, R, "Sequence Component"},
    {lmB, C::Below301, R, "Phase Angles"},
    {lmB, C::Below301, R, "Alarm Log"},
    {lmB, C::Below301, R, "PQ Event Log"},
    {lmB, C::Below201, R, "Digital I/O"},
    {lmB, C::Below201, R, "Energy", Exact},
    {lmB, C::Below201, R, "SOE Log"},
    {lmB, C::Below201, S, "Net Module"},
    {lmB, C::Below201, S, "Net Module 2"},
    {lmB, C::Below201, S, "Pulse Input"},
    {lmB, C::From201, R, "Energy and Harmonics"},

    {lmC, C::Always, R, "Energy and Harmonics"},
    {lmC, C::Below301, R, "Maximum Demand"},
    {lmC, C::Below301, R, "THD"},
    {lmC, C::Below301, R, "Sequence Component"},
    {lmC, C::Below301, R, "Phase Angles"},
    {lmC, C::Below301, R, "Alarm Log"},
    {lmC, C::Below301, R, "PQ Event Log"},
    {lmC, C::Below201, R, "Voltage Spectrum"},
    {lmC, C::Below201, R, "Current Spectrum"},
    {lmC, C::Below201, R, "Harmonics", Exact},
    {lmC, C::Below201, S, "Net Module"},
    {lmC, C::Below201, S, "Net Module 2"},

    {lmD, C::Always, R, "Digital I/O"},
    {lmD, C::Always, R, "Real-Time", Exact},
    {lmD, C::Always, R, "Current Month TOU"},
    {lmD, C::Always, R, "Prior Month TOU"},
    {lmD, C::Always, R, "Maximum Demand"},
    {lmD, C::Always, R, "Energy and Harmonics"},
    {lmD, C::Always, R, "THD"},
    {lmD, C::Always, R, "Voltage Spectrum"},
    {lmD, C::Always, R, "Current Spectrum"},
    {lmD, C::Always, R, "Harmonics", Exact},
    {lmD, C::Always, R, "Sequence Component"},
    {lmD, C::Always, R, "Phase Angles"},
    {lmD, C::Always, R, "Max and Min"},
    {lmD, C::Always, R, "SOE Log"},
    {lmD, C::Always, R, "Alarm Log"},
    {lmD, C::Always, R, "PQ Event Log"},
    {lmD, C::Always, S, "Digital I/O"},
    {lmD, C::Always, S, "TOU"},
    {lmD, C::Always, S, "TOU Holiday"},
    {lmD, C::Always, S, "Net Module"},
    {lmD, C::Always, S, "Net Module 2"},
    {lmD, C::Always, S, "Pulse Input"},
};

// A nullptr parent means that the parent is not looked at, not that the node must be at the top.
// "Energy" opens the real-time page itself on the models that lose its "Real-Time" child; Tesmo C
// keeps the child, which then opens that page. "Harmonics" has no rule, as it only groups its
// children.
const TTesmoNodeRule NodeRules[] = {
    {R, "Real-Time Metering", nullptr, lpRealTimeMetering},
    {R, "Digital I/O", nullptr, lpDigitalIO},
    {R, "Energy", nullptr, lpEnergyRealTime, true},
    {R, "Real-Time", Energy, lpEnergyRealTime},
    {R, "Current Month TOU", Energy, lpCurrentMonthTOU},
    {R, "Prior Month TOU", Energy, lpPriorMonthTOU},
    {R, "Maximum Demand", Energy, lpMaximumDemand},
    {R, "Energy and Harmonics", nullptr, lpEnergyAndHarmonics},
    {R, "THD", Harmonics, lpTHD},
    {R, "Voltage Spectrum", Harmonics, lpVoltageSpectrum},
    {R, "Current Spectrum", Harmonics, lpCurrentSpectrum},
    {R, "Sequence Component", nullptr, lpSequenceComponent},
    {R, "Phase Angles", nullptr, lpPhaseAngles},
    {R, "Max and Min", nullptr, lpMaxAndMin},
    {R, "SOE Log", nullptr, lpSOELog},
    {R, "Alarm Log", nullptr, lpAlarmLog},
    {R, "PQ Event Log", nullptr, lpPQEventLog},
    {R, "Device Information", nullptr, lpDeviceInformation},
    {S, "General", nullptr, lpGeneralSettings},
    {S, "Digital I/O", nullptr, lpDigitalIOSettings},
    {S, "TOU", nullptr, lpTOUSettings},
    {S, "TOU Holiday", nullptr, lpTOUHolidaySettings},
    {S, "Net Module", nullptr, lpNetModuleSettings},
    {S, "Net Module 2", nullptr, lpNetModule2Settings},
    {S, "Pulse Input", nullptr, lpPulseInputSettings},
};

// A full, case-sensitive comparison, so a node must show the text of the tables unchanged and
// untranslated for its rule to match.
bool SameText(const QString &Text, const char *Literal)
{
    return Text == QLatin1String(Literal);
}

// Maps any number to a model that has rows in TreeDeletions. An unknown one becomes lmD and so
// gets the shortest trees.
TTesmoModel RowModel(int Model)
{
    return Model == lmA || Model == lmB || Model == lmC ? TTesmoModel(Model) : lmD;
}

}  // namespace

std::span<const TTesmoTreeNode> TesmoTreeNodes()
{
    return TreeNodes;
}

std::span<const TTesmoTreeDeletion> TesmoTreeDeletions()
{
    return TreeDeletions;
}

std::span<const TTesmoNodeRule> TesmoNodeRules()
{
    return NodeRules;
}

void BuildTesmoPageTrees(QTreeWidget *Readings, QTreeWidget *Settings, int Model,
                         TTesmoFirmwareGen Gen)
{
    // The nodes all go in first, because the deletions search the finished trees by text. Neither
    // tree is emptied here, so both should come in empty.
    for (const TTesmoTreeNode &Node : TreeNodes)
        TFormDeviceUI::AddNodeUnder(Node.Tree == TTesmoTree::Readings ? Readings : Settings, Node.Text,
                                    Node.Parent);
    QVector<TTesmoTreeColumn> Columns{TTesmoTreeColumn::Always};
    // The columns add up. Below "2.01" they are Always, Below301 and Below201; from "2.01" they
    // are Always, Below301 and From201; from "3.01" they are Always and From201, since that map
    // also counts as from "2.01".
    if (Gen != fgFrom301)
        Columns << TTesmoTreeColumn::Below301;
    Columns << (Gen == fgBefore201 ? TTesmoTreeColumn::Below201 : TTesmoTreeColumn::From201);
    const TTesmoModel Row = RowModel(Model);
    for (TTesmoTreeColumn Column : Columns) {
        for (const TTesmoTreeDeletion &Deletion : TreeDeletions) {
            if (Deletion.Model != Row || Deletion.Column != Column)
                continue;
            TFormDeviceUI::DeleteNodes(Deletion.Tree == TTesmoTree::Readings ? Readings : Settings,
                                       QString::fromLatin1(Deletion.Text), Deletion.Exact);
        }
    }
}

int TesmoPageOfNode(TTesmoTree Tree, const QTreeWidgetItem *Node, int Model)
{
    if (!Node)
        return -1;
    const QTreeWidgetItem *Parent = Node->parent();
    for (const TTesmoNodeRule &Rule : NodeRules) {
        if (Rule.Tree != Tree || !SameText(Node->text(0), Rule.Text))
            continue;
        if (Rule.Parent && !(Parent && SameText(Parent->text(0), Rule.Parent)))
            continue;
        // This skips one rule, not the node. As no later rule names "Energy", that node of a Tesmo
        // C runs through to -1.
        if (Rule.NotModelC && Model == lmC)
            continue;
        return Rule.Page;
    }
    return -1;
}
