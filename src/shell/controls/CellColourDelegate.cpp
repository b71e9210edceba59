/*
 * Paints a list's cells with a frame and a text colour picked by a rule function. The base class's
 * paint calls initStyleOption, which asks ColourOf and puts a valid answer into the palette; paint
 * then draws the frame over the finished cell.
 */
#include "shell/controls/CellColourDelegate.h"

#include <QPainter>
#include <QTreeWidget>

TCellColourDelegate::TCellColourDelegate(TCellColourRule Rule, QObject *Parent)
    : QStyledItemDelegate(Parent), FRule(Rule)
{
}

QColor TCellColourDelegate::ColourOf(const QModelIndex &Index) const
{
    return FRule ? FRule(Index.column(), Index.data(Qt::DisplayRole).toString()) : QColor();
}

// The selected row keeps the platform's selected text colour: a rule's colour on the selection
// colour (blue on blue) could not be read.
void TCellColourDelegate::initStyleOption(QStyleOptionViewItem *Option, const QModelIndex &Index) const
{
    QStyledItemDelegate::initStyleOption(Option, Index);
    const QColor Colour = ColourOf(Index);
    if (Colour.isValid())
        Option->palette.setColor(QPalette::Text, Colour);
}

void TCellColourDelegate::paint(QPainter *Painter, const QStyleOptionViewItem &Option,
                                const QModelIndex &Index) const
{
    QStyledItemDelegate::paint(Painter, Option, Index);
    Painter->save();
    Painter->setPen(Option.palette.color(QPalette::Midlight));
    // drawRect covers one pixel more than the given width and height, so a cell of 100 by 20 needs
    // a rectangle of 99 by 19.
    Painter->drawRect(Option.rect.adjusted(0, 0, -1, -1));
    Painter->restore();
}

void SetCellColours(QTreeWidget *List, TCellColourRule Rule)
{
    // The list owns the delegate as its parent, since setItemDelegate takes no ownership.
    List->setItemDelegate(new TCellColourDelegate(Rule, List));
}
