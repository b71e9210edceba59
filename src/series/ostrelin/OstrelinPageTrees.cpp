/*
 * Builds the two page trees from one node table and finds a node's page in the same table.
 * Building adds all rows in table order; a model other than omS then loses the nodes that match
 * the deletion table. Lookup goes by tree, text and parent text rather than by position, so it
 * also holds for a tree with deleted nodes.
 */
#include "series/ostrelin/OstrelinPageTrees.h"

#include "series/ostrelin/OstrelinTypes.h"
#include "shell/device/frmDeviceUI.h"

#include <QTreeWidget>

namespace {

constexpr TOstrelinTree OstrelinReadings = TOstrelinTree::Readings;
constexpr TOstrelinTree OstrelinSettingsTree = TOstrelinTree::Settings;
const char *const OstrelinHarmonics = "Harmonics";

// Harmonics comes before its three children because the rows are added in this order and each
// child names its parent by text.
const TOstrelinTreeNode OstrelinNodes[] = {
    {OstrelinReadings, "Real-Time Metering", nullptr, qaRealTimeMetering},
    {OstrelinReadings, "Digital I/O", nullptr, qaDigitalIO},
    {OstrelinReadings, "Energy", nullptr, qaEnergy},
    {OstrelinReadings, "Harmonics", nullptr, -1},
    {OstrelinReadings, "THD", OstrelinHarmonics, qaTHD},
    {OstrelinReadings, "Voltage Spectrum", OstrelinHarmonics, qaVoltageSpectrum},
    {OstrelinReadings, "Current Spectrum", OstrelinHarmonics, qaCurrentSpectrum},
    {OstrelinReadings, "Phase Angles", nullptr, qaPhaseAngles},
    {OstrelinReadings, "Max and Min", nullptr, qaMaxAndMin},
    {OstrelinReadings, "Alarm Log", nullptr, qaAlarmLog},
    {OstrelinReadings, "Device Information", nullptr, qaDeviceInformation},
    {OstrelinSettingsTree, "General", nullptr, qaGeneralSettings},
    {OstrelinSettingsTree, "Alarm", nullptr, qaAlarmSettings},
};

// "Spectrum" takes out both Voltage Spectrum and Current Spectrum; THD does not contain it and
// stays under Harmonics.
const TOstrelinTreeDeletion OstrelinDeletions[] = {
    {OstrelinReadings, "Spectrum"},
    {OstrelinReadings, "Max and Min"},
    {OstrelinReadings, "Alarm Log"},
    {OstrelinSettingsTree, "Alarm"},
};

QTreeWidget *OstrelinTreeOf(TOstrelinTree Tree, QTreeWidget *Readings, QTreeWidget *Settings)
{
    return Tree == TOstrelinTree::Readings ? Readings : Settings;
}

}  // namespace

std::span<const TOstrelinTreeNode> OstrelinTreeNodes()
{
    return OstrelinNodes;
}

std::span<const TOstrelinTreeDeletion> OstrelinBasicDeletions()
{
    return OstrelinDeletions;
}

void BuildOstrelinPageTrees(QTreeWidget *Readings, QTreeWidget *Settings, int Model)
{
    for (const TOstrelinTreeNode &Node : OstrelinNodes)
        TFormDeviceUI::AddNodeUnder(OstrelinTreeOf(Node.Tree, Readings, Settings), Node.Text, Node.Parent);
    if (Model == omS)
        return;
    for (const TOstrelinTreeDeletion &Deletion : OstrelinDeletions)
        TFormDeviceUI::DeleteNodes(OstrelinTreeOf(Deletion.Tree, Readings, Settings),
                                   QLatin1String(Deletion.Text), false);
}

int OstrelinPageOfNode(TOstrelinTree Tree, const QTreeWidgetItem *Node)
{
    if (!Node)
        return -1;
    const QTreeWidgetItem *Parent = Node->parent();
    const QString ParentText = Parent ? Parent->text(0) : QString();
    for (const TOstrelinTreeNode &Row : OstrelinNodes) {
        if (Row.Tree != Tree || Node->text(0) != QLatin1String(Row.Text))
            continue;
        // Only the THD and spectrum rows name a parent; for the others the tree and the text
        // decide alone.
        if (Row.Parent && ParentText != QLatin1String(Row.Parent))
            continue;
        // This is -1 for Harmonics, the same answer as for no match.
        return Row.Page;
    }
    return -1;
}
