// The main window's commands beyond those start-up and closing run: deleting a device window,
// the settings dialogs, the device settings files, the tools and help.
#include "shell/main/frmMain.h"

#include "comm/ui/frmCommPara.h"
#include "comm/poller/frmPModbus.h"
#include "comm/ui/frmPortManager.h"
#include "comm/ui/frmSearchDevice.h"
#include "logging/DataLogging.h"
#include "logging/LogOptions.h"
#include "platform/Prompt.h"
#include "shell/device/DeviceSettingsFileName.h"
#include "shell/device/SettingsImageGuard.h"
#include "comm/poller/DeviceWindow.h"
#include "shell/main/frmAbout.h"
#include "shell/main/frmCalcConst.h"
#include "shell/device/frmDevice.h"
#include "shell/device/frmDeviceLogic.h"
#include "shell/main/frmDeviceManager.h"
#include "shell/main/frmOptions.h"
#include "shell/settingsfile/SettingsFileSections.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QUrl>

#include <algorithm>

namespace {

const QStringList DeviceSettingsFilters = {QStringLiteral("Device Settings file (*.pmt *.txt)"),
                                           QStringLiteral("Any file (*)")};

// Marks the device's password gate as passed while the command that passed it runs.
class TPasswordGatePassed
{
public:
    explicit TPasswordGatePassed(IDeviceWindow *Device) : FDevice(Device)
    {
        FDevice->SetPasswordGatePassed(true);
    }
    ~TPasswordGatePassed()
    {
        if (FDevice)
            FDevice->SetPasswordGatePassed(false);
    }
    TPasswordGatePassed(const TPasswordGatePassed &) = delete;
    TPasswordGatePassed &operator=(const TPasswordGatePassed &) = delete;

private:
    QPointer<IDeviceWindow> FDevice;
};

}  // namespace

void TFormZorletta::OperateDeleteDeviceExecute()
{
    if (IDeviceWindow *Device = ActiveDeviceWindow())
        DeleteDeviceWindow(Device);
}

// Closing a device window deletes it, so it is asked and refused as Delete Current Device is.
void TFormZorletta::DeviceCloseAsked(IDeviceWindow *Device)
{
    const TActionState State = CurrentActionState();
    if (RuleHolds(TActionRule::DeleteDevice, State)) {
        const QScopedValueRollback<int> Waiting(FDialogDepth, FDialogDepth + 1);
        DeleteDeviceWindow(Device);
    } else if (const QString Refusal =
                   RuleRefusal(TActionRule::DeleteDevice, State, Device->windowTitle());
               !Refusal.isEmpty()) {
        Prompt::message(QStringLiteral("Prompt"), Refusal, PromptIcon::Information);
    }
    ActionsDue();
}

// Nothing goes without the user's Yes; a window that went while the question was open is left.
void TFormZorletta::DeleteDeviceWindow(IDeviceWindow *Device)
{
    QPointer<IDeviceWindow> Guard = Device;
    if (!Prompt::confirm(QStringLiteral("Are you sure you want to delete the device window '%1'?")
                             .arg(Device->windowTitle()))
        || !Guard)
        return;
    if (Device->Connection)
        Device->Connection->DetachDevice(Device);
    // Detached, the window is no longer saved, although it goes only after this event.
    SaveSettingsFile();
    if (QMdiSubWindow *Sub = SubWindowOf(Device))
        Sub->deleteLater();
    else
        Device->deleteLater();
}

void TFormZorletta::SetPortManagerExecute()
{
    ExecDialog(*PortManager);
}

void TFormZorletta::SetMonitorParaExecute()
{
    Logging->SetMonitorParaExecute(this, ExecDialog);
}

TProgramOptions TFormZorletta::CurrentOptions() const
{
    TProgramOptions Options;
    Options.OnlyIdlePort = CommPara->OnlyIdlePort;
    Options.PasswordAlways = Context.PasswordAlways;
    Options.AutoTime = Context.LogOptions.AutoTime;
    Options.MaxMDIChildCount = MaxMDIChildCount;
    Options.MultiwindowRefresh = Context.MultiwindowRefresh;
    Options.DeviceAllSaved = DeviceAllSaved;
    Options.MonSumEnabled = Context.LogOptions.MonSumEnabled;
    Options.InsertEmptyRow = Context.LogOptions.InsertEmptyRow;
    Options.AppendEOFLine = Context.LogOptions.AppendEOFLine;
    Options.OnlyLogTHD = Context.LogOptions.OnlyLogTHD;
    Options.NoWindowRefresh = Context.NoWindowRefresh;
    return Options;
}

// The new window limit is applied to every window, the least recently active first, so that
// those beyond it are minimised and lose their views.
void TFormZorletta::ApplyOptions(const TProgramOptions &Options)
{
    CommPara->OnlyIdlePort = Options.OnlyIdlePort;
    DeviceAllSaved = Options.DeviceAllSaved;
    Context.LogOptions.MonSumEnabled = Options.MonSumEnabled;
    Context.PasswordAlways = Options.PasswordAlways;
    MaxMDIChildCount = std::clamp(Options.MaxMDIChildCount, TFormOptions::MinWindowCount,
                                  TFormOptions::MaxWindowCount);
    const QList<IDeviceWindow *> Windows = DeviceWindows();
    for (auto It = Windows.crbegin(); It != Windows.crend(); ++It)
        LimitOpenWindows(*It);
    Context.NoWindowRefresh = Options.NoWindowRefresh;
    Context.MultiwindowRefresh = Options.MultiwindowRefresh;
    Context.LogOptions.AutoTime = Options.AutoTime;
    Context.LogOptions.InsertEmptyRow = Options.InsertEmptyRow;
    Context.LogOptions.AppendEOFLine = Options.AppendEOFLine;
    Context.LogOptions.OnlyLogTHD = Options.OnlyLogTHD;
}

void TFormZorletta::SetOptionsExecute()
{
    TFormOptions Dialog(this);
    Dialog.Values = CurrentOptions();
    Dialog.LoggingActive = Context.LoggingActive;
    Dialog.TemplatesMissing = TemplatesMissing();
    if (ExecDialog(Dialog) == QDialog::Accepted) {
        ApplyOptions(Dialog.Values);
        SaveSettingsFile();
    }
}

// The window chosen with Select Window comes to the front once the dialog is gone: the focus
// given back as it closes would otherwise raise the window that had it before.
void TFormZorletta::SetDeviceManagerExecute()
{
    TFormDeviceManager Dialog(this);
    Dialog.ExecDeviceDialog = ExecDeviceDialog;
    DeviceManager = &Dialog;
    ExecDialog(Dialog);
    DeviceManager = nullptr;
    BringToFront(Dialog.ChosenWindow);
}

void TFormZorletta::SetDevicePropertiesExecute()
{
    IDeviceWindow *Device = ActiveDeviceWindow();
    if (!Device)
        return;
    TFormDevice Dialog(Context.Connections, this);
    Dialog.TargetWindow = Device;
    ExecDeviceDialog(Dialog);
}

// The active window's connection is the one edited; without one, the row selected in the
// Connection Manager.
void TFormZorletta::SetConnSettingsExecute()
{
    IDeviceWindow *Device = ActiveDeviceWindow();
    if (Device && Device->Connection) {
        for (int Row = 0; Row < PortManager->RowCount(); ++Row) {
            if (PortManager->RowName(Row) == Device->Connection->ConnectionName) {
                PortManager->SelectRow(Row);
                break;
            }
        }
    }
    PortManager->UpdateButtons();
    if (PortManager->ButtonEdit->isEnabled())
        PortManager->ButtonEditClick();
}

QString TFormZorletta::RunFileDialog(const TFileDialogRequest &Request)
{
    QFileDialog Dialog(this);
    Dialog.setNameFilters(DeviceSettingsFilters);
    if (Request.Save) {
        Dialog.setAcceptMode(QFileDialog::AcceptSave);
        Dialog.setDefaultSuffix(QStringLiteral("pmt"));
        Dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        Dialog.setAcceptMode(QFileDialog::AcceptOpen);
        Dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!Request.FileName.isEmpty())
        Dialog.selectFile(Request.FileName);
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return QString();
    return Dialog.selectedFiles().first();
}

void TFormZorletta::ToolsExportDeviceParaExecute()
{
    QPointer<IDeviceWindow> Device = ActiveDeviceWindow();
    if (!Device
        || !Prompt::confirm(QStringLiteral("Please make sure you have read and checked each device "
                                           "settings page. Otherwise, the export is only part of "
                                           "the device settings. \nAre you sure you want to "
                                           "continue?")))
        return;
    const QString Proposed = DeviceSettingsFileName(Device->windowTitle());
    // The folder proposed is made as closing makes it, so that the name proposed can be saved.
    QDir().mkpath(QFileInfo(Proposed).path());
    const QString FileName = ExecFileDialog({true, Proposed});
    if (!FileName.isEmpty() && Device)
        Device->ExportSettings(FileName, true);
}

// True when a file was chosen and the series took it. A series that refuses a file reports why;
// one that raises has its error shown here.
bool TFormZorletta::ImportDeviceSettings(IDeviceWindow *Device)
{
    QPointer<IDeviceWindow> Guard = Device;
    const QString FileName = ExecFileDialog({false, QString()});
    if (FileName.isEmpty() || !Guard)
        return false;
    bool Imported = false;
    QStringList Missing;
    try {
        Imported = Device->ImportSettings(FileName, &Missing);
    } catch (const std::exception &Error) {
        Prompt::message(QStringLiteral("Error"), QString::fromUtf8(Error.what()), PromptIcon::Error);
        return false;
    }
    // A file cut short, or of an older version, is taken with defaults: the user is told which.
    if (Imported)
        Prompt::message(QStringLiteral("Prompt"),
                        Missing.isEmpty()
                            ? QStringLiteral("Load the device settings successfully.")
                            : QStringLiteral("Load the device settings successfully.\n")
                                  + SettingsFileSections::MissingKeysText(Missing),
                        Missing.isEmpty() ? PromptIcon::None : PromptIcon::Warning);
    return Imported;
}

void TFormZorletta::ToolsImportDeviceParaExecute()
{
    if (IDeviceWindow *Device = ActiveDeviceWindow())
        ImportDeviceSettings(Device);
}

// Only a file the series took is sent: a refused file would otherwise send whatever the window
// held before, as if it were the file. The password is asked once for the whole command. A file
// whose settings the writers refuse (nothing is sent then) leaves the window's settings as they
// were before the file was read, so that it is never saved in their place.
void TFormZorletta::ToolsDeviceAllParaExecute()
{
    QPointer<IDeviceWindow> Device = ActiveDeviceWindow();
    if (!Device)
        return;
    TSettingsImageGuard Guard(qobject_cast<TFormDeviceLogic *>(Device.data()));
    if (!ImportDeviceSettings(Device) || !Device || !Device->CheckPassword()) {
        Guard.Keep();
        return;
    }
    if (!Prompt::confirm(
            QStringLiteral("Are you sure you want to send the parameters of all pages to the device?"))
        || !Device) {
        Guard.Keep();
        return;
    }
    Guard.Mark();
    TPasswordGatePassed Passed(Device);
    if (Device->SendAllSettings())
        Guard.Keep();
}

void TFormZorletta::ToolsFindDeviceExecute()
{
    TFormSearchDevice Dialog(this);
    ExecDialog(Dialog);
}

void TFormZorletta::ToolsCalcConstExecute()
{
    CalcConst->show();
    CalcConst->raise();
    CalcConst->activateWindow();
}

void TFormZorletta::HelpContentsExecute()
{
    if (!QFileInfo::exists(HelpFile)) {
        Prompt::message(QStringLiteral("Error"),
                        QStringLiteral("The manual \"%1\" cannot be found.").arg(HelpFile),
                        PromptIcon::Error);
        return;
    }
    if (!OpenUrl(QUrl::fromLocalFile(HelpFile)))
        Prompt::message(QStringLiteral("Error"),
                        QStringLiteral("The manual \"%1\" cannot be opened.").arg(HelpFile),
                        PromptIcon::Error);
}

void TFormZorletta::HelpAboutExecute()
{
    TFormAbout Dialog(this);
    ExecDialog(Dialog);
}
