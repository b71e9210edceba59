#include "series/pyrel/PyrelAlarmQuantities.h"

#include <QVector>

namespace {

using K = TPyrelAlarmClass;

struct TPyrelQuantitySeed
{
    const char *Name;
    const char *Unit;
    K Class;
};

// Rows 0..40: the basic quantities and the total harmonic distortions.
const TPyrelQuantitySeed PyrelLeadingQuantities[] = {
    {"Frequency", "Hz", K::Frequency},
    {"Volts AN", "V", K::Voltage},            {"Volts BN", "V", K::Voltage},
    {"Volts CN", "V", K::Voltage},            {"Volts LN Average", "V", K::Voltage},
    {"Volts AB", "V", K::Voltage},            {"Volts BC", "V", K::Voltage},
    {"Volts CA", "V", K::Voltage},            {"Volts LL Average", "V", K::Voltage},
    {"I A", "A", K::Current},                 {"I B", "A", K::Current},
    {"I C", "A", K::Current},                 {"I Average", "A", K::Current},
    {"I N", "A", K::Current},
    {"Watt A", "kW", K::ActivePower},         {"Watt B", "kW", K::ActivePower},
    {"Watt C", "kW", K::ActivePower},         {"Watt Total", "kW", K::ActivePower},
    {"VAR A", "kvar", K::ReactivePower},      {"VAR B", "kvar", K::ReactivePower},
    {"VAR C", "kvar", K::ReactivePower},      {"VAR Total", "kvar", K::ReactivePower},
    {"VA A", "kVA", K::ApparentPower},        {"VA B", "kVA", K::ApparentPower},
    {"VA C", "kVA", K::ApparentPower},        {"VA Total", "kVA", K::ApparentPower},
    {"Pwr Factor A", "", K::PowerFactor},     {"Pwr Factor B", "", K::PowerFactor},
    {"Pwr Factor C", "", K::PowerFactor},     {"Pwr Factor Total", "", K::PowerFactor},
    {"Unbalance V", "%", K::Unbalance},       {"Unbalance I", "%", K::Unbalance},
    {"Load Type", "Integer", K::LoadType},
    {"THD Volts AN/AB", "%", K::Harmonic},    {"THD Volts BN/CA", "%", K::Harmonic},
    {"THD Volts CN/BC", "%", K::Harmonic},    {"THD Volts Average", "%", K::Harmonic},
    {"THD I A", "%", K::Harmonic},            {"THD I B", "%", K::Harmonic},
    {"THD I C", "%", K::Harmonic},            {"THD I Average", "%", K::Harmonic},
};

// After the per-phase rows: the predicted demands.
const TPyrelQuantitySeed PyrelTrailingQuantities[] = {
    {"Pred. Del. Watt Total", "kW", K::ActivePower},
    {"Pred. Rec. Watt Total", "kW", K::ActivePower},
    {"Pred. Del. VAR Total", "kvar", K::ReactivePower},
    {"Pred. Rec. VAR Total", "kvar", K::ReactivePower},
    {"Pred. VA Total", "kVA", K::ApparentPower},
};

// The phases of the per-phase rows, voltages first.
const char *const PyrelHarmonicPhases[] = {"V A", "V B", "V C", "I A", "I B", "I C"};

QString PyrelOrdinal(int N)
{
    const char *Suffix = "th";
    if (N % 100 < 11 || N % 100 > 13) {
        switch (N % 10) {
        case 1: Suffix = "st"; break;
        case 2: Suffix = "nd"; break;
        case 3: Suffix = "rd"; break;
        default: break;
        }
    }
    return QString::number(N) + QLatin1String(Suffix);
}

TPyrelAlarmQuantityRow PyrelQuantityRow(const TPyrelQuantitySeed &Seed)
{
    return {QLatin1String(Seed.Name), QLatin1String(Seed.Unit), Seed.Class};
}

// One phase: the 2nd to the 31st harmonic, odd and even THD, then the crest factor and THFF of a
// voltage or the K factor of a current.
void AddPyrelPhaseRows(QVector<TPyrelAlarmQuantityRow> &Rows, const QString &Phase, bool Voltage)
{
    for (int N = 2; N <= 31; ++N)
        Rows.append({PyrelOrdinal(N) + QStringLiteral(" Harmonic ") + Phase, QStringLiteral("%"),
                     K::Harmonic});
    Rows.append({QStringLiteral("Odd THD ") + Phase, QStringLiteral("%"), K::Harmonic});
    Rows.append({QStringLiteral("Even THD ") + Phase, QStringLiteral("%"), K::Harmonic});
    if (Voltage) {
        Rows.append({QStringLiteral("Crest Factor ") + Phase, QString(), K::CrestFactor});
        Rows.append({QStringLiteral("THFF ") + Phase, QString(), K::Harmonic});
    } else {
        Rows.append({QStringLiteral("K Factor ") + Phase, QString(), K::KFactor});
    }
}

QVector<TPyrelAlarmQuantityRow> BuildPyrelQuantities()
{
    QVector<TPyrelAlarmQuantityRow> Rows;
    Rows.reserve(PyrelAlarmQuantityCount);
    for (const TPyrelQuantitySeed &Seed : PyrelLeadingQuantities)
        Rows.append(PyrelQuantityRow(Seed));
    for (int P = 0; P < 6; ++P)
        AddPyrelPhaseRows(Rows, QLatin1String(PyrelHarmonicPhases[P]), P < 3);
    for (const TPyrelQuantitySeed &Seed : PyrelTrailingQuantities)
        Rows.append(PyrelQuantityRow(Seed));
    Q_ASSERT(Rows.size() == PyrelAlarmQuantityCount);
    return Rows;
}

const QVector<TPyrelAlarmQuantityRow> &PyrelQuantities()
{
    static const QVector<TPyrelAlarmQuantityRow> Rows = BuildPyrelQuantities();
    return Rows;
}

}  // namespace

const TPyrelAlarmQuantityRow *PyrelAlarmQuantityRow(int Quantity)
{
    const QVector<TPyrelAlarmQuantityRow> &Rows = PyrelQuantities();
    return Quantity >= 0 && Quantity < Rows.size() ? &Rows.at(Quantity) : nullptr;
}

QString PyrelAlarmQuantityName(int Quantity)
{
    const TPyrelAlarmQuantityRow *Row = PyrelAlarmQuantityRow(Quantity);
    return Row ? Row->Name : QString();
}

QStringList PyrelAlarmQuantityNames()
{
    QStringList Names;
    for (const TPyrelAlarmQuantityRow &Row : PyrelQuantities())
        Names << Row.Name;
    return Names;
}
