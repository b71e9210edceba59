#include "series/pyrel/PyrelSettingsFile.h"

#include "platform/MemIniFile.h"
#include "series/pyrel/PyrelAlarmQuantities.h"
#include "series/pyrel/frmPyrelForm.h"
#include "shell/RegisterEncoder.h"
#include "shell/SettingsFieldLimits.h"

const QString PyrelSection = QStringLiteral("Pyrel");

namespace {

const TDateTime PyrelUnsetDateSubstitute = 36526;   // 1 January 2000

// The lists and ranges of the settings pages, widened to what a meter's word gives: a code
// copied as the word, a number the capture shows as its word (a meter never configured holds 0
// where a page starts at 1), a scaled word's whole range, a month or condition held from 0 as
// the word less one, -1 where a page left without a choice stores none, 0 where an unused
// block's zero word reads so.
using Sent = TFieldSent;
const TFieldLimit PyrelOwnLimits[] = {
    {.Key = "TOUSeason%1FromMonth", .Max = 11, .From = 1, .To = PyrelSeasonCount,
     .Sent = Sent::WordLessOne},
    {.Key = "TOUSeason%1FromDay", .From = 1, .To = PyrelSeasonCount, .Sent = Sent::Word},
    {.Key = "TOUSeason%1ToMonth", .Max = 11, .From = 1, .To = PyrelSeasonCount,
     .Sent = Sent::WordLessOne},
    {.Key = "TOUSeason%1ToDay", .From = 1, .To = PyrelSeasonCount, .Sent = Sent::Word},
    {.Key = "TOUSeason1Sector%1Tariff", .Min = -1, .Max = 3, .From = 1, .To = PyrelSectorCount,
     .Sent = Sent::Word},
    {.Key = "TOUSeason2Sector%1Tariff", .Min = -1, .Max = 3, .From = 1, .To = PyrelSectorCount,
     .Sent = Sent::Word},
    {.Key = "TOUSeason3Sector%1Tariff", .Min = -1, .Max = 3, .From = 1, .To = PyrelSectorCount,
     .Sent = Sent::Word},
    {.Key = "TOUSeason4Sector%1Tariff", .Min = -1, .Max = 3, .From = 1, .To = PyrelSectorCount,
     .Sent = Sent::Word},
};

// The limits the rows give, then the series' own.
std::span<const TFieldLimit> PyrelLimits()
{
    static const QVector<TFieldLimit> Limits = [] {
        QVector<TFieldLimit> All = SettingsKeyRows::Limits(PyrelCodings(), PyrelKeyRows());
        for (const TFieldLimit &Limit : PyrelOwnLimits)
            All.push_back(Limit);
        return All;
    }();
    return Limits;
}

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

std::span<const TFieldLimit> TPyrelSettingsFile::PyrelFileLimits()
{
    return PyrelLimits();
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
                                           PyrelLimits(), Check))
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
