// The device factory and the model change of TFormDevice.
#include "shell/device/frmDevice.h"

#include "comm/poller/ConnectionList.h"
#include "comm/poller/frmPModbus.h"
#include "comm/protocol/glbMain.h"
#include "platform/FileAside.h"
#include "platform/Prompt.h"
#include "shell/device/DeviceWindowHost.h"
#include "shell/device/frmDeviceLogic.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <stdexcept>

namespace {

// The wait cursor while a window is built; back to normal also when an exception passes.
class TWaitCursor
{
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};

// A folder without its trailing "/"; the root folder stays "/".
QString WithoutTrailingDelimiter(QString Path)
{
    while (Path.size() > 1 && Path.endsWith(QLatin1Char('/')))
        Path.chop(1);
    return Path;
}

// A device that gets no window is said so: a saved one would otherwise vanish from the settings
// file at the next close without a word.
void ReportNoWindow(const TDeviceWindowParams &Params, const QString &Reason)
{
    Prompt::postMessage(QStringLiteral("Warning"),
                        QStringLiteral("The device \"%1\" (%2, address %3) has no window: %4.")
                            .arg(Params.DevMemo, Params.PortID)
                            .arg(Params.DevAddr)
                            .arg(Reason),
                        PromptIcon::Warning);
}

// Unattended, what the box said stays with the device too.
void NoteOnDevice(IDeviceWindow *Device, const QString &Text)
{
    if (const IDeviceWindowHost *Host = DeviceWindowHost(); Host && Host->Unattended())
        Device->AddDeviceNote(Text);
}

// Tells of the device's window at start: a box, and unattended the same note on the device.
void TellAtStart(IDeviceWindow *Device, const QString &Text)
{
    Prompt::postMessage(QStringLiteral("Warning"), Text, PromptIcon::Warning);
    NoteOnDevice(Device, Text);
}

// Dates and times of the window's own file that read in no form took their defaults.
void TellDefaulted(IDeviceWindow *Device, const QString &FileName, const QStringList &Defaulted)
{
    if (Defaulted.isEmpty())
        return;
    TellAtStart(Device, QStringLiteral("The device settings file \"%1\" of the device \"%2\" was "
                                       "loaded with defaults: %3")
                            .arg(FileName, Device->DevMemo, Defaulted.join(QStringLiteral("; "))));
}

// A refused file is moved aside: closing writes the window's settings in its place and would
// otherwise replace what the user may still want of it. One that cannot be moved stays, and
// the window then leaves it alone at the close.
void SetRefusedFileAside(IDeviceWindow *Device, const QString &FileName)
{
    const QString Aside = MoveFileAside(FileName, QStringLiteral(".refused"));
    if (Aside.isEmpty()) {
        Device->SettingsFileKept =
            QStringLiteral("The device settings file \"%1\" of the device \"%2\" was refused and "
                           "could not be moved aside; it is kept as it is and not written at the "
                           "close.")
                .arg(FileName, Device->DevMemo);
        TellAtStart(Device, Device->SettingsFileKept);
        return;
    }
    NoteOnDevice(Device, QStringLiteral("The device settings file \"%1\" was refused and moved to "
                                        "\"%2\"; the window started without its settings")
                             .arg(FileName, Aside));
    Prompt::postMessage(QStringLiteral("Warning"),
                        QStringLiteral("The device settings file \"%1\" was moved to \"%2\".")
                            .arg(FileName, Aside),
                        PromptIcon::Warning);
}

// A saved device's settings file that cannot be read leaves the window with the series'
// settings and the user told; the devices restored after it still come back. One that the
// series refuses (it told why) is set aside.
void ImportSavedSettings(IDeviceWindow *Device)
{
    const QString FileName = DeviceSettingsFileName(Device->windowTitle());
    if (!QFileInfo::exists(FileName))
        return;
    try {
        const TSettingsImport Own = Device->ImportOwnSettings(FileName);
        if (Own.Loaded) {
            TellDefaulted(Device, FileName, Own.Defaulted);
            return;
        }
    } catch (const std::runtime_error &Error) {
        TellAtStart(Device, QStringLiteral("The device settings file \"%1\" could not be read: %2")
                                .arg(FileName, QString::fromStdString(Error.what())));
        return;
    }
    SetRefusedFileAside(Device, FileName);
}

void AddToDeviceArea(IDeviceWindow *Device)
{
    if (QMdiArea *Area = DeviceArea())
        Area->addSubWindow(Device);
    if (IDeviceWindowHost *Host = DeviceWindowHost())
        Host->DeviceWindowAdded(Device);
}

}  // namespace

IDeviceWindow *TFormDevice::CreateDeviceWindow(const TConnectionList &Connections,
                                               const TDeviceWindowParams &Params)
{
    TFormPModbus *Connection = Connections.Find(Params.PortID);
    if (!Connection) {
        ReportNoWindow(Params, QStringLiteral("no connection is named \"%1\"").arg(Params.PortID));
        return nullptr;
    }
    const TDeviceFamilyInfo *Family = DeviceFamilyOfIndex(Params.DevTypeIndex);
    if (!Family) {
        ReportNoWindow(Params, QStringLiteral("the device type %1 is unknown")
                                   .arg(Params.DevTypeIndex));
        return nullptr;
    }
    // 0 would be a broadcast, and a saved 300 must not become 44.
    if (Params.DevAddr < MinAddress || Params.DevAddr > MaxAddress) {
        ReportNoWindow(Params, QStringLiteral("its address is not in %1..%2")
                                   .arg(MinAddress)
                                   .arg(MaxAddress));
        return nullptr;
    }
    const TDeviceFamilyClass &Class = DeviceFamilyClass(Family->Family);
    if (!Class.Create) {
        ReportNoWindow(Params, QStringLiteral("devices of the type \"%1\" are not supported")
                                   .arg(DeviceTypeName(Params.DevTypeIndex)));
        return nullptr;
    }
    TWaitCursor Wait;
    // The window reads the program's options through its connection's context.
    IDeviceWindow *Device =
        Class.Create(Connection->Context, DeviceModelTable[Params.DevTypeIndex].Model);
    if (!Device)
        return nullptr;
    AddToDeviceArea(Device);
    Connection->AttachDevice(Device);
    SetupDeviceWindow(Device, Params);
    if (TLogItemFlags *Switches = Class.Switches ? Class.Switches(Device) : nullptr)
        ReadMonItems(*Family, Params.MonItems, *Switches);
    // After the import: the address of the settings file wins over the device settings file's.
    if (Params.FromIni && Class.SetSettingsAddress)
        Class.SetSettingsAddress(Device, QString::number(Params.DevAddr));
    return Device;
}

void TFormDevice::SetupDeviceWindow(IDeviceWindow *Device, const TDeviceWindowParams &Params)
{
    Device->DevTypeIndex = Params.DevTypeIndex;
    // A saved device without a type name takes its type's name.
    Device->DevTypeName = Params.DevTypeName.isEmpty() ? DeviceTypeName(Params.DevTypeIndex)
                                                       : Params.DevTypeName;
    Device->DevAddr = quint8(Params.DevAddr);
    Device->DevMemo = Params.DevMemo;
    Device->MonEnabled = Params.MonEnabled;
    Device->MonIntervalMin = Params.MonIntervalMin;
    Device->MonUnitIsSec = Params.MonUnitIsSec;
    Device->LogFileDurationFlag = Params.LogFileDurationFlag;
    Device->MonDays = Params.MonDays;
    Device->LogFileFormat = Params.LogFileFormat;
    Device->LogColumnName = Params.LogColumnName;
    Device->LogFileName = Params.LogFileName;
    Device->LogFilePath = WithoutTrailingDelimiter(Params.LogFilePath);
    // The series' design captions end with ")", so nothing of them survives.
    Device->setWindowTitle(Device->BuildCaption(Device->windowTitle()));
    if (QMdiSubWindow *Sub = SubWindowOf(Device))
        Sub->showMaximized();
    if (Params.FromIni)
        ImportSavedSettings(Device);
}

void TFormDevice::ChangeDeviceModel(TFormDeviceLogic *Device, int NewSubType)
{
    if (!Device || NewSubType == Device->SubType)
        return;
    const TDeviceFamilyInfo *Family = DeviceFamilyOfIndex(Device->DevTypeIndex);
    if (!Family || Family->Family == dfPyrel)
        return;   // Pyrel windows follow their meter themselves
    Device->FreeView();
    Device->ViewRebuildPending = false;
    if (NewSubType < 0 || NewSubType >= Family->ModelCount)
        return;   // a model the family does not have: the window stays without a view
    const bool MemoFollows = Device->DevTypeName == Device->DevMemo;
    Device->SubType = NewSubType;
    Device->DevTypeIndex = Family->FirstIndex + NewSubType;
    Device->DevTypeName = DeviceTypeName(Device->DevTypeIndex);
    if (MemoFollows) {
        Device->DevMemo = Device->DevTypeName;
        Device->CaptionDirty = true;
    }
    Device->CreateView();
}
