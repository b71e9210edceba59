/*
 * Fills a family record with the window factory, the switches and the address setter, and
 * registers it under dfClassic.
 */
#include "series/ostrelin/OstrelinRegistration.h"

#include "series/ostrelin/frmOstrelinForm.h"
#include "shell/device/DeviceModels.h"

namespace {

IDeviceWindow *CreateOstrelinWindow(const TProgramContext &Context, int Model)
{
    return TFormOstrelinForm::New(Context, Model);
}

void SetOstrelinSettingsAddress(IDeviceWindow *Device, const QString &AddressText)
{
    // A null pointer or a window of another class fails the cast and is left alone.
    if (auto *Form = qobject_cast<TFormOstrelinForm *>(Device))
        Form->Settings.SetStr(u"Address", AddressText);
}

}  // namespace

void RegisterOstrelinFamily()
{
    TDeviceFamilyClass Class;
    Class.Create = &CreateOstrelinWindow;
    Class.Switches = &DeviceLogicSwitches;
    Class.SetSettingsAddress = &SetOstrelinSettingsAddress;
    RegisterDeviceFamily(dfClassic, Class);
}
