#pragma once

#include "comm/poller/TrafficText.h"

#include <QString>

class IDeviceWindow;

// What a connection asks of the main window: which device window is the active MDI child, the
// status bar panels 1 and 2 that show the traffic of that window's connection, and the refresh
// of the status counters after every transaction. The main window installs itself when it is
// created and uninstalls itself when it goes; without a host the connections show nothing.
class IPollerHost
{
public:
    virtual ~IPollerHost() = default;

    virtual IDeviceWindow *ActiveDeviceWindow() const = 0;
    virtual QString StatusPanelText(int Panel) const = 0;
    virtual void SetStatusPanelText(int Panel, const QString &Text) = 0;
    // A traffic panel's frame, made into text only when it is shown.
    virtual TTrafficText StatusPanelTraffic(int Panel) const = 0;
    virtual void SetStatusPanelTraffic(int Panel, const TTrafficText &Traffic) = 0;
    // A request's frame: shown together with its answer's.
    virtual void SetStatusPanelTrafficBeforeAnswer(int Panel, const TTrafficText &Traffic) = 0;
    virtual void UpdateStatusCounters() = 0;
    // A transaction of Device ended: the counters follow what it changed. A host may count again
    // only when the device's share changed, and what changed elsewhere a moment later.
    virtual void UpdateStatusCountersAfter(IDeviceWindow *Device)
    {
        Q_UNUSED(Device);
        UpdateStatusCounters();
    }

    static IPollerHost *Current();
    static void Install(IPollerHost *Host);   // not owned; nullptr: no host
};
