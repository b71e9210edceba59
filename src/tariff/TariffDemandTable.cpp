#include "tariff/TariffDemandTable.h"

namespace {

bool IsTariff(TTariff Tariff)
{
    return Tariff >= tfSharp && Tariff <= tfTotal;
}

// "_t1" .. "_t4", "_total": how the pages that number their columns end a cell's names.
QString ColumnEnding(TTariff Tariff)
{
    return Tariff == tfTotal ? QStringLiteral("_total") : QStringLiteral("_t%1").arg(int(Tariff) + 1);
}

}  // namespace

QString TTariffDemandTable::LabelName(int Row, TTariff Tariff, TTariffDemandPart Part) const
{
    if (Row < 0 || Row >= int(Rows.size()) || !IsTariff(Tariff))
        return QString();
    const QString Stem = QLatin1String(Rows[Row].Stems[Tariff]);
    if (Naming == TTariffDemandNaming::ByColumn) {
        const char *Moment = Part == TTariffDemandPart::Date ? "d" : Part == TTariffDemandPart::Time ? "t" : "";
        return Stem + ColumnEnding(Tariff) + QLatin1String(Moment);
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
    return QStringLiteral("LabelT") + (Tariff == tfTotal ? QStringLiteral("total") : QString::number(int(Tariff) + 1));
}
