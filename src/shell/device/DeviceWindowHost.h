#pragma once

#include "comm/poller/DeviceWindow.h"

#include <QList>
#include <QStringList>
#include <QtGlobal>

#include <optional>

class QDialog;
class QMdiArea;

// The names offered for one kind of input (pulse or analog): its categories and its units.
struct TInputNameLists
{
    QStringList &Categories;
    QStringList &Units;
};
class QMdiSubWindow;

// What the device factory, the device dialog and the Device Manager need of the main window
// beyond what the connections already ask of it. The main window installs itself once; tests
// install a stand-in around a QMdiArea of their own.
class IDeviceWindowHost
{
public:
    virtual ~IDeviceWindowHost() = default;

    // The area that holds the device windows as MDI children.
    virtual QMdiArea *DeviceArea() const = 0;
    // The "TMPL" folder was missing at start-up: no logging.
    virtual bool TemplatesMissing() const { return false; }
    // Nobody may be there to answer a box (the program was started with a parameter): what
    // the factory could not do for a device is also noted on the device.
    virtual bool Unattended() const { return false; }
    // The factory added a device window to the area.
    virtual void DeviceWindowAdded(IDeviceWindow *Device) { Q_UNUSED(Device); }
    // The user confirmed a change of the set-up (a device added or its properties changed, the
    // names offered for inputs): the main window saves it at once.
    virtual void SetUpChanged() {}
    // Runs a box of a page modally; tests answer it through the main window.
    virtual int RunDialog(QDialog &Dialog);
    // The names every device window offers for pulse or for analog inputs, which the pages
    // edit in place; none when the host keeps none.
    virtual std::optional<TInputNameLists> InputNameLists(bool Pulse)
    {
        Q_UNUSED(Pulse);
        return std::nullopt;
    }
};

// Not owned; nullptr when none is installed.
void SetDeviceWindowHost(IDeviceWindowHost *Host);
IDeviceWindowHost *DeviceWindowHost();
QMdiArea *DeviceArea();
// Tells the installed host, if any, of a change of the set-up the user confirmed.
void NotifySetUpChanged();

// The device windows of the area (other children skipped), the lowest first and the topmost
// last.
QList<IDeviceWindow *> DeviceWindowsInStackingOrder(QMdiArea *Area);
// The area's current child when it is a device window.
IDeviceWindow *ActiveDeviceWindow(QMdiArea *Area);
// The MDI sub-window that holds a device window; nullptr when it is not an MDI child.
QMdiSubWindow *SubWindowOf(const IDeviceWindow *Device);
// Makes a device window the active one, in front and with the focus; a minimised one is
// restored first. Nothing happens for nullptr or a window outside an area.
void BringToFront(IDeviceWindow *Device);

// The counters behind the status bar's failure text and the Device Manager's totals.
struct TStatusCounters
{
    int CommNormal = 0;
    int CommFailure = 0;
    int LogEnabled = 0;   // logging enabled and attached to a connection
    int LogFailure = 0;   // requests lost in the last logging cycle, or log files failing

    bool operator==(const TStatusCounters &) const = default;
};

TStatusCounters CountStatus(const QList<IDeviceWindow *> &Devices);
// Counts one device's share Times times (-1: takes a share counted before out again).
void CountShare(TStatusCounters &Counters, const IDeviceWindow::TStatusShare &Share, int Times);
