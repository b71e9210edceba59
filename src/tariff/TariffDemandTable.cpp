/*
 * Builds the object names of a demand table's labels, in one of two spellings chosen by Naming. A
 * row, tariff or header that the table doesn't name gives an empty string.
 */
#include "tariff/TariffDemandTable.h"

namespace {

bool IsTariff(TTariff Tariff)
{
    return Tariff >= tfSharp && Tariff <= tfTotal;
}

}  // namespace

// The range check comes first because Tariff indexes Stems. By column, stem "labelWatt_imp" with
// Total and Date gives "labelWatt_imp" + "_total" + "d"; the row's Ending is used only in the
// caption spelling.
QString TTariffDemandTable::LabelName(int Row, TTariff Tariff, TTariffDemandPart Part) const
{
    if (Row < 0 || Row >= int(Rows.size()) || !IsTariff(Tariff))
        return QString();
    const QString Stem = QLatin1String(Rows[Row].Stems[Tariff]);
    if (Naming == TTariffDemandNaming::ByColumn) {
        const char *Moment = Part == TTariffDemandPart::Date ? "d" : Part == TTariffDemandPart::Time ? "t" : "";
        return Stem + QLatin1String(TariffColumnEnding(Tariff)) + QLatin1String(Moment);
    }
    const char *Moment = Part == TTariffDemandPart::Date ? "Date" : Part == TTariffDemandPart::Time ? "Time" : "";
    return Stem + TariffCaption(Tariff) + QLatin1String(Moment) + QLatin1String(Rows[Row].Ending);
}

QString TTariffDemandTable::CaptionLabelName(int Row) const
{
    if (Row < 0 || Row >= int(Rows.size()) || !Rows[Row].CaptionLabel)
        return QString();
    return QLatin1String(Rows[Row].CaptionLabel);
}

QString TTariffDemandTable::ColumnLabelName(TTariff Tariff) const
{
    if (Naming != TTariffDemandNaming::ByColumn || !IsTariff(Tariff))
        return QString();
    return TariffColumnCaptionName(Tariff);
}
