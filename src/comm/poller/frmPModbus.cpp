/*
 * Runs the life of one Modbus connection: start and stop, the windows attached to it, and the
 * checks on addresses and logging load. The constructor sets up both masters, and IsTcp decides
 * which one StartPolling starts. A stop is complete only when ModbusRtuQueryFinish has cleared
 * Started. Devices, CurrentDevice and ActiveDevice are shared with the event handlers, so a window
 * that leaves must also be cleared from the two pointers, which Forget and DetachAllDevices do.
 */
#include "comm/poller/frmPModbus.h"

#include "comm/poller/ConnectionList.h"
#include "comm/poller/ConnectionStates.h"
#include "comm/poller/PollerGuard.h"
#include "comm/protocol/QvCommTcp.h"
#include "comm/protocol/QvModbus.h"
#include "comm/protocol/QvModbusTcp.h"
#include "comm/poller/DeviceWindow.h"
#include "platform/Clock.h"

#include <QHash>
#include <algorithm>

TFormPModbus::TFormPModbus(const TProgramContext &Context, QObject *parent)
    : QObject(parent), Context(Context), ModbusRtu(new TQvModbus(this)),
      ModbusTcp(new TQvModbusTcp(this))
{
    ModbusRtu->FrameInterval = 5;
    ModbusRtu->QueryInterval = 200;
    ModbusRtu->QueryTimeout = 3000;
    ModbusRtu->SetPortNum(4);
    ModbusRtu->SetBaudrate(19200);
    ModbusRtu->SetDataBits(8);
    ModbusRtu->SetParity(TParity::None);
    ModbusRtu->SetStopBits(TStopBits::_1);
    ModbusRtu->SetRtsCtsFlow(false);
    ModbusRtu->IgnoreNullQuery = true;
    ModbusRtu->Mode = tmRtu;
    ModbusRtu->SetProtocolVersion(pvGB19582_2008);

    ModbusTcp->FrameInterval = 5;
    ModbusTcp->QueryInterval = 200;
    ModbusTcp->QueryTimeout = 5000;
    ModbusTcp->SetHost(QStringLiteral("127.0.0.1"));
    ModbusTcp->SetPort(502);
    ModbusTcp->SetConnectTimeout(30000);
    ModbusTcp->AutoConnect = true;
    ModbusTcp->IgnoreNullQuery = true;
    ModbusTcp->SetAutoMsgId(true);
    ModbusTcp->SetProtocolVersion(pvGB19582_2008);

    BindMasterEvents();
    for (TQvQueryEngine *Master : {static_cast<TQvQueryEngine *>(ModbusRtu),
                                   static_cast<TQvQueryEngine *>(ModbusTcp)})
        connect(Master, &TQvQueryEngine::OpenedChanged, this, &TConnectionStates::Changed);
}

TFormPModbus::~TFormPModbus()
{
    ModbusRtu->Close();
    ModbusTcp->Close();
    DetachAllDevices();
    if (FList)
        FList->Remove(this);
    TConnectionStates::Changed();
}

bool TFormPModbus::StartPolling()
{
    if (!CanPoll() || Started)
        return false;
    // Both flags are set before the windows are notified, because they ask IsPolling() before they
    // queue requests. The master starts last, so its first query finds the initial requests
    // already queued.
    StopRequested = false;
    Started = true;
    TConnectionStates::Changed();
    NotifyPollingStart();
    if (IsTcp)
        ModbusTcp->Start(true);
    else
        ModbusRtu->Start(true);
    return true;
}

// A connection that lost its devices or its link must still be able to stop.
bool TFormPModbus::StopPolling()
{
    if (!Started)
        return false;
    // Set before the masters stop: ModbusRtuQueryFinish clears Started only when it sees this
    // flag.
    StopRequested = true;
    TConnectionStates::Changed();
    bool AnyActive = false;
    for (TQvQueryEngine *Master : {static_cast<TQvQueryEngine *>(ModbusRtu),
                                   static_cast<TQvQueryEngine *>(ModbusTcp)}) {
        if (Master->Active()) {
            AnyActive = true;
            Master->Stop();
        }
    }
    // With no master active, no finish event will come, so the handler is called directly.
    // Otherwise Started would stay true and StartPolling would refuse from then on.
    if (!AnyActive)
        ModbusRtuQueryFinish(nullptr);
    NotifyPollingStop();
    return true;
}

void TFormPModbus::NotifyPollingStart()
{
    // NextDevice advances before it picks, so -1 makes the first turn go to index 0.
    RoundRobinIndex = -1;
    CurrentDevice = nullptr;
    Scheduler.Restart();
    for (IDeviceWindow *Device : std::as_const(Devices))
        Scheduler.SetPolled(Device, !Device->Unpolled);
    // Walks a copy, since a call into a window may attach or detach devices and change the list.
    for (IDeviceWindow *Device : QVector<IDeviceWindow *>(Devices)) {
        PollerGuarded("link state", [Device] { Device->NotifyViewLinkState(); });
        PollerGuarded("initial requests", [Device] { Device->QueueInitialQueries(); });
    }
}

void TFormPModbus::NotifyPollingStop()
{
    for (IDeviceWindow *Device : QVector<IDeviceWindow *>(Devices)) {
        PollerGuarded("link state", [Device] { Device->NotifyViewLinkState(); });
        PollerGuarded("polling stop", [Device] { Device->PollingStopped(); });
    }
}

void TFormPModbus::AttachDevice(IDeviceWindow *Device)
{
    if (!Device)
        return;
    if (Device->Connection && Device->Connection != this)
        Device->Connection->DetachDevice(Device);   // one connection per window
    // Attaching a window again adds no second entry and no second pair of signal links, but still
    // makes it the active device.
    if (!Devices.contains(Device)) {
        Devices.append(Device);
        Scheduler.Attach(Device);
        m_activateLinks.insert(Device, connect(Device, &IDeviceWindow::Activated, this,
                                               &TFormPModbus::DeviceActivate));
        // destroyed is emitted from the QObject destructor, when the window's own part is already
        // gone. Forget therefore uses the pointer only as a key and never dereferences it.
        m_destroyLinks.insert(Device, connect(Device, &QObject::destroyed, this,
                                              [this, Device] { Forget(Device); }));
    }
    ActiveDevice = Device;
    Device->Connection = this;
    // Needs Connection set first, as the caption is built with the connection in it.
    Device->setWindowTitle(Device->BuildCaption(Device->windowTitle()));
    TConnectionStates::Changed();
}

// Unhooks one attached window: link and activation cleared, caption rebuilt without the
// connection. It stays in Devices.
void TFormPModbus::ReleaseDevice(IDeviceWindow *Device)
{
    disconnect(m_activateLinks.take(Device));
    disconnect(m_destroyLinks.take(Device));
    if (Device->Connection == this)
        Device->Connection = nullptr;
    Device->setWindowTitle(Device->BuildCaption(Device->windowTitle()));
}

void TFormPModbus::DetachDevice(IDeviceWindow *Device)
{
    const int Index = Devices.indexOf(Device);
    if (!Device || Index < 0)
        return;
    // Release comes first because it still calls the window; Forget then only drops it from the
    // records.
    ReleaseDevice(Device);
    Forget(Device);
}

// Removes a window from Devices without calling it (it may be going away).
void TFormPModbus::Forget(IDeviceWindow *Device)
{
    const int Index = Devices.indexOf(Device);
    if (Index < 0)
        return;
    m_activateLinks.remove(Device);
    m_destroyLinks.remove(Device);
    Scheduler.Detach(Device);
    Devices.removeAt(Index);
    // With no current device, answers still on their way for the removed window are ignored by the
    // event handlers.
    if (CurrentDevice == Device)
        CurrentDevice = nullptr;
    // The next window in attach order takes over: removing index 1 of 3 selects the former third,
    // now at 1. Removing the last one selects the new last, and an empty list gives null.
    if (ActiveDevice == Device)
        ActiveDevice = Index < Devices.size() ? Devices.at(Index)
                                              : (Devices.isEmpty() ? nullptr : Devices.last());
    TConnectionStates::Changed();
}

void TFormPModbus::DetachAllDevices()
{
    for (IDeviceWindow *Device : QVector<IDeviceWindow *>(Devices))
        ReleaseDevice(Device);
    Devices.clear();
    CurrentDevice = nullptr;
    ActiveDevice = nullptr;
    TConnectionStates::Changed();
}

void TFormPModbus::RefreshCaptions()
{
    for (IDeviceWindow *Device : std::as_const(Devices))
        Device->setWindowTitle(Device->BuildCaption(Device->windowTitle()));
}

void TFormPModbus::DeviceActivate()
{
    // sender() is set only while a signal is being delivered; a direct call yields null and
    // changes nothing.
    auto *Device = qobject_cast<IDeviceWindow *>(sender());
    if (Device && Devices.contains(Device))
        ActiveDevice = Device;
}

bool TFormPModbus::AllAddressesDistinct() const
{
    return DevicesSharingAnAddress().isEmpty();
}

QVector<IDeviceWindow *> TFormPModbus::DevicesSharingAnAddress() const
{
    // Counts every address first, then collects in attach order: addresses 1, 2, 1 return the
    // first and third windows.
    QHash<int, int> Uses;
    for (const IDeviceWindow *Device : Devices)
        ++Uses[Device->DevAddr];
    QVector<IDeviceWindow *> Sharing;
    for (IDeviceWindow *Device : Devices)
        if (Uses.value(Device->DevAddr) > 1)
            Sharing << Device;
    return Sharing;
}

bool TFormPModbus::IsAddressFree(int Address, const IDeviceWindow *Device) const
{
    // Device itself is skipped, so a window may keep its own address. With a null Device, every
    // attached window counts.
    return std::none_of(Devices.begin(), Devices.end(), [&](const IDeviceWindow *Other) {
        return Other != Device && Other->DevAddr == Address;
    });
}

bool TFormPModbus::AnotherDeviceAnswers(const IDeviceWindow *Device) const
{
    return Scheduler.AnotherAnswers(Device, Clock::current().ticks());
}

// Every logging request takes at least one transaction time; without NoWindowRefresh each
// cycle also carries one display request.
qint64 TFormPModbus::LogCycleMs() const
{
    const int Interval = IsTcp ? ModbusTcp->QueryInterval : ModbusRtu->QueryInterval;
    // At a 200 ms interval a serial request counts 200 + 125 = 325 ms and a TCP one 500 + 125 =
    // 625 ms. A serial device with 4 logging requests thus adds 5 * 325 = 1625 ms, or 1300 ms
    // under NoWindowRefresh.
    const qint64 PerQuery = std::max(Interval, IsTcp ? 500 : 200) + 125;
    qint64 Sum = 0;
    for (const IDeviceWindow *Device : Devices) {
        if (!Device->MonEnabled)
            continue;
        const int Count = Device->LogQueryCount();
        Sum += PerQuery * (Context.NoWindowRefresh ? Count : Count + 1);
    }
    return Sum;
}

bool TFormPModbus::LogBudgetFits() const
{
    // One day is the starting value and the upper limit. Without logging devices the cycle is 0
    // ms, so the budget fits.
    qint64 Shortest = 86400;
    for (const IDeviceWindow *Device : Devices)
        if (Device->MonEnabled)
            Shortest = std::min<qint64>(Shortest, Device->LogIntervalSeconds());
    // The whole cycle of all logging devices must fit into the shortest interval among them, since
    // they share one link.
    return Shortest * 1000 >= LogCycleMs();
}

int TFormPModbus::LeastLogIntervalSeconds() const
{
    // Rounds up to whole seconds: 1625 ms gives 2, and an empty cycle still gives 1.
    return int(std::max<qint64>(1, (LogCycleMs() + 999) / 1000));
}

void TFormPModbus::DropTcpLink()
{
    if (!IsTcp)
        return;
    ModbusTcp->CommTcp()->Disconnect();
    ModbusTcp->CommDisconnected(nullptr);
}

bool TFormPModbus::IsOpen() const
{
    return IsTcp ? ModbusTcp->Opened() : ModbusRtu->Opened();
}

bool TFormPModbus::IsLogging() const
{
    // Goes by the devices' own MonEnabled flags, not by Context.LoggingActive; one such device is
    // enough while the link is open and polling.
    const bool AnyLogging = std::any_of(Devices.begin(), Devices.end(),
                                        [](const IDeviceWindow *D) { return D->MonEnabled; });
    return AnyLogging && IsCommunicating();
}
