#pragma once

#include "shell/settingsfile/SettingsFieldTable.h"

#include <QHash>

#include <optional>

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

    // A field whose value shows register words with less than they hold (a setpoint rounded to
    // the display's decimals, a code a list has no item for): SetShown sets the field to Value
    // and keeps the words; ShownWords gives them back while the field still holds Value and
    // Context (what else the showing read, such as the quantity of an alarm rule) is still the
    // one it was shown by. So a value nobody changed goes back to the meter as the meter sent
    // it, and what the user typed is converted anew.
    void SetShown(QStringView Key, const TSettingsValue &Value, const QVector<quint16> &Words,
                  qint32 Context = 0);
    std::optional<QVector<quint16>> ShownWords(QStringView Key, qint32 Context = 0) const;

    // The values alone: the words kept for shown values are no part of what an image holds.
    bool operator==(const TSettingsImage &Other) const
    {
        return FTable == Other.FTable && FValues == Other.FValues;
    }

private:
    int CheckedIndex(QStringView Key, TSettingsFieldType Type) const;
    void CheckRange(int Index) const;

    struct TShownWords
    {
        TSettingsValue Value;
        QVector<quint16> Words;
        qint32 Context;
    };

    const TSettingsFieldTable *FTable;
    QVector<TSettingsValue> FValues;
    QHash<int, TShownWords> FShown;   // by field index
};
