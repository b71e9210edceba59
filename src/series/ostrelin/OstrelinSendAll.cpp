/*
 * Checks the password, builds the list of setting groups for the meter's model and hands it to the
 * shared walk.
 */
#include "series/ostrelin/OstrelinSendAll.h"

#include "series/ostrelin/frmOstrelinForm.h"
#include "shell/device/SendAllWalk.h"

#include <vector>

TFormOstrelinForm &TOstrelinSendAll::Form()
{
    return static_cast<TFormOstrelinForm &>(*this);
}

bool TOstrelinSendAll::SendAllOstrelinSettings()
{
    using F = TFormOstrelinForm;
    F &Device = Form();
    if (!Device.CheckPassword())
        return false;
    // Copied before the writers run, so that the callback can put the old value back.
    const quint8 PendingAddress = Device.PendingAddress;
    std::vector<TSendAllGroup> Groups = {
        {QStringLiteral("General"), [&Device] { return SendAllWrite<&F::WriteGeneralSettings>(Device); }},
    };
    if (Device.SubType == omS)
        Groups.push_back(
            {QStringLiteral("Alarm"), [&Device] { return SendAllWrite<&F::WriteAlarmSettings>(Device); }});
    return TSendAllWalk::Run(Device, Groups, [&] { Device.PendingAddress = PendingAddress; });
}
