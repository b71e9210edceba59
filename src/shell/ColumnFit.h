#pragma once

#include <QObject>

class QAbstractItemView;
class QHeaderView;
class QModelIndex;

// Keeps every text of a list or grid whole: a column is at least as wide as its title and as
// the widest text its cells have held, and a row at least as high as a line of the list's font.
// Columns only grow (the user may still drag them wider); what the list gets later (rows
// inserted, texts changed, a new font) widens them as it comes. Only the rows a change names
// are measured, up to MaxRowsMeasured of them at a time.
class TColumnFit : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxRowsMeasured = 256;

    // Fits the view's columns now and from then on; a second call on the same view does nothing.
    static void Install(QAbstractItemView *View);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    explicit TColumnFit(QAbstractItemView *View);
    QHeaderView *Columns() const;
    void Watch();
    void FitAll();
    void FitTitles();
    void FitRows();
    void FitCells(int FirstRow, int LastRow, int FirstColumn, int LastColumn);
    void FitCell(const QModelIndex &Index);
    void Grow(int Column, int Width);

    QAbstractItemView *FView;
};
