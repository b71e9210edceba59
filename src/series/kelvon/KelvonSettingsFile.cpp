/*
 * Carries the settings image of a Kelvon window to and from an INI file. Section name, keys and
 * limits all follow the line in F.SubType, and the keys and limits come from that line's
 * KelvonKeyRows. An import fills a copy and checks it before the window's settings change; an
 * export updates the loaded file and takes the password out before saving.
 */
#include "series/kelvon/KelvonSettingsFile.h"

#include "platform/MemIniFile.h"
#include "series/kelvon/frmKelvonForm.h"
#include "shell/settingsfile/RegisterEncoder.h"
#include "shell/settingsfile/SettingsFieldLimits.h"

namespace {

// The limits of a line's keys, as its rows' codings give them.
QVector<TFieldLimit> KelvonLimits(int Model)
{
    return SettingsKeyRows::Limits(KelvonCodings(), KelvonKeyRows(Model));
}

}  // namespace

QString TKelvonSettingsFile::KelvonSectionName(int Model)
{
    return Model == kmA ? QStringLiteral("Kelvon A") : QStringLiteral("Kelvon B");
}

TSettingsFileSection TKelvonSettingsFile::KelvonFileSection(int Model)
{
    return {KelvonSectionName(Model), SettingsKeyRows::FileKeys(KelvonKeyRows(Model))};
}

std::span<const TFieldLimit> TKelvonSettingsFile::KelvonFileLimits(int Model)
{
    // Static because the returned span only points into these vectors; local ones would leave it
    // dangling.
    static const QVector<TFieldLimit> A = KelvonLimits(kmA), B = KelvonLimits(kmB);
    return Model == kmA ? A : B;
}

TFormKelvonForm &TKelvonSettingsFile::Form()
{
    // Valid only because the object is always the TFormKelvonForm derived from this class.
    return static_cast<TFormKelvonForm &>(*this);
}

bool TKelvonSettingsFile::ImportKelvonSettings(const QString &FileName, TSettingsImport &Import)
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
    // Image is captured by reference, so the check encodes what it holds when called. The encoded
    // words are dropped; only a conversion error matters.
    const auto Check = [&] {
        const TRegisterEncoder Encoder = TRegisterEncoder::ForImport(Image);
        TKelvonSettingsWriters::EncodeKelvonFileFields(Encoder, F.SubType);
    };
    if (!SettingsFileSections::ReadChecked(Ini, Image, F.Settings, {Section},
                                           KelvonFileLimits(F.SubType), Check, Import))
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
    // Must stay between Write and SaveExport, so that no password in the section reaches the saved
    // file.
    SettingsFileSections::DeleteKeys(Ini, {Section.Name}, {QStringLiteral("Password")});
    SettingsFileSections::SaveExport(Ini);
}
