/*
 * Enters the Pyrel form in the device factory under dfPyrel, as a record of functions that create
 * a window and set its address.
 */
#include "series/pyrel/PyrelRegistration.h"

#include "series/pyrel/frmPyrelForm.h"
#include "shell/device/DeviceModels.h"

namespace {

IDeviceWindow *CreatePyrelWindow(const TProgramContext &Context, int Model)
{
    return TFormPyrelForm::New(Context, Model);
}

void SetPyrelSettingsAddress(IDeviceWindow *Device, const QString &AddressText)
{
    // For null or another window class the cast gives null, and nothing is set.
    if (auto *Form = qobject_cast<TFormPyrelForm *>(Device))
        Form->Settings.SetStr(u"Address", AddressText);
}

}  // namespace

void RegisterPyrelFamily()
{
    TDeviceFamilyClass Class;
    Class.Create = &CreatePyrelWindow;
    Class.Switches = &DeviceLogicSwitches;
    Class.SetSettingsAddress = &SetPyrelSettingsAddress;
    RegisterDeviceFamily(dfPyrel, Class);
}
