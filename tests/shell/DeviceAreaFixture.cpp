/*
 * Gives device windows a home with the test itself as their host. SetUp saves the family
 * registrations and the program folder before a test can change them, and TearDown puts them back
 * once the windows, and then the connections, are gone. AddConnection and NewDevice work on the
 * same connection list, where PortID names the window's connection.
 */
#include "DeviceAreaFixture.h"

#include "comm/protocol/glbMain.h"
#include "shell/device/frmDevice.h"

#include <QMdiSubWindow>

void DeviceAreaTest::SetUp()
{
    Clock.install();
    // The family value less one is the array index, so the five slots rely on the families running
    // from 1 to 5.
    for (int Family = dfPyrel; Family <= dfDC; ++Family)
        FSavedClasses[Family - 1] = DeviceFamilyClass(TDeviceFamily(Family));
    Area = std::make_unique<QMdiArea>();
    Area->resize(800, 600);
    Area->show();
    SetDeviceWindowHost(this);
    FSavedAppPath = AppPath;
    ASSERT_TRUE(AppDir.isValid());
    AppPath = AppDir.path() + QLatin1Char('/');
}

void DeviceAreaTest::TearDown()
{
    // Windows go first: they detach from their connections as they go.
    Area.reset();
    // The list holds plain pointers to objects that Links owns, so each leaves the list before
    // Links deletes it.
    for (const auto &Link : Links)
        Connections.Remove(Link.get());
    Links.clear();
    SetDeviceWindowHost(nullptr);
    for (int Family = dfPyrel; Family <= dfDC; ++Family)
        RegisterDeviceFamily(TDeviceFamily(Family), FSavedClasses[Family - 1]);
    AppPath = FSavedAppPath;
}

TTestConnection *DeviceAreaTest::AddConnection(const QString &Name, bool Tcp, bool Started)
{
    Links.push_back(std::make_unique<TTestConnection>(Tcp, Started, Context));
    TTestConnection *Link = Links.back().get();
    Link->ConnectionName = Name;
    Connections.Add(Link);
    return Link;
}

IDeviceWindow *DeviceAreaTest::NewDevice(int DevTypeIndex, const QString &PortID, quint8 Addr,
                                         const QString &Memo, bool FromIni)
{
    TDeviceWindowParams Params;
    Params.PortID = PortID;
    Params.DevTypeIndex = DevTypeIndex;
    Params.DevTypeName = DeviceTypeName(DevTypeIndex);
    Params.DevAddr = Addr;
    Params.DevMemo = Memo;
    Params.FromIni = FromIni;
    return TFormDevice::CreateDeviceWindow(Connections, Params);
}

void DeviceAreaTest::Activate(IDeviceWindow *Device)
{
    Area->setActiveSubWindow(SubWindowOf(Device));
}

QList<IDeviceWindow *> DeviceAreaTest::Windows() const
{
    return DeviceWindowsInStackingOrder(Area.get());
}
