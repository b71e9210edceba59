/*
 * Puts phasor geometry on a QPainter. DrawPhasorDiagram sets the pen for the circles and then for
 * each phasor, and DrawPhasor takes the colour of its line, head and text from the pen it finds.
 * Changes of painter state are bracketed by save and restore, so callers get their own pen and
 * brush back.
 */
#include "shell/charts/PhasorPainter.h"

#include "shell/charts/PhasorDiagram.h"
#include "shell/charts/PhasorGeometry.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace {

void FillHead(QPainter &Canvas, const std::array<QPoint, 3> &Head)
{
    Canvas.save();
    // The head is filled in the pen's colour; otherwise the caller's brush would apply, which is
    // empty inside DrawPhasorDiagram.
    Canvas.setBrush(Canvas.pen().color());
    Canvas.drawPolygon(QPolygon({Head[0], Head[1], Head[2]}));
    Canvas.restore();
}

}  // namespace

void DrawPhasor(QPainter &Canvas, int X, int Y, const QString &Text, bool AtOrigin, double Length,
                double Angle)
{
    const QFontMetrics Metrics = Canvas.fontMetrics();
    // The text is measured first because the label's place beside the head depends on its size; an
    // empty text is not drawn.
    const QSize Extent = Text.isEmpty() ? QSize()
                                        : QSize(Metrics.horizontalAdvance(Text), Metrics.height());
    const TPhasorShape Shape = PhasorShape(QPoint(X, Y), AtOrigin, Length, Angle, Extent);
    Canvas.drawLine(Shape.Origin, Shape.Tip);
    FillHead(Canvas, Shape.Head);
    if (Text.isEmpty())
        return;
    Canvas.save();
    Canvas.setBackgroundMode(Qt::TransparentMode);
    Canvas.drawText(QRect(Shape.LabelTopLeft, Extent), Qt::AlignLeft | Qt::AlignTop, Text);
    Canvas.restore();
}

void DrawPhasorArrowHead(QPainter &Canvas, int X, int Y, bool AtOrigin, double Size, double Spread,
                         double Angle)
{
    FillHead(Canvas, PhasorArrowHead(QPoint(X, Y), AtOrigin, Size, Spread, Angle));
}

void DrawPhasorDiagram(QPainter &Canvas, const TPhasorDiagram &Diagram)
{
    Canvas.save();
    Canvas.setBrush(Qt::NoBrush);
    Canvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
    for (const QRectF &Circle : Diagram.Circles)
        Canvas.drawEllipse(Circle);
    for (const TDiagramPhasor &Phasor : Diagram.Phasors) {
        Canvas.setPen(QPen(Phasor.Colour, Phasor.PenWidth, Qt::SolidLine));
        DrawPhasor(Canvas, Diagram.Centre.x(), Diagram.Centre.y(), Phasor.Text, false, Phasor.Length,
                   Phasor.Angle);
    }
    Canvas.restore();
}
