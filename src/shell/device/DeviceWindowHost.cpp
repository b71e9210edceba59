/*
 * Holds the one installed host pointer and finds, activates and counts the device windows of an
 * MDI area. Lookups go down from a sub-window through widget() and up from a device through
 * parentWidget(). With no host installed DeviceArea returns nullptr, which the area functions take
 * as having no windows.
 */
#include "shell/device/DeviceWindowHost.h"

#include "comm/poller/DeviceWindow.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

IDeviceWindowHost *InstalledHost = nullptr;

}  // namespace

void SetDeviceWindowHost(IDeviceWindowHost *Host)
{
    InstalledHost = Host;
}

int IDeviceWindowHost::RunDialog(QDialog &Dialog)
{
    return Dialog.exec();
}

IDeviceWindowHost *DeviceWindowHost()
{
    return InstalledHost;
}

QMdiArea *DeviceArea()
{
    return InstalledHost ? InstalledHost->DeviceArea() : nullptr;
}

void NotifySetUpChanged()
{
    if (InstalledHost)
        InstalledHost->SetUpChanged();
}

QList<IDeviceWindow *> DeviceWindowsInStackingOrder(QMdiArea *Area)
{
    QList<IDeviceWindow *> Devices;
    if (!Area)
        return Devices;
    // The cast leaves out children that are not device windows and sub-windows whose widget is
    // null.
    for (QMdiSubWindow *Sub : Area->subWindowList(QMdiArea::StackingOrder))
        if (auto *Device = qobject_cast<IDeviceWindow *>(Sub->widget()))
            Devices << Device;
    return Devices;
}

IDeviceWindow *ActiveDeviceWindow(QMdiArea *Area)
{
    QMdiSubWindow *Sub = Area ? Area->currentSubWindow() : nullptr;
    return Sub ? qobject_cast<IDeviceWindow *>(Sub->widget()) : nullptr;
}

QMdiSubWindow *SubWindowOf(const IDeviceWindow *Device)
{
    return Device ? qobject_cast<QMdiSubWindow *>(Device->parentWidget()) : nullptr;
}

void BringToFront(IDeviceWindow *Device)
{
    QMdiSubWindow *Sub = SubWindowOf(Device);
    // Also covers a null Device, for which SubWindowOf returns nullptr.
    if (!Sub || !Sub->mdiArea())
        return;
    if (Sub->isMinimized())
        Sub->showNormal();
    Sub->mdiArea()->setActiveSubWindow(Sub);
    Sub->raise();
    Sub->setFocus(Qt::OtherFocusReason);
}

TStatusCounters CountStatus(const QList<IDeviceWindow *> &Devices)
{
    TStatusCounters Counters;
    // Starts from zero counters and adds each share once, through the same function that can take
    // a share out again.
    for (const IDeviceWindow *Device : Devices)
        CountShare(Counters, Device->StatusShare(), 1);
    return Counters;
}

void CountShare(TStatusCounters &Counters, const IDeviceWindow::TStatusShare &Share, int Times)
{
    // A State other than these two changes neither communication counter.
    if (Share.State == csNormal)
        Counters.CommNormal += Times;
    else if (Share.State == csFailure)
        Counters.CommFailure += Times;
    // Logging is counted apart from State, so one device can raise both log counters; Times of -1
    // lowers exactly what 1 raised.
    Counters.LogEnabled += Share.Logs ? Times : 0;
    Counters.LogFailure += Share.LogFails ? Times : 0;
}
