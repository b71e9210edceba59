/*
 * Moves settings between an image and the sections of an ini file. The caller lists sections with
 * their keys, which GroupKeys and InputKeys help to build; Write and Read look each key up in the
 * image's field table and convert it by the field's type. Failures on export are thrown, while
 * those on import are shown to the user and returned as false.
 */
#include "shell/SettingsFileSections.h"

#include "platform/MemIniFile.h"
#include "platform/Prompt.h"
#include "platform/TextConvert.h"
#include "shell/RegisterEncoder.h"

#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace {

using T = TSettingsFieldType;

const TDateTime MissingDate = 36526;   // 1 January 2000
const int AddressTextLength = 15;

void WriteField(TMemIniFile &Ini, const QString &Section, const TSettingsFieldInfo &Field,
                const TSettingsValue &Value)
{
    // The value must hold the alternative its field type names, or std::get throws; dates and
    // times are held as doubles.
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
double ReadFloat(const TMemIniFile &Ini, const QString &Section, const TSettingsFieldInfo &Field)
{
    // Preset because the result of the conversion is not checked: a text that is no number leaves
    // the initial value standing.
    double Value = std::get<double>(Field.Default);
    TextConvert::TryStrToFloat(
        TextConvert::WithLocalDecimalPoint(Ini.ReadString(Section, Field.Key, QString())), Value);
    return Value;
}

// A missing or unreadable value reads as its type's default; Floats as the field's initial value.
TSettingsValue ReadField(const TMemIniFile &Ini, const QString &Section, const TSettingsFieldInfo &Field)
{
    switch (Field.Type) {
    case T::String: return Ini.ReadString(Section, Field.Key, QString());
    case T::Integer: return qint32(Ini.ReadInteger(Section, Field.Key, 0));
    case T::Boolean: return Ini.ReadBool(Section, Field.Key, false);
    case T::Float: return ReadFloat(Ini, Section, Field);
    case T::Date: return Ini.ReadDate(Section, Field.Key, MissingDate);
    case T::Time: return Ini.ReadTime(Section, Field.Key, 0.0);
    }
    return TSettingsValue();
}

// The field of Key; a key no field has is a fault of the series' tables.
const TSettingsFieldInfo &FieldOf(const TSettingsImage &Image, const QString &Key, int &Index)
{
    // Index is handed back as well, so that the caller can reach the value without a second
    // lookup.
    Index = Image.IndexOf(Key);
    if (Index < 0)
        throw std::logic_error(QStringLiteral("No settings field '%1'").arg(Key).toStdString());
    return Image.FieldTable().Fields().at(Index);
}

}  // namespace

namespace SettingsFileSections {

QStringList GroupKeys(const TSettingsFieldTable &Table, std::initializer_list<TSettingsGroupId> Groups)
{
    QStringList Keys;
    for (TSettingsGroupId Group : Groups) {
        const TSettingsFieldRange Range = Table.GroupFields(Group);
        // Keys come in the order of Groups, then of the table; fields not marked InFile are left
        // out.
        for (int I = Range.First; I < Range.End(); ++I)
            if (Table.Fields().at(I).InFile)
                Keys << Table.Fields().at(I).Key;
    }
    return Keys;
}

QStringList InputKeys(const QStringList &Inputs, std::initializer_list<const char *> Suffixes)
{
    QStringList Keys;
    // The suffix is the outer loop: inputs A and B with suffixes x and y give Ax, Bx, Ay, By.
    for (const char *Suffix : Suffixes)
        for (const QString &Input : Inputs)
            Keys << Input + QLatin1String(Suffix);
    return Keys;
}

void Write(TMemIniFile &Ini, const TSettingsImage &Image, const QVector<TSettingsFileSection> &Sections)
{
    for (const TSettingsFileSection &Section : Sections) {
        for (const QString &Key : Section.Keys) {
            // A secret is neither written nor removed, so a value the file already has under that
            // key stays. DeleteKeys is the way to take one out.
            if (TRegisterEncoder::IsSecret(Key))
                continue;
            int Index = -1;
            const TSettingsFieldInfo &Field = FieldOf(Image, Key, Index);
            WriteField(Ini, Section.Name, Field, Image.Value(Index));
        }
    }
}

void Read(const TMemIniFile &Ini, TSettingsImage &Image, const QVector<TSettingsFileSection> &Sections)
{
    for (const TSettingsFileSection &Section : Sections) {
        for (const QString &Key : Section.Keys) {
            // The window keeps its own address; a password only where the file has one.
            if (Key == QLatin1String("Address")
                || (TRegisterEncoder::IsSecret(Key) && !Ini.ValueExists(Section.Name, Key)))
                continue;
            int Index = -1;
            const TSettingsFieldInfo &Field = FieldOf(Image, Key, Index);
            // A key missing from the file still overwrites the image: an Integer becomes 0 and a
            // Boolean false, whatever was there before. Callers that want to keep a section's
            // values can ask HoldsAnyKey first.
            Image.SetValue(Index, ReadField(Ini, Section.Name, Field));
        }
    }
}

void DeleteKeys(TMemIniFile &Ini, const QStringList &Sections, const QStringList &Keys)
{
    // Each key is deleted from each section, and only in Ini; SaveExport is what writes the file.
    for (const QString &Section : Sections)
        for (const QString &Key : Keys)
            Ini.DeleteKey(Section, Key);
}

bool HoldsAnyKey(const TMemIniFile &Ini, const QString &Section, const QStringList &Keys)
{
    // False for an empty list of keys.
    return std::any_of(Keys.begin(), Keys.end(),
                       [&](const QString &Key) { return Ini.ValueExists(Section, Key); });
}

void PadAddressTexts(TSettingsImage &Image, const QStringList &Keys)
{
    for (const QString &Key : Keys)
        Image.SetStr(Key, Image.Str(Key).rightJustified(AddressTextLength, QLatin1Char(' ')));
}

void CheckExportLoaded(const TMemIniFile &Ini)
{
    // Meant to come before changes to an existing file, since saving after a failed load would put
    // the file's other contents at risk.
    if (Ini.LoadFailed())
        throw std::runtime_error(QStringLiteral("The device settings file \"%1\" cannot be read: %2")
                                     .arg(Ini.FileName(), Ini.ErrorString()).toStdString());
}

void SaveExport(TMemIniFile &Ini)
{
    if (!Ini.UpdateFile())
        throw std::runtime_error(QStringLiteral("The device settings file \"%1\" cannot be written: %2")
                                     .arg(Ini.FileName(), Ini.ErrorString()).toStdString());
}

bool CheckImportLoaded(const TMemIniFile &Ini)
{
    // Asked first so that a missing file gets its own message instead of a read error.
    if (!QFileInfo::exists(Ini.FileName())) {
        ReportImportError(
            QStringLiteral("The device settings file \"%1\" does not exist.").arg(Ini.FileName()));
        return false;
    }
    if (Ini.LoadFailed()) {
        // The user has seen the reason once false is returned, so the caller need not report it
        // again.
        ReportImportError(QStringLiteral("The device settings file \"%1\" cannot be read: %2")
                              .arg(Ini.FileName(), Ini.ErrorString()));
        return false;
    }
    return true;
}

void ReportImportError(const QString &Text)
{
    Prompt::message(QStringLiteral("Error"), Text, PromptIcon::Error);
}

}  // namespace SettingsFileSections
