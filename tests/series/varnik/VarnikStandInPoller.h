#pragma once

// Until the connection poller drives device windows, a libmodbus master stands in for it in the
// wire tests: it takes a window's requests in the poller's order, sends them to the simulated
// meter and hands the answers to the window's handlers, then runs its after-response step.

#include "comm/poller/frmPModbus.h"

#include <QString>
#include <QVector>

#include <functional>

class TFormDeviceLogic;
struct _modbus;

class StandInPoller
{
public:
    explicit StandInPoller(quint16 Port);
    ~StandInPoller();
    StandInPoller(const StandInPoller &) = delete;
    StandInPoller &operator=(const StandInPoller &) = delete;

    // One request of the window's priority queue, answered; false when that queue is empty.
    bool ServePriority(TFormDeviceLogic &Device);
    // One request of the window's command queue, answered; false when that queue is empty. A
    // window that gives no request (it holds its polling) has a turn without one.
    bool ServeCommand(TFormDeviceLogic &Device);

    // Called with every register block after the window handled it (where the view would
    // decode it).
    std::function<void(quint16 StartAddr, const QVector<quint16> &Values)> OnRegisters;

    bool Connected = false;

private:
    void Answer(TFormDeviceLogic &Device, const QString &FmtData);
    void ReadRegisters(TFormDeviceLogic &Device, int Unit, quint16 Start, int Count);
    void ReadInputs(TFormDeviceLogic &Device, quint16 Start, int Count);
    void WriteRegisters(TFormDeviceLogic &Device, int Unit, quint16 Start,
                        const QVector<quint16> &Words);
    void Failed(TFormDeviceLogic &Device, int FunctionCode);

    _modbus *Ctx;
};
