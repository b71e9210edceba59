/*
 * Builds the readings and settings trees of a Kelvon view and turns a node back into its page
 * number. Both directions run on the same two node tables: BuildKelvonPageTrees adds their texts
 * as nodes, and the lookups compare a node's text with the same rows.
 */
#include "series/kelvon/KelvonPageTrees.h"

#include "series/kelvon/KelvonTypes.h"
#include "shell/device/frmDeviceUI.h"

#include <QTreeWidget>

namespace {

struct TKelvonNode
{
    const char *Text;
    int Page;
};

const TKelvonNode KelvonReadingNodes[] = {
    {"Real-Time Metering", qkRealTimeMetering},
    {"Data Log", qkDataLog},
    {"Device Information", qkDeviceInformation},
};

const TKelvonNode KelvonSettingNodes[] = {
    {"General", qkGeneralSettings},
    {"Data Log", qkDataLogSettings},
};

// Nodes are deleted by this text, so it has to stay equal to the "Data Log" rows of both tables.
const char *const KelvonDataLogNode = "Data Log";

template <std::size_t N>
int KelvonPageOfText(const TKelvonNode (&Nodes)[N], const QTreeWidgetItem *Node)
{
    if (!Node)
        return -1;
    // The text alone decides: "Data Log" gives qkDataLog from the reading rows but
    // qkDataLogSettings from the setting rows, so the caller has to ask the function of the node's
    // own tree.
    for (const TKelvonNode &Row : Nodes)
        if (Node->text(0) == QLatin1String(Row.Text))
            return Row.Page;
    return -1;
}

}  // namespace

void BuildKelvonPageTrees(QTreeWidget *Readings, QTreeWidget *Settings, int Model,
                          bool NewFirmware, bool DataLogPresent)
{
    for (const TKelvonNode &Node : KelvonReadingNodes)
        TFormDeviceUI::AddNodeUnder(Readings, Node.Text, nullptr);
    for (const TKelvonNode &Node : KelvonSettingNodes)
        TFormDeviceUI::AddNodeUnder(Settings, Node.Text, nullptr);
    // All three conditions are needed to keep the nodes; a kmA meter loses them even with both
    // flags true.
    if (Model == kmB && NewFirmware && DataLogPresent)
        return;
    for (QTreeWidget *Tree : {Readings, Settings})
        TFormDeviceUI::DeleteNodes(Tree, QLatin1String(KelvonDataLogNode), false);
}

int KelvonReadingsPageOfNode(const QTreeWidgetItem *Node)
{
    return KelvonPageOfText(KelvonReadingNodes, Node);
}

int KelvonSettingsPageOfNode(const QTreeWidgetItem *Node)
{
    return KelvonPageOfText(KelvonSettingNodes, Node);
}
