/*
 * Prints the trend widget's current state through a painter, one page after another. PrintPages
 * builds the layout and sets the font, which all later text measuring relies on, then PrintPage
 * puts the grid down first and the curves, tags and texts over it. Picture columns go through the
 * layout's ToPageX for the page at hand, so the same loops run for each page and skip or clip what
 * falls outside it. The labels, button images and bar are read from the widget, not drawn anew.
 */
#include "shell/charts/TrendPrinter.h"

#include "shell/charts/QvTrend.h"
#include "shell/charts/TrendTimeFormat.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

namespace {

using L = TTrendPrintLayout;

// Keeps the points of a screen polyline that fall inside [first, last], with one neighbour on
// each side so the lines run on to the page edges; returns the runs to draw.
QVector<QVector<QPoint>> pointsInWindow(const QVector<QPoint> &points, double first, double last)
{
    // Marking comes before collecting because a kept point also keeps the one before it. With x at
    // 0, 10, 20, 30, 40 and the window 15 to 25, only 20 lies inside, but 10, 20 and 30 are kept
    // as one run.
    QVector<bool> keep(points.size());
    for (int i = 0; i < points.size(); ++i)
        if (points[i].x() >= first && points[i].x() <= last)
            for (int j = std::max(0, i - 1); j <= std::min(int(points.size()) - 1, i + 1); ++j)
                keep[j] = true;
    QVector<QVector<QPoint>> runs;
    for (int i = 0; i < points.size(); ++i) {
        if (!keep[i])
            continue;
        // A dropped point ends the run, so points on either side of a gap are not joined by a
        // line. The first kept point always opens a run, which makes last() valid below.
        if (i == 0 || !keep[i - 1])
            runs.append(QVector<QPoint>());
        runs.last().append(points[i]);
    }
    return runs;
}

}  // namespace

TTrendPrinter::TTrendPrinter(const TQvCustomTrend &trend) : m_trend(trend) {}

// The caller must have the first page ready: newPage is called only from page 2 on. When it
// returns false, printing stops and the pages finished so far are counted. The page size must be
// in the painter's own units; a width of 0 gives no pages and returns 0.
int TTrendPrinter::PrintPages(QPainter &painter, QSize page,
                              const std::function<bool()> &newPage) const
{
    const TTrendPrintLayout layout(m_trend.PictureWidth, page.width(), page.height());
    QFont font = m_trend.font();
    font.setPixelSize(FontPixels);
    painter.setFont(font);
    for (int p = 1; p <= layout.PageCount; ++p) {
        if (p > 1 && !newPage())
            return p - 1;
        PrintPage(painter, layout, p);
    }
    return layout.PageCount;
}

void TTrendPrinter::PrintPage(QPainter &painter, const TTrendPrintLayout &layout, int page) const
{
    PrintGrid(painter, layout, page);
    if (m_trend.Position > 0) {
        PrintCurves(painter, layout, page);
        PrintTags(painter, layout, page);
    }
    // On a single page this test and the next both hold, so that page carries the scales and
    // description as well as the side buttons.
    if (page == 1)
        PrintFirstPage(painter, layout);
    if (page == layout.PageCount)
        PrintLastPage(painter, layout);
    painter.setPen(Qt::black);
    const QString caption = L::PageCaption(page, layout.PageCount);
    TextOut(painter, (layout.PageWidth - painter.fontMetrics().horizontalAdvance(caption)) / 2,
            layout.FooterTop(), caption);
}

void TTrendPrinter::PrintGrid(QPainter &painter, const TTrendPrintLayout &layout, int page) const
{
    const int width = m_trend.PictureWidth;
    // Horizontal lines stop at the picture's ends on the first and last page and run to the
    // paper's edge where the picture continues on another page.
    const int left = std::max(0, layout.OldestX(page));
    const int right = std::min(layout.PageWidth, layout.NewestX(page));
    const int h = L::Length(m_trend.BandHeight());
    for (int b = 0; b < m_trend.BandCount(); ++b) {
        const int top = L::PictureToPageY(m_trend.BandTop(b));
        painter.setPen(QPen(Qt::gray, 1));
        for (int k = 0; k <= width / TTrendGeometry::GridStep; ++k) {
            // Columns count from the newest end as on the screen, so the grid carries on evenly
            // across pages; 30 screen pixels become 180 printed ones.
            const int x = layout.ToPageX(page, width - TTrendGeometry::GridStep * k);
            if (x >= 0 && x <= layout.PageWidth)
                painter.drawLine(x, top, x, top + h);
        }
        for (int k = 0; k <= m_trend.BandHeight() / TTrendGeometry::GridStep; ++k)
            painter.drawLine(left, top + L::Length(TTrendGeometry::GridStep * k), right,
                             top + L::Length(TTrendGeometry::GridStep * k));
        painter.setPen(QPen(Qt::black, 6));
        const int zero = L::PictureToPageY(m_trend.ZeroLineY(m_trend.BandTop(b)));
        painter.drawLine(left, zero, right, zero);
        // The upright frame lines belong to the picture's two ends, not to each page's edges,
        // hence the tests for the first and last page.
        if (page == 1)
            painter.drawLine(layout.NewestX(page), top, layout.NewestX(page), top + h);
        if (page == layout.PageCount)
            painter.drawLine(layout.OldestX(page), top, layout.OldestX(page), top + h);
    }
}

void TTrendPrinter::PrintCurves(QPainter &painter, const TTrendPrintLayout &layout, int page) const
{
    double first, last;
    layout.PictureWindow(page, first, last);
    // The clip cuts off the neighbour points that pointsInWindow keeps beyond the page. It must
    // not outlast the curves, so the painter's state is saved here and restored at the end.
    painter.save();
    painter.setClipRect(0, 0, layout.PageWidth, layout.PageHeight);
    for (int ch = 0; ch < TTrendGeometry::ChannelCount; ++ch) {
        if (!m_trend.ChannelVisible[ch] || !m_trend.BandShownOfChannel(ch))
            continue;
        // Twelve printer pixels are the screen's 2-pixel curve in six-fold scale.
        painter.setPen(QPen(m_trend.ChannelColors[ch], 12, Qt::SolidLine));
        for (QVector<QPoint> run : pointsInWindow(m_trend.CurvePoints(ch), first, last)) {
            for (QPoint &point : run)
                point = QPoint(layout.ToPageX(page, point.x()), L::PictureToPageY(point.y()));
            if (run.size() > 1)
                painter.drawPolyline(run.constData(), int(run.size()));
        }
    }
    painter.restore();
}

void TTrendPrinter::PrintTags(QPainter &painter, const TTrendPrintLayout &layout, int page) const
{
    double first, last;
    layout.PictureWindow(page, first, last);
    const QString pattern = TTrendTimeFormat::CursorPattern(m_trend.TimeFormat);
    const int lineHeight = painter.fontMetrics().height();
    for (const TTrendGeometry::TTagMark &mark : m_trend.TagMarks()) {
        if (mark.X < first || mark.X > last)
            continue;
        const int x = layout.ToPageX(page, mark.X);
        painter.setPen(QPen(Qt::black, L::Length(1), Qt::DotLine));
        for (int b = 0; b < m_trend.BandCount(); ++b) {
            const int top = L::PictureToPageY(m_trend.BandTop(b));
            painter.drawLine(x, top, x, top + L::Length(m_trend.BandHeight()));
        }
        painter.setPen(Qt::black);
        // The time comes first and the slot's values follow, one line each when ShowValues is set.
        // Every line is centred on the mark by its own width.
        QStringList lines{TTrendTimeFormat::Format(pattern, m_trend.SampleTimes[mark.Slot])};
        if (m_trend.ShowValues)
            lines += m_trend.ValueText(mark.Slot).split(QLatin1Char('\n'));
        const int y = L::ToPageY(m_trend.TimeLabelTop);
        for (int i = 0; i < lines.size(); ++i)
            TextOut(painter, x - painter.fontMetrics().horizontalAdvance(lines[i]) / 2,
                    y + i * lineHeight, lines[i]);
    }
}

void TTrendPrinter::PrintFirstPage(QPainter &painter, const TTrendPrintLayout &layout) const
{
    painter.setPen(Qt::black);
    // The scale texts start 4 screen pixels, 24 printed, to the right of the newest end, in the
    // column that RightOffset leaves free.
    const int scaleX = layout.NewestX(1) + L::Length(4);
    for (bool current : {false, true}) {
        if (!(current ? m_trend.CurrentBandShown : m_trend.VoltBandShown))
            continue;
        const QStringList texts = m_trend.ScaleTexts(current);
        for (int i = 0; i < 5; ++i)
            TextOut(painter, scaleX, L::ToPageY(m_trend.ScaleLabelTop(current, i)), texts[i]);
    }
    const QString right = m_trend.LabelRightTime->text();
    // Subtracting the text's width makes the label end exactly at the picture's newest end.
    TextOut(painter, layout.NewestX(1) - painter.fontMetrics().horizontalAdvance(right),
            L::ToPageY(m_trend.TimeLabelTop), right);

    const int barTop =
        L::ToPageY(m_trend.TimeLabelTop + m_trend.LabelRightTime->height() + 24);
    const QSize bar = m_trend.ToolBar1->size();
    painter.drawPixmap(QRect(L::MarginLeft, barTop, L::Length(bar.width()),
                             L::Length(bar.height())),
                       m_trend.WorkBitmapToolBar);
    PrintDescription(painter, barTop + L::Length(bar.height()));
}

// The offsets 10, 18 and 26 are fixed, printed as 60, 108 and 156 below the bar, so an absent
// entry leaves its line blank and the others stay in place. An InfoTime of 0 means there is no
// recording time to print.
void TTrendPrinter::PrintDescription(QPainter &painter, int top) const
{
    if (!m_trend.InfoCaption.isEmpty())
        TextOut(painter, L::MarginLeft, top + L::Length(10),
                QStringLiteral("Graph Description: ") + m_trend.InfoCaption);
    if (m_trend.InfoTime > 0)
        TextOut(painter, L::MarginLeft, top + L::Length(18),
                QStringLiteral("Recording Time: ") +
                    TTrendTimeFormat::InfoTimeText(m_trend.InfoTime));
    if (!m_trend.InfoText.isEmpty())
        TextOut(painter, L::MarginLeft, top + L::Length(26),
                QStringLiteral("Recording Reason: ") + m_trend.InfoText);
}

void TTrendPrinter::PrintLastPage(QPainter &painter, const TTrendPrintLayout &layout) const
{
    const int oldest = layout.OldestX(layout.PageCount);
    // The buttons stand 27 screen pixels, 162 printed, left of the oldest end. On a single page
    // with room to spare that end is at 468, which puts them at 306, just inside the left margin
    // of 300.
    const int buttonsX = oldest - L::Length(27);
    const QSize v = m_trend.WorkBitmapV.size();
    const QSize i = m_trend.WorkBitmapI.size();
    painter.drawPixmap(QRect(buttonsX, L::ToPageY(0), L::Length(v.width()), L::Length(v.height())),
                       m_trend.WorkBitmapV);
    painter.drawPixmap(QRect(buttonsX, L::ToPageY(m_trend.SecondBandTop),
                             L::Length(i.width()), L::Length(i.height())),
                       m_trend.WorkBitmapI);
    painter.setPen(Qt::black);
    TextOut(painter, oldest, L::ToPageY(m_trend.TimeLabelTop),
            m_trend.LabelLeftTime->text());
}

void TTrendPrinter::TextOut(QPainter &painter, int x, int y, const QString &text)
{
    // drawText expects the baseline, while callers pass the top of the line; the ascent makes up
    // the difference.
    painter.drawText(x, y + painter.fontMetrics().ascent(), text);
}
