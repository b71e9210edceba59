/*
 * Moves the Ostrelin settings between the form's image and one section of an ini file. An import
 * fills a copy of the image and assigns it to the form once the limits and a trial encoding have
 * passed; an export puts the form's image into the loaded file and saves it last.
 */
#include "series/ostrelin/OstrelinSettingsFile.h"

#include "platform/MemIniFile.h"
#include "series/ostrelin/frmOstrelinForm.h"
#include "shell/settingsfile/RegisterEncoder.h"
#include "shell/settingsfile/SettingsFieldLimits.h"
#include "shell/settingsfile/SettingsFileSections.h"

const QString OstrelinSection = QStringLiteral("Ostrelin");

namespace {

// The password key is read where a file has it, never written.
QVector<TSettingsFileSection> OstrelinFileLayout()
{
    return {{OstrelinSection, SettingsKeyRows::FileKeys(OstrelinKeyRows())}};
}

}  // namespace

std::span<const TFieldLimit> TOstrelinSettingsFile::OstrelinFileLimits()
{
    // Built on the first call and kept from then on, so the span returned stays valid.
    static const QVector<TFieldLimit> Limits = SettingsKeyRows::Limits(OstrelinCodings(), OstrelinKeyRows());
    return Limits;
}

TFormOstrelinForm &TOstrelinSettingsFile::Form()
{
    // The cast holds only while the object is the whole form, which derives from this class.
    return static_cast<TFormOstrelinForm &>(*this);
}

bool TOstrelinSettingsFile::ImportOstrelinSettings(const QString &FileName, TSettingsImport &Import)
{
    TFormOstrelinForm &F = Form();
    const TMemIniFile Ini(FileName);
    if (!SettingsFileSections::CheckImportLoaded(Ini))
        return false;
    // The keys asked for leave out Password, so a section with nothing but a password counts as
    // empty.
    if (!SettingsFileSections::HoldsAnyKey(Ini, OstrelinSection, OstrelinFileKeys())) {
        SettingsFileSections::ReportImportError(
            QStringLiteral("The device settings file \"%1\" holds no settings of a %2 meter (no "
                           "section [%3]).")
                .arg(FileName, OstrelinModelName(F.SubType), OstrelinSection));
        return false;
    }
    TOstrelinSettings Image = F.Settings;
    // Image is captured by reference, so the trial encoding sees the values it holds when the
    // check is called, not those copied above.
    const auto Check = [&] {
        TRegisterEncoder Encoder = TRegisterEncoder::ForImport(Image, F);
        TOstrelinSettingsWriters::EncodeOstrelinFileFields(Encoder);
    };
    if (!SettingsFileSections::ReadChecked(Ini, Image, F.Settings, OstrelinFileLayout(),
                                           OstrelinFileLimits(), Check, Import))
        return false;
    F.Settings = Image;
    return true;
}

void TOstrelinSettingsFile::ExportOstrelinSettings(const QString &FileName)
{
    TMemIniFile Ini(FileName);
    SettingsFileSections::CheckExportLoaded(Ini);
    // The layout names Password too, so the deletion has to follow this call and precede the save.
    SettingsFileSections::Write(Ini, Form().Settings, OstrelinFileLayout());
    // No file keeps a password, also not one an older version wrote.
    SettingsFileSections::DeleteKeys(Ini, {OstrelinSection}, {QStringLiteral("Password")});
    SettingsFileSections::SaveExport(Ini);
}
