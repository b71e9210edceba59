/*
 * Colours list cells by asking a plain rule function about their column and text while the style
 * of each is prepared.
 */
#include "shell/CellColourDelegate.h"

#include <QTreeWidget>

TCellColourDelegate::TCellColourDelegate(TCellColourRule Rule, QObject *Parent)
    : QStyledItemDelegate(Parent), FRule(Rule)
{
}

QColor TCellColourDelegate::ColourOf(const QModelIndex &Index) const
{
    return FRule ? FRule(Index.column(), Index.data(Qt::DisplayRole).toString()) : QColor();
}

void TCellColourDelegate::initStyleOption(QStyleOptionViewItem *Option, const QModelIndex &Index) const
{
    // The base call may take a text colour from the model, so the rule's colour has to be set
    // after it.
    QStyledItemDelegate::initStyleOption(Option, Index);
    const QColor Colour = ColourOf(Index);
    if (Colour.isValid()) {
        Option->palette.setColor(QPalette::Text, Colour);
        Option->palette.setColor(QPalette::HighlightedText, Colour);
    }
}

void SetCellColours(QTreeWidget *List, TCellColourRule Rule)
{
    List->setItemDelegate(new TCellColourDelegate(Rule, List));
}
