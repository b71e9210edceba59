#pragma once

#include <QList>
#include "shell/fit/PageFitter.h"

#include <QObject>
#include <QPointer>

class QWidget;

// The width cap of a page's panels: each capped panel's maximum width is the width of the
// page's bottom panel, and the bottom panel is never narrower than the least width a capped
// panel's contents need. At a large text size, or once a value grows, the cap widens instead of
// squeezing the panel's controls over each other; a control that could be wider than it needs
// (an edit, a list) does not widen it. A bottom panel keeps the width its page designed it with
// unless its panels need more: a larger text size widens it only as far as the texts need, so
// that a page still fits a window that holds it. At a larger
// text size than the designed one, a capped panel that holds a list, a grid or a graph is not
// capped: it takes the width the window gives, so that its grown columns and labels show.
class TPanelCap : public QObject, public IPageFitter
{
    Q_OBJECT
public:
    TStage FitStage() const override { return TStage::Panels; }
    // Caps the panels at once and widens the cap whenever one of them asks for a new layout.
    static void Install(QWidget *Bottom, const QList<QWidget *> &Capped);
    // The page gave the bottom panel its width anew (another text size): caps from that.
    void Refit() override;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TPanelCap(QWidget *Bottom, const QList<QWidget *> &Capped, QObject *Parent);
    void Apply();
    static int LeastOf(const QWidget *Bottom);

    QPointer<QWidget> FBottom;
    QList<QPointer<QWidget>> FCapped;
    int FLeast;   // the bottom panel's width before its panels' needs
};
