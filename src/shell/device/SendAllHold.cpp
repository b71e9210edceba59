/*
 * Redirects a device's gathered commands into a list of its own by swapping one pointer for the
 * object's lifetime.
 */
#include "shell/device/SendAllHold.h"

#include "shell/device/frmDeviceLogic.h"

TSendAllHold::TSendAllHold(TFormDeviceLogic &Device)
    : FDevice(Device), FPrevious(Device.SendAllGathered)
{
    FDevice.SendAllGathered = &FGathered;
}

TSendAllHold::~TSendAllHold()
{
    // Restoring the former pointer lets holds nest; the inner one must end first.
    FDevice.SendAllGathered = FPrevious;
}

void TSendAllHold::Release(const QString &Name)
{
    if (FPrevious)
        *FPrevious << FGathered;
    else
        FDevice.QueueCommand(FGathered, Name);
    FGathered.clear();
}
