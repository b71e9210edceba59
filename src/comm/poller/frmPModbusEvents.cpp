// The poller's side of the masters' events: choosing the next request, routing the results to
// the device whose request was out, and the traffic shown in the main window's status bar.

#include "comm/poller/ConnectionStates.h"
#include "comm/poller/PollerGuard.h"
#include "comm/poller/PollerHost.h"
#include "comm/protocol/QvModbus.h"
#include "comm/protocol/QvModbusTcp.h"
#include "comm/poller/frmPModbus.h"
#include "platform/Prompt.h"
#include "comm/protocol/glbMain.h"
#include "comm/poller/DeviceWindow.h"
#include "platform/Clock.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

const quint8 Unit254 = 254;
const QString TxdPrefix = QStringLiteral("TXD:  ");
const QString RxdPrefix = QStringLiteral("RXD:  ");

using TDeviceCall = std::function<void(IDeviceWindow &)>;

// Every call of an answer's outcome into the device whose request was out goes through here,
// so a box the device raises names that device's window (by the caption its connection keeps
// for it) as its owner.
void WithDevice(IDeviceWindow &Device, const QString &Caption, const TDeviceCall &Handle)
{
    const Prompt::TSourceScope Source(Caption);
    Handle(Device);
}

}  // namespace

void TFormPModbus::BindMasterEvents()
{
    auto Bind = [this](TQvModbusEvents &Events, TQvQueryEngine &Engine) {
        Events.OnQueryData = [this](QObject *S, QString &T) { ModbusRtuQueryData(S, T); };
        Events.OnResponseError = [this](QObject *S) { ModbusRtuResponseError(S); };
        Events.OnFExResponse = [this](QObject *S, quint8 Slave, quint8 Func, int Code) {
            ModbusRtuFExResponse(S, Slave, Func, Code);
        };
        Events.OnF01Response = [this](QObject *S, quint8 Slave, quint16 A, const QVector<bool> &V) {
            ModbusRtuF01Response(S, Slave, A, V);
        };
        Events.OnF02Response = [this](QObject *S, quint8 Slave, quint16 A, const QVector<bool> &V) {
            ModbusRtuF02Response(S, Slave, A, V);
        };
        Events.OnF03Response = [this](QObject *S, quint8 Slave, quint16 A,
                                      const QVector<quint16> &V) {
            ModbusRtuF03Response(S, Slave, A, V);
        };
        Events.OnF10Response = [this](QObject *S, quint8 Slave, quint16 A, quint16 N) {
            ModbusRtuF10Response(S, Slave, A, N);
        };
        Events.OnAfterResponse = [this](QObject *S) { ModbusRtuAfterResponse(S); };
        Engine.OnSendData = [this](QObject *S, const QByteArray &D) { ModbusRtuSendData(S, D); };
        Engine.OnRecvData = [this](QObject *S, const QByteArray &D) { ModbusRtuRecvData(S, D); };
        Engine.OnQueryFinish = [this](QObject *S) { ModbusRtuQueryFinish(S); };
    };
    Bind(*ModbusRtu, *ModbusRtu);
    Bind(*ModbusTcp, *ModbusTcp);
    ModbusTcp->OnOpenDone = [this](QObject *, bool Opened) { emit OpenDone(Opened); };
}

IDeviceWindow *TFormPModbus::NextDevice()
{
    RoundRobinIndex = RoundRobinIndex + 1 >= Devices.size() ? 0 : RoundRobinIndex + 1;
    CurrentDevice = Devices.at(RoundRobinIndex);
    return CurrentDevice;
}

// Only a device in Failure holds requests it may not send: with none in Failure on the link,
// no device needs asking.
void TFormPModbus::DropStaleRequests()
{
    if (!Scheduler.AnyInFailure())
        return;
    for (IDeviceWindow *Device : QVector<IDeviceWindow *>(Devices))
        if (!Device->Unpolled)
            PollerGuarded("stale requests", [Device] { Device->DropStaleRequests(); });
}

// Identification and logging requests of any device go before every display request.
bool TFormPModbus::PriorityPass(QString &FmtData)
{
    for (int Step = 0; Step < Devices.size(); ++Step) {
        IDeviceWindow *Device = NextDevice();
        if (Device->Unpolled)
            continue;
        bool Given = false;
        if (!PollerGuarded("log request", [&] { Given = Device->NextLogQuery(FmtData); }))
            FmtData.clear();
        else if (Given)
            return true;
    }
    return false;
}

bool TFormPModbus::TakesDisplayTurn(const IDeviceWindow *Device) const
{
    return (Context.MultiwindowRefresh || Device == ActiveDevice) && Device->WantsDisplayTurn()
        && !Device->Unpolled;
}

// A device with nothing to send in this pass (its probe parked) leaves its turn to the next, as
// does one kept out of polling.
bool TFormPModbus::DisplayPass(QString &FmtData)
{
    for (int Step = 0; Step < Devices.size(); ++Step) {
        IDeviceWindow *Device = NextDevice();
        if (TakesDisplayTurn(Device)) {
            if (!PollerGuarded("display request", [&] { Device->NextDisplayQuery(FmtData); }))
                FmtData.clear();
            return true;
        }
    }
    return false;
}

// A device that has had no turn for a while (the others' logging reads timing out one after the
// other) takes its turn before the priority pass: its display request, or in Failure its probe.
bool TFormPModbus::OwedPass(QString &FmtData)
{
    const qint64 Now = Clock::current().ticks();
    if (!Scheduler.AnyTurnOwed(Now))
        return false;
    for (int Step = 1; Step <= Devices.size(); ++Step) {
        const int At = (RoundRobinIndex + Step) % int(Devices.size());
        IDeviceWindow *Device = Devices.at(At);
        if (Device->Unpolled || !Scheduler.TurnOwed(Device, Now))
            continue;
        const bool Probe = Scheduler.InFailure(Device);
        if (!Probe && !TakesDisplayTurn(Device))
            continue;
        RoundRobinIndex = At - 1;
        return Probe ? PriorityPass(FmtData) : DisplayPass(FmtData);
    }
    return false;
}

void TFormPModbus::ModbusRtuQueryData(QObject *, QString &FmtData)
{
    IDeviceWindow *Previous = CurrentDevice;
    FmtData.clear();
    Scheduler.NoteTurn(Clock::current().ticks());
    DropStaleRequests();
    const bool Display = !(Context.LoggingActive && Context.NoWindowRefresh && IsLogging());
    const bool Served = (Display && OwedPass(FmtData)) || PriorityPass(FmtData)
        || (Display && DisplayPass(FmtData));
    if (Served && CurrentDevice)
        Scheduler.NoteServed(CurrentDevice, Clock::current().ticks());
    if (FmtData.isEmpty()) {
        FmtData = QString(QChar(0));   // the null frame: nothing goes out, the turn still ends
        if (ShowsTraffic())
            ClearTrafficPanels(true);
    }
    if (!IsTcp)
        ChooseDialect(FmtData);
    if (CurrentDevice != Previous) {
        if (Previous)
            ShowSavedCaption(*Previous);
        SavedCaption = CurrentDevice ? CurrentDevice->Caption : QString();
        SavedCaptionShown = true;
        if (CurrentDevice)
            CurrentDevice->CaptionWritten = false;
    } else if (CurrentDevice) {
        ShowSavedCaption(*CurrentDevice);
    }
}

// The caption kept here is written only when the window shows another: it was rebuilt here, or
// the window's was set meanwhile.
void TFormPModbus::ShowSavedCaption(IDeviceWindow &Device)
{
    if (!SavedCaptionShown || Device.CaptionWritten)
        Device.setWindowTitle(SavedCaption);
    Device.CaptionWritten = false;
    SavedCaptionShown = true;
}

// Function codes from 0x80 up are the meters' own and take the older dialect.
void TFormPModbus::ChooseDialect(const QString &FmtData)
{
    bool Ok = false;
    int Code = FmtData.mid(3, 2).toInt(&Ok, 16);
    if (!Ok)
        Code = 0;
    ModbusRtu->SetProtocolVersion(Code < 0x80 ? pvGB19582_2008 : pvOldFormat);
}

bool TFormPModbus::AddressMatches(const IDeviceWindow *Device, quint8 Slave, bool F03)
{
    return Slave == Device->DevAddr || (F03 && Slave == Unit254 && Device->AcceptsUnit254());
}

// An answer from another address than the asking device's belongs to nobody, nor does one to a
// request whose purpose ended while it was out.
void TFormPModbus::AnswerFrom(quint8 Slave, bool F03, const TDeviceCall &Handle)
{
    if (CurrentDevice && !CurrentDevice->AnswerDropped && AddressMatches(CurrentDevice, Slave, F03))
        WithDevice(*CurrentDevice, SavedCaption, Handle);
}

void TFormPModbus::ModbusRtuF01Response(QObject *, quint8 Slave, quint16 StartAddr,
                                        const QVector<bool> &Values)
{
    AnswerFrom(Slave, false, [&](IDeviceWindow &Device) {
        Device.HandleReadCoils(StartAddr, Values);
    });
}

void TFormPModbus::ModbusRtuF02Response(QObject *, quint8 Slave, quint16 StartAddr,
                                        const QVector<bool> &Values)
{
    AnswerFrom(Slave, false, [&](IDeviceWindow &Device) {
        Device.HandleReadInputs(StartAddr, Values);
    });
}

void TFormPModbus::ModbusRtuF03Response(QObject *, quint8 Slave, quint16 StartAddr,
                                        const QVector<quint16> &Values)
{
    AnswerFrom(Slave, true, [&](IDeviceWindow &Device) {
        Device.HandleReadRegisters(StartAddr, Values);
    });
}

void TFormPModbus::ModbusRtuF10Response(QObject *, quint8 Slave, quint16 StartAddr,
                                        quint16 DataCount)
{
    AnswerFrom(Slave, false, [&](IDeviceWindow &Device) {
        Device.HandleWriteRegisters(StartAddr, DataCount);
    });
}

void TFormPModbus::ModbusRtuFExResponse(QObject *, quint8 Slave, quint8 FuncCode,
                                        int AExceptionCode)
{
    AnswerFrom(Slave, false, [&](IDeviceWindow &Device) {
        Device.HandleExceptionResponse(FuncCode, AExceptionCode);
    });
}

// The error belongs to the device whose request was out, whatever address answered.
void TFormPModbus::ModbusRtuResponseError(QObject *)
{
    if (!CurrentDevice)
        return;
    const TResponseStatus Status = IsTcp ? ModbusTcp->ResponseStatus() : ModbusRtu->ResponseStatus();
    WithDevice(*CurrentDevice, SavedCaption, [&](IDeviceWindow &Device) {
        Device.HandleResponseError(Status == rsNoResponse);
    });
}

void TFormPModbus::ModbusRtuAfterResponse(QObject *)
{
    if (!CurrentDevice) {
        // The device whose request was out has gone; only a connection left without devices
        // stops.
        if (Devices.isEmpty())
            StopPolling();
        return;
    }
    IDeviceWindow *Device = CurrentDevice;
    const QByteArray &Frame = IsTcp ? ModbusTcp->Frame() : ModbusRtu->Frame();
    Device->RequestSent = !Frame.isEmpty() && Frame != QByteArray(1, '\0');
    if (Device->CaptionDirty)
        PollerGuarded("caption", [&] {
            SavedCaption = Device->BuildCaption(SavedCaption);
            SavedCaptionShown = false;
        });
    const bool WrittenBefore = std::exchange(Device->CaptionWritten, false);
    WithDevice(*Device, SavedCaption, [](IDeviceWindow &Asked) {
        PollerGuarded("after-response", [&Asked] { Asked.AfterResponse(); });
    });
    // The turn's outcome may have changed the caption (it shows a device in Failure): the
    // caption the device gave itself is the one kept.
    if (CurrentDevice == Device) {
        if (Device->CaptionWritten) {
            SavedCaption = Device->windowTitle();
            SavedCaptionShown = true;
            Device->CaptionWritten = false;
        } else {
            Device->CaptionWritten = WrittenBefore;
        }
    }
    if (IPollerHost *Host = IPollerHost::Current())
        Host->UpdateStatusCountersAfter(CurrentDevice == Device ? Device : nullptr);
}

void TFormPModbus::ModbusRtuQueryFinish(QObject *)
{
    if (StopRequested) {
        if (CurrentDevice)
            ShowSavedCaption(*CurrentDevice);
        Started = false;
        CurrentDevice = nullptr;
        TConnectionStates::Changed();
    }
    Scheduler.Restart();
    for (IDeviceWindow *Device : std::as_const(Devices)) {
        const bool FailureShown = Device->CommState == csFailure;
        Device->CommState = csUnknown;
        Device->LostLastLog = 0;
        if (FailureShown) {
            Device->setWindowTitle(Device->BuildCaption(Device->windowTitle()));
            if (Device == CurrentDevice) {
                SavedCaption = Device->windowTitle();
                SavedCaptionShown = true;
                Device->CaptionWritten = false;
            }
        }
    }
    ClearTrafficPanels(!Context.Connections.AnyStarted());
    if (IPollerHost *Host = IPollerHost::Current())
        Host->UpdateStatusCounters();
}

bool TFormPModbus::ShowsTraffic() const
{
    const IPollerHost *Host = IPollerHost::Current();
    return Host && ActiveDevice && Host->ActiveDeviceWindow() == ActiveDevice;
}

void TFormPModbus::ClearTrafficPanels(bool Always)
{
    IPollerHost *Host = IPollerHost::Current();
    if (!Host || !(Always || ShowsTraffic()))
        return;
    Host->SetStatusPanelText(1, QString());
    Host->SetStatusPanelText(2, QString());
}

void TFormPModbus::ModbusRtuSendData(QObject *, const QByteArray &Data)
{
    if (!ShowsTraffic())
        return;
    IPollerHost *Host = IPollerHost::Current();
    Host->SetStatusPanelTrafficBeforeAnswer(1, TTrafficText::Of(TxdPrefix, Data, TrafficBytes()));
    Host->SetStatusPanelTrafficBeforeAnswer(2, TTrafficText{RxdPrefix, {}, false});
}

void TFormPModbus::ModbusRtuRecvData(QObject *, const QByteArray &Data)
{
    if (!ShowsTraffic())
        return;
    IPollerHost *Host = IPollerHost::Current();
    const TTrafficText Panel = Host->StatusPanelTraffic(2);
    if (Panel.More)   // the panel is full already
        return;
    Host->SetStatusPanelTraffic(2, Panel.With(Data, TrafficBytes()));
}
