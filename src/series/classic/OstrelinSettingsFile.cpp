#include "series/classic/OstrelinSettingsFile.h"

#include "platform/MemIniFile.h"
#include "series/classic/OstrelinAlarmItems.h"
#include "series/classic/frmOstrelinForm.h"
#include "shell/settingsfile/RegisterEncoder.h"
#include "shell/settingsfile/SettingsFieldLimits.h"
#include "shell/settingsfile/SettingsFileSections.h"

const QString OstrelinSection = QStringLiteral("Ostrelin");

namespace {

// The lists and ranges of the settings pages, widened to what a meter's word gives: a code
// copied as the word, a number the capture shows as its word (a meter never configured holds 0
// where a page starts at 1), -1 where a page left without a choice stores none (an alarm rule's
// item FFFF reads so too), 0 where a meter that never had a value set reads so.
using Sent = TFieldSent;
const TFieldLimit OstrelinLimits[] = {
    {.Key = "Address", .Min = 1, .Max = 247},
    {.Key = "Baudrate", .Sent = Sent::Word, .Default = "9600"},
    {.Key = "VoltageWiring", .Max = 2, .Sent = Sent::Word},
    {.Key = "CurrentWiring", .Max = 2, .Sent = Sent::Word},
    {.Key = "PT1", .Min = INT32_MIN, .Max = INT32_MAX},   // a signed pair, as the capture shows it
    {.Key = "PT2", .Sent = Sent::Word},
    {.Key = "CT1", .Sent = Sent::Word},
    {.Key = "DOWorking", .Max = 1, .Sent = Sent::Word},
    {.Key = "DO%1Output", .Max = 8, .From = 1, .To = 2, .Sent = Sent::Word},
    {.Key = "PulseWidth", .Min = 20, .Max = TRegisterEncoder::StepsMax(20), .Sent = Sent::Zero},
    {.Key = "PulseConst", .Sent = Sent::Word},
    {.Key = "RO%1Output", .Min = -1, .Max = 1, .From = 1, .To = 2, .Sent = Sent::Word},
    {.Key = "RO%1OnTime", .From = 1, .To = 2, .Sent = Sent::Word},
    {.Key = "BacklightTime", .Sent = Sent::Word},
    {.Key = "DemandWndInterval", .Sent = Sent::Word},
    {.Key = "AlarmRule%1Items", .Min = -1, .Max = OstrelinAlarmItemCount - 1, .From = 1,
     .To = OstrelinAlarmRuleCount, .Sent = Sent::Word},
    {.Key = "AlarmRule%1Operator", .Max = 1, .From = 1, .To = OstrelinAlarmRuleCount,
     .Sent = Sent::Word},
    // Set-points in the meter's ratios, which the writers check against them.
    {.Key = "AlarmRule%1TargetValue", .Min = -AnyFiniteNumber, .Max = AnyFiniteNumber, .From = 1,
     .To = OstrelinAlarmRuleCount},
    {.Key = "AlarmDelay", .Max = 255, .Sent = Sent::Word},
};

// The password key is read where a file has it, never written.
QVector<TSettingsFileSection> OstrelinFileLayout()
{
    return {{OstrelinSection, QStringList{QStringLiteral("Password")} + OstrelinFileKeys()}};
}

}  // namespace

std::span<const TFieldLimit> TOstrelinSettingsFile::OstrelinFileLimits()
{
    return OstrelinLimits;
}

TFormOstrelinForm &TOstrelinSettingsFile::Form()
{
    return static_cast<TFormOstrelinForm &>(*this);
}

bool TOstrelinSettingsFile::ImportOstrelinSettings(const QString &FileName, TSettingsImport &Import)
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
                                           OstrelinLimits, Check, Import))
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
