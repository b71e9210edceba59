#include "tariff/TariffDemandTable.h"

QString TTariffDemandTable::LabelName(int Row, TTariff Tariff, TTariffDemandPart Part) const
{
    if (Row < 0 || Row >= int(Rows.size()) || Tariff < tfSharp || Tariff > tfTotal)
        return QString();
    const char *Moment = Part == TTariffDemandPart::Date ? "Date" : Part == TTariffDemandPart::Time ? "Time" : "";
    return QLatin1String(Rows[Row].Stems[Tariff]) + TariffCaption(Tariff) + QLatin1String(Moment)
        + QLatin1String(Rows[Row].Ending);
}
