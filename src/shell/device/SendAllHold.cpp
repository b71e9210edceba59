#include "shell/device/SendAllHold.h"

#include "shell/device/frmDeviceLogic.h"

TSendAllHold::TSendAllHold(TFormDeviceLogic &Device)
    : FDevice(Device), FPrevious(Device.SendAllGathered)
{
    FDevice.SendAllGathered = &FGathered;
}

TSendAllHold::~TSendAllHold()
{
    FDevice.SendAllGathered = FPrevious;
}

void TSendAllHold::Release()
{
    (FPrevious ? *FPrevious : FDevice.CommandQueue) << FGathered;
    FGathered.clear();
}
