/*
 * Builds and serves the list of alarm quantities, where a quantity's number is simply its
 * position. The list is put together from a leading table, generated rows for six phases and a
 * trailing table, in that order. It is built on the first request and shared by all lookups
 * afterwards. Inserting or moving a row therefore renumbers every quantity behind it.
 */
#include "series/pyrel/PyrelAlarmQuantities.h"

#include <QVector>

namespace {

using PyrelClass = TPyrelAlarmClass;

// Plain character pointers keep the tables constant data; PyrelQuantityRow turns them into strings
// when the list is built.
struct TPyrelQuantitySeed
{
    const char *Name;
    const char *Unit;
    PyrelClass Class;
};

// Rows 0..40: the basic quantities and the total harmonic distortions.
const TPyrelQuantitySeed PyrelLeadingQuantities[] = {
    {"Frequency", "Hz", PyrelClass::Frequency},
    {"Volts AN", "V", PyrelClass::Voltage},            {"Volts BN", "V", PyrelClass::Voltage},
    {"Volts CN", "V", PyrelClass::Voltage},            {"Volts LN Average", "V", PyrelClass::Voltage},
    {"Volts AB", "V", PyrelClass::Voltage},            {"Volts BC", "V", PyrelClass::Voltage},
    {"Volts CA", "V", PyrelClass::Voltage},            {"Volts LL Average", "V", PyrelClass::Voltage},
    {"I A", "A", PyrelClass::Current},                 {"I B", "A", PyrelClass::Current},
    {"I C", "A", PyrelClass::Current},                 {"I Average", "A", PyrelClass::Current},
    {"I N", "A", PyrelClass::Current},
    {"Watt A", "kW", PyrelClass::ActivePower},         {"Watt B", "kW", PyrelClass::ActivePower},
    {"Watt C", "kW", PyrelClass::ActivePower},         {"Watt Total", "kW", PyrelClass::ActivePower},
    {"VAR A", "kvar", PyrelClass::ReactivePower},      {"VAR B", "kvar", PyrelClass::ReactivePower},
    {"VAR C", "kvar", PyrelClass::ReactivePower},      {"VAR Total", "kvar", PyrelClass::ReactivePower},
    {"VA A", "kVA", PyrelClass::ApparentPower},        {"VA B", "kVA", PyrelClass::ApparentPower},
    {"VA C", "kVA", PyrelClass::ApparentPower},        {"VA Total", "kVA", PyrelClass::ApparentPower},
    {"Pwr Factor A", "", PyrelClass::PowerFactor},     {"Pwr Factor B", "", PyrelClass::PowerFactor},
    {"Pwr Factor C", "", PyrelClass::PowerFactor},     {"Pwr Factor Total", "", PyrelClass::PowerFactor},
    {"Unbalance V", "%", PyrelClass::Unbalance},       {"Unbalance I", "%", PyrelClass::Unbalance},
    {"Load Type", "Integer", PyrelClass::LoadType},
    {"THD Volts AN/AB", "%", PyrelClass::Harmonic},    {"THD Volts BN/CA", "%", PyrelClass::Harmonic},
    {"THD Volts CN/BC", "%", PyrelClass::Harmonic},    {"THD Volts Average", "%", PyrelClass::Harmonic},
    {"THD I A", "%", PyrelClass::Harmonic},            {"THD I B", "%", PyrelClass::Harmonic},
    {"THD I C", "%", PyrelClass::Harmonic},            {"THD I Average", "%", PyrelClass::Harmonic},
};

// After the per-phase rows: the predicted demands.
const TPyrelQuantitySeed PyrelTrailingQuantities[] = {
    {"Pred. Del. Watt Total", "kW", PyrelClass::ActivePower},
    {"Pred. Rec. Watt Total", "kW", PyrelClass::ActivePower},
    {"Pred. Del. VAR Total", "kvar", PyrelClass::ReactivePower},
    {"Pred. Rec. VAR Total", "kvar", PyrelClass::ReactivePower},
    {"Pred. VA Total", "kVA", PyrelClass::ApparentPower},
};

// The phases of the per-phase rows, voltages first.
const char *const PyrelHarmonicPhases[] = {"V A", "V B", "V C", "I A", "I B", "I C"};

QString PyrelOrdinal(int N)
{
    const char *Suffix = "th";
    // 11, 12 and 13 keep "th" although they end in 1, 2 and 3; 21, 22 and 31 become "21st", "22nd"
    // and "31st".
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
// voltage or the PyrelClass factor of a current.
void AddPyrelPhaseRows(QVector<TPyrelAlarmQuantityRow> &Rows, const QString &Phase, bool Voltage)
{
    // Thirty rows. For V A, the first phase, they are quantities 41 to 70, followed by odd THD at
    // 71, even THD at 72, crest factor at 73 and THFF at 74.
    for (int N = 2; N <= 31; ++N)
        Rows.append({PyrelOrdinal(N) + QStringLiteral(" Harmonic ") + Phase, QStringLiteral("%"),
                     PyrelClass::Harmonic});
    Rows.append({QStringLiteral("Odd THD ") + Phase, QStringLiteral("%"), PyrelClass::Harmonic});
    Rows.append({QStringLiteral("Even THD ") + Phase, QStringLiteral("%"), PyrelClass::Harmonic});
    // A voltage ends with two rows and a current with one, so a voltage phase takes 34 rows and a
    // current phase 33.
    if (Voltage) {
        Rows.append({QStringLiteral("Crest Factor ") + Phase, QString(), PyrelClass::CrestFactor});
        Rows.append({QStringLiteral("THFF ") + Phase, QString(), PyrelClass::Harmonic});
    } else {
        Rows.append({QStringLiteral("K Factor ") + Phase, QString(), PyrelClass::KFactor});
    }
}

// The parts must add up to PyrelAlarmQuantityCount: 41 leading rows, 3 * 34 for the voltages, 3 *
// 33 for the currents and 5 trailing rows make 247.
QVector<TPyrelAlarmQuantityRow> BuildPyrelQuantities()
{
    QVector<TPyrelAlarmQuantityRow> Rows;
    Rows.reserve(PyrelAlarmQuantityCount);
    for (const TPyrelQuantitySeed &Seed : PyrelLeadingQuantities)
        Rows.append(PyrelQuantityRow(Seed));
    // P < 3 marks the voltages, which relies on their coming first in PyrelHarmonicPhases. V B
    // starts at quantity 75, I A at 143, and the trailing rows at 242.
    for (int P = 0; P < 6; ++P)
        AddPyrelPhaseRows(Rows, QLatin1String(PyrelHarmonicPhases[P]), P < 3);
    for (const TPyrelQuantitySeed &Seed : PyrelTrailingQuantities)
        Rows.append(PyrelQuantityRow(Seed));
    // Checked only in builds with assertions enabled, so a changed table should be run in such a
    // build at least once.
    Q_ASSERT(Rows.size() == PyrelAlarmQuantityCount);
    return Rows;
}

const QVector<TPyrelAlarmQuantityRow> &PyrelQuantities()
{
    // A local static is initialised once, on the first call, even when several threads arrive
    // together.
    static const QVector<TPyrelAlarmQuantityRow> Rows = BuildPyrelQuantities();
    return Rows;
}

}  // namespace

// The row belongs to the static list: the pointer stays valid while the program runs, and the
// caller must not delete it.
const TPyrelAlarmQuantityRow *PyrelAlarmQuantityRow(int Quantity)
{
    const QVector<TPyrelAlarmQuantityRow> &Rows = PyrelQuantities();
    // The range is tested before at(), which requires a valid index; 246 gives the last row, -1
    // and 247 give nullptr.
    return Quantity >= 0 && Quantity < Rows.size() ? &Rows.at(Quantity) : nullptr;
}

QString PyrelAlarmQuantityName(int Quantity)
{
    const TPyrelAlarmQuantityRow *Row = PyrelAlarmQuantityRow(Quantity);
    // An unknown number yields an empty name instead of a failure, so a number read from a meter's
    // log can be passed in unchecked.
    return Row ? Row->Name : QString();
}

QStringList PyrelAlarmQuantityNames()
{
    QStringList Names;
    for (const TPyrelAlarmQuantityRow &Row : PyrelQuantities())
        Names << Row.Name;
    return Names;
}
