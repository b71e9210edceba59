#include "series/tesmo/TesmoSettingsFile.h"

#include "platform/MemIniFile.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/device/FirmwareGate.h"
#include "shell/settingsfile/RegisterEncoder.h"
#include "shell/settingsfile/SettingsFieldLimits.h"
#include "tou/TOUImageFields.h"
#include "tou/TOUWriterRows.h"

#include <iterator>
#include <vector>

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

// "Tesmo": the General keys the old map of Tesmo A and Tesmo B has; its Digital I/O keys are
// those of its outputs block and second port.
const char *const OldMapGeneralKeys[] = {
    "Password", "Address", "Baudrate", "VoltageWiring", "CurrentWiring", "PT1", "PT2", "CT1", "CT2",
    "PowerQCalculationMethod", "BacklightTime", "DemandWndInterval",
};
const TSettingsBlock OldMapDigitalIO = {0x03C0, 14};

const QStringList PasswordKeys = {QStringLiteral("Password"), QStringLiteral("MNet_Password"),
                                  QStringLiteral("MNet_SMTPUserPassword")};

const QStringList AddressKeys = {QStringLiteral("MNet_IPAddr"), QStringLiteral("MNet_SubnetMask"),
                                 QStringLiteral("MNet_Gateway"), QStringLiteral("MNet_DNS1"),
                                 QStringLiteral("MNet_DNS2")};

// The lists and ranges of the settings pages, each as wide as the widest model's (the lists of
// the models and register maps differ, and a file names neither), widened to what a meter's
// word gives: a code copied as the word, a number the capture shows as its word (a meter never
// configured holds 0 where a page starts at 1), a scaled word's whole range, -1 where the
// capture knows no load type for the word.
using Sent = TFieldSent;
const TFieldLimit TesmoOwnLimits[] = {
    {.Key = "Address", .Min = 1, .Max = 247},
    {.Key = "Address2", .Sent = Sent::Word},
    {.Key = "Baudrate", .Sent = Sent::Word, .Default = "9600"},
    {.Key = "Parity", .Max = 3, .Sent = Sent::Word},
    {.Key = "VoltageWiring", .Max = 4, .Sent = Sent::Word},
    {.Key = "CurrentWiring", .Max = 2, .Sent = Sent::Word},
    {.Key = "PT1", .Max = 429496729.5},   // a pair of words in tenths
    {.Key = "PT2", .Max = 6553.5},   // a word in tenths
    {.Key = "CT1", .Sent = Sent::Word},
    {.Key = "CT2", .Sent = Sent::Word},
    {.Key = "CT41", .Sent = Sent::Word},
    {.Key = "CT42", .Sent = Sent::Word},
    {.Key = "PowerQCalculationMethod", .Max = 1, .Sent = Sent::Word},
    {.Key = "BacklightTime", .Sent = Sent::Word},
    {.Key = "DemandWndInterval", .Sent = Sent::Word},
    {.Key = "DemandSubCycle", .Sent = Sent::Word},
    {.Key = "DemandType", .Max = 3, .Sent = Sent::Word},
    {.Key = "VARPF", .Max = 1, .Sent = Sent::Word},
    {.Key = "IaDirection", .Max = 1, .Sent = Sent::Word},
    {.Key = "IbDirection", .Max = 1, .Sent = Sent::Word},
    {.Key = "IcDirection", .Max = 1, .Sent = Sent::Word},
    {.Key = "INValueType", .Max = 1, .Sent = Sent::Word},
    {.Key = "EnergyReadingType", .Max = 1, .Sent = Sent::Word},
    // A signed word in thousandths: the page offers -1..1.
    {.Key = "WiringCheckPF", .Min = -32.768, .Max = 32.767},
    {.Key = "WiringCheckLoadType", .Min = -1, .Max = 2},
    {.Key = "RatedU", .Sent = Sent::Word},
    {.Key = "RatedI", .Min = -32.768, .Max = 32.767},   // a signed word in thousandths
    {.Key = "SAGLevel", .Sent = Sent::Word},
    {.Key = "SAGHalfcycle", .Sent = Sent::Word},
    {.Key = "VFailLevel", .Sent = Sent::Word},
    {.Key = "OverILevel", .Sent = Sent::Word},
    {.Key = "MNet_IPAddr", .Text = true},   // address texts: their writers read every octet
    {.Key = "MNet_SubnetMask", .Text = true},
    {.Key = "MNet_Gateway", .Text = true},
    {.Key = "MNet_DNS1", .Text = true},
    {.Key = "MNet_DNS2", .Text = true},
    {.Key = "MNet_ModbusPort", .Max = 65535},
    {.Key = "MNet_WebPort", .Max = 65535},
    {.Key = "MNet_DeviceDescription", .Text = true},
    {.Key = "MNet_Language", .Max = 1, .Sent = Sent::Word},
    {.Key = "MNet_MailFrom", .Text = true},
    {.Key = "MNet_MailTo%1", .From = 1, .To = 3, .Text = true},
    {.Key = "MNet_MailSubject", .Text = true},
    {.Key = "MNet_MailInterval", .Max = 65535},
    {.Key = "MNet_MailServer", .Text = true},
    {.Key = "MNet_SMTPUserName", .Text = true},
    {.Key = "DI%1_Name", .From = 1, .To = TesmoPulseInputCount, .Text = true},
    {.Key = "DI%1_Category", .From = 1, .To = TesmoPulseInputCount, .Text = true},
    {.Key = "DI%1_Unit", .From = 1, .To = TesmoPulseInputCount, .Text = true},
};

// The series' own limits, those its Digital I/O rows give and those of its time-of-use keys.
std::span<const TFieldLimit> TesmoLimits()
{
    static const std::vector<TFieldLimit> Limits = [] {
        std::vector<TFieldLimit> All(std::begin(TesmoOwnLimits), std::end(TesmoOwnLimits));
        const QVector<TFieldLimit> DigitalIO =
            SettingsKeyRows::Limits(TesmoCodings(), TesmoDigitalIORows());
        All.insert(All.end(), DigitalIO.begin(), DigitalIO.end());
        const std::span<const TFieldLimit> TOU = TOUFileLimits();
        All.insert(All.end(), TOU.begin(), TOU.end());
        return All;
    }();
    return Limits;
}

template <std::size_t N>
QStringList Keys(const char *const (&List)[N])
{
    QStringList Result;
    for (const char *Key : List)
        Result << QLatin1String(Key);
    return Result;
}

QStringList OldMapKeys()
{
    QStringList Result = Keys(OldMapGeneralKeys);
    for (const TTesmoKeyRow &Row : TesmoDigitalIORows())
        if (OldMapDigitalIO.Holds(Row.Earlier))
            Result << QString::fromLatin1(Row.Key);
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
        return OldMapKeys();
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
        return {{TesmoSection, OldMapKeys()}};
    return {{TesmoCSection, TesmoCKeys(FirmwareGate::AtLeast(Firmware, "3.01"))},
            {TesmoPulseSection, PulseInputKeys()}};
}

bool TTesmoSettingsFile::HoldsTesmoSettings(const TMemIniFile &Ini, const QString &Section)
{
    return SettingsFileSections::HoldsAnyKey(Ini, Section, OwnKeys(Section));
}

std::span<const TFieldLimit> TTesmoSettingsFile::TesmoFileLimits()
{
    return TesmoLimits();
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

bool TTesmoSettingsFile::ImportTesmoSettings(const QString &FileName, TSettingsImport &Import)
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
                                           TesmoLimits(), Check, Import))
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
