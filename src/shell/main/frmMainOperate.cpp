// The commands of the main window that start-up and closing run: Connect, Disconnect, Add Device
// and the start and stop of data logging.
#include "shell/main/frmMain.h"

#include "comm/poller/frmPModbus.h"
#include "comm/ui/frmPortManager.h"
#include "comm/ui/frmTestConnect.h"
#include "logging/DataLogging.h"
#include "platform/Prompt.h"
#include "shell/device/ConnectRetry.h"
#include "shell/device/DeviceWindowHost.h"
#include "shell/device/frmDevice.h"

#include <QDialog>

// Unattended, duplicate addresses keep only those devices out of polling, and the connections
// that cannot start are tried again while the others poll.
void TFormZorletta::OperateStartCommExecute()
{
    if (Unattended())
        Context.Connections.HoldOutDuplicateAddresses();
    else if (!Context.Connections.CheckAddresses())
        return;
    {
        TFormTestConnect Dialog(PortManager, this);
        if (Dialog.Needed() && ExecTestConnect(Dialog) != QDialog::Accepted)
            return;
    }
    QStringList NotStarted;
    for (TFormPModbus *Connection : QVector<TFormPModbus *>(Context.Connections.Items())) {
        if (!Connection->StartPolling() && !Connection->Started && !Connection->Devices.isEmpty())
            NotStarted << Connection->ConnectionName;
    }
    ReportConnectionsNotStarted(NotStarted);
    if (Unattended())
        ConnectRetry->Watch(NotStarted);
}

// One message for every connection with devices that Connect could not start, each named with
// the reason its test gave.
void TFormZorletta::ReportConnectionsNotStarted(const QStringList &Names)
{
    if (Names.isEmpty())
        return;
    QStringList Lines{QStringLiteral("These connections could not start and are not polled:")};
    for (const QString &Name : Names) {
        QString Reason;
        for (int Row = 0; Row < PortManager->RowCount(); ++Row)
            if (PortManager->RowName(Row) == Name)
                Reason = PortManager->OpenFailureText(Row);
        Lines << QStringLiteral("'%1': %2").arg(Name, Reason);
    }
    Prompt::message(QStringLiteral("Error"), Lines.join(QLatin1Char('\n')), PromptIcon::Error);
}

void TFormZorletta::OperateStopCommExecute()
{
    if (const QString Refusal = RuleRefusal(TActionRule::Disconnect, CurrentActionState());
        !Refusal.isEmpty()) {
        Prompt::message(QStringLiteral("Prompt"), Refusal, PromptIcon::Information);
        return;
    }
    ConnectRetry->Clear();
    for (TFormPModbus *Connection : QVector<TFormPModbus *>(Context.Connections.Items()))
        Connection->StopPolling();
}

// The window added comes to the front once the dialog is gone: the focus given back as it
// closes would otherwise raise the window that had it before.
void TFormZorletta::OperateAddDeviceExecute()
{
    const QList<IDeviceWindow *> Before = DeviceWindows();
    {
        TFormDevice Dialog(Context.Connections, this);
        ExecDeviceDialog(Dialog);
    }
    for (IDeviceWindow *Device : DeviceWindows())
        if (!Before.contains(Device))
            BringToFront(Device);
}

void TFormZorletta::OperateStartMonitorExecute()
{
    Logging->OperateStartMonitorExecute();
}

// The unattended start's logging stage found no polling connection with a logging device: logging
// starts with the first connection that comes up, once.
void TFormZorletta::StartLoggingWhenWanted()
{
    if (!FLoggingWanted || !Context.Connections.AnyLoggingDeviceConnected()
        || Logging->LoggingActive)
        return;
    FLoggingWanted = false;
    OperateStartMonitorExecute();
}

void TFormZorletta::OperateStopMonitorExecute()
{
    Logging->OperateStopMonitorExecute();
}
