#pragma once

#include <QString>

#include <span>

class QTreeWidget;
class QTreeWidgetItem;

// The two page trees of the Varnik view: their nodes in order, the pages the nodes open, and
// the nodes each model lacks.

enum class TVarnikTree { Readings, Settings };

// One node: its tree, its text, the text of its parent (nullptr for a top-level node) and the
// page it opens (-1: a group node that opens none). Nodes stand in tree order; a node whose
// parent is given is opened only under a parent of that text.
struct TVarnikTreeNode
{
    TVarnikTree Tree;
    const char *Text;
    const char *Parent;
    int Page;
};
std::span<const TVarnikTreeNode> VarnikTreeNodes();

// The nodes a model lacks, deleted by text ("contains") from each tree, Readings first.
struct TVarnikTreeRemoval
{
    int Model;
    const char *Readings[5];   // unused places nullptr
    const char *Settings[6];
};
std::span<const TVarnikTreeRemoval> VarnikTreeRemovals();

// Fills both trees with every node, then deletes what Model lacks (a model outside 0..3 keeps
// all).
void BuildVarnikPageTrees(QTreeWidget *Readings, QTreeWidget *Settings, int Model);

// The Settings nodes that only some firmware has, as the identification keeps them: "Net Module 2"
// from "2.01", after "Net Module"; "BACnet Module" from "3.01", after "Net Module 2".
struct TVarnikFirmwareNode
{
    const char *Text;
    const char *After;
    const char *From;
};
std::span<const TVarnikFirmwareNode> VarnikFirmwareNodes();

// Keeps the Settings tree in step with the identified firmware, node by node in the order above:
// the first node of the text is deleted when the firmware is older than its own; a missing one
// is added for a newer firmware after the first node of the text it follows: directly after it
// for the models A, B and C, as the last node of its level for the others. Emits what the tree
// emits; the view decides what the page on show becomes.
void KeepVarnikSettingsTree(QTreeWidget *Settings, const QString &Firmware, int Model);

// The page a node of the tree opens: exact, case-sensitive match of its text and, where the
// table gives one, of its parent's text; -1 for no node, a group node or an unknown text.
int VarnikPageOfNode(TVarnikTree Tree, const QTreeWidgetItem *Node);
