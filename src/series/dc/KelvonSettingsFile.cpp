#include "series/dc/KelvonSettingsFile.h"

#include "platform/MemIniFile.h"
#include "series/dc/frmKelvonForm.h"
#include "shell/RegisterEncoder.h"
#include "shell/SettingsFieldLimits.h"

#include <limits>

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

// The lists and ranges of each line's settings pages, and what a meter's word gives beyond
// them: a code its lists lack, copied as the word.
using Sent = TFieldSent;

// Set-points and limits are floats the meter holds in the unit of their item or channel.
const double KelvonFloatMax = std::numeric_limits<float>::max();

const TFieldLimit KelvonALimits[] = {
    {.Key = "Address", .Min = 1, .Max = 247},
    {.Key = "Baudrate", .Choices = "1200 2400 4800 9600 19200"},
    {.Key = "Imax", .Min = 1, .Max = 9999},
    {.Key = "Umax", .Max = 100},   // 0 is none
    {.Key = "VSensorInput", .Min = 5, .Max = 1500},
    {.Key = "VSensorOutput", .Min = 5, .Max = 5},
    {.Key = "RO%1Output", .Max = 2, .From = 1, .To = 2, .Sent = Sent::Word},
    {.Key = "RO%1MomentaryOnTime", .Min = 30, .Max = 5000, .From = 1, .To = 2},
    {.Key = "AOObject", .Max = 2, .Sent = Sent::Word},
    {.Key = "HighLimit", .Min = -KelvonFloatMax, .Max = KelvonFloatMax},
    {.Key = "LowLimit", .Min = -KelvonFloatMax, .Max = KelvonFloatMax},
    {.Key = "BacklightTime", .Max = 120},
    {.Key = "AlarmItems", .Max = 3, .Sent = Sent::Word},
    {.Key = "AlarmOperator", .Max = 1, .Sent = Sent::Word},
    {.Key = "AlarmSetpoint", .Min = -KelvonFloatMax, .Max = KelvonFloatMax},
    {.Key = "AlarmDelay", .Max = 255},
    {.Key = "AlarmOutput", .Max = 2, .Sent = Sent::Word},
};

const TFieldLimit KelvonBLimits[] = {
    {.Key = "Address", .Min = 1, .Max = 247},
    {.Key = "Baudrate", .Choices = "1200 2400 4800 9600 19200 38400"},
    {.Key = "Parity", .Max = 3, .Sent = Sent::Word},
    {.Key = "VMaxInput", .Min = 5, .Max = 1200},
    {.Key = "VSensorType", .Max = 1, .Sent = Sent::Word},
    {.Key = "IMaxInput", .Min = 20, .Max = 50000},
    {.Key = "IDividerOutput", .Min = 50, .Max = 100},
    {.Key = "ISensorType", .Max = 1, .Sent = Sent::Word},
    {.Key = "RO%1Output", .Max = 2, .From = 1, .To = 2, .Sent = Sent::Word},
    {.Key = "RO%1MomentaryOnTime", .Min = 300, .Max = 5000, .From = 1, .To = 2},
    {.Key = "RO%1AlarmVar", .Max = 3, .From = 1, .To = 2, .Sent = Sent::Word},
    {.Key = "RO%1AlarmOperator", .Max = 1, .From = 1, .To = 2, .Sent = Sent::Word},
    {.Key = "RO%1AlarmSetpoint", .Min = -KelvonFloatMax, .Max = KelvonFloatMax, .From = 1, .To = 2},
    {.Key = "RO%1AlarmDelay", .Max = 255, .From = 1, .To = 2},
    {.Key = "DI%1Type", .Max = 1, .From = 1, .To = 2},
    {.Key = "AO%1Channel", .Max = 2, .From = 1, .To = 2, .Sent = Sent::Word},
    {.Key = "AO%1HLOpt", .Max = 2, .From = 1, .To = 2, .Sent = Sent::Word},
    {.Key = "AO%1HighLimit", .Max = 100, .From = 1, .To = 2},
    {.Key = "AO%1LLOpt", .Max = 2, .From = 1, .To = 2, .Sent = Sent::Word},
    {.Key = "AO%1LowLimit", .Max = 100, .From = 1, .To = 2},
    {.Key = "BacklightTime", .Min = 1, .Max = 5},
    {.Key = "LoggingDestSet", .Text = true},   // its writer checks every channel of the list
    {.Key = "LoggingMode", .Max = 2, .Sent = Sent::Word},
    {.Key = "LoggingInterval", .Min = 1, .Max = 1440},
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

std::span<const TFieldLimit> TKelvonSettingsFile::KelvonFileLimits(int Model)
{
    using TLimits = std::span<const TFieldLimit>;
    return Model == kmA ? TLimits(KelvonALimits) : TLimits(KelvonBLimits);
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
    TKelvonSettings Image = F.Settings;
    const auto Check = [&] {
        const TRegisterEncoder Encoder = TRegisterEncoder::ForImport(Image);
        TKelvonSettingsWriters::EncodeKelvonFileFields(Encoder, F.SubType);
    };
    if (!SettingsFileSections::ReadChecked(Ini, Image, F.Settings, {Section},
                                           KelvonFileLimits(F.SubType), Check))
        return false;
    F.Settings = Image;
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
