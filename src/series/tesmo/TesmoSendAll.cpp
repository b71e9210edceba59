#include "series/tesmo/TesmoSendAll.h"

#include "series/tesmo/frmTesmoForm.h"
#include "shell/SendAllHold.h"

#include <functional>

namespace {

using F = TFormTesmoForm;

// Anything but a Tesmo A, B or C is written as a Tesmo D.
bool ModelD(const F &Form) { return Form.SubType != lmA && Form.SubType != lmB && Form.SubType != lmC; }
bool GeneralOfTheNewerMaps(const F &Form) { return !ModelD(Form) || Form.FirmwareAtLeast("2.01"); }
bool GeneralOfTheOldD(const F &Form) { return ModelD(Form) && Form.FirmwareBelow("2.01"); }
bool WithDigitalIO(const F &Form)
{
    return Form.SubType == lmB || Form.SubType == lmC
        || (Form.SubType == lmA && Form.FirmwareAtLeast("3.01"));
}
bool WithTOU(const F &Form) { return Form.SubType == lmC; }
bool WithNetModules(const F &Form)
{
    if (Form.SubType == lmA)
        return Form.FirmwareAtLeast("3.01");
    return !ModelD(Form) && Form.FirmwareAtLeast("2.01");
}

// A writer called with the form converted to the class that declares it.
template <auto Writer>
void Write(F &Form)
{
    std::invoke(Writer, Form);
}

// The groups in the order of the settings tree, each where When holds; Caption is the node's.
struct TSendGroup
{
    const char *Caption;
    void (*Writer)(F &Form);
    bool (*When)(const F &Form);
};

const TSendGroup SendGroups[] = {
    {"General", Write<&F::WriteGeneralSettings>, GeneralOfTheNewerMaps},
    {"General", Write<&F::WriteGeneralSettingsLD>, GeneralOfTheOldD},
    {"Digital I/O", Write<&F::WriteDigitalIOSettings>, WithDigitalIO},
    {"TOU", Write<&F::WriteTOUSettings>, WithTOU},
    {"TOU Holiday", Write<&F::WriteTOUHolidaySettings>, WithTOU},
    {"Net Module", Write<&F::WriteNetModuleSettings>, WithNetModules},
    {"Net Module 2", Write<&F::WriteNetModuleSettings2>, WithNetModules},
};

}  // namespace

TFormTesmoForm &TTesmoSendAll::Form()
{
    return static_cast<TFormTesmoForm &>(*this);
}

void TTesmoSendAll::SendAllTesmoSettings()
{
    F &Device = Form();
    if (!Device.CheckPassword())
        return;
    TSendAllHold Hold(Device);
    try {
        for (const TSendGroup &Group : SendGroups) {
            if (!Group.When(Device))
                continue;
            Device.SettingsPath = QLatin1String(Group.Caption);
            Group.Writer(Device);
        }
    } catch (...) {
        Hold.Release();   // the groups before the failing one
        throw;
    }
    Hold.Release();
}
