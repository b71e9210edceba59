/*
 * Runs the group writers in order under one hold and queues their requests as a single command
 * once the last has accepted. A refusal or an exception goes through GiveUp instead, while the
 * hold is still in force.
 */
#include "shell/device/SendAllWalk.h"

#include "platform/EConvertError.h"
#include "shell/device/SendAllHold.h"
#include "shell/settingsfile/SettingsRefusal.h"
#include "shell/device/frmDeviceLogic.h"

bool TSendAllWalk::Run(TFormDeviceLogic &Device, const std::vector<TSendAllGroup> &Groups,
                       const std::function<void()> &Restore)
{
    TSendAllHold Hold(Device);
    try {
        for (const TSendAllGroup &Group : Groups) {
            // Set before the writer runs, so that after a refusal it still names the group whose
            // page is to be shown.
            Device.SettingsPath = Group.Path;
            if (!Group.Write()) {
                GiveUp(Device, Restore);
                return false;   // the hold drops every group gathered
            }
        }
    } catch (const EConvertError &Error) {
        GiveUp(Device, Restore);
        // The view now shows the group's page, which names the field as the user sees it.
        throw EConvertError(SettingsRefusal::Text(Error, Device.View ? Device.View->CurrentPage : nullptr));
    } catch (...) {
        GiveUp(Device, Restore);
        throw;
    }
    Hold.Release(QStringLiteral("Send All Settings"));
    return true;
}

void TSendAllWalk::GiveUp(TFormDeviceLogic &Device, const std::function<void()> &Restore)
{
    if (Restore)
        Restore();
    // The qualified call runs the base version even where a family overrides it.
    Device.TFormDeviceLogic::SendAllSettings();
}
