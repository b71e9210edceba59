#include "series/varnik/VarnikSettingsFile.h"

#include "platform/MemIniFile.h"
#include "platform/TextConvert.h"
#include "series/varnik/VarnikDataLogWriters.h"
#include "series/varnik/VarnikIOKeyRows.h"
#include "series/varnik/VarnikNetModuleWriters.h"
#include "series/varnik/VarnikRegisterEncoder.h"
#include "series/varnik/VarnikSettingsWriters.h"
#include "series/varnik/VarnikTOUWriters.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/settingsfile/SettingsFieldLimits.h"
#include "tou/TOUImageFields.h"
#include "tou/TOUWriterRows.h"

#include <array>
#include <iterator>
#include <vector>

namespace {

using G = TVarnikGroup;
using SettingsFileSections::GroupKeys;
using SettingsFileSections::ReportImportError;

// The rows of the module blocks whose keys the import and the limits read.
std::array<std::span<const TVarnikKeyRow>, 3> ModuleRowSets()
{
    return {VarnikNetModuleRows(), VarnikNetModule2Rows(), VarnikBACnetRows()};
}

// The address texts of the modules, which a file may hold without their octets' padding.
QStringList AddressKeys()
{
    QStringList Keys;
    for (const auto Rows : ModuleRowSets())
        for (const TVarnikKeyRow &Row : Rows)
            if (Row.Coding == TVarnikCoding::Address)
                Keys << QLatin1String(Row.Key);
    return Keys;
}

const QStringList PasswordKeys = {QStringLiteral("Password"), QStringLiteral("MNet2_Password"),
                                  QStringLiteral("MNet2_SMTPUserPassword")};

// Appends the limits Rows give to All.
void AddRowLimits(std::vector<TFieldLimit> &All, std::span<const TVarnikKeyRow> Rows)
{
    const QVector<TFieldLimit> Own = SettingsKeyRows::Limits(VarnikCodings(), Rows);
    All.insert(All.end(), Own.begin(), Own.end());
}

// The series' own limits, those its key rows give and those of its time-of-use keys.
std::span<const TFieldLimit> VarnikLimits()
{
    static const std::vector<TFieldLimit> Limits = [] {
        std::vector<TFieldLimit> All;
        AddRowLimits(All, VarnikGeneralRows());
        AddRowLimits(All, VarnikIOModuleRows());
        for (const QVector<TFieldLimit> &Run :
             {SettingsKeyRows::NumberedLimits(VarnikCodings(), VarnikAlarmRuleRows(), 1, VarnikAlarmRuleCount),
              SettingsKeyRows::NumberedLimits(VarnikCodings(), VarnikDataLogRows(), 1, VarnikDataLogCount)})
            All.insert(All.end(), Run.begin(), Run.end());
        for (const auto Rows : {VarnikWaveformRows(), VarnikPulseInputRows(), VarnikAnalogInputRows()})
            AddRowLimits(All, Rows);
        for (const auto Rows : ModuleRowSets())
            AddRowLimits(All, Rows);
        const std::span<const TFieldLimit> TOU = TOUFileLimits();
        All.insert(All.end(), TOU.begin(), TOU.end());
        return All;
    }();
    return Limits;
}

// Whether Section holds settings of a model section's own (General .. BACnet); the data-log
// keys that every file has in "VarnikA" do not count.
bool HoldsModelSettings(const TMemIniFile &Ini, const QString &Section)
{
    return SettingsFileSections::HoldsAnyKey(Ini, Section, TVarnikSettingsFile::VarnikFileKeys(0));
}

// The writers' own checks over the values a file brings, in file order of the groups; raises
// EConvertError naming the first key they refuse.
void CheckFileValues(TVarnikSettings &Image, const TVarnikValueConversion &Conversion)
{
    TVarnikRegisterEncoder Encoder = TVarnikRegisterEncoder::ForImport(Image, Conversion);
    TVarnikSettingsWriters::EncodeGeneralFields(Encoder);
    for (int Set : {1, 2})
        TVarnikSettingsWriters::EncodeIOModules(Encoder, Set);
    TVarnikSettingsWriters::EncodeAlarms(Encoder);
    TVarnikNetModuleWriters::EncodeNetModule(Encoder);
    TVarnikNetModuleWriters::EncodeNetModule2(Encoder, true);
    TVarnikNetModuleWriters::EncodeBACnetModule(Encoder);
    TVarnikDataLogWriters::CheckDataLogFields(Encoder);
    TVarnikTOUWriters::EncodeTOU(Encoder);
    TVarnikTOUWriters::EncodeHolidays(Encoder);
    TOUWriterRows::CheckHolidayYearSpan(Image);
    TVarnikSettingsWriters::EncodeWave(Encoder);
}

}  // namespace

std::span<const TFieldLimit> TVarnikSettingsFile::VarnikFileLimits()
{
    return VarnikLimits();
}

TFormVarnikForm &TVarnikSettingsFile::Form()
{
    return static_cast<TFormVarnikForm &>(*this);
}

const TFormVarnikForm &TVarnikSettingsFile::Form() const
{
    return static_cast<const TFormVarnikForm &>(*this);
}

QString TVarnikSettingsFile::ModelSectionName() const
{
    return Form().SubType == imBase ? QStringLiteral("Varnik") : QStringLiteral("VarnikA");
}

QVector<TSettingsFileSection> TVarnikSettingsFile::VarnikFileLayout() const
{
    QVector<TSettingsFileSection> Layout;
    const QStringList Names = VarnikFileSections();
    for (int S = 0; S < Names.size(); ++S)
        Layout.append({Names.at(S), VarnikFileKeys(S)});
    return Layout;
}

// The holiday codes keep the section every series' file shares.
QStringList TVarnikSettingsFile::VarnikFileSections() const
{
    return {ModelSectionName(),        QStringLiteral("VarnikA"),
            QStringLiteral("VarnikB"), HolidayCodeFileSection(),
            QStringLiteral("VarnikC"), QStringLiteral("Varnik_PulseInput"),
            QStringLiteral("Varnik_AnalogInput")};
}

QStringList TVarnikSettingsFile::VarnikFileKeys(int Section)
{
    switch (Section) {
    case 0:
        return GroupKeys(VarnikFieldTable(), {G::General, G::IOModules, G::Alarm, G::NetModule,
                                              G::NetModule2, G::BACnetModule});
    case 1: return GroupKeys(VarnikFieldTable(), {G::DataLogs});
    case 2: return TOUSettingsFileKeys() + TenYearHolidayFileKeys();
    case 3: return HolidayCodeFileKeys();
    case 4: return GroupKeys(VarnikFieldTable(), {G::Waveform});
    case 5: return SettingsKeyRows::FileKeys(VarnikPulseInputRows());
    case 6: return SettingsKeyRows::FileKeys(VarnikAnalogInputRows());
    default: return QStringList();
    }
}

void TVarnikSettingsFile::ExportVarnikSettings(const QString &FileName)
{
    TMemIniFile Ini(FileName);
    SettingsFileSections::CheckExportLoaded(Ini);
    // No file keeps a password, also not one written before.
    SettingsFileSections::DeleteKeys(Ini, {QStringLiteral("Varnik"), QStringLiteral("VarnikA")},
                                     PasswordKeys);
    SettingsFileSections::Write(Ini, Form().Settings, VarnikFileLayout());
    SettingsFileSections::SaveExport(Ini);
}

bool TVarnikSettingsFile::ImportVarnikSettings(const QString &FileName, TSettingsImport &Import)
{
    TFormVarnikForm &F = Form();
    const TMemIniFile Ini(FileName);
    if (!SettingsFileSections::CheckImportLoaded(Ini))
        return false;
    const QStringList Sections = VarnikFileSections();
    if (!HoldsModelSettings(Ini, Sections.at(0))) {
        // A file of the plain model holds "VarnikA" too, for its data logs: taken by a model
        // A, B or C it would blank every General, I/O, alarm and module setting.
        const QString PlainSection = QStringLiteral("Varnik");
        if (Sections.at(0) != PlainSection && HoldsModelSettings(Ini, PlainSection))
            ReportImportError(QStringLiteral("The device settings file \"%1\" holds the settings of "
                                             "a %2 meter, not of a %3 meter.")
                                  .arg(FileName, VarnikModelName(imBase), VarnikModelName(F.SubType)));
        else
            ReportImportError(QStringLiteral("The device settings file \"%1\" holds no settings of a "
                                             "%2 meter (no section [%3]).")
                                  .arg(FileName, VarnikModelName(F.SubType), Sections.at(0)));
        return false;
    }

    TVarnikSettings Image = F.Settings;
    // A value the writers would refuse is refused now, not after "loaded successfully".
    const auto Check = [&] {
        SettingsFileSections::PadAddressTexts(Image, AddressKeys());
        CheckFileValues(Image, F);
    };
    if (!SettingsFileSections::ReadChecked(Ini, Image, F.Settings, VarnikFileLayout(),
                                           VarnikLimits(), Check, Import))
        return false;

    F.Settings = Image;
    F.LoadDataLogRegisterLists();
    RefreshChannelDescriptors();
    return true;
}

// The log headers name the channels; a channel that counts nothing has no name.
void TVarnikSettingsFile::RefreshChannelDescriptors()
{
    TFormVarnikForm &F = Form();
    const TVarnikSettings &Image = F.Settings;
    const QStringList &Pulses = VarnikPulseInputNames();
    for (int I = 0; I < Pulses.size() && I < F.PulseInputChannels.size(); ++I) {
        TPulseInputChannel &Channel = F.PulseInputChannels[I];
        Channel.Category = Image.Str(Pulses.at(I) + QStringLiteral("_Category"));
        Channel.Ratio = TextConvert::FloatToStr(Image.Float(Pulses.at(I) + QStringLiteral("_Ratio")));
        Channel.Unit = Image.Str(Pulses.at(I) + QStringLiteral("_Unit"));
    }
    const QStringList &Analogs = VarnikAnalogInputNames();
    for (int I = 0; I < Analogs.size() && I < F.AnalogInputChannels.size(); ++I) {
        TAnalogInputChannel &Channel = F.AnalogInputChannels[I];
        Channel.Category = Image.Str(Analogs.at(I) + QStringLiteral("_Category"));
        Channel.Ratio = TextConvert::FloatToStr(Image.Float(Analogs.at(I) + QStringLiteral("_Ratio")));
        Channel.Unit = Image.Str(Analogs.at(I) + QStringLiteral("_Unit"));
        Channel.Offset = TextConvert::FloatToStr(Image.Float(Analogs.at(I) + QStringLiteral("_Offset")));
    }
    F.RefreshPulseChannelNames();
    F.RefreshAnalogChannelNames();
}
