#include "series/tesmo/TesmoSettingsFile.h"

#include "platform/MemIniFile.h"
#include "series/tesmo/TesmoAlarmChannels.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/FirmwareGate.h"
#include "shell/RegisterEncoder.h"
#include "shell/SettingsFieldLimits.h"
#include "tou/TOUImageFields.h"
#include "tou/TOUWriterRows.h"

const QString TesmoCSection = QStringLiteral("Tesmo C");
const QString TesmoSection = QStringLiteral("Tesmo");
const QString TesmoPulseSection = QStringLiteral("Tesmo_PulseInput");

namespace {

using G = TTesmoGroup;
using SettingsFileSections::GroupKeys;

// "Tesmo C" up to VARPF: the keys of the General page every map has, in file order.
const char *const GeneralKeys[] = {
    "Password", "Address", "Baudrate", "Parity", "VoltageWiring", "CurrentWiring", "PT1", "PT2",
    "CT1", "CT2", "PowerQCalculationMethod", "BacklightTime", "DemandWndInterval", "VARPF",
};

// The General keys only meters from "3.01" have follow VARPF in the image as in the file.
const char16_t *const First301Key = u"CT41";

// "Tesmo": the General and Digital I/O keys the old map of Tesmo A and Tesmo B has.
const char *const OldMapKeys[] = {
    "Password", "Address", "Baudrate", "VoltageWiring", "CurrentWiring", "PT1", "PT2", "CT1", "CT2",
    "PowerQCalculationMethod", "BacklightTime", "DemandWndInterval", "DO1Type", "DO2Type",
    "DO1Output", "DO2Output", "DOPulseWidth", "DOPulseConst", "DO1AlarmItems", "DO1AlarmOperator",
    "DO1AlarmSetpoint", "DO2AlarmItems", "DO2AlarmOperator", "DO2AlarmSetpoint", "DOAlarmDelay",
    "Baudrate2",
};

const QStringList PasswordKeys = {QStringLiteral("Password"), QStringLiteral("MNet_Password"),
                                  QStringLiteral("MNet_SMTPUserPassword")};

const QStringList AddressKeys = {QStringLiteral("MNet_IPAddr"), QStringLiteral("MNet_SubnetMask"),
                                 QStringLiteral("MNet_Gateway"), QStringLiteral("MNet_DNS1"),
                                 QStringLiteral("MNet_DNS2")};

// The lists and ranges of the settings pages, each as wide as the widest model's: the lists of
// the models and register maps differ, and a file names neither.
const TFieldLimit TesmoFileLimits[] = {
    {.Key = "Baudrate", .Choices = "1200 2400 4800 9600 19200 38400 57600"},
    {.Key = "Baudrate2", .Choices = "1200 2400 4800 9600 19200 38400 57600"},
    {.Key = "Parity", .Max = 3},
    {.Key = "Parity2", .Max = 3},
    {.Key = "VoltageWiring", .Max = 4},
    {.Key = "CurrentWiring", .Max = 2},
    {.Key = "PT1", .Min = 50, .Max = 1000000},
    {.Key = "PT2", .Min = 50, .Max = 400},
    {.Key = "CT1", .Min = 1, .Max = 50000},
    {.Key = "CT2", .Min = 1, .Max = 5},
    {.Key = "CT42", .Min = 1, .Max = 5},
    {.Key = "PowerQCalculationMethod", .Max = 1},
    {.Key = "BacklightTime", .Max = 120},
    {.Key = "DemandWndInterval", .Min = 1, .Max = 30},
    {.Key = "DemandSubCycle", .Min = 1, .Max = 30},
    {.Key = "DemandType", .Max = 3},
    {.Key = "VARPF", .Max = 1},
    {.Key = "IaDirection", .Max = 1},
    {.Key = "IbDirection", .Max = 1},
    {.Key = "IcDirection", .Max = 1},
    {.Key = "INValueType", .Max = 1},
    {.Key = "EnergyReadingType", .Max = 1},
    {.Key = "WiringCheckPF", .Min = -1, .Max = 1},
    {.Key = "WiringCheckLoadType", .Max = 2},
    {.Key = "RatedU", .Min = 50, .Max = 400},
    {.Key = "RatedI", .Min = 0.5, .Max = 5},
    {.Key = "SAGLevel", .Min = 20, .Max = 100},
    {.Key = "SAGHalfcycle", .Min = 4, .Max = 200},
    {.Key = "VFailLevel", .Min = 20, .Max = 100},
    {.Key = "OverILevel", .Min = 50, .Max = 150},
    {.Key = "DO%1Type", .Max = 3, .From = 1, .To = 2},
    {.Key = "DO%1Output", .Max = 4, .From = 1, .To = 2},
    {.Key = "DOPulseWidth", .Min = 20, .Max = 1000},
    {.Key = "DOPulseConst", .Min = 1, .Max = 60000},
    {.Key = "DO%1AlarmItems", .Max = TesmoAlarmChannelCount - 1, .From = 1, .To = 2},
    {.Key = "DO%1AlarmOperator", .Max = 1, .From = 1, .To = 2},
    {.Key = "DOAlarmDelay", .Max = 76500},
    {.Key = "AlarmBacklight", .Max = 1},
    {.Key = "DI%1Type", .Max = 1, .From = 1, .To = 4},
    {.Key = "DIPulseConst", .Min = 1, .Max = 65535},
    {.Key = "MNet_Language", .Max = 1},
};

template <std::size_t N>
QStringList Keys(const char *const (&List)[N])
{
    QStringList Result;
    for (const char *Key : List)
        Result << QLatin1String(Key);
    return Result;
}

QStringList General301Keys()
{
    const TSettingsFieldTable &Table = TesmoFieldTable();
    const TSettingsFieldRange General = Table.GroupFields(G::General);
    QStringList Result;
    for (int I = Table.IndexOf(First301Key); I < General.End(); ++I)
        Result << Table.Fields().at(I).Key;
    return Result;
}

QStringList TesmoCKeys(bool From301)
{
    QStringList Result = Keys(GeneralKeys);
    if (From301)
        Result << General301Keys();
    Result << GroupKeys(TesmoFieldTable(), {G::DigitalIO, G::NetModule, G::NetModule2});
    return Result + TOUSettingsFileKeys() + TenYearHolidayFileKeys() + HolidayCodeFileKeys();
}

QStringList PulseInputKeys()
{
    QStringList Inputs;
    for (int I = 1; I <= TesmoPulseInputCount; ++I)
        Inputs << QStringLiteral("DI%1").arg(I);
    return SettingsFileSections::InputKeys(Inputs, {"_Name", "_Category", "_Unit", "_Ratio"});
}

// The keys of a section that tell a file of this series, the holiday codes left out.
QStringList OwnKeys(const QString &Section)
{
    if (Section == TesmoSection)
        return Keys(OldMapKeys);
    QStringList Result = TesmoCKeys(true);
    for (const QString &Key : HolidayCodeFileKeys())
        Result.removeOne(Key);
    return Result;
}

}  // namespace

QString TesmoSectionRule(int Model, const QString &Firmware, bool FileHoldsTesmoC)
{
    if (FirmwareGate::AtLeast(Firmware, "2.01") || Model == lmC || Model == lmD)
        return TesmoCSection;
    if (Firmware.isEmpty() && FileHoldsTesmoC)
        return TesmoCSection;
    return TesmoSection;
}

QVector<TSettingsFileSection> TTesmoSettingsFile::TesmoFileLayout(const QString &Section,
                                                                   const QString &Firmware)
{
    if (Section == TesmoSection)
        return {{TesmoSection, Keys(OldMapKeys)}};
    return {{TesmoCSection, TesmoCKeys(FirmwareGate::AtLeast(Firmware, "3.01"))},
            {TesmoPulseSection, PulseInputKeys()}};
}

bool TTesmoSettingsFile::HoldsTesmoSettings(const TMemIniFile &Ini, const QString &Section)
{
    return SettingsFileSections::HoldsAnyKey(Ini, Section, OwnKeys(Section));
}

TFormTesmoForm &TTesmoSettingsFile::Form()
{
    return static_cast<TFormTesmoForm &>(*this);
}

const TFormTesmoForm &TTesmoSettingsFile::Form() const
{
    return static_cast<const TFormTesmoForm &>(*this);
}

QString TTesmoSettingsFile::SectionFor(const TMemIniFile &Ini) const
{
    return TesmoSectionRule(Form().SubType, Form().FirmwareText,
                            HoldsTesmoSettings(Ini, TesmoCSection));
}

bool TTesmoSettingsFile::ImportTesmoSettings(const QString &FileName)
{
    TFormTesmoForm &F = Form();
    const TMemIniFile Ini(FileName);
    if (!SettingsFileSections::CheckImportLoaded(Ini))
        return false;
    const QString Section = SectionFor(Ini);
    if (!HoldsTesmoSettings(Ini, Section)) {
        SettingsFileSections::ReportImportError(
            QStringLiteral("The device settings file \"%1\" holds no settings of a %2 meter (no "
                           "section [%3]).")
                .arg(FileName, TesmoModelName(F.SubType), Section));
        return false;
    }
    const bool OldMap = Section == TesmoSection;
    const bool From301 = FirmwareGate::AtLeast(F.FirmwareText, "3.01");
    TTesmoSettings Image = F.Settings;
    const auto Check = [&] {
        TRegisterEncoder Encoder = TRegisterEncoder::ForImport(Image, F);
        TTesmoSettingsWriters::EncodeTesmoFileFields(Encoder, OldMap, From301);
        if (OldMap)
            return;
        SettingsFileSections::PadAddressTexts(Image, AddressKeys);
        TTesmoNetModuleWriters::EncodeNetModuleFileFields(Encoder, From301);
        const TTOUBlockMap &Map = TesmoTOUBlocks(F.FirmwareGen());
        TOUWriterRows::EncodeTOUSettings(Encoder, Map);
        TOUWriterRows::EncodeTenYearHolidays(Encoder, Map);
        TOUWriterRows::EncodeHolidayCodes(Encoder, Map);
        TOUWriterRows::CheckHolidayYearSpan(Image);
    };
    if (!SettingsFileSections::ReadChecked(Ini, Image, F.Settings,
                                           TesmoFileLayout(Section, F.FirmwareText),
                                           TesmoFileLimits, Check))
        return false;
    F.Settings = Image;
    if (!OldMap)
        F.RebuildPulseInputChannels();
    return true;
}

void TTesmoSettingsFile::ExportTesmoSettings(const QString &FileName)
{
    TFormTesmoForm &F = Form();
    TMemIniFile Ini(FileName);
    SettingsFileSections::CheckExportLoaded(Ini);
    SettingsFileSections::Write(Ini, F.Settings, TesmoFileLayout(SectionFor(Ini), F.FirmwareText));
    // No file keeps a password, also not one an older version wrote.
    SettingsFileSections::DeleteKeys(Ini, {TesmoCSection, TesmoSection}, PasswordKeys);
    SettingsFileSections::SaveExport(Ini);
}
