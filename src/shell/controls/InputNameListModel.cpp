/*
 * Keeps an editable list of names together with its selection and the state of its two buttons.
 * Every change of the edit text passes through SetEditText, which decides whether it may be added.
 */
#include "shell/controls/InputNameListModel.h"

#include "comm/protocol/glbMain.h"

#include <algorithm>

TInputNameListModel::TInputNameListModel(const QStringList &Items, bool EmptyAllowed)
    : FItems(Items), FEmptyAllowed(EmptyAllowed)
{
}

void TInputNameListModel::SetEditText(const QString &Text)
{
    FEditText = Text;
    const QString Clean = CleanItemName(Text);
    FAddEnabled = (FEmptyAllowed || !Clean.isEmpty()) && !FItems.contains(Clean, Qt::CaseSensitive);
}

void TInputNameListModel::Add()
{
    if (!FAddEnabled)
        return;
    FItems.append(CleanItemName(FEditText));
    // The text is now in the list, so a second Add would double it.
    FAddEnabled = false;
}

void TInputNameListModel::Select(int Index)
{
    if (Index < 0 || Index >= FItems.size()) {
        FSelected = -1;
        FDeleteEnabled = false;
        return;
    }
    FSelected = Index;
    SetEditText(FItems.at(Index));
    FDeleteEnabled = true;
}

void TInputNameListModel::Delete()
{
    if (FSelected >= 0 && FSelected < FItems.size()) {
        FItems.removeAt(FSelected);
        // Of three items, deleting index 2 selects 1; deleting the only item gives -1, which
        // clears the selection.
        Select(std::min(FSelected, int(FItems.size()) - 1));
    } else {
        Select(-1);
    }
    // Select(-1) leaves the edit alone, so its text is checked again here: the deleted name may
    // now be added.
    SetEditText(FEditText);
}
