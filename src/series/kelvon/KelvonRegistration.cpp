/*
 * Hands the device factory the functions that create a Kelvon window, supply its switches and set
 * the address in its settings, all under the family dfDC.
 */
#include "series/kelvon/KelvonRegistration.h"

#include "series/kelvon/frmKelvonForm.h"
#include "shell/device/DeviceModels.h"

namespace {

IDeviceWindow *CreateKelvonWindow(const TProgramContext &Context, int Model)
{
    return TFormKelvonForm::New(Context, Model);
}

void SetKelvonSettingsAddress(IDeviceWindow *Device, const QString &AddressText)
{
    // A window of another class, or null, is left untouched.
    if (auto *Form = qobject_cast<TFormKelvonForm *>(Device))
        Form->Settings.SetStr(u"Address", AddressText);
}

}  // namespace

void RegisterKelvonFamily()
{
    TDeviceFamilyClass Class;
    Class.Create = &CreateKelvonWindow;
    Class.Switches = &DeviceLogicSwitches;
    Class.SetSettingsAddress = &SetKelvonSettingsAddress;
    RegisterDeviceFamily(dfDC, Class);
}
