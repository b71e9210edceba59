// The settings file "Zorletta.ini" of the main window: what its creation and first showing read,
// the device windows restored from it, and what every change of the set-up and every close
// request write back.
#include "shell/main/frmMain.h"

#include "comm/ui/frmCommPara.h"
#include "comm/poller/frmPModbus.h"
#include "comm/ui/frmPortManager.h"
#include "comm/protocol/glbMain.h"
#include "logging/LogOptions.h"
#include "platform/FileAside.h"
#include "platform/IniNumber.h"
#include "platform/MemIniFile.h"
#include "platform/Prompt.h"
#include "comm/poller/DeviceWindow.h"
#include "shell/pages/InputNames.h"
#include "shell/device/frmDevice.h"

#include <QDialog>
#include <QDir>

#include <algorithm>
#include <exception>
#include <memory>

namespace {

const QString CommSection = QStringLiteral("Comm");
const QString MonitoringSection = QStringLiteral("Monitoring");

const int MonIntervalMinLow = 1;
const int MonIntervalMinHigh = 1440;
const int MonDaysLow = 0;
const int MonDaysHigh = 46;

}  // namespace

// What a save killed before its end left beside the file goes. A settings file that holds no
// text (or is no regular file, or larger than any settings file) is moved aside, so that the
// program starts with defaults and the first close writes a clean file instead of adding text
// to one no editor can read.
TMemIniFile *TFormZorletta::LoadSettingsFile()
{
    const QString FileName = AppPath + QStringLiteral("Zorletta.ini");
    TMemIniFile::RemoveInterruptedSaves(FileName);
    auto Ini = std::make_unique<TMemIniFile>(FileName);
    if (!Ini->NotText())
        return Ini.release();
    const QString Problem = QStringLiteral("The settings file \"%1\" could not be read: %2.")
                                .arg(FileName, Ini->ErrorString());
    const QString Aside = MoveFileAside(FileName, QStringLiteral(".unreadable"));
    if (Aside.isEmpty()) {
        // Left in place, it is never overwritten: this run's settings are not saved.
        Prompt::postMessage(QStringLiteral("Warning"),
                            Problem + QStringLiteral(" It could not be moved aside; the program "
                                                     "starts with default settings and does not "
                                                     "save them."),
                            PromptIcon::Warning);
        return Ini.release();
    }
    Prompt::postMessage(QStringLiteral("Warning"),
                        Problem + QStringLiteral(" It was moved to \"%1\"; the program starts "
                                                 "with default settings.").arg(Aside),
                        PromptIcon::Warning);
    return new TMemIniFile(FileName);
}

void TFormZorletta::ReadOptionsAtCreation()
{
    const TMemIniFile &Ini = *SettingsIniFile;
    DeviceAllSaved = Ini.ReadBool(CommSection, QStringLiteral("DeviceAllSaved"), false);
    Context.NoWindowRefresh = Ini.ReadBool(CommSection, QStringLiteral("NoWindowRefresh"), false);
    Context.MultiwindowRefresh =
        Ini.ReadBool(CommSection, QStringLiteral("MultiwindowRefresh"), true);
    MaxMDIChildCount =
        std::clamp(Ini.ReadInteger(CommSection, QStringLiteral("MaxMDIChildCount"), 12), 1, 20);
    ReadLogOptionsAtCreation(Ini, Context.LogOptions);
}

void TFormZorletta::ReadOptionsAtFirstShowing()
{
    const TMemIniFile &Ini = *SettingsIniFile;
    Context.PasswordAlways = Ini.ReadBool(CommSection, QStringLiteral("PasswordAlways"), true);
    ReadLogOptionsAtFirstShowing(Ini, Context.LogOptions);
    const int MonCount =
        ReadIniCount(Ini, MonitoringSection, QStringLiteral("MonCount"), MaxDeviceWindows);
    ReadInputNames(Ini, TInputNameSection::PulseInput, PulseCategories, PulseUnits);
    ReadInputNames(Ini, TInputNameSection::AnalogInput, AnalogCategories, AnalogUnits);
    RestoreDeviceWindows(MonCount);
    PrepareDeviceWindows();
}

// From the highest number down: "Meter_0" comes last and ends on top, as it was.
void TFormZorletta::RestoreDeviceWindows(int MonCount)
{
    const TMemIniFile &Ini = *SettingsIniFile;
    for (int Index = MonCount - 1; Index >= 0; --Index) {
        if (!Ini.SectionExists(TMeterSections::SectionName(Index)))
            continue;
        if (!TFormDevice::CreateDeviceWindow(Context.Connections,
                                             TMeterSections::Read(Ini, Index)))
            MeterSections.Keep(Ini, Index);
    }
}

void TFormZorletta::PrepareDeviceWindows()
{
    for (IDeviceWindow *Device : DeviceWindows()) {
        Device->MonIntervalMin =
            std::clamp(Device->MonIntervalMin, MonIntervalMinLow, MonIntervalMinHigh);
        Device->MonDays = std::clamp(Device->MonDays, MonDaysLow, MonDaysHigh);
        Device->LogFileNameDefault = DefaultLogFileName(Device);
        if (Device->LogFileName.isEmpty())
            Device->LogFileName = Device->LogFileNameDefault;
        if (Device->LogFilePath.isEmpty())
            Device->LogFilePath = AppPath + QStringLiteral("MonData");
    }
}

// Closing, steps 1 to 8: every close request writes, also one that is refused afterwards. The
// device settings files go first, as the closing steps write them; a file that cannot be written
// costs neither the others nor the settings file, and is reported after it.
void TFormZorletta::WriteSettings()
{
    const QStringList Unsaved = ExportDeviceSettingsFiles();
    SaveSettingsFile();
    if (!Unsaved.isEmpty())
        Prompt::message(QStringLiteral("Warning"), Unsaved.join(QLatin1Char('\n')),
                        PromptIcon::Warning);
}

// What closing writes to "Zorletta.ini", written the moment the user confirms a change of the
// set-up as well: a crash or a power cut then keeps every connection, device and logging choice,
// and an unattended restart logs what was logging. Sections and keys are only added or
// overwritten; the file on disk is replaced whole, and only when its text changed.
void TFormZorletta::SaveSettingsFile()
{
    if (!SettingsIniFile)
        return;
    TMemIniFile &Ini = *SettingsIniFile;
    WriteLogOptions(Ini, Context.LogOptions);
    PortManager->WriteConnections(Ini);
    Ini.WriteBool(CommSection, QStringLiteral("OnlyIdlePort"), CommPara->OnlyIdlePort);
    Ini.WriteBool(CommSection, QStringLiteral("PasswordAlways"), Context.PasswordAlways);
    Ini.WriteInteger(CommSection, QStringLiteral("MaxMDIChildCount"), MaxMDIChildCount);
    Ini.WriteBool(CommSection, QStringLiteral("DeviceAllSaved"), DeviceAllSaved);
    Ini.WriteBool(CommSection, QStringLiteral("NoWindowRefresh"), Context.NoWindowRefresh);
    Ini.WriteBool(CommSection, QStringLiteral("MultiwindowRefresh"), Context.MultiwindowRefresh);
    const int Count = MeterSections.Write(Ini, SavedDeviceWindows());
    Ini.WriteInteger(MonitoringSection, QStringLiteral("MonCount"), Count);
    WriteInputNames(Ini, TInputNameSection::PulseInput, PulseCategories, PulseUnits);
    WriteInputNames(Ini, TInputNameSection::AnalogInput, AnalogCategories, AnalogUnits);
    WriteSettingsFile();
}

void TFormZorletta::SetUpChanged()
{
    SaveSettingsFile();
}

int TFormZorletta::RunDialog(QDialog &Dialog)
{
    return ExecDialog ? ExecDialog(Dialog) : Dialog.exec();
}

std::optional<TInputNameLists> TFormZorletta::InputNameLists(bool Pulse)
{
    return Pulse ? TInputNameLists{PulseCategories, PulseUnits}
                 : TInputNameLists{AnalogCategories, AnalogUnits};
}

// A window is saved when it is attached and either every window is saved or it logs.
QList<IDeviceWindow *> TFormZorletta::SavedDeviceWindows() const
{
    QList<IDeviceWindow *> Saved;
    for (IDeviceWindow *Device : DeviceWindows())
        if (Device->Connection && (DeviceAllSaved || Device->MonEnabled))
            Saved << Device;
    return Saved;
}

// Each saved window gets its device settings file, but for one that holds a refused file it
// could not move aside. The reasons of the files not written are returned.
QStringList TFormZorletta::ExportDeviceSettingsFiles()
{
    const QList<IDeviceWindow *> Saved = SavedDeviceWindows();
    if (!Saved.isEmpty())
        QDir().mkpath(AppPath + QStringLiteral("PMT"));
    QStringList Unsaved;
    for (IDeviceWindow *Device : Saved) {
        if (!Device->SettingsFileKept.isEmpty()) {
            Unsaved << Device->SettingsFileKept;
            continue;
        }
        try {
            Device->ExportSettings(DeviceSettingsFileName(Device->windowTitle()), false);
        } catch (const std::exception &Error) {
            Unsaved << QString::fromUtf8(Error.what());
        }
    }
    return Unsaved;
}

// The snapshot follows the file: what was last written is what the next write compares with.
void TFormZorletta::WriteSettingsFile()
{
    QStringList Lines;
    SettingsIniFile->GetStrings(Lines);
    if (Lines == SettingsSnapshot)
        return;
    if (SettingsIniFile->UpdateFile()) {
        SettingsSnapshot = Lines;
        return;
    }
    // Settings that cannot be written would be lost without a word.
    Prompt::message(QStringLiteral("Warning"),
                    QStringLiteral("The settings file \"%1\" could not be written: %2")
                        .arg(SettingsIniFile->FileName(), SettingsIniFile->ErrorString()),
                    PromptIcon::Warning);
}
