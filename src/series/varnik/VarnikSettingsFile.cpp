#include "series/varnik/VarnikSettingsFile.h"

#include "platform/MemIniFile.h"
#include "platform/Prompt.h"
#include "platform/TextConvert.h"
#include "platform/EConvertError.h"
#include "series/varnik/VarnikDataLogWriters.h"
#include "series/varnik/VarnikNetModuleWriters.h"
#include "series/varnik/VarnikRegisterEncoder.h"
#include "series/varnik/VarnikSettingsWriters.h"
#include "series/varnik/VarnikTOUWriters.h"
#include "series/varnik/frmVarnikForm.h"

#include <QFileInfo>

#include <algorithm>

#include <stdexcept>

namespace {

using G = TVarnikGroup;
using T = TVarnikFieldType;

// Fields of Groups in image order that a file holds.
QStringList GroupKeys(std::initializer_list<G> Groups)
{
    QStringList Keys;
    for (G Group : Groups) {
        const TVarnikFieldRange Range = VarnikGroupFields(Group);
        for (int I = Range.First; I < Range.End(); ++I)
            if (VarnikSettingsFields().at(I).InFile)
                Keys << VarnikSettingsFields().at(I).Key;
    }
    return Keys;
}

// Runs of one suffix per input, suffix after suffix.
QStringList InputKeys(const QStringList &Inputs, std::initializer_list<const char *> Suffixes)
{
    QStringList Keys;
    for (const char *Suffix : Suffixes)
        for (const QString &Input : Inputs)
            Keys << Input + QLatin1String(Suffix);
    return Keys;
}

// The time of use with the billing type before the billing time, then the ten-year holidays.
QStringList TOUKeys()
{
    QStringList Keys = GroupKeys({G::TOU});
    Keys.move(Keys.indexOf(QStringLiteral("BalanceType")), Keys.indexOf(QStringLiteral("BalanceTime")));
    return Keys + GroupKeys({G::TenYearHolidays});
}

const char *const SectionNames[] = {nullptr, "VarnikA", "VarnikB", "Tesmo C", "VarnikC",
                                    "Varnik_PulseInput", "Varnik_AnalogInput"};
const int SectionCount = int(std::size(SectionNames));

const QStringList AddressKeys = {
    QStringLiteral("MNet_IPAddr"),     QStringLiteral("MNet_SubnetMask"),
    QStringLiteral("MNet_Gateway"),    QStringLiteral("MNet_DNS1"),
    QStringLiteral("MNet_DNS2"),       QStringLiteral("MBACnet_IPAddr"),
    QStringLiteral("MBACnet_SubnetMask"), QStringLiteral("MBACnet_Gateway"),
    QStringLiteral("MBACnet_DNS1"),    QStringLiteral("MBACnet_DNS2")};
const int AddressTextLength = 15;

const TDateTime MissingDate = 36526;   // 1 January 2000

void WriteField(TMemIniFile &Ini, const QString &Section, const TVarnikFieldInfo &Field,
                const TVarnikValue &Value)
{
    switch (Field.Type) {
    case T::String: Ini.WriteString(Section, Field.Key, std::get<QString>(Value)); return;
    case T::Integer: Ini.WriteInteger(Section, Field.Key, std::get<qint32>(Value)); return;
    case T::Boolean: Ini.WriteBool(Section, Field.Key, std::get<bool>(Value)); return;
    case T::Float: Ini.WriteFloat(Section, Field.Key, std::get<double>(Value)); return;
    case T::Date: Ini.WriteDate(Section, Field.Key, std::get<double>(Value)); return;
    case T::Time: Ini.WriteTime(Section, Field.Key, std::get<double>(Value)); return;
    }
}

// A Float written with either decimal separator; the field's initial value when it is no number.
double ReadFloat(const TMemIniFile &Ini, const QString &Section, const TVarnikFieldInfo &Field)
{
    double Value = std::get<double>(Field.Default);
    TextConvert::TryStrToFloat(
        TextConvert::WithLocalDecimalPoint(Ini.ReadString(Section, Field.Key, QString())), Value);
    return Value;
}

// A missing or unreadable value reads as its type's default; Floats as the field's initial value.
TVarnikValue ReadField(const TMemIniFile &Ini, const QString &Section, const TVarnikFieldInfo &Field)
{
    switch (Field.Type) {
    case T::String: return Ini.ReadString(Section, Field.Key, QString());
    case T::Integer: return qint32(Ini.ReadInteger(Section, Field.Key, 0));
    case T::Boolean: return Ini.ReadBool(Section, Field.Key, false);
    case T::Float: return ReadFloat(Ini, Section, Field);
    case T::Date: return Ini.ReadDate(Section, Field.Key, MissingDate);
    case T::Time: return Ini.ReadTime(Section, Field.Key, 0.0);
    }
    return TVarnikValue();
}

void ReportImportError(const QString &Text)
{
    Prompt::message(QStringLiteral("Error"), Text, PromptIcon::Error);
}

// Whether Section holds settings of a model section's own (General .. BACnet); the data-log
// keys that every file has in "VarnikA" do not count.
bool HoldsModelSettings(const TMemIniFile &Ini, const QString &Section)
{
    const QStringList Keys = TVarnikSettingsFile::VarnikFileKeys(0);
    return std::any_of(Keys.begin(), Keys.end(),
                       [&](const QString &Key) { return Ini.ValueExists(Section, Key); });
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
    TVarnikSettingsWriters::EncodeWave(Encoder);
}

}  // namespace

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

QStringList TVarnikSettingsFile::VarnikFileSections() const
{
    QStringList Names = {ModelSectionName()};
    for (int S = 1; S < SectionCount; ++S)
        Names << QLatin1String(SectionNames[S]);
    return Names;
}

QStringList TVarnikSettingsFile::VarnikFileKeys(int Section)
{
    switch (Section) {
    case 0:
        return GroupKeys({G::General, G::IOModules, G::Alarm, G::NetModule, G::NetModule2,
                          G::BACnetModule});
    case 1: return GroupKeys({G::DataLogs});
    case 2: return TOUKeys();
    case 3: return GroupKeys({G::HolidayCodes});
    case 4: return GroupKeys({G::Waveform});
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
    if (Ini.LoadFailed())
        throw std::runtime_error(QStringLiteral("The device settings file \"%1\" cannot be read: %2")
                                     .arg(FileName, Ini.ErrorString()).toStdString());
    // No file keeps a password, also not one written before.
    for (const char *Section : {"Varnik", "VarnikA"})
        for (const QString &Key : {QStringLiteral("Password"), QStringLiteral("MNet2_Password"),
                                   QStringLiteral("MNet2_SMTPUserPassword")})
            Ini.DeleteKey(QLatin1String(Section), Key);
    const QStringList Sections = VarnikFileSections();
    const TVarnikSettings &Image = Form().Settings;
    for (int S = 0; S < Sections.size(); ++S) {
        for (const QString &Key : VarnikFileKeys(S)) {
            if (TVarnikRegisterEncoder::IsSecret(Key))
                continue;
            const int Index = VarnikFieldIndex(Key);
            WriteField(Ini, Sections.at(S), VarnikSettingsFields().at(Index), Image.Value(Index));
        }
    }
    if (!Ini.UpdateFile())
        throw std::runtime_error(QStringLiteral("The device settings file \"%1\" cannot be written: %2")
                                     .arg(FileName, Ini.ErrorString()).toStdString());
}

bool TVarnikSettingsFile::ImportVarnikSettings(const QString &FileName)
{
    TFormVarnikForm &F = Form();
    if (!QFileInfo::exists(FileName)) {
        ReportImportError(QStringLiteral("The device settings file \"%1\" does not exist.").arg(FileName));
        return false;
    }
    const TMemIniFile Ini(FileName);
    if (Ini.LoadFailed()) {
        ReportImportError(QStringLiteral("The device settings file \"%1\" cannot be read: %2")
                              .arg(FileName, Ini.ErrorString()));
        return false;
    }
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
    for (int S = 0; S < Sections.size(); ++S) {
        for (const QString &Key : VarnikFileKeys(S)) {
            // The window keeps its own address; a password only where the file has one.
            if (Key == QLatin1String("Address")
                || (TVarnikRegisterEncoder::IsSecret(Key) && !Ini.ValueExists(Sections.at(S), Key)))
                continue;
            const int Index = VarnikFieldIndex(Key);
            Image.SetValue(Index, ReadField(Ini, Sections.at(S), VarnikSettingsFields().at(Index)));
        }
    }
    // The reader strips the blanks that align an address text's octets; the form puts them back.
    for (const QString &Key : AddressKeys)
        Image.SetStr(Key, Image.Str(Key).rightJustified(AddressTextLength, QLatin1Char(' ')));
    // A value the writers would refuse is refused now, not after "loaded successfully".
    try {
        CheckFileValues(Image, F);
    } catch (const EConvertError &Error) {
        ReportImportError(QStringLiteral("The device settings file \"%1\" was not loaded: %2")
                              .arg(FileName, Error.message()));
        return false;
    }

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
