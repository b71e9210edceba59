/*
 * Builds the ordered list of a settings image's fields and answers look-ups in it by key or by
 * group. Begin and End bracket a group: the adding methods between them append rows stamped with
 * the current group, and register the key's position in the hash. The free functions at the end
 * tie a field type to its name and to the variant alternative its values use.
 */
#include "shell/settingsfile/SettingsFieldTable.h"

using T = TSettingsFieldType;

TSettingsFieldTable::TSettingsFieldTable(int GroupCount) : FGroups(GroupCount)
{
}

void TSettingsFieldTable::Begin(TSettingsGroupId Group)
{
    FCurrent = Group;
    // Group.Index must lie in 0..GroupCount - 1, as nothing checks it here.
    FGroups[Group.Index].First = Count();
}

void TSettingsFieldTable::End()
{
    TSettingsFieldRange &Range = FGroups[FCurrent.Index];
    // With First 10 and 14 fields now in the table, the group's Count is 4.
    Range.Count = Count() - Range.First;
}

void TSettingsFieldTable::Add(const QString &Key, TSettingsFieldType Type, bool InFile)
{
    FFields.append({Key, FCurrent, Type, InitialSettingsValue(Type), InFile});
    // The hash keeps only a view, so it is given the stored key, not the caller's string, which
    // may die first.
    Index(FFields.last().Key);
}

void TSettingsFieldTable::AddFloat(const QString &Key, double Initial)
{
    FFields.append({Key, FCurrent, T::Float, Initial, true});
    Index(FFields.last().Key);
}

// The last of two equal keys wins, as it always did.
void TSettingsFieldTable::Index(const QString &Key)
{
    FIndexByKey.insert(QStringView(Key), Count() - 1);
}

void TSettingsFieldTable::AddRows(const TSettingsFieldRow *Rows, int RowCount,
                                  const QString &Prefix, int Number)
{
    for (int R = 0; R < RowCount; ++R) {
        const TSettingsFieldRow &Row = Rows[R];
        const QString Pattern = Prefix + QLatin1String(Row.Key);
        // From 0 marks a single row, so a run cannot start at 0; From 1, To 3 adds three fields
        // and ignores Number.
        if (Row.From == 0) {
            Add(Number ? Pattern.arg(Number) : Pattern, Row.Type, Row.InFile);
            continue;
        }
        for (int I = Row.From; I <= Row.To; ++I)
            Add(Pattern.arg(I), Row.Type, Row.InFile);
    }
}

int TSettingsFieldTable::IndexOf(QStringView Key) const
{
    return FIndexByKey.value(Key, -1);
}

TSettingsFieldRange TSettingsFieldTable::GroupFields(TSettingsGroupId Group) const
{
    const int I = Group.Index;
    return I >= 0 && I < GroupCount() ? FGroups.at(I) : TSettingsFieldRange{};
}

QString SettingsFieldTypeName(TSettingsFieldType Type)
{
    // The order must follow the enumeration, whose value is the index.
    static const char *const Names[] = {"String", "Integer", "Boolean", "Float", "Date", "Time"};
    return QString::fromLatin1(Names[int(Type)]);
}

TSettingsValue InitialSettingsValue(TSettingsFieldType Type)
{
    switch (Type) {
    case T::String: return QString();
    case T::Integer: return qint32(0);
    case T::Boolean: return false;
    case T::Float:
    case T::Date:
    case T::Time: break;
    }
    return 0.0;
}

bool SettingsValueFits(TSettingsFieldType Type, const TSettingsValue &Value)
{
    switch (Type) {
    case T::String: return std::holds_alternative<QString>(Value);
    case T::Integer: return std::holds_alternative<qint32>(Value);
    case T::Boolean: return std::holds_alternative<bool>(Value);
    case T::Float:
    case T::Date:
    case T::Time: break;
    }
    return std::holds_alternative<double>(Value);
}
