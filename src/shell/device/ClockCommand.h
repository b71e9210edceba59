#pragma once

#include "shell/device/ConfirmedCommand.h"

#include <QStringList>

#include <functional>

class TClockGroup;
class TFormDeviceLogic;

// "Set Device Clock" of a page with the clock group: the device's password gate, then "Are you
// sure you want to set device clock?" under Caption. With "Use PC Time" nothing is queued: the
// device's next poll sends the PC's date and time (ClockSyncPending). With the custom time the
// requests the family builds from the group's pickers are queued at once.
using TCustomClockRequests = std::function<QStringList(const TClockGroup &Group)>;
void SetDeviceClock(TFormDeviceLogic *Device, const TClockGroup *Group,
                    const TCustomClockRequests &Requests, const char *Caption = ConfirmCaption);
