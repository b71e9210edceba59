#include "series/varnik/VarnikSettingsFile.h"

#include "platform/MemIniFile.h"
#include "platform/TextConvert.h"
#include "series/varnik/VarnikAlarmItems.h"
#include "series/varnik/VarnikDataLogWriters.h"
#include "series/varnik/VarnikNetModuleWriters.h"
#include "series/varnik/VarnikRegisterEncoder.h"
#include "series/varnik/VarnikSettingsWriters.h"
#include "series/varnik/VarnikTOUWriters.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/SettingsFieldLimits.h"
#include "tou/TOUImageFields.h"
#include "tou/TOUWriterRows.h"

namespace {

using G = TVarnikGroup;
using SettingsFileSections::GroupKeys;
using SettingsFileSections::InputKeys;
using SettingsFileSections::ReportImportError;

const QStringList AddressKeys = {
    QStringLiteral("MNet_IPAddr"),     QStringLiteral("MNet_SubnetMask"),
    QStringLiteral("MNet_Gateway"),    QStringLiteral("MNet_DNS1"),
    QStringLiteral("MNet_DNS2"),       QStringLiteral("MBACnet_IPAddr"),
    QStringLiteral("MBACnet_SubnetMask"), QStringLiteral("MBACnet_Gateway"),
    QStringLiteral("MBACnet_DNS1"),    QStringLiteral("MBACnet_DNS2")};

const QStringList PasswordKeys = {QStringLiteral("Password"), QStringLiteral("MNet2_Password"),
                                  QStringLiteral("MNet2_SMTPUserPassword")};

// The lists and ranges of the settings pages, each as wide as the widest model's and firmware's:
// a file names neither.
const TFieldLimit VarnikLimits[] = {
    {.Key = "Baudrate", .Choices = "1200 2400 4800 9600 19200 38400"},
    {.Key = "Baudrate2", .Choices = "4800 9600 19200 38400"},
    {.Key = "Parity%1", .Max = 3, .From = 1, .To = 2},
    {.Key = "VoltageWiring", .Max = 4},
    {.Key = "CurrentWiring", .Max = 2},
    {.Key = "PT1", .Min = 50, .Max = 1000000},
    {.Key = "PT2", .Min = 50, .Max = 400},
    {.Key = "CT1", .Min = 1, .Max = 50000},
    {.Key = "CT2", .Min = 1, .Max = 5},
    {.Key = "DOPulseConstP", .Min = 1, .Max = 60000},
    {.Key = "DOPulseConstQ", .Min = 1, .Max = 60000},
    {.Key = "BacklightTime", .Max = 120},
    {.Key = "DemandPeriod", .Min = 1, .Max = 30},
    {.Key = "DemandCalculationMethod", .Max = 1},
    {.Key = "IaDirection", .Max = 1},
    {.Key = "IbDirection", .Max = 1},
    {.Key = "IcDirection", .Max = 1},
    {.Key = "VARPFConvention", .Max = 1},
    {.Key = "EnergyMode", .Max = 1},
    {.Key = "PowerQCalculationMethod", .Max = 1},
    {.Key = "EnergyReadingType", .Max = 1},
    {.Key = "ModuleSOEEnabled", .Max = 6},
    {.Key = "RTReadingFlag", .Max = 1},
    {.Key = "Protocol", .Max = 1},
    {.Key = "Protocol2", .Max = 2},
    {.Key = "AlarmRule%1Items", .Max = VarnikAlarmItemCount - 1, .From = 1, .To = 16},
    {.Key = "AlarmRule%1Operator", .Max = 2, .From = 1, .To = 16},
    {.Key = "AlarmRule%1Delay", .Max = 30000, .From = 1, .To = 16},
    {.Key = "AlarmRule%1ToRO", .Max = 8, .From = 1, .To = 16},
    {.Key = "MNet2_Language", .Max = 1},
    {.Key = "DI11%1Wave", .Max = 3, .From = 1, .To = 6},
    {.Key = "DI21%1Wave", .Max = 3, .From = 1, .To = 4},
    {.Key = "DI31%1Wave", .Max = 3, .From = 1, .To = 4},
    {.Key = "RatedUWave", .Min = 50, .Max = 690},
    {.Key = "RatedIWave", .Min = 0.5, .Max = 5},
    {.Key = "VSagLevel", .Min = 20, .Max = 100},
    {.Key = "VSagHalfcycle", .Min = 4, .Max = 200},
    {.Key = "VSwellValue", .Min = 50, .Max = 140},
    {.Key = "OverCurrentValue", .Min = 50, .Max = 150},
};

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
    return VarnikLimits;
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
    case 5: return InputKeys(VarnikPulseInputNames(), {"_Name", "_Category", "_Unit", "_Ratio"});
    case 6:
        return InputKeys(VarnikAnalogInputNames(),
                         {"_Name", "_Category", "_Unit", "_Ratio", "_Offset"});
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

bool TVarnikSettingsFile::ImportVarnikSettings(const QString &FileName)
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
        SettingsFileSections::PadAddressTexts(Image, AddressKeys);
        CheckFileValues(Image, F);
    };
    if (!SettingsFileSections::ReadChecked(Ini, Image, F.Settings, VarnikFileLayout(),
                                           VarnikLimits, Check))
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
