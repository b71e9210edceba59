/*
 * Sets a host's minimum size from its page's size hints, at install and again on each layout
 * request the page receives.
 */
#include "shell/fit/PageHostFit.h"

#include <QEvent>
#include <QWidget>

TPageHostFit::TPageHostFit(QWidget *Host, QWidget *Page) : QObject(Page), FHost(Host), FPage(Page) {}

void TPageHostFit::Install(QWidget *Host, QWidget *Page)
{
    if (!Host || !Page)
        return;
    auto *Fit = new TPageHostFit(Host, Page);
    Page->installEventFilter(Fit);
    Fit->Apply();
}

void TPageHostFit::Apply()
{
    // Takes the larger of each dimension: 300x200 and 320x150 give 320x200.
    if (FHost)
        FHost->setMinimumSize(FPage->sizeHint().expandedTo(FPage->minimumSizeHint()));
}

bool TPageHostFit::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FPage && Event->type() == QEvent::LayoutRequest)
        Apply();
    return QObject::eventFilter(Watched, Event);
}
