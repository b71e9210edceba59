#include "shell/fit/WheelGuard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QSlider>

void TWheelGuard::Install()
{
    if (!qApp || qApp->findChild<TWheelGuard *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new TWheelGuard(qApp));
}

// Scroll bars are sliders too, and are there for the wheel.
bool TWheelGuard::Guarded(const QWidget *Widget)
{
    return qobject_cast<const QComboBox *>(Widget) || qobject_cast<const QAbstractSpinBox *>(Widget)
        || qobject_cast<const QSlider *>(Widget);
}

// A control is made ready before it is first shown: it then gives up taking the focus from the
// wheel. A wheel event over one without the focus is left unaccepted, and Qt hands it on to the
// control's parents, the page's scroll area among them.
bool TWheelGuard::eventFilter(QObject *Watched, QEvent *Event)
{
    const QEvent::Type Type = Event->type();
    if (Type != QEvent::Polish && Type != QEvent::Wheel)
        return QObject::eventFilter(Watched, Event);
    auto *Widget = qobject_cast<QWidget *>(Watched);
    if (!Widget || !Guarded(Widget))
        return QObject::eventFilter(Watched, Event);
    if (Type == QEvent::Polish) {
        if (Widget->focusPolicy() == Qt::WheelFocus)
            Widget->setFocusPolicy(Qt::StrongFocus);
        return QObject::eventFilter(Watched, Event);
    }
    if (Widget->hasFocus())
        return false;
    Event->ignore();
    return true;
}
