#include "shell/PanelCap.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

TPanelCap::TPanelCap(QWidget *Bottom, const QList<QWidget *> &Capped, QObject *Parent)
    : QObject(Parent), FBottom(Bottom),
      FLeast(Bottom->property(DesignWidthProperty).isValid() ? Bottom->property(DesignWidthProperty).toInt()
                                                             : Bottom->width())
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
    // A panel that asks for a new layout, the page when one of them shows or hides, or a part
    // of a panel shown or hidden (a graph shown once it has a record).
    for (QWidget *Panel : Capped) {
        Panel->installEventFilter(Cap);
        for (QWidget *Part : Panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            Part->installEventFilter(Cap);
    }
    if (QWidget *Page = Bottom->parentWidget())
        Page->installEventFilter(Cap);
}

void TPanelCap::Apply()
{
    if (!FBottom)
        return;
    int Width = FLeast;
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
    const QEvent::Type Type = Event->type();
    if (Type == QEvent::LayoutRequest || Type == QEvent::Show || Type == QEvent::Hide)
        Apply();
    return QObject::eventFilter(Watched, Event);
}
