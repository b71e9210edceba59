/*
 * Keeps one value per settings field in FValues, in the order of VarnikSettingsFields(), so a
 * field's index serves both lists. Access by key goes through CheckedIndex, and access by index
 * through CheckRange. An unknown key, a wrong type or a bad index throws std::logic_error instead
 * of giving a default.
 */
#include "series/varnik/VarnikSettings.h"

#include <stdexcept>

namespace {

[[noreturn]] void Fail(const QString &Message)
{
    throw std::logic_error(Message.toStdString());
}

void CheckRange(int Index)
{
    if (Index < 0 || Index >= VarnikFieldCount())
        Fail(QStringLiteral("Settings field index %1 is out of range").arg(Index));
}

}  // namespace

TVarnikSettings::TVarnikSettings()
{
    // Every field gets its value here, so that each valid index has an entry and later writes only
    // replace.
    const QVector<TVarnikFieldInfo> &Fields = VarnikSettingsFields();
    FValues.reserve(Fields.size());
    for (const TVarnikFieldInfo &Field : Fields)
        FValues.append(Field.Default);
}

// The type asked for must match exactly, with no conversion between types. Float, date and time
// fields are all read as double, so only this check tells them apart.
int TVarnikSettings::CheckedIndex(QStringView Key, TVarnikFieldType Type) const
{
    const int Index = VarnikFieldIndex(Key);
    if (Index < 0)
        Fail(QStringLiteral("No settings field '%1'").arg(Key));
    const TVarnikFieldType Actual = VarnikSettingsFields().at(Index).Type;
    if (Actual != Type)
        Fail(QStringLiteral("Settings field '%1' is a %2 field, not a %3 field")
                 .arg(Key, VarnikFieldTypeName(Actual), VarnikFieldTypeName(Type)));
    return Index;
}

QString TVarnikSettings::Str(QStringView Key) const
{
    return std::get<QString>(FValues.at(CheckedIndex(Key, TVarnikFieldType::String)));
}

qint32 TVarnikSettings::Int(QStringView Key) const
{
    return std::get<qint32>(FValues.at(CheckedIndex(Key, TVarnikFieldType::Integer)));
}

bool TVarnikSettings::Bool(QStringView Key) const
{
    return std::get<bool>(FValues.at(CheckedIndex(Key, TVarnikFieldType::Boolean)));
}

double TVarnikSettings::Float(QStringView Key) const
{
    return std::get<double>(FValues.at(CheckedIndex(Key, TVarnikFieldType::Float)));
}

TDateTime TVarnikSettings::Date(QStringView Key) const
{
    // Dates are stored as the double alternative, not as a type of their own.
    return std::get<double>(FValues.at(CheckedIndex(Key, TVarnikFieldType::Date)));
}

TDateTime TVarnikSettings::Time(QStringView Key) const
{
    return std::get<double>(FValues.at(CheckedIndex(Key, TVarnikFieldType::Time)));
}

void TVarnikSettings::SetStr(QStringView Key, const QString &Value)
{
    FValues[CheckedIndex(Key, TVarnikFieldType::String)] = Value;
}

void TVarnikSettings::SetInt(QStringView Key, qint32 Value)
{
    FValues[CheckedIndex(Key, TVarnikFieldType::Integer)] = Value;
}

void TVarnikSettings::SetBool(QStringView Key, bool Value)
{
    FValues[CheckedIndex(Key, TVarnikFieldType::Boolean)] = Value;
}

void TVarnikSettings::SetFloat(QStringView Key, double Value)
{
    FValues[CheckedIndex(Key, TVarnikFieldType::Float)] = Value;
}

void TVarnikSettings::SetDate(QStringView Key, TDateTime Value)
{
    FValues[CheckedIndex(Key, TVarnikFieldType::Date)] = Value;
}

void TVarnikSettings::SetTime(QStringView Key, TDateTime Value)
{
    FValues[CheckedIndex(Key, TVarnikFieldType::Time)] = Value;
}

const TVarnikValue &TVarnikSettings::Value(int Index) const
{
    CheckRange(Index);
    return FValues.at(Index);
}

// The index is checked before the field is looked up, and the value before it is stored, so a
// failed call leaves the old value. A value of the wrong kind would otherwise make the typed
// getters throw later.
void TVarnikSettings::SetValue(int Index, const TVarnikValue &Value)
{
    CheckRange(Index);
    const TVarnikFieldInfo &Field = VarnikSettingsFields().at(Index);
    if (!VarnikValueFits(Field.Type, Value))
        Fail(QStringLiteral("Settings field '%1' holds a %2 value")
                 .arg(Field.Key, VarnikFieldTypeName(Field.Type)));
    FValues[Index] = Value;
}
