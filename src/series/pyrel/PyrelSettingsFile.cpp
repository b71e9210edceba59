#include "series/pyrel/PyrelSettingsFile.h"

#include "platform/MemIniFile.h"
#include "series/pyrel/PyrelAlarmQuantities.h"
#include "series/pyrel/frmPyrelForm.h"
#include "shell/RegisterEncoder.h"
#include "shell/SettingsFieldLimits.h"

const QString PyrelSection = QStringLiteral("Pyrel");

namespace {

const TDateTime PyrelUnsetDateSubstitute = 36526;   // 1 January 2000

// The lists and ranges of the settings pages; months are held from 0.
const TFieldLimit PyrelFileLimits[] = {
    {.Key = "Baudrate", .Choices = "600 1200 2400 4800 9600 19200 38400"},
    {.Key = "VoltageWiring", .Max = 2},
    {.Key = "CurrentWiring", .Max = 2},
    {.Key = "PT1", .Min = 50, .Max = 500000},
    {.Key = "PT2", .Min = 50, .Max = 400},
    {.Key = "CT1", .Min = 1, .Max = 50000},
    {.Key = "IaDirection", .Max = 1},
    {.Key = "IbDirection", .Max = 1},
    {.Key = "IcDirection", .Max = 1},
    {.Key = "BacklightTime", .Max = 120},
    {.Key = "DOType", .Max = 1},
    {.Key = "DO1Output", .Max = 4},
    {.Key = "DO2Output", .Max = 4},
    {.Key = "DOPulseWidth", .Min = 20, .Max = 1000},
    {.Key = "DOPulseConst", .Min = 1, .Max = 6000},
    {.Key = "ROType", .Max = 1},
    {.Key = "RO%1Output", .Max = 1, .From = 1, .To = 2},
    {.Key = "RO%1MomentaryOnTime", .Min = 50, .Max = 3000, .From = 1, .To = 2},
    {.Key = "DemandPeriod", .Min = 1, .Max = 60},
    {.Key = "DemandSubperiod", .Min = 1, .Max = 60},
    {.Key = "DemandCalculationMethod", .Max = 3},
    {.Key = "DISyncDemandSelect", .Max = 4},
    {.Key = "DISyncDemandCondition", .Max = 2},
    {.Key = "EnergyMode", .Max = 1},
    {.Key = "PowerSCalculationMethod", .Max = 1},
    {.Key = "EnergyFreezeMode", .Max = 1},
    {.Key = "TOUMonthlyBalanceMode", .Max = 1},
    {.Key = "TOUMonthlyBalanceAssignedDay", .Min = 1, .Max = 31},
    {.Key = "TOUClearMode", .Max = 1},
    {.Key = "TOUClearAssignedMonth", .Max = 11},
    {.Key = "TOUClearAssignedDay", .Min = 1, .Max = 31},
    {.Key = "TOUSeason%1FromMonth", .Max = 11, .From = 1, .To = PyrelSeasonCount},
    {.Key = "TOUSeason%1FromDay", .Min = 1, .Max = 31, .From = 1, .To = PyrelSeasonCount},
    {.Key = "TOUSeason%1ToMonth", .Max = 11, .From = 1, .To = PyrelSeasonCount},
    {.Key = "TOUSeason%1ToDay", .Min = 1, .Max = 31, .From = 1, .To = PyrelSeasonCount},
    {.Key = "TOUSeason1Sector%1Tariff", .Max = 3, .From = 1, .To = PyrelSectorCount},
    {.Key = "TOUSeason2Sector%1Tariff", .Max = 3, .From = 1, .To = PyrelSectorCount},
    {.Key = "TOUSeason3Sector%1Tariff", .Max = 3, .From = 1, .To = PyrelSectorCount},
    {.Key = "TOUSeason4Sector%1Tariff", .Max = 3, .From = 1, .To = PyrelSectorCount},
    {.Key = "AlarmRule%1Items", .Max = PyrelAlarmQuantityCount - 1, .From = 1,
     .To = PyrelAlarmRuleCount},
    {.Key = "AlarmRule%1Operator", .Max = 2, .From = 1, .To = PyrelAlarmRuleCount},
    {.Key = "AlarmRule%1Delay", .Max = 30000, .From = 1, .To = PyrelAlarmRuleCount},
    {.Key = "DI%1TriggerWaveformCapture", .Max = 3, .From = 1, .To = PyrelDigitalInputCount},
    {.Key = "VoltageEligibilityClearMode", .Max = 1},
    {.Key = "VoltageEligibilityFreezeMode", .Max = 1},
    {.Key = "MaxMinStatisticMode", .Max = 1},
    {.Key = "TrendRecordTimeInterval", .Min = 1, .Max = 60},
};

QStringList PyrelFileKeys()
{
    using G = TPyrelGroup;
    return SettingsFileSections::GroupKeys(
        PyrelFieldTable(), {G::General, G::DigitalIO, G::Demand, G::Energy, G::TOU, G::Alarm,
                            G::VoltageEligibility, G::Other});
}

}  // namespace

QVector<TSettingsFileSection> TPyrelSettingsFile::PyrelFileLayout()
{
    return {{PyrelSection, PyrelFileKeys()}};
}

TDateTime TPyrelSettingsFile::UnsetDateSubstitute()
{
    return PyrelUnsetDateSubstitute;
}

void TPyrelSettingsFile::ApplyZeroDateRule(TPyrelSettings &Image)
{
    for (const char16_t *Key : {u"VoltageEligibilityClearAssignedDate",
                                u"VoltageEligibilityFreezeAssignedDate"})
        if (Image.Date(Key) == 0)
            Image.SetDate(Key, PyrelUnsetDateSubstitute);
}

TFormPyrelForm &TPyrelSettingsFile::Form()
{
    return static_cast<TFormPyrelForm &>(*this);
}

bool TPyrelSettingsFile::ImportPyrelSettings(const QString &FileName)
{
    TFormPyrelForm &F = Form();
    const TMemIniFile Ini(FileName);
    if (!SettingsFileSections::CheckImportLoaded(Ini))
        return false;
    // A password alone (all an older file may have left) is no settings.
    QStringList SettingsKeys = PyrelFileKeys();
    SettingsKeys.removeAll(QStringLiteral("Password"));
    if (!SettingsFileSections::HoldsAnyKey(Ini, PyrelSection, SettingsKeys)) {
        SettingsFileSections::ReportImportError(
            QStringLiteral("The device settings file \"%1\" holds no settings of a %2 meter (no "
                           "section [%3]).")
                .arg(FileName, PyrelModelName(F.SubType), PyrelSection));
        return false;
    }
    TPyrelSettings Image = F.Settings;
    // A value the writers would refuse is refused now, not after "loaded successfully".
    const auto Check = [&] {
        ApplyZeroDateRule(Image);
        TRegisterEncoder Encoder = TRegisterEncoder::ForImport(Image, F);
        TPyrelSettingsWriters::EncodePyrelFileFields(Encoder);
    };
    if (!SettingsFileSections::ReadChecked(Ini, Image, F.Settings, PyrelFileLayout(),
                                           PyrelFileLimits, Check))
        return false;
    F.Settings = Image;
    return true;
}

void TPyrelSettingsFile::ExportPyrelSettings(const QString &FileName)
{
    TFormPyrelForm &F = Form();
    ApplyZeroDateRule(F.Settings);
    TMemIniFile Ini(FileName);
    SettingsFileSections::CheckExportLoaded(Ini);
    SettingsFileSections::Write(Ini, F.Settings, PyrelFileLayout());
    // No file keeps a password, also not one an older version wrote.
    SettingsFileSections::DeleteKeys(Ini, {PyrelSection}, {QStringLiteral("Password")});
    SettingsFileSections::SaveExport(Ini);
}
