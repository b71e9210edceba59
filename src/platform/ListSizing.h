#pragma once

#include <QSize>
#include <QStringList>
#include <QVector>

class QTreeWidget;
class QWidget;

// The opening size of a report-style list (a QTreeWidget standing for a list view) and of the
// window around it: the column widths of the forms are kept as the least widths, but every
// column is wide enough for its title in the font at hand, and the window opens large enough to
// show every column and some rows, as far as the screen allows.
class TListSizing
{
public:
    // Width 0 hides a column for good (it cannot be pulled open); any other width is the least
    // width of the column, which grows to fit its title and, when given, the widest text its
    // cells hold (such as a status column's "Not Available").
    static void setColumnWidths(QTreeWidget *list, const QVector<int> &widths,
                                const QStringList &widestTexts = {});
    // The size of the list with every shown column and `rows` rows in view.
    static QSize fullSize(const QTreeWidget *list, int rows);
    // Resizes the window to the size its layout asks for while the list has its full size,
    // bounded by the available area of the window's screen.
    static void fitWindow(QWidget *window, QTreeWidget *list, int rows);
};
