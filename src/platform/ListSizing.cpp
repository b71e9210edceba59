/*
 * Works out column widths, the size of a whole list and the opening size of its window from the
 * fonts and style in use. Set the column widths first: fullSize adds up the sections as they
 * stand, and fitWindow builds on that sum.
 */
#include "platform/ListSizing.h"

#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

namespace {

// A row of text, or of a check box beside it, as the list draws it.
int rowHeight(const QTreeWidget *list)
{
    // The taller of text and check box counts: text 16, box 13 and margin 1 give 16 + 2 + 2 = 20.
    const int text = list->fontMetrics().height();
    const int check = list->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, list);
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, list);
    return std::max(text, check) + 2 * margin + 2;
}

}  // namespace

void TListSizing::setColumnWidths(QTreeWidget *list, const QVector<int> &widths,
                                  const QStringList &widestTexts)
{
    QHeaderView *header = list->header();
    // A row of the widest texts, measured as the list draws its cells and taken out again.
    QTreeWidgetItem *widest = widestTexts.isEmpty() ? nullptr : new QTreeWidgetItem(list, widestTexts);
    for (int c = 0; c < widths.size(); ++c) {
        if (widths[c] == 0) {
            list->setColumnHidden(c, true);
            list->setColumnWidth(c, 0);
            continue;
        }
        int width = std::max(widths[c], header->sectionSizeHint(c));
        // The cast is needed because QTreeView makes sizeHintForColumn protected, while its base
        // class has it public.
        if (widest && c < widestTexts.size() && !widestTexts[c].isEmpty())
            width = std::max(width, static_cast<const QAbstractItemView *>(list)->sizeHintForColumn(c));
        list->setColumnWidth(c, width);
    }
    // Deleting the item also takes it out of the list, and a null pointer does no harm here.
    delete widest;
}

QSize TListSizing::fullSize(const QTreeWidget *list, int rows)
{
    const QHeaderView *header = list->header();
    int width = 0;
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c))
            width += header->sectionSize(c);
    const int frame = 2 * list->frameWidth();
    const int headerHeight = header->isHidden() ? 0 : header->sizeHint().height();
    return QSize(width + frame, headerHeight + rows * rowHeight(list) + frame);
}

void TListSizing::fitWindow(QWidget *window, QTreeWidget *list, int rows)
{
    // The full size is set as a minimum only while the layout is asked for its hint. Putting the
    // old minimum back lets the user make the window smaller afterwards.
    const QSize before = list->minimumSize();
    list->setMinimumSize(fullSize(list, rows));
    QSize size = window->sizeHint();
    list->setMinimumSize(before);
    if (const QScreen *screen = window->screen())
        size = size.boundedTo(screen->availableGeometry().size());
    window->resize(size);
}
