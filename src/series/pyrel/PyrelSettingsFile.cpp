#include "series/pyrel/PyrelSettingsFile.h"

#include "platform/EConvertError.h"
#include "platform/MemIniFile.h"
#include "series/pyrel/frmPyrelForm.h"
#include "shell/RegisterEncoder.h"

const QString PyrelSection = QStringLiteral("Pyrel");

namespace {

const TDateTime PyrelUnsetDateSubstitute = 36526;   // 1 January 2000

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
    SettingsFileSections::Read(Ini, Image, PyrelFileLayout());
    ApplyZeroDateRule(Image);
    // A value the writers would refuse is refused now, not after "loaded successfully".
    try {
        TRegisterEncoder Encoder = TRegisterEncoder::ForImport(Image, F);
        TPyrelSettingsWriters::EncodePyrelFileFields(Encoder);
    } catch (const EConvertError &Error) {
        SettingsFileSections::ReportImportError(
            QStringLiteral("The device settings file \"%1\" was not loaded: %2")
                .arg(FileName, Error.message()));
        return false;
    }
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
