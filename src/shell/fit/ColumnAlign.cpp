#include "shell/fit/ColumnAlign.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMap>
#include <QVector>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// A panel of readings: a grid of captions, values and buttons only.
QGridLayout *ReadingGrid(QWidget *Panel)
{
    auto *Grid = qobject_cast<QGridLayout *>(Panel->layout());
    if (!Grid || Grid->count() == 0)
        return nullptr;
    for (int I = 0; I < Grid->count(); ++I) {
        const QWidget *Item = Grid->itemAt(I)->widget();
        if (!Item || !(qobject_cast<const QLabel *>(Item) || qobject_cast<const QAbstractButton *>(Item)))
            return nullptr;
    }
    return Grid;
}

// The columns a grid's items of one column take (a grid also counts the empty column that takes
// its spare room, and an item spanning to the last column, a panel's title, spans that too).
int UsedColumns(QGridLayout *Grid)
{
    int Used = 0;
    for (int I = 0; I < Grid->count(); ++I) {
        int Row = 0, Column = 0, Rows = 0, Columns = 0;
        Grid->getItemPosition(I, &Row, &Column, &Rows, &Columns);
        if (Columns == 1)
            Used = std::max(Used, Column + 1);
    }
    return Used;
}

// The width each column of a grid would like, of the items within one column.
QVector<int> ColumnWidths(QGridLayout *Grid, int Used)
{
    QVector<int> Widths(Used, 0);
    for (int I = 0; I < Grid->count(); ++I) {
        const QWidget *Item = Grid->itemAt(I)->widget();
        int Row = 0, Column = 0, Rows = 0, Columns = 0;
        Grid->getItemPosition(I, &Row, &Column, &Rows, &Columns);
        if (Columns == 1 && Column < Used && Item && !Item->isHidden())
            Widths[Column] = std::max(Widths[Column], Item->sizeHint().expandedTo(Item->minimumSize()).width());
    }
    return Widths;
}

}  // namespace

TColumnAlign::TColumnAlign(const QList<QWidget *> &Panels, QObject *Parent) : QObject(Parent)
{
    for (QWidget *Panel : Panels)
        FPanels << Panel;
}

void TColumnAlign::Install(QWidget *Page)
{
    if (!Page)
        return;
    // A panel may get its readings after the page is made (by model and firmware): every panel
    // of a grid is watched, and judged whenever it is aligned.
    QList<QWidget *> Panels;
    for (QWidget *Panel : Page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (qobject_cast<QGridLayout *>(Panel->layout()))
            Panels << Panel;
    if (Panels.isEmpty())
        return;
    auto *Align = new TColumnAlign(Panels, Page);
    for (QWidget *Panel : Panels)
        Panel->installEventFilter(Align);
    Align->Align();
}

void TColumnAlign::Align()
{
    FAligning = true;
    QMap<int, QList<QGridLayout *>> ByColumns;
    for (const QPointer<QWidget> &Panel : FPanels)
        if (Panel)
            if (QGridLayout *Grid = ReadingGrid(Panel))
                ByColumns[UsedColumns(Grid)] << Grid;
    for (auto Group = ByColumns.cbegin(); Group != ByColumns.cend(); ++Group) {
        const QList<QGridLayout *> &Grids = Group.value();
        const int Used = Group.key();
        if (Grids.size() < 2) {
            // A panel of its own kind: its columns are only kept from going below its texts.
            QGridLayout *Grid = Grids.first();
            const QVector<int> Widths = ColumnWidths(Grid, Used);
            for (int C = 0; C < Used; ++C)
                if (Grid->columnMinimumWidth(C) != Widths[C])
                    Grid->setColumnMinimumWidth(C, Widths[C]);
            continue;
        }
        QVector<int> Shared(Used, 0);
        for (QGridLayout *Grid : Grids) {
            const QVector<int> Widths = ColumnWidths(Grid, Used);
            for (int C = 0; C < Used; ++C)
                Shared[C] = std::max(Shared[C], Widths[C]);
        }
        // Each column as wide as the widest needs it, with the spacing after it (a grid leaves
        // out the spacing beside a column whose items are all hidden); the spare room of a panel
        // goes to an empty column after them, so that no column takes a share of its own.
        for (QGridLayout *Grid : Grids) {
            const int Spacing = SpacingOf(Grid);
            if (Grid->horizontalSpacing() != 0)
                Grid->setHorizontalSpacing(0);
            for (int C = 0; C < Used; ++C) {
                const int Width = Shared[C] + (C + 1 < Used ? Spacing : 0);
                if (Grid->columnMinimumWidth(C) != Width)
                    Grid->setColumnMinimumWidth(C, Width);
            }
            // The grid has no column there before it is given the stretch: asking it for the
            // stretch of a column it lacks reads past its columns.
            if (Grid->columnCount() <= Used || Grid->columnStretch(Used) != 1)
                Grid->setColumnStretch(Used, 1);
        }
    }
    FAligning = false;
}

void TColumnAlign::Refit()
{
    Align();
}

// The spacing the page gave the grid's columns, at the text size the panel has now: kept as the
// grid gives it up the first time it is lined up, in the font the panel had then.
int TColumnAlign::SpacingOf(QGridLayout *Grid)
{
    const QWidget *Panel = Grid->parentWidget();
    auto Found = FSpacings.find(Grid);
    if (Found == FSpacings.end())
        Found = FSpacings.insert(Grid, {std::max(Grid->horizontalSpacing(), 0), Panel->font().pointSizeF()});
    const qreal Points = Panel->font().pointSizeF();
    const qreal Ratio = Found->Points > 0 && Points > 0 ? Points / Found->Points : 1;
    return int(std::lround(Found->Spacing * Ratio));
}

bool TColumnAlign::eventFilter(QObject *Watched, QEvent *Event)
{
    const QEvent::Type Type = Event->type();
    if (!FAligning && (Type == QEvent::LayoutRequest || Type == QEvent::Show || Type == QEvent::Hide))
        Align();
    return QObject::eventFilter(Watched, Event);
}
