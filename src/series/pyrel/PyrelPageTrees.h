#pragma once

#include <span>

class QTreeWidget;
class QTreeWidgetItem;

// The two page trees of the Pyrel view: every node in tree order, the nodes each model lacks,
// and the page a selected node opens.

enum class TPyrelTree { Readings, Settings };

// One node: its tree, its text and the text of its parent (nullptr for a top-level node). A
// parent named twice ("Current Month TOU") is the last one added so far.
struct TPyrelTreeNode
{
    TPyrelTree Tree;
    const char *Text;
    const char *Parent;
};
std::span<const TPyrelTreeNode> PyrelTreeNodes();

// One deletion of a model: the nodes whose text contains Text go with their children, the first
// in tree order each time, until none is left. A model outside A..C deletes nothing.
struct TPyrelTreeDeletion
{
    int Model;
    TPyrelTree Tree;
    const char *Text;
};
std::span<const TPyrelTreeDeletion> PyrelTreeDeletions();

// Fills both trees with every node, then deletes what the model lacks.
void BuildPyrelPageTrees(QTreeWidget *Readings, QTreeWidget *Settings, int Model);
// The Readings nodes folded after the trees are expanded: those whose text holds "TOU".
void CollapsePyrelTOUNodes(QTreeWidget *Readings);

// How a rule compares a text: not at all (no such level asked), exactly, or as a prefix (the
// view appends a time stamp to some node texts).
enum class TPyrelMatch { None, Equals, BeginsWith };

struct TPyrelTextTest
{
    TPyrelMatch Match;
    const char *Text;
};

// A rule of the tree handlers: the node, its parent and its grandparent pass their tests; a
// level that is asked for and missing fails. Rules are tried in order, the first that holds
// gives the page.
struct TPyrelNodeRule
{
    TPyrelTree Tree;
    TPyrelTextTest Node;
    TPyrelTextTest Parent;
    TPyrelTextTest Grandparent;
    int Page;
};
std::span<const TPyrelNodeRule> PyrelNodeRules();

// The page the node opens; -1 for no node or a node that opens none ("Energy", "Harmonics").
int PyrelPageOfNode(TPyrelTree Tree, const QTreeWidgetItem *Node);
