/*
 * Renders the on-screen trend as an image, with every position taken from the geometry. Background
 * makes the picture and must come first; curves and tags are then drawn onto it, and InvertColumn
 * adds or removes the cursor line last. A geometry without width gives a null image, which the
 * later steps leave alone. Curves and tags also need Position above 0, since a single slot gives
 * no line.
 */
#include "shell/charts/TrendPainter.h"

#include "shell/charts/TrendTimeFormat.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

// The geometry is held by reference, so it must outlive the painter and its later changes show in
// the next drawing; colours and font are copies.
TTrendPainter::TTrendPainter(const TTrendGeometry &geometry, const TTrendColors &colors,
                             const QFont &font)
    : m_geometry(geometry), m_colors(colors), m_font(font)
{
}

QImage TTrendPainter::Background() const
{
    const int width = m_geometry.PictureWidth;
    if (width <= 0)
        return {};
    QImage picture(width, m_geometry.PictureHeight, QImage::Format_RGB32);
    picture.fill(m_colors.ButtonFace);
    for (int b = 0; b < m_geometry.BandCount(); ++b)
        DrawBand(picture, m_geometry.BandTop(b));
    return picture;
}

void TTrendPainter::DrawBand(QImage &picture, int top) const
{
    const int width = m_geometry.PictureWidth;
    const int h = m_geometry.BandHeight();
    const int step = TTrendGeometry::GridStep;
    QPainter p(&picture);
    p.fillRect(0, top, width, h, m_colors.Band);
    p.setPen(QPen(m_colors.Grid, 0));
    // Grid columns count from the right edge, the newest end: a width of 100 puts them at 100, 70,
    // 40 and 10.
    for (int k = 0; k <= width / step; ++k)
        p.drawLine(width - step * k, top, width - step * k, top + h);
    for (int k = 0; k <= h / step; ++k)
        p.drawLine(0, top + step * k, width, top + step * k);
    p.setPen(QPen(Qt::black, 2));
    const int zero = m_geometry.ZeroLineY(top);
    p.drawLine(0, 0, width, 0);
    p.drawLine(0, zero, width, zero);
    p.drawLine(0, top, 0, top + h);
    p.drawLine(width - 1, top, width - 1, top + h);
}

void TTrendPainter::DrawCurves(QImage &picture) const
{
    if (picture.isNull() || m_geometry.Position <= 0)
        return;
    QPainter p(&picture);
    for (int ch = 0; ch < TTrendGeometry::ChannelCount; ++ch) {
        if (!m_geometry.ChannelVisible[ch] || !m_geometry.BandShownOfChannel(ch))
            continue;
        p.setPen(QPen(m_colors.Channels[ch], 2, Qt::SolidLine));
        const QVector<QPoint> points = m_geometry.CurvePoints(ch);
        if (points.size() > 1)
            p.drawPolyline(points.constData(), int(points.size()));
    }
}

void TTrendPainter::DrawTags(QImage &picture) const
{
    if (picture.isNull() || m_geometry.Position <= 0)
        return;
    const QString pattern = TTrendTimeFormat::CursorPattern(m_geometry.TimeFormat);
    for (const TTrendGeometry::TTagMark &mark : m_geometry.TagMarks()) {
        InvertColumn(picture, mark.X);
        const QString text =
            TTrendTimeFormat::Format(pattern, m_geometry.SampleTimes[mark.Slot]);
        // Opened only after InvertColumn has closed its own painter, because an image takes one
        // active painter at a time.
        QPainter p(&picture);
        p.setFont(m_font);
        // Measured as the picture draws it (its resolution may not be the screen's), and kept
        // inside the picture: a tag near an edge is shown whole beside its mark.
        const QFontMetrics metrics = p.fontMetrics();
        const int width = metrics.horizontalAdvance(text) + 2;
        // A 60-pixel text at mark 490 of a 500-pixel picture starts at 440, not 460. The inner max
        // keeps the upper limit from falling below 0, which std::clamp does not allow.
        const int left = std::clamp(mark.X - width / 2, 0, std::max(picture.width() - width, 0));
        const QRect box(left, TimeLabelRow(), width, metrics.height());
        p.fillRect(box, m_colors.ButtonFace);
        p.setPen(Qt::black);
        p.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, text);
    }
}

void TTrendPainter::InvertColumn(QImage &picture, int x) const
{
    if (picture.isNull())
        return;
    QPainter p(&picture);
    // XOR with white flips every colour bit, so 200 becomes 55 and a second pass gives 200 again.
    // Both passes need the same x and the same bands.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(QColor(255, 255, 255), 0, Qt::DotLine));
    for (int b = 0; b < m_geometry.BandCount(); ++b) {
        const int top = m_geometry.BandTop(b);
        p.drawLine(x, top, x, top + m_geometry.BandHeight());
    }
}
