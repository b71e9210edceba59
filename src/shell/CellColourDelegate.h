#pragma once

#include <QColor>
#include <QStyledItemDelegate>

class QTreeWidget;

// The text colour of each cell of a report list, chosen by its column and its text, as the
// record and log pages draw their cells (red "Out", lime "OFF", blue values). The row's caption
// (column 0) is drawn as the list draws it unless the rule gives it a colour too.
using TCellColourRule = QColor (*)(int Column, const QString &Text);

class TCellColourDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TCellColourDelegate(TCellColourRule Rule, QObject *Parent);

    // The colour the cell is drawn in; invalid: the list's own.
    QColor ColourOf(const QModelIndex &Index) const;

protected:
    void initStyleOption(QStyleOptionViewItem *Option, const QModelIndex &Index) const override;

private:
    TCellColourRule FRule;
};

// Draws the list's cells in the colours of the rule.
void SetCellColours(QTreeWidget *List, TCellColourRule Rule);
