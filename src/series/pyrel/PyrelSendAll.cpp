#include "series/pyrel/PyrelSendAll.h"

#include "series/pyrel/frmPyrelForm.h"
#include "shell/device/SendAllWalk.h"

#include <vector>

namespace {

using PyrelForm = TFormPyrelForm;
using PyrelGroupId = TPyrelGroup;

// A group's writer, answering false when it refused the group.
using TPyrelGroupWriter = bool (*)(PyrelForm &Form);

template <auto Writer>
constexpr TPyrelGroupWriter PyrelWrite = &SendAllWrite<Writer, PyrelForm>;

struct TPyrelSendGroup
{
    PyrelGroupId Group;
    TPyrelGroupWriter Writer;
};

// Every group in the order of the settings tree.
const TPyrelSendGroup PyrelSendGroups[] = {
    {PyrelGroupId::General, PyrelWrite<&PyrelForm::WriteGeneralSettings>},
    {PyrelGroupId::DigitalIO, PyrelWrite<&PyrelForm::WriteDigitalIOSettings>},
    {PyrelGroupId::Demand, PyrelWrite<&PyrelForm::WriteDemandSettings>},
    {PyrelGroupId::Energy, PyrelWrite<&PyrelForm::WriteEnergySettings>},
    {PyrelGroupId::TOU, PyrelWrite<&PyrelForm::WriteTOUSettings>},
    {PyrelGroupId::Alarm, PyrelWrite<&PyrelForm::WriteAlarmSettings>},
    {PyrelGroupId::VoltageEligibility, PyrelWrite<&PyrelForm::WriteVoltageEligibilitySettings>},
    {PyrelGroupId::Other, PyrelWrite<&PyrelForm::WriteOtherSettings>},
};

// Whether a meter of Model has the settings of Group; anything but A, B and C is a Pyrel D.
bool PyrelModelHasGroup(int Model, PyrelGroupId Group)
{
    const bool WithTOU = Model != xmB && Model != xmC;
    const bool WithAlarm = Model != xmA;
    switch (Group) {
    case PyrelGroupId::TOU: return WithTOU;
    case PyrelGroupId::Alarm:
    case PyrelGroupId::Other: return WithAlarm;
    case PyrelGroupId::VoltageEligibility: return WithAlarm && Model != xmC;
    default: return true;
    }
}

}  // namespace

TFormPyrelForm &TPyrelSendAll::Form()
{
    return static_cast<TFormPyrelForm &>(*this);
}

// All or nothing, as in every family: a group refused or raising leaves no group queued and the
// address the General group would adopt as it was.
bool TPyrelSendAll::SendAllPyrelSettings()
{
    PyrelForm &Device = Form();
    if (!Device.CheckPassword())
        return false;
    const quint8 PendingAddress = Device.PendingAddress;
    std::vector<TSendAllGroup> Groups;
    for (const TPyrelSendGroup &Group : PyrelSendGroups) {
        if (PyrelModelHasGroup(Device.SubType, Group.Group))
            Groups.push_back({PyrelGroupName(Group.Group),
                              [&Device, Writer = Group.Writer] { return Writer(Device); }});
    }
    return TSendAllWalk::Run(Device, Groups, [&] { Device.PendingAddress = PendingAddress; });
}
