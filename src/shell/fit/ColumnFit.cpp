#include "shell/fit/ColumnFit.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <cmath>

TColumnFit::TColumnFit(QAbstractItemView *View) : QObject(View), FView(View) {}

void TColumnFit::Install(QAbstractItemView *View)
{
    // The fitter is the view's child, so a view that has one is not fitted twice.
    if (!View || !View->model() || View->findChild<TColumnFit *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto *Fit = new TColumnFit(View);
    Fit->Watch();
    Fit->ShareFont();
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
                if (!Parent.isValid())
                    FitCells(First, Last, 0, FView->model()->columnCount() - 1);
            });
    connect(Model, &QAbstractItemModel::modelReset, this, [this] { FitAll(); });
    connect(Model, &QAbstractItemModel::columnsInserted, this, [this] { FitAll(); });
    connect(Model, &QAbstractItemModel::columnsRemoved, this, [this] { FitAll(); });
    connect(Model, &QAbstractItemModel::headerDataChanged, this, [this] { FitTitles(); });
    if (QHeaderView *Header = Columns())
        connect(Header, &QHeaderView::sectionResized, this,
                [this](int Column, int, int Width) { Resized(Column, Width); });
    FView->installEventFilter(this);
}

// A width the program sets below what the column needs; a drag by the user (a mouse button
// down) stands.
void TColumnFit::Resized(int Column, int Width)
{
    if (FGrowing || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    if (Column < FNeeds.size() && Width < FNeeds.at(Column))
        Grow(Column, FNeeds.at(Column));
}

bool TColumnFit::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FView && Event->type() == QEvent::FontChange) {
        ShareFont();
        FitAll();
    }
    return QObject::eventFilter(Watched, Event);
}

// A table's headers keep the font they were made with when the table takes a new one from its
// page: they are given the table's.
void TColumnFit::ShareFont()
{
    if (auto *Table = qobject_cast<QTableView *>(FView)) {
        Table->horizontalHeader()->setFont(FView->font());
        Table->verticalHeader()->setFont(FView->font());
    }
}

void TColumnFit::FitAll()
{
    FNeeds.clear();
    FPaddings.clear();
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

// A grid's rows are as high as they were made, or as a line of its font needs: from the heights
// they were made with, so that a grid back at a smaller font has the rows of one made in it.
void TColumnFit::FitRows()
{
    auto *Table = qobject_cast<QTableView *>(FView);
    if (!Table)
        return;
    QHeaderView *Rows = Table->verticalHeader();
    if (FRowDefault < 0) {
        FRowDefault = Rows->defaultSectionSize();
        FRowMinimum = Rows->minimumSectionSize();
    }
    const int Line = FView->fontMetrics().height() + 2 * (FView->style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, FView) + 1);
    Rows->setMinimumSectionSize(std::max(FRowMinimum, Line));
    Rows->setDefaultSectionSize(std::max(FRowDefault, Line));
}

void TColumnFit::FitCells(int FirstRow, int LastRow, int FirstColumn, int LastColumn)
{
    const QAbstractItemModel *Model = FView->model();
    LastRow = std::min(LastRow, FirstRow + MaxRowsMeasured - 1);
    for (int R = std::max(FirstRow, 0); R <= LastRow; ++R)
        for (int C = std::max(FirstColumn, 0); C <= LastColumn; ++C)
            FitCell(Model->index(R, C));
}

// A cell needs its text's advance and what its delegate puts round a text in that column
// (margins, a check box), measured once a column: asking the delegate for every cell would cost
// far more, as a list refreshed on every answer does for each of its cells.
void TColumnFit::FitCell(const QModelIndex &Index)
{
    const QString Text = Index.data(Qt::DisplayRole).toString();
    const int Column = Index.column();
    if (Text.isEmpty() || Column < 0)
        return;
    const qreal Advance = QFontMetricsF(FView->font()).horizontalAdvance(Text);
    if (FPaddings.size() <= Column)
        FPaddings.resize(Column + 1, -1);
    if (FPaddings.at(Column) < 0) {
        int Width = FView->sizeHintForIndex(Index).width();
        if (auto *Tree = qobject_cast<QTreeView *>(FView); Tree && Column == 0 && Tree->rootIsDecorated())
            Width += Tree->indentation();
        FPaddings[Column] = std::max<qreal>(0, Width - Advance);
    }
    Grow(Column, int(std::ceil(Advance + FPaddings.at(Column))));
}

void TColumnFit::Grow(int Column, int Width)
{
    QHeaderView *Header = Columns();
    if (!Header || Column < 0 || Column >= Header->count() || Header->isSectionHidden(Column))
        return;
    if (FNeeds.size() < Header->count())
        FNeeds.resize(Header->count());
    FNeeds[Column] = std::max(FNeeds.at(Column), Width);
    if (Header->sectionSize(Column) < Width) {
        FGrowing = true;
        Header->resizeSection(Column, Width);
        if (Header->stretchLastSection() && Header->visualIndex(Column) < Header->count() - 1) {
            // A last column that stretched to fill the list keeps that width when the others
            // grow past the list's width, however wide it got: it goes back to its own width and
            // stretches only into the room still left.
            Header->setStretchLastSection(false);
            Header->setStretchLastSection(true);
        }
        FGrowing = false;
    }
}
