#include "shell/fit/PanelCap.h"

#include "shell/fit/TextSize.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace {

// A list, a grid or a graph: a control that takes the room its panel gives it, both ways.
bool TakesRoom(const QWidget *Widget)
{
    const QSizePolicy Policy = Widget->sizePolicy();
    return (Policy.horizontalPolicy() & QSizePolicy::ExpandFlag)
        && (Policy.verticalPolicy() & QSizePolicy::ExpandFlag);
}

// A panel that is, or holds, such a control.
bool HoldsRoomTaker(const QWidget *Panel)
{
    if (TakesRoom(Panel))
        return true;
    const QList<QWidget *> Parts = Panel->findChildren<QWidget *>();
    return std::any_of(Parts.begin(), Parts.end(), [](const QWidget *Part) { return TakesRoom(Part); });
}

// What a panel needs across: the least width of its layout and its controls.
int NeededWidth(const QWidget *Panel)
{
    return Panel->minimumSizeHint().expandedTo(Panel->minimumSize()).width();
}

}  // namespace

TPanelCap::TPanelCap(QWidget *Bottom, const QList<QWidget *> &Capped, QObject *Parent)
    : QObject(Parent), FBottom(Bottom), FLeast(LeastOf(Bottom))
{
    for (QWidget *Panel : Capped)
        FCapped << Panel;
}

// The width the page designed the bottom panel with, whatever text size it has taken since.
int TPanelCap::LeastOf(const QWidget *Bottom)
{
    const TPageSizing *Sizing = TPageSizing::Of(Bottom->parentWidget());
    const QSize Designed = Sizing ? Sizing->DesignedMinimum(Bottom) : QSize();
    return Designed.isValid() && Designed.width() > 0 ? Designed.width() : Bottom->width();
}

void TPanelCap::Refit()
{
    if (!FBottom)
        return;
    FLeast = LeastOf(FBottom);
    Apply();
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
            Width = std::max(Width, NeededWidth(Panel));
    }
    if (Width != FBottom->width())
        FBottom->setFixedWidth(Width);
    // A page that took a text size larger than the designed one.
    const bool Enlarged = AppliedTextSize(FBottom->parentWidget()) > 1;
    for (const QPointer<QWidget> &Panel : FCapped) {
        if (Panel)
            Panel->setMaximumWidth(Enlarged && HoldsRoomTaker(Panel) ? QWIDGETSIZE_MAX : Width);
    }
}

bool TPanelCap::eventFilter(QObject *Watched, QEvent *Event)
{
    const QEvent::Type Type = Event->type();
    if (Type == QEvent::LayoutRequest || Type == QEvent::Show || Type == QEvent::Hide)
        Apply();
    return QObject::eventFilter(Watched, Event);
}
