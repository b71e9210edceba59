/*
 * Writes the settings of a Kelvon meter group by group: it passes the password check, lists the
 * groups that fit the line, firmware and data log, and lets the shared walk run them in that
 * order.
 */
#include "series/kelvon/KelvonSendAll.h"

#include "series/kelvon/frmKelvonForm.h"
#include "shell/device/SendAllWalk.h"

#include <vector>

TFormKelvonForm &TKelvonSendAll::Form()
{
    return static_cast<TFormKelvonForm &>(*this);
}

bool TKelvonSendAll::SendAllKelvonSettings()
{
    TFormKelvonForm &Device = Form();
    if (!Device.CheckPassword())
        return false;
    const quint8 PendingAddress = Device.PendingAddress;
    // The group functions and the last callback hold references to Device and to a local, so they
    // must not be kept beyond this call.
    std::vector<TSendAllGroup> Groups;
    if (Device.SubType == kmA) {
        Groups.push_back({QStringLiteral("General"), [&Device] { return Device.WriteGeneralSettingsA(); }});
    } else {
        Groups.push_back({QStringLiteral("General"), [&Device] { return Device.WriteGeneralSettingsB(); }});
        // A meter without a data log has no block to clear and write.
        if (Device.FirmwareAtLeast(KelvonNewFirmware) && Device.DataLogPresent)
            Groups.push_back({QStringLiteral("Data Log"), [&Device] {
                                  // The writer's outcome is not looked at: the group counts as
                                  // done once the call returns, and only an exception stops it.
                                  Device.WriteDataLogSettings();
                                  return true;
                              }});
    }
    return TSendAllWalk::Run(Device, Groups, [&] { Device.PendingAddress = PendingAddress; });
}
