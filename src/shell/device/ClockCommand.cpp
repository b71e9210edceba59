/*
 * Sets a device's clock after the password gate and a confirmation, by flagging a sync or queueing
 * a custom time.
 */
#include "shell/device/ClockCommand.h"

#include "shell/controls/ClockGroup.h"
#include "shell/device/frmDeviceLogic.h"

void SetDeviceClock(TFormDeviceLogic *Device, const TClockGroup *Group,
                    const TCustomClockRequests &Requests, const char *Caption)
{
    if (!Device || !Group || !Device->CheckPassword())
        return;
    if (!ConfirmCommand(QStringLiteral("Are you sure you want to set device clock?"), Caption))
        return;
    if (Group->UsePCTime()) {
        Device->ClockSyncPending = true;
        Device->ClockSyncByHand = true;
    } else {
        // Requests runs only after Yes, so it reads the group as it stands then.
        Device->QueueCommand(Requests(*Group));
    }
}
