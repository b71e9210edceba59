#include "shell/main/DeviceCloseGuard.h"

#include "comm/poller/DeviceWindow.h"
#include "shell/device/DeviceWindowHost.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPointer>

TDeviceCloseGuard::TDeviceCloseGuard(QObject *parent) : QObject(parent) {}

void TDeviceCloseGuard::Watch(IDeviceWindow *Device)
{
    if (QMdiSubWindow *Sub = SubWindowOf(Device))
        Sub->installEventFilter(this);
}

// The question or refusal comes after the close event: a box inside it would run its own event
// loop in the middle of the sub-window's mouse or menu handling.
bool TDeviceCloseGuard::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() != QEvent::Close)
        return QObject::eventFilter(Watched, Event);
    auto *Sub = qobject_cast<QMdiSubWindow *>(Watched);
    QPointer<IDeviceWindow> Device = Sub ? qobject_cast<IDeviceWindow *>(Sub->widget()) : nullptr;
    if (!Device)
        return QObject::eventFilter(Watched, Event);
    Event->ignore();
    QMetaObject::invokeMethod(this, [this, Device] {
        if (Device && CloseAsked)
            CloseAsked(Device);
    }, Qt::QueuedConnection);
    return true;
}
