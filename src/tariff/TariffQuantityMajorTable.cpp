/*
 * Names the rows, columns and value labels of an energy table whose rows run through all
 * quantities of one energy kind before the next. Row / RowsPerKind picks the kind and Row %
 * RowsPerKind the quantity; rows or tariffs out of range give empty strings.
 */
#include "tariff/TariffQuantityMajorTable.h"

namespace {

struct TEnergyKind
{
    const char *Name;
    const char *Unit;
};

// Each unit begins with a space, so it can follow a number directly.
const TEnergyKind Kinds[] = {{"Ep", " kWh"}, {"Eq", " kvarh"}, {"Es", " kVAh"}};
const char *const Quantities[TTariffQuantityMajorTable::RowsPerKind] = {
    "imp", "exp", "total", "net", "q1", "q2", "q3", "q4"};

bool IsRow(int Row)
{
    return Row >= 0 && Row < TTariffQuantityMajorTable::RowCount;
}

QString GroupMark(int Group)
{
    return Group == 0 ? QString() : QStringLiteral("2");
}

}  // namespace

QString TTariffQuantityMajorTable::RowCaption(int Row)
{
    if (!IsRow(Row))
        return QString();
    // With eight quantities per kind, row 10 is kind 1 and quantity 2, "Eq_total".
    return QLatin1String(Kinds[Row / RowsPerKind].Name) + QLatin1Char('_')
        + QLatin1String(Quantities[Row % RowsPerKind]);
}

const char *TTariffQuantityMajorTable::Unit(int Row)
{
    return IsRow(Row) ? Kinds[Row / RowsPerKind].Unit : "";
}

QString TTariffQuantityMajorTable::RowCaptionName(int Row, int Group)
{
    return IsRow(Row) ? QStringLiteral("Label_") + RowCaption(Row) + GroupMark(Group) : QString();
}

QString TTariffQuantityMajorTable::ValueLabelName(int Row, TTariff Tariff, int Group)
{
    // The tariff is checked here because TariffColumnEnding would answer "_total" for an unknown
    // one. Row 10, Peak, group 1 gives "LabelEq_total2_t2".
    if (!IsRow(Row) || Tariff < tfSharp || Tariff > tfTotal)
        return QString();
    return QStringLiteral("Label") + RowCaption(Row) + GroupMark(Group) + QLatin1String(TariffColumnEnding(Tariff));
}

QString TTariffQuantityMajorTable::ColumnCaptionName(TTariff Tariff, int Group)
{
    if (Tariff < tfSharp || Tariff > tfTotal)
        return QString();
    return TariffColumnCaptionName(Tariff, GroupMark(Group));
}
