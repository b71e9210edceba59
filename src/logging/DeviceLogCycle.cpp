// The device side of a logging cycle in the device-logic base: the series queue their logging
// requests and then open the cycle here; the monitoring timer or Stop closes it.
#include "shell/frmDeviceLogic.h"

#include "platform/Clock.h"

bool TFormDeviceLogic::StartLogCycle()
{
    LogValid.fill(false);
    CycleLost = 0;
    InLogCycle = true;
    RowWritten = false;
    const QDateTime Now = Clock::current().now();
    const QTime Time = Now.time();
    const QTime Stamp(Time.hour(), Time.minute(), MonUnitIsSec ? Time.second() : 0);
    RowTime = DateTime::FromQDateTime(QDateTime(Now.date(), Stamp));
    return true;
}

void TFormDeviceLogic::EndLogCycle()
{
    CycleLost += int(PriorityQueue.size());
    PriorityQueue.clear();
    LostLastLog = CycleLost;
    InLogCycle = false;
}
