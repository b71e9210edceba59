#pragma once

#include "series/varnik/VarnikSettingsFields.h"

// The settings image of one Varnik meter: a value for every field of VarnikSettingsFields(),
// starting at the field's initial value. Fields are reached by key ("PT1", "YearTimeZoneNo.")
// or by index (walking a group or the whole table). Each accessor names the type it expects; a
// key the image does not have, or a field of another type, is a program error and raises
// std::logic_error naming the key, so a misspelt key never reads or writes silently.
class TVarnikSettings
{
public:
    TVarnikSettings();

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

    // By index into VarnikSettingsFields(); SetValue checks the value's type as above.
    const TVarnikValue &Value(int Index) const;
    void SetValue(int Index, const TVarnikValue &Value);

    bool operator==(const TVarnikSettings &Other) const = default;

private:
    int CheckedIndex(QStringView Key, TVarnikFieldType Type) const;

    QVector<TVarnikValue> FValues;
};
