#pragma once

#include "series/tesmo/TesmoTypes.h"

#include <span>

class QTreeWidget;
class QTreeWidgetItem;

// The two page trees of the Tesmo view: every node in tree order, the nodes each model and
// register map lacks, and the page a selected node opens.

enum class TTesmoTree { Readings, Settings };

// One node: its tree, its text and the text of its parent (nullptr for a top-level node).
struct TTesmoTreeNode
{
    TTesmoTree Tree;
    const char *Text;
    const char *Parent;
};
std::span<const TTesmoTreeNode> TesmoTreeNodes();

// When a deletion applies: always, below "3.01", and then one of below "2.01" and from "2.01".
enum class TTesmoTreeColumn { Always, Below301, Below201, From201 };

// One deletion of a model's row: the nodes whose text contains Text (or equals it, Exact) go
// with their children, the first in tree order each time, until none is left. Rows of a model
// and column run in table order; a model outside A, B and C takes the rows of lmD.
struct TTesmoTreeDeletion
{
    TTesmoModel Model;
    TTesmoTreeColumn Column;
    TTesmoTree Tree;
    const char *Text;
    bool Exact = false;
};
std::span<const TTesmoTreeDeletion> TesmoTreeDeletions();

// Fills both trees with every node, then deletes what the model and the register map lack.
void BuildTesmoPageTrees(QTreeWidget *Readings, QTreeWidget *Settings, int Model,
                         TTesmoFirmwareGen Gen);

// A rule of the tree handlers: a node of the text (and, where given, under a parent of that
// text) opens the page; NotModelC: only when the model is not Tesmo C. Rules are tried in
// order, texts compared exactly.
struct TTesmoNodeRule
{
    TTesmoTree Tree;
    const char *Text;
    const char *Parent;
    int Page;
    bool NotModelC = false;
};
std::span<const TTesmoNodeRule> TesmoNodeRules();

// The page the node opens for the model; -1 for no node or a node that opens none (the
// "Energy" node of a Tesmo C, which has children).
int TesmoPageOfNode(TTesmoTree Tree, const QTreeWidgetItem *Node, int Model);
