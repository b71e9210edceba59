/*
 * Moves the Pyrel settings image to and from one section of an ini file. An import fills a copy of
 * the form's image, runs the register encoders over that copy as a trial, and assigns it to the
 * form only once everything has passed. An export writes the form's own image. The keys, the
 * layout and the limits all come from the row table, so a row added there reaches the file without
 * a change here.
 */
#include "series/pyrel/PyrelSettingsFile.h"

#include "platform/MemIniFile.h"
#include "series/pyrel/frmPyrelForm.h"
#include "shell/settingsfile/RegisterEncoder.h"
#include "shell/settingsfile/SettingsFieldLimits.h"

const QString PyrelSection = QStringLiteral("Pyrel");

namespace {

const TDateTime PyrelUnsetDateSubstitute = 36526;   // 1 January 2000

QStringList PyrelFileKeys()
{
    return SettingsKeyRows::FileKeys(PyrelKeyRows());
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
    // Only day 0 is replaced, so running the rule again on the same image changes nothing.
    for (const char16_t *Key : {u"VoltageEligibilityClearAssignedDate",
                                u"VoltageEligibilityFreezeAssignedDate"})
        if (Image.Date(Key) == 0)
            Image.SetDate(Key, PyrelUnsetDateSubstitute);
}

std::span<const TFieldLimit> TPyrelSettingsFile::PyrelFileLimits()
{
    // Static because the span handed out points into this vector, which must outlive the call.
    static const QVector<TFieldLimit> Limits = SettingsKeyRows::Limits(PyrelCodings(), PyrelKeyRows());
    return Limits;
}

TFormPyrelForm &TPyrelSettingsFile::Form()
{
    return static_cast<TFormPyrelForm &>(*this);
}

bool TPyrelSettingsFile::ImportPyrelSettings(const QString &FileName, TSettingsImport &Import)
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
        // The encoder and its words are dropped when Check returns; what counts is the exception
        // of a value that does not convert. The date rule comes first, because the date rows are
        // encoded from the same Image.
        ApplyZeroDateRule(Image);
        TRegisterEncoder Encoder = TRegisterEncoder::ForImport(Image, F);
        TPyrelSettingsWriters::EncodePyrelFileFields(Encoder);
        // The limits convert by the meter's PT ratio, as their writer converts them, once known.
        if (F.RatiosKnown())
            TPyrelSettingsWriters::EncodeVoltageLimits(Encoder, Image, F, true);
    };
    if (!SettingsFileSections::ReadChecked(Ini, Image, F.Settings, PyrelFileLayout(),
                                           PyrelFileLimits(), Check, Import))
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
    // The password is deleted after Write and before SaveExport: the layout is built from the full
    // key list, not from one stripped of the password as in the import.
    SettingsFileSections::Write(Ini, F.Settings, PyrelFileLayout());
    // No file keeps a password, also not one an older version wrote.
    SettingsFileSections::DeleteKeys(Ini, {PyrelSection}, {QStringLiteral("Password")});
    SettingsFileSections::SaveExport(Ini);
}
