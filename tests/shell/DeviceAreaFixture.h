#pragma once

#include "FakeClock.h"
#include "TestSeries.h"

#include "comm/protocol/glbMain.h"
#include "shell/device/DeviceWindowHost.h"

#include <QMdiArea>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

// The device windows' home without the main window: an MDI area installed as the device-window
// host, test connections in the global connection list, and the program folder in a temporary
// folder. Everything is taken down again after the test.
class DeviceAreaTest : public ::testing::Test, public IDeviceWindowHost
{
protected:
    void SetUp() override;
    void TearDown() override;

    QMdiArea *DeviceArea() const override { return Area.get(); }
    bool TemplatesMissing() const override { return NoTemplates; }
    bool Unattended() const override { return NobodyThere; }

    // A connection in the global list; Tcp connections are network connections.
    TTestConnection *AddConnection(const QString &Name, bool Tcp, bool Started = false);
    // A device window made by the factory on the named connection, from a saved section or
    // as Add Device makes it.
    IDeviceWindow *NewDevice(int DevTypeIndex, const QString &PortID, quint8 Addr,
                             const QString &Memo, bool FromIni = false);
    // Puts a device window on top, as a click into it does.
    void Activate(IDeviceWindow *Device);
    // The device windows of the area, the topmost last.
    QList<IDeviceWindow *> Windows() const;

    FakeClock Clock;
    TProgramContext Context;   // the connections' and so their windows'
    TConnectionList &Connections = Context.Connections;   // the list the test reads and fills
    std::unique_ptr<QMdiArea> Area;
    std::vector<std::unique_ptr<TTestConnection>> Links;
    QTemporaryDir AppDir;
    bool NoTemplates = false;
    bool NobodyThere = false;   // as in a run started with a parameter

private:
    QString FSavedAppPath;
    std::array<TDeviceFamilyClass, 5> FSavedClasses;   // registrations made by a test go again
};
