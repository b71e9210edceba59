#pragma once

#include <QObject>
#include <QVector>

class QAbstractItemView;
class QHeaderView;
class QModelIndex;

// Keeps every text of a list or grid whole: a column is at least as wide as its title and as
// the widest text its cells have held, and a row as high as it was made or as a line of the list's font, whichever is higher;
// a table's headers take the table's font.
// Columns only grow; what the list gets later (rows inserted, texts changed, titles, a new
// font) widens them as it comes, and a width the program sets below that is widened again (the
// user may still drag a column narrower). Only the rows a change names are measured, up to
// MaxRowsMeasured of them at a time.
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
    void ShareFont();
    void FitAll();
    void FitTitles();
    void FitRows();
    void FitCells(int FirstRow, int LastRow, int FirstColumn, int LastColumn);
    void FitCell(const QModelIndex &Index);
    void Grow(int Column, int Width);
    void Resized(int Column, int Width);

    QAbstractItemView *FView;
    QVector<int> FNeeds;      // the width each column needs, as far as measured
    QVector<qreal> FPaddings;   // what a cell of each column needs beside its text; -1 unknown
    bool FGrowing = false;
    int FRowDefault = -1;   // the rows' height and least height before the font was fitted
    int FRowMinimum = -1;
};
