#pragma once

// The control names of the Tesmo energy-by-tariff pages, spelled out from the pages' naming
// rules on their own (not from the program's tables), so that a test holds the pages and the
// display rows to the same names.
#include <QString>
#include <QStringList>

namespace TesmoTariffNames {

// "Ep_imp" .. "Es_q4", in row order.
inline QStringList QuantityMajorRows()
{
    QStringList Rows;
    for (const char *Kind : {"Ep", "Eq", "Es"})
        for (const char *Quantity : {"imp", "exp", "total", "net", "q1", "q2", "q3", "q4"})
            Rows << QStringLiteral("%1_%2").arg(QLatin1String(Kind), QLatin1String(Quantity));
    return Rows;
}

// The 120 value labels of a group (0 accumulated, 1 incremental) in cell order: label Tag k
// is entry k.
inline QStringList QuantityMajorValueLabels(int Group)
{
    QStringList Names;
    const QString Mark = Group == 0 ? QString() : QStringLiteral("2");
    for (const QString &Row : QuantityMajorRows())
        for (const char *Tariff : {"t1", "t2", "t3", "t4", "total"})
            Names << QStringLiteral("Label%1%2_%3").arg(Row, Mark, QLatin1String(Tariff));
    return Names;
}

// The 24 row captions of a group.
inline QStringList QuantityMajorRowCaptions(int Group)
{
    QStringList Names;
    for (const QString &Row : QuantityMajorRows())
        Names << QStringLiteral("Label_") + Row + (Group == 0 ? QString() : QStringLiteral("2"));
    return Names;
}

// The five column captions of a group.
inline QStringList QuantityMajorColumnCaptions(int Group)
{
    const QStringList First{"LabelT1", "LabelT2", "LabelT3", "LabelT4", "LabelTtotal"};
    if (Group == 0)
        return First;
    QStringList Second;
    for (const QString &Name : First)
        Second << Name + QStringLiteral("2");
    return Second;
}

// Below "3.01": the 25 energy value labels of a table (Suffix "" current month, "_last" prior
// month), row by row (Ep_imp, Ep_exp, Eq_imp, Eq_exp, Es), each row Sharp to Total. The label of
// quantity q and tariff t is entry 5q + t; its Tag is the offset 10t + 2q of its pair.
inline QStringList TariffMajorEnergyLabels(const char *Suffix)
{
    QStringList Names;
    for (const char *Stem : {"LabelEp_pos", "LabelEp_neg", "Eq_L", "Eq_C", "LabelEs"})
        for (const char *Tariff : {"sharp", "peak", "trough", "even", "total"})
            Names << QStringLiteral("%1_%2%3").arg(QLatin1String(Stem), QLatin1String(Tariff), QLatin1String(Suffix));
    return Names;
}

// Below "3.01": the 30 demand value labels of the current month, row by row (Watt, VAR, VA,
// I A, I B, I C), each row Sharp to Total; each has a date and a time label, its name followed
// by "Date" and "Time".
inline QStringList TariffMajorDemandLabels()
{
    return {"labelWattSharp", "labelWattPeak", "labelWattValley", "labelWattNormal", "labelWattTotal",
            "labelVarSharp",  "labelVarPeak",  "labelVARValley",  "labelVARNormal",  "labelVARTotal",
            "labelVaSharp",   "labelVAPeak",   "labelVAValley",   "labelVANormal",   "labelVATotal",
            "labelIaSharp",   "labelIaPeak",   "labelIaValley",   "labelIaNormal",   "labelIATotal",
            "labelIbSharp",   "labelIbPeak",   "labelIbValley",   "labelIbNormal",   "labelIbTotal",
            "labelIcSharp",   "labelIcPeak",   "labelIcValley",   "labelIcNormal",   "labelIcTotal"};
}

// From "3.01": the ten rows of the Maximum Demand page, as the part of their names after
// "Label_" (the caption) or "label" (the cells).
inline QStringList DemandStems()
{
    return {"Watt_imp", "Watt_exp", "VAR_imp", "VAR_exp", "VA_imp", "VA_exp", "Ia", "Ib", "Ic", "I4"};
}

// The value labels of a demand row, Sharp to Total ("labelWatt_imp_t1"); the date labels end
// in "d" and the time labels in "t" after that.
inline QStringList DemandCellLabels(const QString &Stem, const QString &Moment = QString())
{
    QStringList Names;
    for (const char *Ending : {"_t1", "_t2", "_t3", "_t4", "_total"})
        Names << QStringLiteral("label") + Stem + QLatin1String(Ending) + Moment;
    return Names;
}

// Every named label of the Maximum Demand page: headers, row captions ("Label_Watt_imp") and
// the value, date and time labels of every cell.
inline QStringList DemandPageLabels()
{
    QStringList Names = QuantityMajorColumnCaptions(0);
    for (const QString &Stem : DemandStems()) {
        Names << QStringLiteral("Label_") + Stem;
        for (const char *Moment : {"", "d", "t"})
            Names += DemandCellLabels(Stem, QLatin1String(Moment));
    }
    return Names;
}

}  // namespace TesmoTariffNames
