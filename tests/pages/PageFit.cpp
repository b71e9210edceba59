#include "PageFit.h"
#include "PageTexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

namespace PageFit {

namespace {

// Room beside a list narrower than this (at the designed text size) is the margins round it,
// no room to widen it into.
const int LeastRoom = 24;

// A button Qt puts inside a control of its own (a scroll bar's, a tab bar's, a list's header
// corner) is the control's; so are those of a scroll box of the page, scrolled by itself.
bool OwnButton(const QWidget *Button, const QWidget *Page)
{
    for (const QWidget *W = Button->parentWidget(); W && W != Page; W = W->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(W) || qobject_cast<const QAbstractSpinBox *>(W)
            || qobject_cast<const QComboBox *>(W) || qobject_cast<const QTabBar *>(W))
            return false;
    }
    return true;
}

QRect RectIn(const QWidget *Widget, const QWidget *Area)
{
    return QRect(Widget->mapTo(Area, QPoint(0, 0)), Widget->size());
}

class TFitJudge
{
public:
    TFitJudge(const QScrollArea *Area, const QWidget *Page, bool DesignSize)
        : FArea(Area), FPage(Page), FDesignSize(DesignSize)
    {
    }

    QStringList Judge()
    {
        const QWidget *Viewport = FArea->viewport();
        const QWidget *Content = FArea->widget();
        const bool Wider = Content->width() > Viewport->width();
        if (FDesignSize && Wider)
            Faults << QStringLiteral("the page is %1 px wide in an area of %2 px")
                          .arg(Content->width())
                          .arg(Viewport->width());
        for (const QAbstractButton *Button : FPage->findChildren<QAbstractButton *>())
            if (Button->isVisible() && OwnButton(Button, FPage))
                JudgeButton(Button, Wider);
        for (const QAbstractItemView *List : FPage->findChildren<QAbstractItemView *>())
            if (List->isVisible())
                JudgeColumns(List);
        JudgeReadingColumns();
        return Faults;
    }

private:
    // Across the part of the area shown with the sideways scroll bar at its start (a page
    // higher than the window is scrolled down to, as a list is).
    void JudgeButton(const QAbstractButton *Button, bool Wider)
    {
        const QRect Shown = FArea->viewport()->rect();
        const QRect Place = RectIn(Button, FArea->viewport());
        const bool Across = Place.left() >= Shown.left() && Place.right() <= Shown.right();
        if (!Across && (FDesignSize || !Wider))
            Faults << QStringLiteral("%1 is not in sight (%2x%3 at %4,%5 in %6x%7)")
                          .arg(PageTexts::PathOf(Button, FPage))
                          .arg(Place.width())
                          .arg(Place.height())
                          .arg(Place.x())
                          .arg(Place.y())
                          .arg(Shown.width())
                          .arg(Shown.height());
    }

    // Columns running past the list's right edge while the list stops short of the area's.
    void JudgeColumns(const QAbstractItemView *List)
    {
        const QHeaderView *Header = nullptr;
        if (const auto *Tree = qobject_cast<const QTreeView *>(List))
            Header = Tree->header();
        else if (const auto *Table = qobject_cast<const QTableView *>(List))
            Header = Table->horizontalHeader();
        if (!Header)
            return;
        const int Columns = Header->length();
        const int Room = List->viewport()->width();
        const QRect Place = RectIn(List, FArea->widget());
        const int Beside = FArea->widget()->width() - Place.right() - 1;
        // The margins round a list grow with the text size.
        const qreal Scale = std::max<qreal>(1, FPage->font().pointSizeF() / 8);
        if (Columns > Room && Beside >= LeastRoom * Scale)
            Faults << QStringLiteral("%1 cuts its columns (%2 px in %3) with %4 px beside it")
                          .arg(PageTexts::PathOf(List, FPage))
                          .arg(Columns)
                          .arg(Room)
                          .arg(Beside);
    }

    // A panel of readings: a grid of captions, values and buttons only.
    static const QGridLayout *ReadingGrid(const QWidget *Panel)
    {
        const auto *Grid = qobject_cast<const QGridLayout *>(Panel->layout());
        if (!Grid || !Panel->isVisible())
            return nullptr;
        for (int I = 0; I < Grid->count(); ++I) {
            const QWidget *Item = Grid->itemAt(I)->widget();
            if (!Item || !(qobject_cast<const QLabel *>(Item) || qobject_cast<const QAbstractButton *>(Item)))
                return nullptr;
        }
        return Grid;
    }

    // The panels of readings of a page, as wide as each other and of as many columns, start
    // their columns at the same places.
    void JudgeReadingColumns()
    {
        QMap<QPair<int, int>, const QGridLayout *> First;
        for (const QObject *Child : FPage->children()) {
            const auto *Panel = qobject_cast<const QWidget *>(Child);
            const QGridLayout *Grid = Panel ? ReadingGrid(Panel) : nullptr;
            if (!Grid || Grid->rowCount() == 0)
                continue;
            int Used = 0;
            for (int I = 0; I < Grid->count(); ++I) {
                int Row = 0, Column = 0, Rows = 0, Columns = 0;
                Grid->getItemPosition(I, &Row, &Column, &Rows, &Columns);
                if (Columns == 1)   // a title spans the grid
                    Used = std::max(Used, Column + 1);
            }
            const QPair<int, int> Kind(Panel->width(), Used);
            const QGridLayout *Other = First.value(Kind);
            if (!Other) {
                First.insert(Kind, Grid);
                continue;
            }
            for (int C = 0; C < Used; ++C) {
                const int X = Grid->cellRect(0, C).x();
                const int OtherX = Other->cellRect(0, C).x();
                if (X != OtherX) {
                    Faults << QStringLiteral("%1: column %2 starts at %3, in %4 at %5")
                                  .arg(Panel->objectName())
                                  .arg(C)
                                  .arg(X)
                                  .arg(Other->parentWidget()->objectName())
                                  .arg(OtherX);
                    break;
                }
            }
        }
    }

    const QScrollArea *FArea;
    const QWidget *FPage;
    bool FDesignSize;

public:
    QStringList Faults;
};

}  // namespace

QStringList Faults(const QScrollArea *Area, const QWidget *Page, bool DesignSize)
{
    if (!Area || !Area->widget() || !Page)
        return {};
    return TFitJudge(Area, Page, DesignSize).Judge();
}

}  // namespace PageFit
