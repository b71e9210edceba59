#pragma once

#include "shell/charts/TrendPrintLayout.h"

#include <QSize>
#include <functional>

class QPainter;
class QString;
class TQvCustomTrend;

// Prints a trend view's picture over landscape pages in six-fold scale: grid, curves and tags
// on every page, the scales, the right time label, the channel bar and the description on the
// first, the side buttons and the left time label on the last, and a page footer on each.
class TTrendPrinter
{
public:
    static constexpr int FontPixels = 42;   // fits the description's 8-pixel line pitch

    explicit TTrendPrinter(const TQvCustomTrend &trend);

    // Draws every page on the painter; newPage starts the next one. Returns the pages drawn.
    int PrintPages(QPainter &painter, QSize page, const std::function<bool()> &newPage) const;

private:
    void PrintPage(QPainter &painter, const TTrendPrintLayout &layout, int page) const;
    void PrintGrid(QPainter &painter, const TTrendPrintLayout &layout, int page) const;
    void PrintCurves(QPainter &painter, const TTrendPrintLayout &layout, int page) const;
    void PrintTags(QPainter &painter, const TTrendPrintLayout &layout, int page) const;
    void PrintFirstPage(QPainter &painter, const TTrendPrintLayout &layout) const;
    void PrintDescription(QPainter &painter, int top) const;
    void PrintLastPage(QPainter &painter, const TTrendPrintLayout &layout) const;
    static void TextOut(QPainter &painter, int x, int y, const QString &text);

    const TQvCustomTrend &m_trend;
};
