#include "shell/controls/ValueLabel.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

TValueLabel::TValueLabel(QWidget *Parent) : QLabel(Parent)
{
}

void TValueLabel::SetFillsGround(bool Fill)
{
    // Its background is not painted before its paint; filled with an opaque colour, the label
    // is opaque (nothing is painted under it) while it fills itself.
    setAttribute(Qt::WA_NoSystemBackground, Fill);
    setAutoFillBackground(Fill);
}

// A text of one line or more, plain, with nothing else to draw (a label showing a picture has no
// text); no style sheet gives the label colours of its own.
bool TValueLabel::PaintsItself() const
{
    const QString &Text = text();
    const Qt::TextFormat Format = textFormat();
    const bool Plain = Format == Qt::PlainText
        || (Format == Qt::AutoText && !Qt::mightBeRichText(Text));
    return Plain && !Text.isEmpty() && frameShape() == QFrame::NoFrame && !wordWrap() && !buddy()
        && textInteractionFlags() == Qt::NoTextInteraction
        && !style()->inherits("QStyleSheetStyle");
}

void TValueLabel::paintEvent(QPaintEvent *Event)
{
    if (!PaintsItself()) {
        if (testAttribute(Qt::WA_NoSystemBackground)) {
            QPainter Painter(this);
            FillGround(Painter, Event->rect());
        }
        QLabel::paintEvent(Event);
        AnnouncePainted();
        return;
    }
    QPainter Painter(this);
    if (testAttribute(Qt::WA_NoSystemBackground))
        FillGround(Painter, Event->rect());
    QStyleOption Option;
    Option.initFrom(this);   // the colours of the label's state (active, inactive, disabled)
    const Qt::LayoutDirection Direction = text().isRightToLeft() ? Qt::RightToLeft
                                                                 : Qt::LeftToRight;
    const int Flags = int(QStyle::visualAlignment(Direction, alignment()))
        | (Direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    style()->drawItemText(&Painter, TextRect(), Flags, Option.palette, isEnabled(), text(),
                          foregroundRole());
    AnnouncePainted();
}

// The label's background, with its ground's colour. Its fill turned off by someone else
// meanwhile, it fills this once and leaves its ground to what is behind it from the next paint on.
void TValueLabel::FillGround(QPainter &Painter, const QRect &Rect)
{
    Painter.fillRect(Rect, palette().brush(backgroundRole()));
    if (!autoFillBackground()) {
        QMetaObject::invokeMethod(this, [this] {
            if (!autoFillBackground() && testAttribute(Qt::WA_NoSystemBackground)) {
                setAttribute(Qt::WA_NoSystemBackground, false);
                update();
            }
        }, Qt::QueuedConnection);
    }
}

// Where a plain label puts its text: inside its contents and margin, away from the edges it is
// aligned to by its indent.
QRect TValueLabel::TextRect() const
{
    QRect Rect = contentsRect();
    const int Margin = margin();
    Rect.adjust(Margin, Margin, -Margin, -Margin);
    const Qt::LayoutDirection Direction = text().isRightToLeft() ? Qt::RightToLeft
                                                                 : Qt::LeftToRight;
    const Qt::Alignment Align = QStyle::visualAlignment(Direction, alignment());
    const int Indent = indent();
    if (Indent > 0) {
        if (Align & Qt::AlignLeft)
            Rect.setLeft(Rect.left() + Indent);
        if (Align & Qt::AlignRight)
            Rect.setRight(Rect.right() - Indent);
        if (Align & Qt::AlignTop)
            Rect.setTop(Rect.top() + Indent);
        if (Align & Qt::AlignBottom)
            Rect.setBottom(Rect.bottom() - Indent);
    }
    return Rect;
}

// The painted text becomes the label's name, which tells assistive technology of it; a name
// someone else gave the label stays.
void TValueLabel::AnnouncePainted()
{
    const QString Name = accessibleName();
    if (Name != FAnnounced || text() == Name)
        return;
    FAnnounced = text();
    setAccessibleName(FAnnounced);
}
