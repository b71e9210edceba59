/*
 * Sets a device's clock after the password gate and a confirmation: PC time only raises a pending
 * flag, while any other choice queues the requests built from the group.
 */
#include "shell/ClockCommand.h"

#include "platform/Prompt.h"
#include "shell/ClockGroup.h"
#include "shell/frmDeviceLogic.h"

void SetDeviceClock(TFormDeviceLogic *Device, const TClockGroup *Group,
                    const TCustomClockRequests &Requests)
{
    if (!Device || !Group || !Device->CheckPassword())
        return;
    if (!Prompt::confirm(QStringLiteral("Are you sure you want to set device clock?")))
        return;
    if (Group->UsePCTime())
        Device->ClockSyncPending = true;
    else
        Device->CommandQueue << Requests(*Group);
}
