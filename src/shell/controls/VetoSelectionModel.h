#pragma once

#include <QItemSelectionModel>

#include <functional>

class QTreeWidget;

// The selection of a single-selection view whose current item can be refused a change: before
// the current index moves, OnChanging is asked with the index that would become current, and
// the move happens only when it answers true. A refused move leaves current index and selection
// as they were, whoever asked for it (a click, a key, the program). The selection follows the
// current index: a request to select another index than the current one (or the one being made
// current) is dropped.
class TVetoSelectionModel : public QItemSelectionModel
{
    Q_OBJECT
public:
    explicit TVetoSelectionModel(QAbstractItemModel *Model, QObject *parent = nullptr);

    // Gives a tree widget a veto selection in place of its own, its item signals
    // (currentItemChanged, itemSelectionChanged) and item selection states kept as before.
    static TVetoSelectionModel *InstallOn(QTreeWidget *Tree);

    std::function<bool(const QModelIndex &NewIndex)> OnChanging;

    void setCurrentIndex(const QModelIndex &Index, QItemSelectionModel::SelectionFlags Command) override;
    void select(const QItemSelection &Selection, QItemSelectionModel::SelectionFlags Command) override;
    using QItemSelectionModel::select;

private:
    QPersistentModelIndex FBecoming;   // the index being made current, while that runs
};
