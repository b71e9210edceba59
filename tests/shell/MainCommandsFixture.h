#pragma once

#include "MainWindowFixture.h"
#include "ZeroMeter.h"

#include <QStringList>

class QAction;

// One device window as a "Meter_" section holds it.
struct TMeterRow
{
    QString Connection;
    int Address;
    QString Memo;
    bool Logging = false;
};

// The main window over network connections to a loopback meter that answers every read with
// zeros ("LAN1", "LAN2", ... all to the same meter), with the start-up automation stopped.
class MainCommandsTest : public MainWindowTest
{
protected:
    void SetUp() override;

    // "Zorletta.ini" with Connections network connections and the meters; CommKeys are added
    // to the section "Comm".
    QString IniText(int Connections, const QList<TMeterRow> &Meters,
                    const QString &CommKeys = QString()) const;
    // Writes the settings file, opens the main window and stops its automation.
    void OpenWith(const QString &Ini);
    QAction *Act(const char *Name) const;
    // Runs a command as the user does: through its action, which must be enabled.
    void Run(const char *Name);
    // Delivers queued calls and deferred deletions.
    void Settle();
    // Waits on the fake clock until Done holds.
    bool WaitFor(const std::function<bool()> &Done, int TimeoutMs = 5000);
    // Connect with the connection test run for real; true once every connection with devices
    // polls.
    bool ConnectAll();
    void Activate(IDeviceWindow *Device);
    bool Minimized(IDeviceWindow *Device) const;

    TZeroMeter Zero;
    int TestDialogs = 0;
};

inline void PrintTo(const QString &Text, std::ostream *Out)
{
    *Out << '"' << Text.toStdString() << '"';
}
