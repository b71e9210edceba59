#pragma once

#include "platform/DateTime.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <type_traits>
#include <variant>

// The fields of a settings image as data: one row per field in image order, naming the field's
// key (as the device settings file spells it), group, type, initial value and whether a file
// holds it. A series builds its table once from rows of keys and key patterns; everything that
// walks its image (the settings file, the pages, the captures by group) walks the table.

// Date and Time hold day counts (TDateTime): whole days, or the fraction of a day.
enum class TSettingsFieldType : int { String, Integer, Boolean, Float, Date, Time };

// A field's value: String, Integer, Boolean, or double for Float, Date and Time.
using TSettingsValue = std::variant<QString, qint32, bool, double>;

// A group of a table: the value of the series' group enumeration, which it compares equal with.
struct TSettingsGroupId
{
    int Index = 0;

    constexpr TSettingsGroupId() = default;
    template <class TGroup>
        requires std::is_enum_v<TGroup>
    constexpr TSettingsGroupId(TGroup Group) : Index(int(Group))
    {
    }
    bool operator==(const TSettingsGroupId &Other) const = default;
};

struct TSettingsFieldInfo
{
    QString Key;
    TSettingsGroupId Group;
    TSettingsFieldType Type;
    TSettingsValue Default;
    bool InFile;   // the device settings file holds it
};

// A run of consecutive fields of a table.
struct TSettingsFieldRange
{
    int First = 0;
    int Count = 0;
    int End() const { return First + Count; }
};

// One row of a field list: a key, or a key pattern with "%1" numbered From..To.
struct TSettingsFieldRow
{
    const char *Key;
    TSettingsFieldType Type;
    int From = 0;
    int To = 0;
    bool InFile = true;
};

class TSettingsFieldTable
{
public:
    explicit TSettingsFieldTable(int GroupCount);

    // Building, group by group in image order: Begin, the fields, End.
    void Begin(TSettingsGroupId Group);
    void End();
    void Add(const QString &Key, TSettingsFieldType Type, bool InFile = true);
    void AddFloat(const QString &Key, double Initial);
    // Rows with "%1" patterns expanded; Number fills "%1" in rows that are not runs.
    void AddRows(const TSettingsFieldRow *Rows, int Count, const QString &Prefix = QString(),
                 int Number = 0);
    template <std::size_t N>
    void AddRows(const TSettingsFieldRow (&Rows)[N], const QString &Prefix = QString(),
                 int Number = 0)
    {
        AddRows(Rows, int(N), Prefix, Number);
    }

    const QVector<TSettingsFieldInfo> &Fields() const { return FFields; }
    int Count() const { return int(FFields.size()); }
    // Index of the field with exactly this key; -1 when there is none.
    int IndexOf(QStringView Key) const;
    // The group's fields; empty for a group outside the table.
    TSettingsFieldRange GroupFields(TSettingsGroupId Group) const;
    int GroupCount() const { return int(FGroups.size()); }

private:
    void Index(const QString &Key);   // the key of the last field added

    QVector<TSettingsFieldInfo> FFields;
    QVector<TSettingsFieldRange> FGroups;
    // Views of the keys FFields holds (their text never moves while the table lives, nor in a
    // copy, which shares it): a look-up by a key's view costs no copy of the key.
    QHash<QStringView, int> FIndexByKey;
    TSettingsGroupId FCurrent;
};

QString SettingsFieldTypeName(TSettingsFieldType Type);   // "String", "Integer", ...
// The initial value of a field of Type: empty text, 0, False or 0.0.
TSettingsValue InitialSettingsValue(TSettingsFieldType Type);
// Whether Value holds the alternative that fields of Type hold.
bool SettingsValueFits(TSettingsFieldType Type, const TSettingsValue &Value);
