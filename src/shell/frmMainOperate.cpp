// The commands of the main window that start-up and closing run: Connect, Disconnect, Add Device
// and the start and stop of data logging.
#include "shell/frmMain.h"

#include "comm/frmPModbus.h"
#include "comm/frmTestConnect.h"
#include "logging/DataLogging.h"
#include "platform/Prompt.h"
#include "shell/frmDevice.h"

#include <QDialog>

void TFormZorletta::OperateStartCommExecute()
{
    if (!CheckConnectionAddresses())
        return;
    {
        // The dialog is shown only when Needed() says so, and a result other than Accepted leaves
        // before a connection is started. The inner block destroys the dialog before polling
        // begins.
        TFormTestConnect Dialog(PortManager, this);
        if (Dialog.Needed() && ExecTestConnect(Dialog) != QDialog::Accepted)
            return;
    }
    // Loops over a copy, so a change to Connections during StartPolling does not disturb the
    // iteration.
    for (TFormPModbus *Connection : QVector<TFormPModbus *>(Connections))
        Connection->StartPolling();
}

bool TFormZorletta::OperateStopCommUpdate() const
{
    return AnyConnectionHasDevices() && AnyConnectionStarted();
}

void TFormZorletta::OperateStopCommExecute()
{
    // Logging is not stopped on the user's behalf: the message is shown and the connections are
    // left as they were.
    if (LoggingActive) {
        Prompt::message(QStringLiteral("Prompt"),
                        QStringLiteral("Please stop data logging before disconnecting."),
                        PromptIcon::Information);
        return;
    }
    for (TFormPModbus *Connection : QVector<TFormPModbus *>(Connections))
        Connection->StopPolling();
}

void TFormZorletta::OperateAddDeviceExecute()
{
    TFormDevice Dialog(this);
    // The result is dropped, so accepting and cancelling end alike here.
    ExecDeviceDialog(Dialog);
}

void TFormZorletta::OperateStartMonitorExecute()
{
    Logging->OperateStartMonitorExecute();
}

void TFormZorletta::OperateStopMonitorExecute()
{
    Logging->OperateStopMonitorExecute();
}
