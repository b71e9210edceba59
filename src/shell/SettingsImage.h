#pragma once

#include "shell/SettingsFieldTable.h"

// The settings image of one meter: a value for every field of its series' field table, starting
// at the field's initial value. Fields are reached by key ("PT1", "YearTimeZoneNo.") or by index
// (walking a group or the whole table). Each accessor names the type it expects; a key the image
// does not have, or a field of another type, is a program error and raises std::logic_error
// naming the key, so a misspelt key never reads or writes silently.
class TSettingsImage
{
public:
    explicit TSettingsImage(const TSettingsFieldTable &Table);

    const TSettingsFieldTable &FieldTable() const { return *FTable; }
    // The index of the field Key (-1: none), and whether it is a Boolean field.
    int IndexOf(QStringView Key) const { return FTable->IndexOf(Key); }
    bool IsBoolean(QStringView Key) const;

    QString Str(QStringView Key) const;
    qint32 Int(QStringView Key) const;
    bool Bool(QStringView Key) const;
    double Float(QStringView Key) const;
    TDateTime Date(QStringView Key) const;
    TDateTime Time(QStringView Key) const;

    void SetStr(QStringView Key, const QString &Value);
    void SetInt(QStringView Key, qint32 Value);
    void SetBool(QStringView Key, bool Value);
    void SetFloat(QStringView Key, double Value);
    void SetDate(QStringView Key, TDateTime Value);
    void SetTime(QStringView Key, TDateTime Value);

    // By index into the field table; SetValue checks the value's type as above.
    const TSettingsValue &Value(int Index) const;
    void SetValue(int Index, const TSettingsValue &Value);

    bool operator==(const TSettingsImage &Other) const
    {
        return FTable == Other.FTable && FValues == Other.FValues;
    }

private:
    int CheckedIndex(QStringView Key, TSettingsFieldType Type) const;
    void CheckRange(int Index) const;

    const TSettingsFieldTable *FTable;
    QVector<TSettingsValue> FValues;
};
