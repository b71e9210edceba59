#include "shell/controls/VetoSelectionModel.h"

#include <QScopedValueRollback>
#include <QTreeWidget>

namespace {

// Whether two indexes stand in the same row (a selection holds one index per column).
bool SameRow(const QModelIndex &A, const QModelIndex &B)
{
    return A.isValid() && B.isValid() && A.siblingAtColumn(0) == B.siblingAtColumn(0);
}

}  // namespace

TVetoSelectionModel::TVetoSelectionModel(QAbstractItemModel *Model, QObject *parent)
    : QItemSelectionModel(Model, parent)
{
}

// A tree widget ties its item signals to the selection model it was built with, by these
// slots of its own; the new selection is tied to them the same way.
TVetoSelectionModel *TVetoSelectionModel::InstallOn(QTreeWidget *Tree)
{
    auto *Selection = new TVetoSelectionModel(Tree->model(), Tree);
    QItemSelectionModel *Previous = Tree->selectionModel();
    Tree->setSelectionModel(Selection);
    QObject::connect(Selection, SIGNAL(currentChanged(QModelIndex,QModelIndex)), Tree,
                     SLOT(_q_emitCurrentItemChanged(QModelIndex,QModelIndex)));
    QObject::connect(Selection, SIGNAL(selectionChanged(QItemSelection,QItemSelection)), Tree,
                     SLOT(_q_selectionChanged(QItemSelection,QItemSelection)));
    delete Previous;
    return Selection;
}

void TVetoSelectionModel::setCurrentIndex(const QModelIndex &Index,
                                          QItemSelectionModel::SelectionFlags Command)
{
    if (Index != currentIndex() && OnChanging && !OnChanging(Index))
        return;
    // A view that moves the current index without selecting (a click selects afterwards, a drag
    // before) still gets the selection on the new current index.
    if (Command == QItemSelectionModel::NoUpdate && Index != currentIndex())
        Command = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    const QScopedValueRollback<QPersistentModelIndex> Becoming(FBecoming, Index);
    QItemSelectionModel::setCurrentIndex(Index, Command);
}

void TVetoSelectionModel::select(const QItemSelection &Selection,
                                 QItemSelectionModel::SelectionFlags Command)
{
    if (OnChanging && (Command & (QItemSelectionModel::Select | QItemSelectionModel::Toggle))) {
        for (const QModelIndex &Index : Selection.indexes()) {
            if (!SameRow(Index, currentIndex()) && !SameRow(Index, FBecoming))
                return;
        }
    }
    QItemSelectionModel::select(Selection, Command);
}
