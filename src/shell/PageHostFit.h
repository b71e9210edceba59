#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Keeps the host of a device view's page at least as large as the page needs: what does not fit
// the window is scrolled to (the host sits in a scroll area) instead of being squeezed below
// what its texts need. What the page would merely like beyond that (an edit's or a list's
// preferred width) gives way to the window, so that a page that fits is not scrolled sideways.
class TPageHostFit : public QObject
{
    Q_OBJECT
public:
    static void Install(QWidget *Host, QWidget *Page);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TPageHostFit(QWidget *Host, QWidget *Page);
    void Apply();

    QPointer<QWidget> FHost;
    QWidget *FPage;
};
