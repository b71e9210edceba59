#include "series/pyrel/PyrelRegistration.h"

#include "series/pyrel/frmPyrelForm.h"
#include "shell/DeviceModels.h"

namespace {

IDeviceWindow *CreatePyrelWindow(int Model)
{
    return TFormPyrelForm::New(Model);
}

}  // namespace

// The settings image, and with it the address a device settings file carries, comes with the
// response capture; until then the factory has no address to set there.
void RegisterPyrelFamily()
{
    TDeviceFamilyClass Class;
    Class.Create = &CreatePyrelWindow;
    Class.Switches = &DeviceLogicSwitches;
    RegisterDeviceFamily(dfPyrel, Class);
}
