/*
 * Holds the page trees as tables and derives both the widgets and the way back from a node to its
 * page from them. Building adds every node of the table and then deletes those the model lacks;
 * the firmware step afterwards adds or deletes single Settings nodes. Nodes carry no page number:
 * a node is resolved by comparing its text, and where needed its parent's, with the same table. A
 * text changed in one table must therefore be changed wherever it is repeated.
 */
#include "series/varnik/VarnikPageTrees.h"

#include "series/varnik/VarnikFirmware.h"
#include "series/varnik/VarnikTypes.h"
#include "shell/device/frmDeviceUI.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstring>

namespace {

constexpr TVarnikTree R = TVarnikTree::Readings;
constexpr TVarnikTree S = TVarnikTree::Settings;
const char *const Energy = "Energy";
const char *const Harmonics = "Harmonics";
const char *const PowerMeter = "Power Meter";

// A group's row stands before the rows that name it as parent. The same text may occur in both
// trees: "I/O Modules *1" opens a reading page in one and a settings page in the other, which is
// why each row names its tree.
const TVarnikTreeNode TreeNodes[] = {
    {R, "Real-Time Metering", nullptr, qbRealTimeMetering},
    {R, "Energy", nullptr, -1},
    {R, "Real-Time", Energy, qbEnergyRealTime},
    {R, "Current Month TOU", Energy, qbCurrentMonthTOU},
    {R, "Prior Month TOU", Energy, qbPriorMonthTOU},
    {R, "Harmonics", nullptr, -1},
    {R, "THD", Harmonics, qbTHD},
    {R, "Voltage Spectrum", Harmonics, qbVoltageSpectrum},
    {R, "Current Spectrum", Harmonics, qbCurrentSpectrum},
    {R, "Sequence Component", nullptr, qbSequenceComponent},
    {R, "Phase Angles", nullptr, qbPhaseAngles},
    {R, "I/O Modules *1", nullptr, qbIOModules1},
    {R, "I/O Modules *2", nullptr, qbIOModules2},
    {R, "Max and Min", nullptr, qbMaxAndMin},
    {R, "SOE Log", nullptr, qbSOELog},
    {R, "Alarm Log", nullptr, qbAlarmLog},
    {R, "Waveform Log", nullptr, qbWaveformLog},
    {R, "Event Log", nullptr, qbEventLog},
    {R, "Data Log", nullptr, qbDataLog},
    {R, "System Status", nullptr, qbSystemStatus},
    {R, "Device Information", nullptr, qbDeviceInformation},
    {S, "Power Meter", nullptr, -1},
    {S, "General", PowerMeter, qbGeneralSettings},
    {S, "I/O Modules *1", PowerMeter, qbIOModules1Settings},
    {S, "I/O Modules *2", PowerMeter, qbIOModules2Settings},
    {S, "Alarm", PowerMeter, qbAlarmSettings},
    {S, "Waveform", PowerMeter, qbWaveformSettings},
    {S, "Net Module", PowerMeter, qbNetModuleSettings},
    {S, "Net Module 2", PowerMeter, qbNetModule2Settings},
    {S, "BACnet Module", PowerMeter, qbBACnetModuleSettings},
    {S, "Data Log 1", PowerMeter, qbDataLog1Settings},
    {S, "Data Log 2", PowerMeter, qbDataLog2Settings},
    {S, "Data Log 3", PowerMeter, qbDataLog3Settings},
    {S, "TOU", PowerMeter, qbTOUSettings},
    {S, "Ten Years Holiday", PowerMeter, qbTenYearsHoliday},
    {S, "Pulse Input", nullptr, qbPulseInputSettings},
    {S, "Analog Input", nullptr, qbAnalogInputSettings},
};

// Since a deletion takes every node that contains the text, a new entry must not be part of a name
// that should stay: "Net Module" would also remove "Net Module 2". Places left out of a row are
// filled with nullptr.
const TVarnikTreeRemoval TreeRemovals[] = {
    {imBase,
     {"Current Month TOU", "Prior Month TOU", "Waveform Log", "Event Log", "Data Log"},
     {"Waveform", "Data Log 1", "Data Log 2", "Data Log 3", "TOU", "Ten Years Holiday"}},
    {imA,
     {"Current Month TOU", "Prior Month TOU", "Waveform Log", "Event Log"},
     {"Waveform", "TOU", "Ten Years Holiday"}},
    {imB, {"Waveform Log", "Event Log"}, {"Waveform"}},
    {imC, {"Current Month TOU", "Prior Month TOU"}, {"TOU", "Ten Years Holiday"}},
};

// The order matters: "BACnet Module" is placed by "Net Module 2", so that node has to be handled
// first. With "3.01" and both missing, the first row adds the node the second one looks for.
const TVarnikFirmwareNode FirmwareNodes[] = {
    {"Net Module 2", "Net Module", "2.01"},
    {"BACnet Module", "Net Module 2", "3.01"},
};

bool SameText(const QString &Text, const char *Literal)
{
    return Text == QLatin1String(Literal);
}

void DeleteAll(QTreeWidget *Tree, std::span<const char *const> Texts)
{
    for (const char *Text : Texts) {
        if (Text)
            TFormDeviceUI::DeleteNodes(Tree, QString::fromLatin1(Text), false);
    }
}

// The first node of the text, all nodes in index order.
QTreeWidgetItem *FirstNodeOf(QTreeWidget *Tree, const char *Text)
{
    for (QTreeWidgetItemIterator It(Tree); *It; ++It) {
        if (SameText((*It)->text(0), Text))
            return *It;
    }
    return nullptr;
}

// The node is created without an owner and belongs to the tree once inserted. A top-level anchor
// has no parent item, so its level is reached through the tree itself.
void AddNodeAfter(QTreeWidget *Tree, QTreeWidgetItem *After, const char *Text, bool Directly)
{
    auto *Node = new QTreeWidgetItem(QStringList(QString::fromLatin1(Text)));
    QTreeWidgetItem *Parent = After->parent();
    if (Parent)
        Parent->insertChild(Directly ? Parent->indexOfChild(After) + 1 : Parent->childCount(), Node);
    else
        Tree->insertTopLevelItem(Directly ? Tree->indexOfTopLevelItem(After) + 1
                                          : Tree->topLevelItemCount(),
                                 Node);
}

}  // namespace

std::span<const TVarnikFirmwareNode> VarnikFirmwareNodes()
{
    return FirmwareNodes;
}

void KeepVarnikSettingsTree(QTreeWidget *Settings, const QString &Firmware, int Model)
{
    const bool Directly = Model >= imA && Model <= imC;
    for (const TVarnikFirmwareNode &Row : FirmwareNodes) {
        const bool Wanted = VarnikFirmware::AtLeast(Firmware, Row.From);
        if (QTreeWidgetItem *Node = FirstNodeOf(Settings, Row.Text)) {
            // Deleting the item also takes it out of its tree. A wanted node that is already there
            // stays where it is, so repeated calls add no duplicates.
            if (!Wanted)
                delete Node;
            continue;
        }
        // Without the node to follow, nothing is added, even if the firmware would have it.
        QTreeWidgetItem *After = Wanted ? FirstNodeOf(Settings, Row.After) : nullptr;
        if (After)
            AddNodeAfter(Settings, After, Row.Text, Directly);
    }
}

std::span<const TVarnikTreeNode> VarnikTreeNodes()
{
    return TreeNodes;
}

std::span<const TVarnikTreeRemoval> VarnikTreeRemovals()
{
    return TreeRemovals;
}

void BuildVarnikPageTrees(QTreeWidget *Readings, QTreeWidget *Settings, int Model)
{
    for (const TVarnikTreeNode &Node : TreeNodes)
        TFormDeviceUI::AddNodeUnder(Node.Tree == TVarnikTree::Readings ? Readings : Settings, Node.Text,
                                    Node.Parent);
    for (const TVarnikTreeRemoval &Removal : TreeRemovals) {
        // The tables are filled for all models first, so a model without a removal row simply
        // keeps every node.
        if (Removal.Model != Model)
            continue;
        DeleteAll(Readings, Removal.Readings);
        DeleteAll(Settings, Removal.Settings);
    }
}

int VarnikPageOfNode(TVarnikTree Tree, const QTreeWidgetItem *Node)
{
    if (!Node)
        return -1;
    const QTreeWidgetItem *Parent = Node->parent();
    for (const TVarnikTreeNode &Row : TreeNodes) {
        // Group rows are passed over, so "Power Meter" ends at -1 like an unknown text.
        if (Row.Tree != Tree || Row.Page < 0 || !SameText(Node->text(0), Row.Text))
            continue;
        // A row without a parent does not check the node's level; a row with one refuses a
        // top-level node, so "General" outside "Power Meter" opens nothing.
        if (Row.Parent && !(Parent && SameText(Parent->text(0), Row.Parent)))
            continue;
        return Row.Page;
    }
    return -1;
}
