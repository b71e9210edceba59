#pragma once

#include <QString>
#include <QStringList>

// One list of the category and unit dialog as the user edits it: the items, the text typed into
// the list's edit, the selected item and whether "Add" and "Delete" may be pressed. The dialog
// shows what the model holds and passes every edit, click and button press to it.
//
// Texts are cleaned (CleanItemName) before they are compared or added; the comparison is exact
// (case-sensitive). A list that allows an empty entry (units) takes one empty item; one that
// does not (categories) never takes it.
class TInputNameListModel
{
public:
    TInputNameListModel(const QStringList &Items, bool EmptyAllowed);

    const QStringList &Items() const { return FItems; }
    const QString &EditText() const { return FEditText; }
    int Selected() const { return FSelected; }   // -1: none
    bool AddEnabled() const { return FAddEnabled; }
    bool DeleteEnabled() const { return FDeleteEnabled; }

    // The edit's text changed (typed, or set by the model itself).
    void SetEditText(const QString &Text);
    // Appends the edit's cleaned text; the edit keeps its text. Nothing while "Add" is off.
    void Add();
    // An item was clicked: its text goes into the edit, "Delete" may be pressed.
    void Select(int Index);
    // Deletes the selected item; the selection moves to the item now at its place, or to the
    // new last item. Nothing selected afterwards turns "Delete" off.
    void Delete();

private:
    QStringList FItems;
    QString FEditText;
    int FSelected = -1;
    bool FEmptyAllowed;
    bool FAddEnabled = false;
    bool FDeleteEnabled = false;
};
