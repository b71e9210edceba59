#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Keeps the host of a device view's page at least as large as the page would like to be: a
// control with a least width of its own below its text (a value label of 90 pixels showing a
// longer value) then still gets the width of its text, and what does not fit the window is
// scrolled to (the host sits in a scroll area) instead of being squeezed. (Capped panels ask no
// more than their cap, and edits no more than their designed width.)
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
