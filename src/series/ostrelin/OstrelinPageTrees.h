#pragma once

#include <span>

class QTreeWidget;
class QTreeWidgetItem;

// The two page trees of the Ostrelin view and the page a selected node opens.

enum class TOstrelinTree { Readings, Settings };

// One node in tree order: its tree, its text, the text of its parent (nullptr: top level) and
// the page it opens (-1: a parent node without a page). A node opens its page only under a
// parent of that text.
struct TOstrelinTreeNode
{
    TOstrelinTree Tree;
    const char *Text;
    const char *Parent;
    int Page;
};
std::span<const TOstrelinTreeNode> OstrelinTreeNodes();

// What a basic model lacks: every node whose text contains one of these goes, with its children.
struct TOstrelinTreeDeletion
{
    TOstrelinTree Tree;
    const char *Text;
};
std::span<const TOstrelinTreeDeletion> OstrelinBasicDeletions();

// Fills both trees with every node, then, unless the model is omS, deletes what it lacks.
void BuildOstrelinPageTrees(QTreeWidget *Readings, QTreeWidget *Settings, int Model);

// The page (TOstrelinPage) the node of the tree opens; -1 for no node, a parent node and a node
// of another text or parent.
int OstrelinPageOfNode(TOstrelinTree Tree, const QTreeWidgetItem *Node);
