/*
 * Registers the Tesmo callbacks that let the shell create a window, reach its switches and set its
 * address without naming the form class.
 */
#include "series/tesmo/TesmoRegistration.h"

#include "series/tesmo/frmTesmoForm.h"
#include "shell/device/DeviceModels.h"

namespace {

IDeviceWindow *CreateTesmoWindow(const TProgramContext &Context, int Model)
{
    return TFormTesmoForm::New(Context, Model);
}

void SetTesmoSettingsAddress(IDeviceWindow *Device, const QString &AddressText)
{
    // For null or another window class the cast gives null and nothing is written.
    if (auto *Form = qobject_cast<TFormTesmoForm *>(Device))
        Form->Settings.SetStr(u"Address", AddressText);
}

}  // namespace

void RegisterTesmoFamily()
{
    TDeviceFamilyClass Class;
    Class.Create = &CreateTesmoWindow;
    Class.Switches = &DeviceLogicSwitches;
    Class.SetSettingsAddress = &SetTesmoSettingsAddress;
    RegisterDeviceFamily(dfTesmo, Class);
}
