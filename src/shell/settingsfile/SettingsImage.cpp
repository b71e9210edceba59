/*
 * Holds one value per field in FValues, at the same index the field has in its table. Access by
 * key goes through CheckedIndex, which checks key and type, and access by index through
 * CheckRange, so a wrong request throws before a value is read or changed. FShown keeps register
 * words beside the values under the same index; setting a field does not clear them, ShownWords
 * instead compares the value they were kept for with the present one.
 */
#include "shell/settingsfile/SettingsImage.h"

#include <stdexcept>

namespace {

[[noreturn]] void Fail(const QString &Message)
{
    throw std::logic_error(Message.toStdString());
}

}  // namespace

// Keeps a pointer to the table, not a copy, so the table must outlive the image. The defaults go
// in unchecked and must already have their field's type.
TSettingsImage::TSettingsImage(const TSettingsFieldTable &Table) : FTable(&Table)
{
    FValues.reserve(Table.Count());
    for (const TSettingsFieldInfo &Field : Table.Fields())
        FValues.append(Field.Default);
}

// Also catches the -1 that IndexOf gives for an unknown key.
void TSettingsImage::CheckRange(int Index) const
{
    if (Index < 0 || Index >= FTable->Count())
        Fail(QStringLiteral("Settings field index %1 is out of range").arg(Index));
}

int TSettingsImage::CheckedIndex(QStringView Key, TSettingsFieldType Type) const
{
    const int Index = FTable->IndexOf(Key);
    if (Index < 0)
        Fail(QStringLiteral("No settings field '%1'").arg(Key));
    const TSettingsFieldType Actual = FTable->Fields().at(Index).Type;
    // std::get alone could not tell Float, Date and Time apart, as all three are held as double;
    // this test keeps Date() from reading a decimal number as a day.
    if (Actual != Type)
        Fail(QStringLiteral("Settings field '%1' is a %2 field, not a %3 field")
                 .arg(Key, SettingsFieldTypeName(Actual), SettingsFieldTypeName(Type)));
    return Index;
}

// Unlike the typed accessors this may be asked about an unknown key, and answers false.
bool TSettingsImage::IsBoolean(QStringView Key) const
{
    const int Index = FTable->IndexOf(Key);
    return Index >= 0 && FTable->Fields().at(Index).Type == TSettingsFieldType::Boolean;
}

QString TSettingsImage::Str(QStringView Key) const
{
    return std::get<QString>(FValues.at(CheckedIndex(Key, TSettingsFieldType::String)));
}

qint32 TSettingsImage::Int(QStringView Key) const
{
    return std::get<qint32>(FValues.at(CheckedIndex(Key, TSettingsFieldType::Integer)));
}

bool TSettingsImage::Bool(QStringView Key) const
{
    return std::get<bool>(FValues.at(CheckedIndex(Key, TSettingsFieldType::Boolean)));
}

double TSettingsImage::Float(QStringView Key) const
{
    return std::get<double>(FValues.at(CheckedIndex(Key, TSettingsFieldType::Float)));
}

TDateTime TSettingsImage::Date(QStringView Key) const
{
    return std::get<double>(FValues.at(CheckedIndex(Key, TSettingsFieldType::Date)));
}

TDateTime TSettingsImage::Time(QStringView Key) const
{
    return std::get<double>(FValues.at(CheckedIndex(Key, TSettingsFieldType::Time)));
}

// The setters check key and type but no limits; when the check throws, the image is unchanged.
void TSettingsImage::SetStr(QStringView Key, const QString &Value)
{
    FValues[CheckedIndex(Key, TSettingsFieldType::String)] = Value;
}

void TSettingsImage::SetInt(QStringView Key, qint32 Value)
{
    FValues[CheckedIndex(Key, TSettingsFieldType::Integer)] = Value;
}

void TSettingsImage::SetBool(QStringView Key, bool Value)
{
    FValues[CheckedIndex(Key, TSettingsFieldType::Boolean)] = Value;
}

void TSettingsImage::SetFloat(QStringView Key, double Value)
{
    FValues[CheckedIndex(Key, TSettingsFieldType::Float)] = Value;
}

void TSettingsImage::SetDate(QStringView Key, TDateTime Value)
{
    FValues[CheckedIndex(Key, TSettingsFieldType::Date)] = Value;
}

void TSettingsImage::SetTime(QStringView Key, TDateTime Value)
{
    FValues[CheckedIndex(Key, TSettingsFieldType::Time)] = Value;
}

// The reference points into the image's own values: copy the value before setting fields or
// letting the image go.
const TSettingsValue &TSettingsImage::Value(int Index) const
{
    CheckRange(Index);
    return FValues.at(Index);
}

void TSettingsImage::SetValue(int Index, const TSettingsValue &Value)
{
    CheckRange(Index);
    const TSettingsFieldInfo &Field = FTable->Fields().at(Index);
    if (!SettingsValueFits(Field.Type, Value))
        Fail(QStringLiteral("Settings field '%1' holds a %2 value")
                 .arg(Field.Key, SettingsFieldTypeName(Field.Type)));
    FValues[Index] = Value;
}

void TSettingsImage::SetShown(QStringView Key, const TSettingsValue &Value,
                              const QVector<quint16> &Words, qint32 Context)
{
    const int Index = FTable->IndexOf(Key);
    if (Index < 0)
        Fail(QStringLiteral("No settings field '%1'").arg(Key));
    // Comes before the insert, so a value of the wrong type throws with no words kept for it. The
    // insert replaces what an earlier showing of the field kept.
    SetValue(Index, Value);
    FShown.insert(Index, {Value, Words, Context});
}

std::optional<QVector<quint16>> TSettingsImage::ShownWords(QStringView Key, qint32 Context) const
{
    const int Index = FTable->IndexOf(Key);
    const auto Found = FShown.constFind(Index);
    // An unknown key gives no words instead of throwing: SetShown never stores under -1, so the
    // first test ends the condition before FValues is indexed. With words kept for 12.3, a field
    // set to 12.4 gives none, and set back to 12.3 gives them again.
    if (Found == FShown.constEnd() || Found->Context != Context || Found->Value != FValues.at(Index))
        return std::nullopt;
    return Found->Words;
}
