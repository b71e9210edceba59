/*
 * Widens the columns of a tree or table view so that titles and cell texts fit, without ever
 * narrowing one. Install marks the view, hooks the model's signals and the view's font change,
 * then measures everything once. Later signals measure just the cells or titles concerned, and the
 * widths found end in Grow, which alone resizes columns. The model must be set before Install,
 * because the connections are made to that model.
 */
#include "shell/ColumnFit.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

namespace {

const char *const ColumnFitProperty = "ColumnFitInstalled";
// More than a cell's margins, check box and decoration take beside its text.
const int ClearSlack = 48;

}  // namespace

TColumnFit::TColumnFit(QAbstractItemView *View) : QObject(View), FView(View) {}

void TColumnFit::Install(QAbstractItemView *View)
{
    // A view without a model is turned away before it is marked, so a later call can still install
    // the fit.
    if (!View || View->property(ColumnFitProperty).toBool() || !View->model())
        return;
    View->setProperty(ColumnFitProperty, true);
    auto *Fit = new TColumnFit(View);
    Fit->Watch();
    Fit->FitAll();
}

QHeaderView *TColumnFit::Columns() const
{
    if (auto *Tree = qobject_cast<QTreeView *>(FView))
        return Tree->header();
    if (auto *Table = qobject_cast<QTableView *>(FView))
        return Table->horizontalHeader();
    return nullptr;
}

void TColumnFit::Watch()
{
    const QAbstractItemModel *Model = FView->model();
    connect(Model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &TopLeft, const QModelIndex &BottomRight) {
                FitCells(TopLeft.row(), BottomRight.row(), TopLeft.column(), BottomRight.column());
            });
    connect(Model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &Parent, int First, int Last) {
                // FitCells indexes rows without a parent, so rows inserted below another item are
                // passed over; their numbers would name the wrong top-level rows.
                if (!Parent.isValid())
                    FitCells(First, Last, 0, FView->model()->columnCount() - 1);
            });
    connect(Model, &QAbstractItemModel::modelReset, this, [this] { FitAll(); });
    connect(Model, &QAbstractItemModel::columnsInserted, this, [this] { FitAll(); });
    connect(Model, &QAbstractItemModel::headerDataChanged, this, [this] { FitTitles(); });
    FView->installEventFilter(this);
}

bool TColumnFit::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FView && Event->type() == QEvent::FontChange)
        FitAll();
    return QObject::eventFilter(Watched, Event);
}

void TColumnFit::FitAll()
{
    // Titles come first because FitCell compares texts with the current column width and can skip
    // more cells once the titles have widened it.
    FitTitles();
    FitRows();
    FitCells(0, FView->model()->rowCount() - 1, 0, FView->model()->columnCount() - 1);
}

void TColumnFit::FitTitles()
{
    QHeaderView *Header = Columns();
    if (!Header || Header->isHidden())
        return;
    for (int C = 0; C < Header->count(); ++C)
        Grow(C, Header->sectionSizeHint(C));
}

// A grid's rows take the height its default row was given for the font it was made with.
void TColumnFit::FitRows()
{
    auto *Table = qobject_cast<QTableView *>(FView);
    if (!Table)
        return;
    QHeaderView *Rows = Table->verticalHeader();
    const int Line = FView->fontMetrics().height() + 2 * (FView->style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, FView) + 1);
    if (Rows->defaultSectionSize() < Line)
        Rows->setDefaultSectionSize(Line);
    if (Rows->minimumSectionSize() < Line)
        Rows->setMinimumSectionSize(Line);
}

void TColumnFit::FitCells(int FirstRow, int LastRow, int FirstColumn, int LastColumn)
{
    const QAbstractItemModel *Model = FView->model();
    // With 1000 rows starting at 0, LastRow becomes min(999, 255), so rows 0 to 255 are measured.
    // An empty model gives LastRow -1 and the loop does not run.
    LastRow = std::min(LastRow, FirstRow + MaxRowsMeasured - 1);
    for (int R = std::max(FirstRow, 0); R <= LastRow; ++R)
        for (int C = std::max(FirstColumn, 0); C <= LastColumn; ++C)
            FitCell(Model->index(R, C));
}

// Most texts are well inside their column: those are told by their advance alone, which costs
// far less than asking the delegate, as a list refreshed on every answer does for each cell.
void TColumnFit::FitCell(const QModelIndex &Index)
{
    QHeaderView *Header = Columns();
    const QString Text = Index.data(Qt::DisplayRole).toString();
    if (!Header || Text.isEmpty())
        return;
    // A text 60 pixels wide counts as 108 and is passed over in a column of 120, but goes on to
    // the delegate in one of 108 or less.
    if (FView->fontMetrics().horizontalAdvance(Text) + ClearSlack < Header->sectionSize(Index.column()))
        return;
    int Width = FView->sizeHintForIndex(Index).width();
    // The size hint covers the item alone, while a decorated root also shifts column 0 to the
    // right by one indentation.
    if (auto *Tree = qobject_cast<QTreeView *>(FView); Tree && Index.column() == 0 && Tree->rootIsDecorated())
        Width += Tree->indentation();
    Grow(Index.column(), Width);
}

void TColumnFit::Grow(int Column, int Width)
{
    QHeaderView *Header = Columns();
    if (!Header || Column >= Header->count() || Header->isSectionHidden(Column))
        return;
    if (Header->sectionSize(Column) < Width)
        Header->resizeSection(Column, Width);
}
