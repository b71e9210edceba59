/*
 * Puts a command's requests on the device's queue once the password gate and then the user's Yes
 * allow it.
 */
#include "shell/ConfirmedCommand.h"

#include "platform/Prompt.h"
#include "shell/frmDeviceLogic.h"

bool RunConfirmedCommand(TFormDeviceLogic *Device, const QString &Question,
                         const QStringList &Requests)
{
    if (!Device || !Device->CheckPassword())
        return false;
    if (!Prompt::confirm(Question))
        return false;
    Device->CommandQueue << Requests;
    return true;
}
