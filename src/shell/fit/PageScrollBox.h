#pragma once

#include <QScrollArea>

// The scroll box a page that scrolls by itself fills with: no frame, its content as wide and
// high as the box lets it be (scrolled beyond that), and a size hint that follows the content's
// hint as it is now. A plain scroll area takes its content's hint once and keeps it, so a page
// that takes another text size where it is shown would be sized from the hint of the size it
// had then, not as the same page built at the new size is.
class TPageScrollBox : public QScrollArea
{
    Q_OBJECT
public:
    // A scroll box named Name that fills Page, the only item of the page's layout. The caller
    // gives it its content (setWidget).
    static TPageScrollBox *Fill(QWidget *Page, const QString &Name);

    QSize sizeHint() const override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    explicit TPageScrollBox(QWidget *Parent);
};
