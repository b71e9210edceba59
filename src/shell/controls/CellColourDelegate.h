#pragma once

#include <QColor>
#include <QStyledItemDelegate>

class QTreeWidget;

// The cells of a report list: each framed by a grid line, and drawn in the text colour of the
// list's rule, chosen by its column and its text, as the record and log pages draw their cells
// (red "Out", lime "OFF", blue values). The row's caption (column 0) is drawn as the list draws
// it unless the rule gives it a colour too. A selected row is drawn in the platform's selection
// colours, so that it shows and its texts stay readable.
using TCellColourRule = QColor (*)(int Column, const QString &Text);

class TCellColourDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Without a rule every cell takes the list's colours.
    TCellColourDelegate(TCellColourRule Rule, QObject *Parent);

    // The colour the cell is drawn in; invalid: the list's own.
    QColor ColourOf(const QModelIndex &Index) const;

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option,
               const QModelIndex &Index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *Option, const QModelIndex &Index) const override;

private:
    TCellColourRule FRule;
};

// Draws the list's cells in the colours of the rule.
void SetCellColours(QTreeWidget *List, TCellColourRule Rule);
