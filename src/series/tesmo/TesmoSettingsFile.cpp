#include "series/tesmo/TesmoSettingsFile.h"

#include "platform/MemIniFile.h"
#include "series/tesmo/TesmoNetModuleFields.h"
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

// "Tesmo": the General and Digital I/O keys of the blocks the old map of Tesmo A and Tesmo B
// reads: its short General block, its outputs block and second port.
const TSettingsBlock OldMapGeneral = {0x0100, 13};
const TSettingsBlock OldMapDigitalIO = {0x03C0, 14};

const QStringList PasswordKeys = {QStringLiteral("Password"), QStringLiteral("MNet_Password"),
                                  QStringLiteral("MNet_SMTPUserPassword")};

// The address texts, which a file may hold with fewer digits than the page pads them to.
QStringList AddressKeys()
{
    QStringList Keys;
    for (const TTesmoKeyRow &Row : TesmoNetModuleRows())
        if (Row.Coding == TTesmoWordKind::IPAddress)
            Keys << QString::fromLatin1(Row.Key);
    return Keys;
}

// The limits the rows give and those of the time-of-use keys.
std::vector<TFieldLimit> TesmoLimits()
{
    std::vector<TFieldLimit> All;
    for (std::span<const TTesmoKeyRow> Rows :
         {TesmoGeneralRows(), TesmoNetModuleRows(), TesmoDigitalIORows(), TesmoPulseInputRows()}) {
        const QVector<TFieldLimit> Limits = SettingsKeyRows::Limits(TesmoCodings(), Rows);
        All.insert(All.end(), Limits.begin(), Limits.end());
    }
    const std::span<const TFieldLimit> TOU = TOUFileLimits();
    All.insert(All.end(), TOU.begin(), TOU.end());
    return All;
}

// The keys of Rows whose register lies in Block of the old maps.
QStringList OldMapKeys(std::span<const TTesmoKeyRow> Rows, const TSettingsBlock &Block)
{
    QStringList Result;
    for (const TTesmoKeyRow &Row : Rows)
        if (Block.Holds(Row.Earlier))
            Result << QString::fromLatin1(Row.Key);
    return Result;
}

QStringList OldMapKeys()
{
    return OldMapKeys(TesmoGeneralRows(), OldMapGeneral)
           + OldMapKeys(TesmoDigitalIORows(), OldMapDigitalIO);
}

// The General keys below "3.01" are those the older maps hold; the file names the parity with
// its port, after the baud rate.
QStringList GeneralKeys(bool From301)
{
    QStringList Result;
    for (const TTesmoKeyRow &Row : TesmoGeneralRows())
        if (From301 || Row.Earlier != 0)
            Result << QString::fromLatin1(Row.Key);
    const QString Parity = QStringLiteral("Parity");
    Result.move(Result.indexOf(Parity), Result.indexOf(QStringLiteral("Baudrate")) + 1);
    return Result;
}

QStringList TesmoCKeys(bool From301)
{
    QStringList Result = GeneralKeys(From301);
    Result << SettingsKeyRows::FileKeys(TesmoDigitalIORows())
           << SettingsKeyRows::FileKeys(TesmoNetModuleRows());
    return Result + TOUSettingsFileKeys() + TenYearHolidayFileKeys() + HolidayCodeFileKeys();
}

QStringList PulseInputKeys()
{
    return SettingsKeyRows::FileKeys(TesmoPulseInputRows());
}

// The keys of a section that tell a file of this series, the holiday codes left out.
// Constants of the series: made once, for every import asks them.
const QStringList &OwnKeys(const QString &Section)
{
    static const QStringList OldMap = OldMapKeys();
    static const QStringList TesmoC = [] {
        QStringList Result = TesmoCKeys(true);
        for (const QString &Key : HolidayCodeFileKeys())
            Result.removeOne(Key);
        return Result;
    }();
    return Section == TesmoSection ? OldMap : TesmoC;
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
    static const std::vector<TFieldLimit> Limits = TesmoLimits();
    return Limits;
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
        SettingsFileSections::PadAddressTexts(Image, AddressKeys());
        TTesmoNetModuleWriters::EncodeNetModuleFileFields(Encoder, From301);
        const TTOUBlockMap &Map = TesmoTOUBlocks(F.FirmwareGen());
        TOUWriterRows::EncodeTOUSettings(Encoder, Map);
        TOUWriterRows::EncodeTenYearHolidays(Encoder, Map);
        TOUWriterRows::EncodeHolidayCodes(Encoder, Map);
        TOUWriterRows::CheckHolidayYearSpan(Image);
    };
    if (!SettingsFileSections::ReadChecked(Ini, Image, F.Settings,
                                           TesmoFileLayout(Section, F.FirmwareText),
                                           TesmoFileLimits(), Check, Import))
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
