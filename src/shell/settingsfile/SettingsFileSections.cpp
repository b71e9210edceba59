#include "shell/settingsfile/SettingsFileSections.h"

#include "platform/EConvertError.h"
#include "platform/MemIniFile.h"
#include "platform/Prompt.h"
#include "shell/settingsfile/RegisterEncoder.h"
#include "shell/settingsfile/SettingsFieldLimits.h"
#include "shell/settingsfile/SettingsFileValues.h"

#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace {

using T = TSettingsFieldType;

const TDateTime MissingDate = 36526;   // 1 January 2000
const int AddressTextLength = 15;

// A missing value reads as its type's default, a Float as its field's initial value.
TSettingsValue MissingValue(const TSettingsFieldInfo &Field)
{
    switch (Field.Type) {
    case T::Float: return Field.Default;
    case T::Date: return MissingDate;
    default: return InitialSettingsValue(Field.Type);
    }
}

// The field of Key; a key no field has is a fault of the series' tables.
const TSettingsFieldInfo &FieldOf(const TSettingsImage &Image, const QString &Key, int &Index)
{
    Index = Image.IndexOf(Key);
    if (Index < 0)
        throw std::logic_error(QStringLiteral("No settings field '%1'").arg(Key).toStdString());
    return Image.FieldTable().Fields().at(Index);
}

// A loaded file's dates taken in this computer's order, told in a box; a window's own file
// leaves them to its caller with what took its default.
void TellReadNotes(const QString &FileName, const TSettingsImport &Import)
{
    if (Import.Own || Import.Defaulted.isEmpty())
        return;
    Prompt::message(QStringLiteral("Warning"),
                    QStringLiteral("The device settings file \"%1\" was loaded: %2")
                        .arg(FileName, Import.Defaulted.join(QStringLiteral("; "))),
                    PromptIcon::Warning);
}

// A date or time of a window's own file that no form reads takes its default, and the window
// is told which: one damaged date would otherwise leave it without all its settings.
TSettingsValue ReadValue(const TSettingsFieldInfo &Field, const QString &Text, TSettingsImport *Import)
{
    try {
        const TSettingsValue Value = SettingsFileValues::Parse(Field, Text);
        if (Import && Field.Type == T::Date && SettingsFileValues::ReadsBothWays(Text))
            Import->Defaulted << QStringLiteral("%1: '%2' reads both ways round; %3 was taken, in "
                                                "this computer's order")
                                     .arg(Field.Key, Text, SettingsFileValues::Format(Field, Value));
        return Value;
    } catch (const EConvertError &Error) {
        if (!Import || !Import->Own || (Field.Type != T::Date && Field.Type != T::Time))
            throw;
        const TSettingsValue Default = MissingValue(Field);
        Import->Defaulted << QStringLiteral("%1; %2 was taken")
                                 .arg(Error.message(), SettingsFileValues::Format(Field, Default));
        return Default;
    }
}

// A text the file cannot keep on its line goes readable there and exactly under its exact
// key; an exact key of an earlier export goes with the text it was written for.
void WriteValue(TMemIniFile &Ini, const QString &Section, const TSettingsFieldInfo &Field,
                const QString &Text)
{
    const QString ExactKey = SettingsFileValues::ExactKey(Field.Key);
    if (Field.Type != T::String || SettingsFileValues::KeepsText(Text)) {
        Ini.WriteString(Section, Field.Key, Text);
        Ini.DeleteKey(Section, ExactKey);
        return;
    }
    Ini.WriteString(Section, Field.Key, SettingsFileValues::ReadableText(Text));
    Ini.WriteString(Section, ExactKey, SettingsFileValues::ExactText(Text));
}

// The value of Field's key; of a free text, its exact text while the key still holds what that
// shows readable, so that a text changed by hand in the file wins over the exact one. A number
// or list text (one Limits names as such) has no exact form: blanks or a line break would stand
// where an empty value takes its default.
QString FileText(const TMemIniFile &Ini, const QString &Section, const TSettingsFieldInfo &Field,
                 std::span<const TFieldLimit> Limits)
{
    const QString Text = Ini.ReadString(Section, Field.Key, QString()).trimmed();
    if (Field.Type != T::String)
        return Text;
    const QString ExactKey = SettingsFileValues::ExactKey(Field.Key);
    if (!Ini.ValueExists(Section, ExactKey))
        return Text;
    if (const TFieldLimit *Limit = SettingsFieldLimits::Find(Limits, Field.Key); Limit && !Limit->Text)
        return Text;
    const QString Exact = SettingsFileValues::TextOfExact(Ini.ReadString(Section, ExactKey, QString()));
    return !Exact.isEmpty() && SettingsFileValues::ReadableText(Exact) == Text ? Exact : Text;
}

// No text of a settings image is longer: the longest a meter's registers hold is far shorter,
// and a text of the program's own (a data-log register list) is shorter still.
const int LongestText = 4096;

void CheckTextLengths(const TSettingsImage &Image, const QVector<TSettingsFileSection> &Sections)
{
    QList<EConvertError> Refused;
    for (const TSettingsFileSection &Section : Sections)
        for (const QString &Key : Section.Keys) {
            int Index = -1;
            const TSettingsFieldInfo &Field = FieldOf(Image, Key, Index);
            if (Field.Type == T::String && Image.Str(Key).size() > LongestText)
                Refused << EConvertError(QStringLiteral("%1: a text of %2 characters is longer than "
                                                        "any setting holds (at most %3)")
                                             .arg(Key)
                                             .arg(Image.Str(Key).size())
                                             .arg(LongestText));
        }
    SettingsFieldLimits::RaiseAll(Refused);
}

// How many of the keys a file lacked, and the first few of them.
const int MissingKeysNamed = 5;

}  // namespace

namespace SettingsFileSections {

QStringList GroupKeys(const TSettingsFieldTable &Table, std::initializer_list<TSettingsGroupId> Groups)
{
    QStringList Keys;
    for (TSettingsGroupId Group : Groups) {
        const TSettingsFieldRange Range = Table.GroupFields(Group);
        for (int I = Range.First; I < Range.End(); ++I)
            if (Table.Fields().at(I).InFile)
                Keys << Table.Fields().at(I).Key;
    }
    return Keys;
}

QStringList InputKeys(const QStringList &Inputs, std::initializer_list<const char *> Suffixes)
{
    QStringList Keys;
    for (const char *Suffix : Suffixes)
        for (const QString &Input : Inputs)
            Keys << Input + QLatin1String(Suffix);
    return Keys;
}

void Write(TMemIniFile &Ini, const TSettingsImage &Image, const QVector<TSettingsFileSection> &Sections)
{
    for (const TSettingsFileSection &Section : Sections) {
        for (const QString &Key : Section.Keys) {
            if (TRegisterEncoder::IsSecret(Key))
                continue;
            int Index = -1;
            const TSettingsFieldInfo &Field = FieldOf(Image, Key, Index);
            WriteValue(Ini, Section.Name, Field, SettingsFileValues::Format(Field, Image.Value(Index)));
        }
    }
}

void Read(const TMemIniFile &Ini, TSettingsImage &Image, const QVector<TSettingsFileSection> &Sections,
          QStringList *Empty, TSettingsImport *Import, std::span<const TFieldLimit> Limits)
{
    QList<EConvertError> Refused;
    for (const TSettingsFileSection &Section : Sections) {
        for (const QString &Key : Section.Keys) {
            // The window keeps its own address; a password only where the file has one.
            if (Key == QLatin1String("Address")
                || (TRegisterEncoder::IsSecret(Key) && !Ini.ValueExists(Section.Name, Key)))
                continue;
            int Index = -1;
            const TSettingsFieldInfo &Field = FieldOf(Image, Key, Index);
            const QString Text = FileText(Ini, Section.Name, Field, Limits);
            const bool InFile = Ini.ValueExists(Section.Name, Key);
            if (Import && !Import->Own && !InFile && !TRegisterEncoder::IsSecret(Key))
                Import->Missing << Key;
            // An empty value reads as its key's default: its type's here, a number's or list's
            // own where the caller gives the image its limits.
            if (Text.isEmpty() && Empty && InFile)
                *Empty << Key;
            try {
                Image.SetValue(Index, Text.isEmpty() ? MissingValue(Field) : ReadValue(Field, Text, Import));
            } catch (const EConvertError &Error) {
                Refused << Error;
            }
        }
    }
    SettingsFieldLimits::RaiseAll(Refused);
}

bool ReadChecked(const TMemIniFile &Ini, TSettingsImage &Image, const TSettingsImage &Held,
                 const QVector<TSettingsFileSection> &Sections, std::span<const TFieldLimit> Limits,
                 const TImportCheck &Check, TSettingsImport &Import)
{
    QStringList Empty;
    try {
        Read(Ini, Image, Sections, &Empty, &Import, Limits);
        if (Import.Own) {
            Import.Defaulted << SettingsFieldLimits::DefaultUnreadable(Image, Limits);
            return true;
        }
        CheckTextLengths(Image, Sections);
        SettingsFieldLimits::FillEmpty(Image, Limits, Empty);
        // The limits name every value beyond its key's range, as the file has it (the check
        // brings decimal separators to this computer's); the writers' encodings then check
        // what the limits leave to them (forms, lengths, lists).
        TSettingsImage AsInFile = Image;
        SettingsFieldLimits::Check(AsInFile, Held, Limits);
        if (Check)
            Check();
        SettingsFieldLimits::Check(Image, Held, Limits);
    } catch (const EConvertError &Error) {
        ReportImportError(QStringLiteral("The device settings file \"%1\" was not loaded: %2")
                              .arg(Ini.FileName(), Error.message()));
        return false;
    }
    TellReadNotes(Ini.FileName(), Import);
    return true;
}

QString MissingKeysText(const QStringList &Missing)
{
    if (Missing.isEmpty())
        return QString();
    const QString Named = Missing.mid(0, MissingKeysNamed).join(QStringLiteral(", "))
        + (Missing.size() > MissingKeysNamed ? QStringLiteral(", ...") : QStringLiteral("."));
    return Missing.size() == 1
        ? QStringLiteral("1 setting was not in the file and took its default: %1").arg(Named)
        : QStringLiteral("%1 settings were not in the file and took their defaults: %2")
              .arg(Missing.size())
              .arg(Named);
}

void DeleteKeys(TMemIniFile &Ini, const QStringList &Sections, const QStringList &Keys)
{
    for (const QString &Section : Sections)
        for (const QString &Key : Keys)
            Ini.DeleteKey(Section, Key);
}

bool HoldsAnyKey(const TMemIniFile &Ini, const QString &Section, const QStringList &Keys)
{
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
    if (!QFileInfo::exists(Ini.FileName())) {
        ReportImportError(
            QStringLiteral("The device settings file \"%1\" does not exist.").arg(Ini.FileName()));
        return false;
    }
    if (Ini.LoadFailed()) {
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
