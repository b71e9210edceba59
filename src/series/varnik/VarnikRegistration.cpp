/*
 * Fills in the family's entry for the device factory, so that the shell can create and address
 * these windows through IDeviceWindow alone.
 */
#include "series/varnik/VarnikRegistration.h"

#include "series/varnik/frmVarnikForm.h"
#include "shell/device/DeviceModels.h"

namespace {

IDeviceWindow *CreateVarnikWindow(const TProgramContext &Context, int Model)
{
    return TFormVarnikForm::New(Context, Model);
}

void SetVarnikSettingsAddress(IDeviceWindow *Device, const QString &AddressText)
{
    // The cast gives null for a window of another class, which is then left alone.
    if (auto *Form = qobject_cast<TFormVarnikForm *>(Device))
        Form->Settings.SetStr(u"Address", AddressText);
}

}  // namespace

void RegisterVarnikFamily()
{
    TDeviceFamilyClass Class;
    Class.Create = &CreateVarnikWindow;
    Class.Switches = &DeviceLogicSwitches;
    Class.SetSettingsAddress = &SetVarnikSettingsAddress;
    RegisterDeviceFamily(dfVarnik, Class);
}
