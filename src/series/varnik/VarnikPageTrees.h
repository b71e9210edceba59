#pragma once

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

// The page a node of the tree opens: exact, case-sensitive match of its text and, where the
// table gives one, of its parent's text; -1 for no node, a group node or an unknown text.
int VarnikPageOfNode(TVarnikTree Tree, const QTreeWidgetItem *Node);
