#pragma once

// The object names of the energy-by-tariff pages of the Tesmo meters from "3.01", spelt out from
// their naming rules independently of the pages' own tables, so that a test can hold a page (or
// a decoder) against them.

#include <QStringList>

namespace TesmoTariffNames {

// The column endings of a cell's labels, Sharp to Total.
inline QStringList ColumnEndings()
{
    return {"_t1", "_t2", "_t3", "_t4", "_total"};
}

// The header labels of a group: "LabelT1" .. "LabelT4", "LabelTtotal", each followed by Suffix.
inline QStringList ColumnHeaders(const QString &Suffix = QString())
{
    QStringList Names;
    for (const char *Column : {"1", "2", "3", "4", "total"})
        Names << QStringLiteral("LabelT") + QLatin1String(Column) + Suffix;
    return Names;
}

// The ten rows of the Maximum Demand page, as the part of their names after "Label_" / "label".
inline QStringList DemandStems()
{
    return {"Watt_imp", "Watt_exp", "VAR_imp", "VAR_exp", "VA_imp", "VA_exp", "Ia", "Ib", "Ic", "I4"};
}

// The value labels of a demand row, Sharp to Total ("labelWatt_imp_t1"); the date labels end
// in "d" and the time labels in "t" after that.
inline QStringList DemandCellLabels(const QString &Stem, const QString &Moment = QString())
{
    QStringList Names;
    for (const QString &Ending : ColumnEndings())
        Names << QStringLiteral("label") + Stem + Ending + Moment;
    return Names;
}

// Every named label of the Maximum Demand page: headers, row captions ("Label_Watt_imp") and
// the value, date and time labels of every cell.
inline QStringList DemandPageLabels()
{
    QStringList Names = ColumnHeaders();
    for (const QString &Stem : DemandStems()) {
        Names << QStringLiteral("Label_") + Stem;
        for (const char *Moment : {"", "d", "t"})
            Names += DemandCellLabels(Stem, QLatin1String(Moment));
    }
    return Names;
}

}  // namespace TesmoTariffNames
