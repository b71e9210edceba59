#pragma once

#include <QLabel>

// A label that shows a reading. It paints itself in one pass, as any widget that draws itself:
// one painter fills its ground (where it fills it, SetFillsGround) and draws its plain text with
// its font, colours and alignment, clipped at its edges, as a plain label draws it; a label of
// another kind of content (a frame, wrapped words, markup, a style sheet) is painted as a plain
// label paints itself. Sizes, texts and everything else are a plain label's.
//
// Assistive technology is told of the texts it paints only: the label's accessible name is the
// text of its last paint, announced then, so that texts replaced before the label was painted
// again are never announced (a plain label announces every text it is given).
class TValueLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TValueLabel(QWidget *Parent = nullptr);

    // Fills its background with its paint (its background role's brush), rather than having it
    // filled by a paint of its own before; autoFillBackground tells so.
    void SetFillsGround(bool Fill);

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    bool PaintsItself() const;
    void FillGround(QPainter &Painter, const QRect &Rect);
    QRect TextRect() const;
    void AnnouncePainted();

    QString FAnnounced;   // the accessible name this label gave itself
};
