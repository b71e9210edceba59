#include "series/tesmo/TesmoSendAll.h"

#include "series/tesmo/frmTesmoForm.h"
#include "shell/device/SendAllWalk.h"

#include <functional>
#include <vector>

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

template <auto Writer>
constexpr auto Write = &SendAllWrite<Writer, F>;

// The groups in the order of the settings tree, each where When holds; Caption is the node's.
struct TSendGroup
{
    const char *Caption;
    bool (*Writer)(F &Form);
    bool (*When)(const F &Form);
};

// What the writers change besides their requests, put back when send-all gives up: the energy
// reading type a Yes adopted and the address the General acknowledgement adopts.
struct TSendAllUndo
{
    int DeviceEnergyReadingType;
    quint8 PendingAddress;

    explicit TSendAllUndo(const F &Form)
        : DeviceEnergyReadingType(Form.DeviceEnergyReadingType), PendingAddress(Form.PendingAddress)
    {
    }
    void Restore(F &Form) const
    {
        Form.DeviceEnergyReadingType = DeviceEnergyReadingType;
        Form.PendingAddress = PendingAddress;
    }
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

bool TTesmoSendAll::SendAllTesmoSettings()
{
    F &Device = Form();
    if (!Device.CheckPassword())
        return false;
    const TSendAllUndo Undo(Device);
    std::vector<TSendAllGroup> Groups;
    for (const TSendGroup &Group : SendGroups) {
        if (Group.When(Device))
            Groups.push_back({QLatin1String(Group.Caption),
                              [&Device, Writer = Group.Writer] { return Writer(Device); }});
    }
    return TSendAllWalk::Run(Device, Groups, [&] { Undo.Restore(Device); });
}
