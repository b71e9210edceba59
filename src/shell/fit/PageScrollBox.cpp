#include "shell/fit/PageScrollBox.h"

#include <QEvent>
#include <QScrollBar>
#include <QVBoxLayout>

TPageScrollBox::TPageScrollBox(QWidget *Parent) : QScrollArea(Parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
}

TPageScrollBox *TPageScrollBox::Fill(QWidget *Page, const QString &Name)
{
    auto *Box = new TPageScrollBox(Page);
    Box->setObjectName(Name);
    auto *Stack = new QVBoxLayout(Page);
    Stack->setContentsMargins(0, 0, 0, 0);
    Stack->addWidget(Box);
    return Box;
}

// As a scroll area measures itself (the content's hint and the frame, the scroll bars shown
// always, at most 36 by 24 lines of its font), from the content's hint now.
QSize TPageScrollBox::sizeHint() const
{
    const QWidget *Content = widget();
    if (!Content)
        return QScrollArea::sizeHint();
    const int Frame = 2 * frameWidth();
    QSize Hint = QSize(Frame, Frame) + (widgetResizable() ? Content->sizeHint() : Content->size());
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        Hint.rwidth() += verticalScrollBar()->sizeHint().width();
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        Hint.rheight() += horizontalScrollBar()->sizeHint().height();
    const int Line = fontMetrics().height();
    return Hint.boundedTo(QSize(36 * Line, 24 * Line));
}

// The content asks to be laid out anew when what it holds changes (another font, other size
// limits): the box's hint changes with it, and the page's layout is told so.
bool TPageScrollBox::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == widget() && Event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(Watched, Event);
}
