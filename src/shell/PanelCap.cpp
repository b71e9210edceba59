#include "shell/PanelCap.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

TPanelCap::TPanelCap(QWidget *Bottom, const QList<QWidget *> &Capped, QObject *Parent)
    : QObject(Parent), FBottom(Bottom)
{
    for (QWidget *Panel : Capped)
        FCapped << Panel;
}

void TPanelCap::Install(QWidget *Bottom, const QList<QWidget *> &Capped)
{
    if (!Bottom || Capped.isEmpty())
        return;
    auto *Cap = new TPanelCap(Bottom, Capped, Bottom);
    Cap->Apply();
    for (QWidget *Panel : Capped)
        Panel->installEventFilter(Cap);
}

void TPanelCap::Apply()
{
    if (!FBottom)
        return;
    int Width = FBottom->width();
    for (const QPointer<QWidget> &Panel : FCapped) {
        if (Panel)
            Width = std::max(Width, Panel->sizeHint().expandedTo(Panel->minimumSizeHint()).width());
    }
    if (Width != FBottom->width())
        FBottom->setFixedWidth(Width);
    for (const QPointer<QWidget> &Panel : FCapped) {
        if (Panel)
            Panel->setMaximumWidth(Width);
    }
}

bool TPanelCap::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::LayoutRequest)
        Apply();
    return QObject::eventFilter(Watched, Event);
}
