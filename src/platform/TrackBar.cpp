/*
 * Draws a highlight band over the finished slider, just below the groove. The setters store the
 * two ends as given and ask for a repaint; paintEvent() orders and clamps them, and PixelOf()
 * turns them into x coordinates.
 */
#include "platform/TrackBar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

TTrackBar::TTrackBar(QWidget *Parent) : QSlider(Qt::Horizontal, Parent)
{
    setTickPosition(QSlider::TicksBelow);
}

void TTrackBar::SetSelStart(int Position)
{
    if (Position == FSelStart)
        return;
    FSelStart = Position;
    update();
}

void TTrackBar::SetSelEnd(int Position)
{
    if (Position == FSelEnd)
        return;
    FSelEnd = Position;
    update();
}

int TTrackBar::PixelOf(int Position) const
{
    QStyleOptionSlider Option;
    initStyleOption(&Option);
    const QRect Groove = style()->subControlRect(QStyle::CC_Slider, &Option, QStyle::SC_SliderGroove, this);
    const QRect Handle = style()->subControlRect(QStyle::CC_Slider, &Option, QStyle::SC_SliderHandle, this);
    // The handle's centre travels only the groove less one handle width. With a groove 200 wide at
    // x 0, a handle of 20 and a range of 0 to 100, position 50 gives 10 + 90 = 100.
    const int Span = Groove.width() - Handle.width();
    return Groove.x() + Handle.width() / 2
        + QStyle::sliderPositionFromValue(minimum(), maximum(), Position, Span, Option.upsideDown);
}

void TTrackBar::paintEvent(QPaintEvent *Event)
{
    QSlider::paintEvent(Event);
    // The ends may come in either order: 12 and 4 on a range of 0 to 10 give 4 to 10.
    const int Low = qBound(minimum(), qMin(FSelStart, FSelEnd), maximum());
    const int High = qBound(minimum(), qMax(FSelStart, FSelEnd), maximum());
    if (High <= Low)
        return;
    QStyleOptionSlider Option;
    initStyleOption(&Option);
    const QRect Groove = style()->subControlRect(QStyle::CC_Slider, &Option, QStyle::SC_SliderGroove, this);
    const int Left = PixelOf(Low);
    const int Right = PixelOf(High);
    QPainter Painter(this);
    const QRect Band(Left, Groove.bottom() + 1, Right - Left + 1, 3);
    Painter.fillRect(Band, palette().color(QPalette::Highlight));
}
