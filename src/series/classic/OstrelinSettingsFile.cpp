#include "series/classic/OstrelinSettingsFile.h"

#include "platform/MemIniFile.h"
#include "series/classic/OstrelinAlarmItems.h"
#include "series/classic/frmOstrelinForm.h"
#include "shell/RegisterEncoder.h"
#include "shell/SettingsFieldLimits.h"
#include "shell/SettingsFileSections.h"

const QString OstrelinSection = QStringLiteral("Ostrelin");

namespace {

// The lists and ranges of the settings pages; an alarm rule's item -1 is none.
const TFieldLimit OstrelinFileLimits[] = {
    {.Key = "Baudrate", .Choices = "600 1200 2400 4800 9600 19200 38400"},
    {.Key = "VoltageWiring", .Max = 2},
    {.Key = "CurrentWiring", .Max = 2},
    {.Key = "PT1", .Min = 100, .Max = 500000},
    {.Key = "PT2", .Min = 100, .Max = 400},
    {.Key = "CT1", .Min = 5, .Max = 10000},
    {.Key = "DOWorking", .Max = 1},
    {.Key = "DO%1Output", .Max = 8, .From = 1, .To = 2},
    {.Key = "PulseWidth", .Min = 20, .Max = 1000},
    {.Key = "PulseConst", .Min = 1, .Max = 6000},
    {.Key = "RO%1Output", .Max = 1, .From = 1, .To = 2},
    {.Key = "RO%1OnTime", .Min = 50, .Max = 3000, .From = 1, .To = 2},
    {.Key = "BacklightTime", .Max = 120},
    {.Key = "DemandWndInterval", .Min = 1, .Max = 30},
    {.Key = "AlarmRule%1Items", .Min = -1, .Max = OstrelinAlarmItemCount - 1, .From = 1,
     .To = OstrelinAlarmRuleCount},
    {.Key = "AlarmRule%1Operator", .Max = 1, .From = 1, .To = OstrelinAlarmRuleCount},
    {.Key = "AlarmDelay", .Max = 255},
};

// The password key is read where a file has it, never written.
QVector<TSettingsFileSection> OstrelinFileLayout()
{
    return {{OstrelinSection, QStringList{QStringLiteral("Password")} + OstrelinFileKeys()}};
}

}  // namespace

TFormOstrelinForm &TOstrelinSettingsFile::Form()
{
    return static_cast<TFormOstrelinForm &>(*this);
}

bool TOstrelinSettingsFile::ImportOstrelinSettings(const QString &FileName)
{
    TFormOstrelinForm &F = Form();
    const TMemIniFile Ini(FileName);
    if (!SettingsFileSections::CheckImportLoaded(Ini))
        return false;
    if (!SettingsFileSections::HoldsAnyKey(Ini, OstrelinSection, OstrelinFileKeys())) {
        SettingsFileSections::ReportImportError(
            QStringLiteral("The device settings file \"%1\" holds no settings of a %2 meter (no "
                           "section [%3]).")
                .arg(FileName, OstrelinModelName(F.SubType), OstrelinSection));
        return false;
    }
    TOstrelinSettings Image = F.Settings;
    const auto Check = [&] {
        TRegisterEncoder Encoder = TRegisterEncoder::ForImport(Image, F);
        TOstrelinSettingsWriters::EncodeOstrelinFileFields(Encoder);
    };
    if (!SettingsFileSections::ReadChecked(Ini, Image, F.Settings, OstrelinFileLayout(),
                                           OstrelinFileLimits, Check))
        return false;
    F.Settings = Image;
    return true;
}

void TOstrelinSettingsFile::ExportOstrelinSettings(const QString &FileName)
{
    TMemIniFile Ini(FileName);
    SettingsFileSections::CheckExportLoaded(Ini);
    SettingsFileSections::Write(Ini, Form().Settings, OstrelinFileLayout());
    // No file keeps a password, also not one an older version wrote.
    SettingsFileSections::DeleteKeys(Ini, {OstrelinSection}, {QStringLiteral("Password")});
    SettingsFileSections::SaveExport(Ini);
}
