#pragma once

#include "comm/protocol/ModbusDecode.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <functional>

class QObject;

using TNotifyEvent = std::function<void(QObject *Sender)>;
using TQueryDataEvent = std::function<void(QObject *Sender, QString &FmtData)>;
using TFExResponseEvent =
    std::function<void(QObject *Sender, quint8 Slave, quint8 FuncCode, int AExceptionCode)>;
using TExceptionResponseEvent =
    std::function<void(QObject *Sender, quint8 Slave, int AExceptionCode)>;
using TF02ResponseEvent = std::function<void(QObject *Sender, quint8 Slave, quint16 StartAddr,
                                             const QVector<bool> &Values)>;
using TF03ResponseEvent = std::function<void(QObject *Sender, quint8 Slave, quint16 StartAddr,
                                             const QVector<quint16> &Values)>;
using TF05ResponseEvent =
    std::function<void(QObject *Sender, quint8 Slave, quint16 StartAddr, quint16 Value)>;
using TF10ResponseEvent =
    std::function<void(QObject *Sender, quint8 Slave, quint16 StartAddr, quint16 DataCount)>;
using TF14ResponseEvent =
    std::function<void(QObject *Sender, quint8 Slave, const QVector<TFileSubResp> &SubResps)>;
using TF28ResponseEvent = std::function<void(QObject *Sender, quint8 Slave, quint16 StartAddr,
                                             const QByteArray &Values)>;
using TFC3ResponseEvent = std::function<void(QObject *Sender, quint8 Slave, quint16 DevStatus,
                                             quint16 RTDLength, const QVector<quint16> &Values)>;
using TFC4ResponseEvent = std::function<void(QObject *Sender, quint8 Slave, quint16 DevStatus)>;

// The owner's side of a Modbus master: where request texts come from and where the results of
// the evaluated transactions go. Both masters have these; the serial one adds the events of the
// older dialect's own function codes.
class TQvModbusEvents
{
public:
    virtual ~TQvModbusEvents() = default;

    TQueryDataEvent OnQueryData;
    TNotifyEvent OnResponseError;
    TFExResponseEvent OnFExResponse;
    TExceptionResponseEvent OnExceptionResponse;
    TF02ResponseEvent OnF01Response;
    TF02ResponseEvent OnF02Response;
    TF03ResponseEvent OnF03Response;
    TF03ResponseEvent OnF04Response;
    TF05ResponseEvent OnF05Response;
    TF05ResponseEvent OnF06Response;
    TF10ResponseEvent OnF0FResponse;
    TF10ResponseEvent OnF10Response;
    TF14ResponseEvent OnF14Response;
    TF14ResponseEvent OnF15Response;
    TF10ResponseEvent OnFB0Response;
    TF10ResponseEvent OnF6AResponse;
    TNotifyEvent OnAfterResponse;

protected:
    // Fires the result event of one transaction, then OnAfterResponse. A handler that raises
    // ends only its own event: OnAfterResponse still fires and polling goes on.
    void FireResponse(QObject *Sender, const TModbusResult &Result);
    // Events only one master has; false when Result's event is not one of them.
    virtual bool FireOwnEvent(QObject *Sender, const TModbusResult &Result);

private:
    void FireEvent(QObject *Sender, const TModbusResult &Result);
};
