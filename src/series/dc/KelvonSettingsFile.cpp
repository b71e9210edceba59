/*
 * Reads and writes the Kelvon settings of a device settings file, one section per meter line. The
 * form's SubType picks the section name, the key list and the limits, and these three must belong
 * to the same line. An import fills a copy of the image, checks it against the limits and by a
 * trial encoding, and replaces the form's settings only when that succeeds. An export updates the
 * loaded file in memory, removes the password and then saves.
 */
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

// Besides Kelvon B's General fields this holds the data-log keys, which Kelvon A's list does not
// have.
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

// What each line's settings pages and a meter's words give a field: every number the pages
// edit is a word of the General or data-log block, which the capture shows as it is (a meter
// never configured holds 0 where its page starts at 1), and a code its lists lack is copied as
// the word; set-points and limits are floats.
using Sent = TFieldSent;

// The lower bounds negate this value, because numeric_limits<float>::min() is the smallest
// positive normal number and not the most negative one.
const double KelvonFloatMax = std::numeric_limits<float>::max();

// A "%1" row stands for the numbers From to To, so "RO%1Output" covers RO1Output and RO2Output.
// HighLimit and LowLimit have float bounds because this line keeps them as float pairs.
const TFieldLimit KelvonALimits[] = {
    {.Key = "Address", .Min = 1, .Max = 247},
    {.Key = "Baudrate", .Sent = Sent::Word, .Default = "9600"},
    {.Key = "Imax", .Sent = Sent::Word},
    {.Key = "Umax", .Sent = Sent::Word},
    {.Key = "VSensorInput", .Sent = Sent::Word},
    {.Key = "VSensorOutput", .Sent = Sent::Word},
    {.Key = "RO%1Output", .From = 1, .To = 2, .Sent = Sent::Word},
    {.Key = "RO%1MomentaryOnTime", .From = 1, .To = 2, .Sent = Sent::Word},
    {.Key = "AOObject", .Sent = Sent::Word},
    {.Key = "HighLimit", .Min = -KelvonFloatMax, .Max = KelvonFloatMax},
    {.Key = "LowLimit", .Min = -KelvonFloatMax, .Max = KelvonFloatMax},
    {.Key = "BacklightTime", .Sent = Sent::Word},
    {.Key = "AlarmItems", .Sent = Sent::Word},
    {.Key = "AlarmOperator", .Sent = Sent::Word},
    {.Key = "AlarmSetpoint", .Min = -KelvonFloatMax, .Max = KelvonFloatMax},
    {.Key = "AlarmDelay", .Sent = Sent::Word},
    {.Key = "AlarmOutput", .Sent = Sent::Word},
};

// The analog-output limits are single words in this line's block and so are limited as words,
// unlike Kelvon A's; of the numbers here only the relay alarm set-points are floats.
const TFieldLimit KelvonBLimits[] = {
    {.Key = "Address", .Min = 1, .Max = 247},
    {.Key = "Baudrate", .Sent = Sent::Word, .Default = "9600"},
    {.Key = "Parity", .Sent = Sent::Word},
    {.Key = "VMaxInput", .Sent = Sent::Word},
    {.Key = "VSensorType", .Sent = Sent::Word},
    {.Key = "IMaxInput", .Sent = Sent::Word},
    {.Key = "IDividerOutput", .Sent = Sent::Word},
    {.Key = "ISensorType", .Sent = Sent::Word},
    {.Key = "RO%1Output", .From = 1, .To = 2, .Sent = Sent::Word},
    {.Key = "RO%1MomentaryOnTime", .From = 1, .To = 2, .Sent = Sent::Word},
    {.Key = "RO%1AlarmVar", .From = 1, .To = 2, .Sent = Sent::Word},
    {.Key = "RO%1AlarmOperator", .From = 1, .To = 2, .Sent = Sent::Word},
    {.Key = "RO%1AlarmSetpoint", .Min = -KelvonFloatMax, .Max = KelvonFloatMax, .From = 1, .To = 2},
    {.Key = "RO%1AlarmDelay", .From = 1, .To = 2, .Sent = Sent::Word},
    {.Key = "DI%1Type", .Max = 1, .From = 1, .To = 2},   // a bit of the input-type word
    {.Key = "AO%1Channel", .From = 1, .To = 2, .Sent = Sent::Word},
    {.Key = "AO%1HLOpt", .From = 1, .To = 2, .Sent = Sent::Word},
    {.Key = "AO%1HighLimit", .From = 1, .To = 2, .Sent = Sent::Word},
    {.Key = "AO%1LLOpt", .From = 1, .To = 2, .Sent = Sent::Word},
    {.Key = "AO%1LowLimit", .From = 1, .To = 2, .Sent = Sent::Word},
    {.Key = "BacklightTime", .Sent = Sent::Word},
    {.Key = "LoggingDestSet", .Text = true},   // its writer checks every channel of the list
    {.Key = "LoggingMode", .Sent = Sent::Word},
    {.Key = "LoggingInterval", .Sent = Sent::Word},
};

// Taking the array by reference lets the compiler deduce its length, so the lists need no end
// marker and a key can be added without changing a count.
template <std::size_t N>
QStringList KelvonKeyList(const char *const (&List)[N])
{
    QStringList Keys;
    for (const char *Key : List)
        Keys << QLatin1String(Key);
    return Keys;
}

}  // namespace

// The name is part of the file format: after a change, import would no longer find the section in
// files already saved. A model other than kmA counts as Kelvon B, here and in the two functions
// below.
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
    // The two arrays differ in length and so in type; both are turned into spans to give the
    // conditional one common type. The span points at static data and stays valid after the
    // return.
    return Model == kmA ? TLimits(KelvonALimits) : TLimits(KelvonBLimits);
}

// Holds only for an object that really is a TFormKelvonForm; nothing is checked at run time.
TFormKelvonForm &TKelvonSettingsFile::Form()
{
    return static_cast<TFormKelvonForm &>(*this);
}

// Returns true only after the form's settings have been replaced; on the false returns they are as
// before.
bool TKelvonSettingsFile::ImportKelvonSettings(const QString &FileName)
{
    TFormKelvonForm &F = Form();
    const TMemIniFile Ini(FileName);
    if (!SettingsFileSections::CheckImportLoaded(Ini))
        return false;
    const TSettingsFileSection Section = KelvonFileSection(F.SubType);
    // A file that holds only the other line's section stops here, since the section name comes
    // from this meter's SubType.
    if (!SettingsFileSections::HoldsAnyKey(Ini, Section.Name, Section.Keys)) {
        SettingsFileSections::ReportImportError(
            QStringLiteral("The device settings file \"%1\" holds no settings of a %2 meter (no "
                           "section [%3]).")
                .arg(FileName, KelvonModelName(F.SubType), Section.Name));
        return false;
    }
    // The copy starts from the current settings, so it also carries the fields of the other line,
    // which this section does not name.
    TKelvonSettings Image = F.Settings;
    // Image is captured by reference, so the check encodes what the copy holds when ReadChecked
    // calls it, not the settings from before the import. The encoder is local and nothing is
    // queued for the meter.
    const auto Check = [&] {
        const TRegisterEncoder Encoder = TRegisterEncoder::ForImport(Image);
        TKelvonSettingsWriters::EncodeKelvonFileFields(Encoder, F.SubType);
    };
    if (!SettingsFileSections::ReadChecked(Ini, Image, F.Settings, {Section},
                                           KelvonFileLimits(F.SubType), Check))
        return false;
    // The one place where the import touches the form's settings, reached only after reading and
    // checking have succeeded.
    F.Settings = Image;
    return true;
}

void TKelvonSettingsFile::ExportKelvonSettings(const QString &FileName)
{
    TFormKelvonForm &F = Form();
    // The target is loaded before it is changed, and the changes stay in memory until SaveExport.
    TMemIniFile Ini(FileName);
    SettingsFileSections::CheckExportLoaded(Ini);
    const TSettingsFileSection Section = KelvonFileSection(F.SubType);
    SettingsFileSections::Write(Ini, F.Settings, {Section});
    // The section's key list includes "Password", so the key is deleted after Write and before
    // saving. This also drops a password the file already had in this section.
    SettingsFileSections::DeleteKeys(Ini, {Section.Name}, {QStringLiteral("Password")});
    SettingsFileSections::SaveExport(Ini);
}
