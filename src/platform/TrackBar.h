#pragma once

#include <QSlider>

// A horizontal track bar that also draws a selection range along its groove, from SelStart to
// SelEnd (positions of the bar), as a band between the groove and the ticks. The band is drawn
// only; it neither bounds the position nor takes input.
class TTrackBar : public QSlider
{
    Q_OBJECT
public:
    explicit TTrackBar(QWidget *Parent = nullptr);

    int SelStart() const { return FSelStart; }
    int SelEnd() const { return FSelEnd; }
    void SetSelStart(int Position);
    void SetSelEnd(int Position);

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    // The x coordinate of a position's centre on the groove.
    int PixelOf(int Position) const;

    int FSelStart = 0;
    int FSelEnd = 0;
};
