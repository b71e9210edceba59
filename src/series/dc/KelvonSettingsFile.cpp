#include "series/dc/KelvonSettingsFile.h"

#include "platform/MemIniFile.h"
#include "series/dc/frmKelvonForm.h"

namespace {

// Keys in the order of writing; "Password" is read where a section holds it, never written.
const char *const KelvonAKeys[] = {
    "Address", "Baudrate", "Imax", "Umax", "VSensorInput", "VSensorOutput", "RO1Output",
    "RO1MomentaryOnTime", "RO2Output", "RO2MomentaryOnTime", "AOObject", "HighLimit", "LowLimit",
    "BacklightTime", "AlarmItems", "AlarmOperator", "AlarmSetpoint", "AlarmDelay", "AlarmOutput",
    "Password",
};

const char *const KelvonBKeys[] = {
    "Address", "Baudrate", "Parity", "VMaxInput", "VSensorType", "IMaxInput", "IDividerOutput",
    "ISensorType", "RO1Output", "RO1MomentaryOnTime", "RO2Output", "RO2MomentaryOnTime",
    "RO1AlarmVar", "RO1AlarmOperator", "RO1AlarmSetpoint", "RO1AlarmDelay", "RO2AlarmVar",
    "RO2AlarmOperator", "RO2AlarmSetpoint", "RO2AlarmDelay", "DI1Type", "DI2Type", "AO1Channel",
    "AO1HLOpt", "AO1HighLimit", "AO1LLOpt", "AO1LowLimit", "AO2Channel", "AO2HLOpt",
    "AO2HighLimit", "AO2LLOpt", "AO2LowLimit", "BacklightTime", "DataLogEnabled",
    "LoggingDestSet", "LoggingMode", "LoggingInterval", "LogStartTime.Date", "LogStartTime.Time",
    "LogEndTime.Date", "LogEndTime.Time", "LogScheduling.Time", "Password",
};

template <std::size_t N>
QStringList KelvonKeyList(const char *const (&List)[N])
{
    QStringList Keys;
    for (const char *Key : List)
        Keys << QLatin1String(Key);
    return Keys;
}

}  // namespace

QString TKelvonSettingsFile::KelvonSectionName(int Model)
{
    return Model == kmA ? QStringLiteral("Kelvon A") : QStringLiteral("Kelvon B");
}

TSettingsFileSection TKelvonSettingsFile::KelvonFileSection(int Model)
{
    return {KelvonSectionName(Model),
            Model == kmA ? KelvonKeyList(KelvonAKeys) : KelvonKeyList(KelvonBKeys)};
}

TFormKelvonForm &TKelvonSettingsFile::Form()
{
    return static_cast<TFormKelvonForm &>(*this);
}

bool TKelvonSettingsFile::ImportKelvonSettings(const QString &FileName)
{
    TFormKelvonForm &F = Form();
    const TMemIniFile Ini(FileName);
    if (!SettingsFileSections::CheckImportLoaded(Ini))
        return false;
    const TSettingsFileSection Section = KelvonFileSection(F.SubType);
    if (!SettingsFileSections::HoldsAnyKey(Ini, Section.Name, Section.Keys)) {
        SettingsFileSections::ReportImportError(
            QStringLiteral("The device settings file \"%1\" holds no settings of a %2 meter (no "
                           "section [%3]).")
                .arg(FileName, KelvonModelName(F.SubType), Section.Name));
        return false;
    }
    SettingsFileSections::Read(Ini, F.Settings, {Section});
    return true;
}

void TKelvonSettingsFile::ExportKelvonSettings(const QString &FileName)
{
    TFormKelvonForm &F = Form();
    TMemIniFile Ini(FileName);
    SettingsFileSections::CheckExportLoaded(Ini);
    const TSettingsFileSection Section = KelvonFileSection(F.SubType);
    SettingsFileSections::Write(Ini, F.Settings, {Section});
    SettingsFileSections::DeleteKeys(Ini, {Section.Name}, {QStringLiteral("Password")});
    SettingsFileSections::SaveExport(Ini);
}
