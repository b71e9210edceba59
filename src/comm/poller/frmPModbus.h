#pragma once

#include "comm/poller/ProgramContext.h"
#include "comm/protocol/LinkScheduler.h"

#include <QByteArray>
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

class IDeviceWindow;
class TConnectionList;
class TQvModbus;
class TQvModbusTcp;

// One connection: a serial Modbus master and a Modbus TCP master, one of them in use, and the
// device windows attached to it. The master asks for the next request at every query start; the
// poller visits its devices in turn, lets the chosen one produce the request text and routes the
// master's results back to it. Everything runs in the GUI thread.
class TFormPModbus : public QObject
{
    Q_OBJECT
public:
    // Context: the program's options and logging state, read at every turn; it outlives the
    // connection's polling.
    explicit TFormPModbus(const TProgramContext &Context, QObject *parent = nullptr);
    ~TFormPModbus() override;

    const TProgramContext &Context;

    TQvModbus *const ModbusRtu;
    TQvModbusTcp *const ModbusTcp;

    int RoundRobinIndex = -1;                // index in Devices of the device visited last
    IDeviceWindow *CurrentDevice = nullptr;  // the device whose request is out
    QString SavedCaption;                    // the caption of CurrentDevice as kept here
    bool SavedCaptionShown = true;           // CurrentDevice's window shows SavedCaption
    QString ConnectionName;
    bool IsTcp = false;          // Modbus TCP in use; false: serial Modbus RTU
    IDeviceWindow *ActiveDevice = nullptr;   // its traffic is shown in the status bar
    QVector<IDeviceWindow *> Devices;        // attached windows in attach order; not owned
    bool Started = false;        // polling was started and the stop has not finished
    bool StopRequested = false;  // polling is being stopped
    // The rules every device of the link is served by; the devices ask it for theirs.
    TLinkScheduler Scheduler;

    bool StartPolling();
    bool StopPolling();
    void AttachDevice(IDeviceWindow *Device);
    void DetachDevice(IDeviceWindow *Device);
    void DetachAllDevices();
    void RefreshCaptions();
    bool AllAddressesDistinct() const;
    // The devices whose address another device of this connection has too.
    QVector<IDeviceWindow *> DevicesSharingAnAddress() const;
    bool IsAddressFree(int Address, const IDeviceWindow *Device) const;
    // Whether a polled device of this connection other than Device answers now (it answered
    // its own latest request, lately): only then is there a link to keep free of a device that
    // has stopped answering.
    bool AnotherDeviceAnswers(const IDeviceWindow *Device) const;
    bool LogBudgetFits() const;
    // The shortest logging interval that the budget carries for every logging device.
    int LeastLogIntervalSeconds() const;
    // Network connections only: closes the TCP link so that it is reopened at the next request.
    virtual void DropTcpLink();

    bool IsOpen() const;
    bool CanPoll() const { return IsOpen() && !Devices.isEmpty(); }
    // Started and not being stopped: device windows ask it before they queue requests.
    bool IsPolling() const { return Started && !StopRequested; }
    bool IsCommunicating() const { return CanPoll() && IsPolling(); }
    bool IsLogging() const;

    // Handlers of both masters' events.
    void ModbusRtuQueryData(QObject *Sender, QString &FmtData);
    void ModbusRtuSendData(QObject *Sender, const QByteArray &Data);
    void ModbusRtuRecvData(QObject *Sender, const QByteArray &Data);
    void ModbusRtuResponseError(QObject *Sender);
    void ModbusRtuFExResponse(QObject *Sender, quint8 Slave, quint8 FuncCode, int AExceptionCode);
    void ModbusRtuF01Response(QObject *Sender, quint8 Slave, quint16 StartAddr,
                              const QVector<bool> &Values);
    void ModbusRtuF02Response(QObject *Sender, quint8 Slave, quint16 StartAddr,
                              const QVector<bool> &Values);
    void ModbusRtuF03Response(QObject *Sender, quint8 Slave, quint16 StartAddr,
                              const QVector<quint16> &Values);
    void ModbusRtuF10Response(QObject *Sender, quint8 Slave, quint16 StartAddr,
                              quint16 DataCount);
    void ModbusRtuAfterResponse(QObject *Sender);
    void ModbusRtuQueryFinish(QObject *Sender);

    // The slave address of a response is the asking device's (or unit 254 for a device that
    // takes those).
    static bool AddressMatches(const IDeviceWindow *Device, quint8 Slave, bool F03);

signals:
    // The outcome of a network open that had to wait for its connect.
    void OpenDone(bool Opened);

public slots:
    void DeviceActivate();

private:
    void BindMasterEvents();
    qint64 LogCycleMs() const;   // what one cycle of every logging device takes
    void NotifyPollingStart();
    void NotifyPollingStop();
    void DropStaleRequests();
    bool PriorityPass(QString &FmtData);
    bool DisplayPass(QString &FmtData);
    bool OwedPass(QString &FmtData);
    bool TakesDisplayTurn(const IDeviceWindow *Device) const;
    IDeviceWindow *NextDevice();
    void ChooseDialect(const QString &FmtData);
    void ShowSavedCaption(IDeviceWindow &Device);
    void AnswerFrom(quint8 Slave, bool F03, const std::function<void(IDeviceWindow &)> &Handle);
    void ReleaseDevice(IDeviceWindow *Device);
    void Forget(IDeviceWindow *Device);
    bool ShowsTraffic() const;
    void ClearTrafficPanels(bool Always);
    int TrafficBytes() const { return IsTcp ? 12 : 8; }

    friend class TConnectionList;
    TConnectionList *FList = nullptr;   // the list that holds this connection, told by it

    QHash<IDeviceWindow *, QMetaObject::Connection> m_activateLinks;
    QHash<IDeviceWindow *, QMetaObject::Connection> m_destroyLinks;
};

// The most connections the Connection Manager holds.
constexpr int MaxConnections = 128;
