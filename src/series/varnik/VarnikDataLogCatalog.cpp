/*
 * Turns a category and list index into the register and name of a loggable quantity, and an
 * address back into its name. One constant table describes the categories: names come from string
 * arrays or are built from a harmonic prefix, and addresses are computed from segments of evenly
 * spaced registers. The first lookup by address, or request for the whole catalogue, expands that
 * table into a list and a hash that later calls share. Names and registers go by the same index,
 * so a row of the filled list leads straight to its register.
 */
#include "series/varnik/VarnikDataLogCatalog.h"

#include "series/varnik/VarnikFirmware.h"
#include "series/varnik/frmVarnikForm.h"

#include <QComboBox>
#include <QHash>
#include <QListWidget>

namespace {

// The position of a name fixes its register, here as in the arrays below: entry 5, Volts AB, is at
// 0x4000 + 2 * 5 = 0x400A. Inserting or reordering names therefore shifts the addresses of those
// behind them.
const char *const RealTimeNames[] = {
    "Frequency", "Volts AN", "Volts BN", "Volts CN", "Volts LN Average", "Volts AB", "Volts BC",
    "Volts CA", "Volts LL Average", "I A", "I B", "I C", "I Average", "I N", "Watt A", "Watt B",
    "Watt C", "Watt Total", "VAR A", "VAR B", "VAR C", "VAR Total", "VA A", "VA B", "VA C",
    "VA Total", "Pwr Factor A", "Pwr Factor B", "Pwr Factor C", "Pwr Factor Total",
    "Unbalance V", "Unbalance I", "Load Type"};

const char *const DemandNames[] = {"Dmd Watt Total", "Dmd VAR Total", "Dmd VA Total",
                                   "Dmd I A",        "Dmd I B",       "Dmd I C"};

// The totals first, then the per-phase energies that newer firmware logs.
const char *const EnergyNames[] = {
    "Ep_imp",   "Ep_exp",   "Eq_imp",   "Eq_exp",   "Ep_total", "Ep_net",   "Eq_total", "Eq_net",
    "Es",       "Ep_imp_a", "Ep_exp_a", "Ep_imp_b", "Ep_exp_b", "Ep_imp_c", "Ep_exp_c",
    "Eq_imp_a", "Eq_exp_a", "Eq_imp_b", "Eq_exp_b", "Eq_imp_c", "Eq_exp_c", "Es_a",
    "Es_b",     "Es_c"};
// Index of the first per-phase energy; it has to agree with the second Energy segment, which
// starts at index 9.
const int EnergyTotals = 9;

const char *const THDNames[] = {
    "THD Volts AN/AB", "THD Volts BN/CA", "THD Volts CN/BC", "THD Volts Average", "THD I A",
    "THD I B", "THD I C", "THD I Average", "Odd THD V A", "Even THD V A", "Crest Factor V A",
    "THFF V A", "Odd THD V B", "Even THD V B", "Crest Factor V B", "THFF V B", "Odd THD V C",
    "Even THD V C", "Crest Factor V C", "THFF V C", "Odd THD I A", "Even THD I A",
    "K Factor I A", "Odd THD I B", "Even THD I B", "K Factor I B", "Odd THD I C",
    "Even THD I C", "K Factor I C"};

const char *const SequenceNames[] = {
    "Pos. Sequence Ua_R", "Pos. Sequence Ua_I", "Neg. Sequence Ua_R", "Neg. Sequence Ua_I",
    "Zero Sequence Ua_R", "Zero Sequence Ua_I", "Pos. Sequence Ia_R", "Pos. Sequence Ia_I",
    "Neg. Sequence Ia_R", "Neg. Sequence Ia_I", "Zero Sequence Ia_R", "Zero Sequence Ia_I"};

const char *const AngleNames[] = {
    "Ph Angle V BN (V AN)", "Ph Angle V CN (V AN)", "Ph Angle I A (V AN)",
    "Ph Angle I B (V AN)",  "Ph Angle I C (V AN)",  "Ph Angle V BC (V AB)",
    "Ph Angle I A (V AB)",  "Ph Angle I B (V AB)",  "Ph Angle I C (V AB)"};

const char *const DICounterNames[] = {
    "DI 111", "DI 112", "DI 113", "DI 114", "DI 115", "DI 116", "DI 211", "DI 212", "DI 213",
    "DI 214", "DI 311", "DI 312", "DI 313", "DI 314", "DI 121", "DI 122", "DI 123", "DI 124",
    "DI 125", "DI 126", "DI 221", "DI 222", "DI 223", "DI 224", "DI 321", "DI 322", "DI 323",
    "DI 324"};

const char *const AnalogRawNames[] = {
    "AO 211 Raw Value", "AO 212 Raw Value", "AO 221 Raw Value", "AO 222 Raw Value",
    "AI 311 Raw Value", "AI 312 Raw Value", "AI 321 Raw Value", "AI 322 Raw Value"};

const char *const AnalogNames[] = {"AO 211 Value", "AO 212 Value", "AO 221 Value",
                                   "AO 222 Value", "AI 311 Value", "AI 312 Value",
                                   "AI 321 Value", "AI 322 Value"};

// From list index FromIndex on, quantity i sits at Start + Stride * (i - FromIndex).
struct TSegment
{
    int FromIndex;
    quint16 Start;
    int Stride;
};

struct TCategoryRow
{
    const char *ComboItem;
    const char *const *Names;    // nullptr: harmonic orders 2..63 named after HarmonicPrefix
    int Count;
    const char *HarmonicPrefix;
    // Ordered by rising FromIndex, because the lookup takes the last one that fits. Unused places
    // are zero-filled, and a Start of 0 marks them as such.
    TSegment Segments[7];
    int IndexLimit;              // indexes from here on have no register; 0: not bounded
};

template <std::size_t N>
constexpr int CountOf(const char *const (&)[N]) { return int(N); }

const int HarmonicCount = 62;

// Indexed directly by TVarnikDataLogCategory, so the rows must stay in the order of that enum.
const TCategoryRow Categories[VarnikDataLogCategoryCount] = {
    {"Real-Time Metering", RealTimeNames, CountOf(RealTimeNames), nullptr, {{0, 0x4000, 2}}, 0},
    {"Demand", DemandNames, CountOf(DemandNames), nullptr, {{0, 0x4042, 2}, {3, 0x4600, 2}}, 0},
    {"Energy", EnergyNames, CountOf(EnergyNames), nullptr, {{0, 0x4048, 2}, {9, 0x4620, 2}}, 0},
    {"THD", THDNames, CountOf(THDNames), nullptr,
     {{0, 0x405A, 1}, {8, 0x4080, 1}, {12, 0x40A2, 1}, {16, 0x40C4, 1}, {20, 0x40E6, 1},
      {23, 0x4107, 1}, {26, 0x4128, 1}},
     29},
    // Orders 2..31, then 32..63.
    {"Harmonic Volts AN/AB", nullptr, HarmonicCount, "Harmonic V A",
     {{0, 0x4062, 1}, {30, 0x4500, 1}}, 0},
    {"Harmonic Volts BN/CA", nullptr, HarmonicCount, "Harmonic V B",
     {{0, 0x4084, 1}, {30, 0x4520, 1}}, 0},
    {"Harmonic Volts CN/BC", nullptr, HarmonicCount, "Harmonic V C",
     {{0, 0x40A6, 1}, {30, 0x4540, 1}}, 0},
    {"Harmonic I A", nullptr, HarmonicCount, "Harmonic I A", {{0, 0x40C8, 1}, {30, 0x4560, 1}}, 0},
    {"Harmonic I B", nullptr, HarmonicCount, "Harmonic I B", {{0, 0x40E9, 1}, {30, 0x4580, 1}}, 0},
    {"Harmonic I C", nullptr, HarmonicCount, "Harmonic I C", {{0, 0x410A, 1}, {30, 0x45A0, 1}}, 0},
    {"Sequence Component", SequenceNames, CountOf(SequenceNames), nullptr, {{0, 0x4294, 1}}, 0},
    {"Phase Angles", AngleNames, CountOf(AngleNames), nullptr, {{0, 0x42A0, 1}}, 0},
    {"DI Counter", DICounterNames, CountOf(DICounterNames), nullptr, {{0, 0x4349, 2}}, 0},
    {"AO/AI Raw Value", AnalogRawNames, CountOf(AnalogRawNames), nullptr, {{0, 0x4381, 1}}, 0},
    {"AO/AI Value", AnalogNames, CountOf(AnalogNames), nullptr, {{0, 0x4389, 2}}, 0},
};

// Registers of the 32-bit and float quantities.
struct TAddressRange
{
    quint16 From;
    quint16 To;
};
// Both ends are inclusive and take in the second register: the last DI counter starts at 0x437F
// and ends at 0x4380. A quantity added to a row of stride 2 needs its registers in here too, or
// the reader takes the record values after it one word early.
const TAddressRange TwoRegisterRanges[] = {
    {0x4000, 0x4059}, {0x4600, 0x463D}, {0x4349, 0x4380}, {0x4389, 0x4398}};

// The suffix goes by the last digit alone, so orders 11, 12 and 13 read "11st", "12nd",
// "13rd": stored register lists carry these names and are matched by them.
QString HarmonicName(const char *Prefix, int Order)
{
    static const char *const Suffixes[] = {"th", "st", "nd", "rd"};
    const int Digit = Order % 10;
    return QStringLiteral("%1 %2%3")
        .arg(QLatin1String(Prefix))
        .arg(Order)
        .arg(QLatin1String(Suffixes[Digit <= 3 ? Digit : 0]));
}

QString NameOf(const TCategoryRow &Row, int Index)
{
    return Row.Names ? QString::fromLatin1(Row.Names[Index])
                     : HarmonicName(Row.HarmonicPrefix, Index + 2);
}

struct TCatalogTables
{
    QVector<TVarnikDataLogQuantity> Quantities;
    QHash<quint16, QString> NameByAddress;

    // Runs inside the first call of Tables(), so nothing here may call Tables() again;
    // DataLogQuantityRegister and NameOf work from the constant rows alone. No two quantities
    // share a first register, so an insert into the hash replaces no earlier name.
    TCatalogTables()
    {
        for (int C = 0; C < VarnikDataLogCategoryCount; ++C) {
            for (int I = 0; I < Categories[C].Count; ++I) {
                const quint16 Address = TVarnikDataLogCatalog::DataLogQuantityRegister(C, I);
                const QString Name = NameOf(Categories[C], I);
                Quantities.append({TVarnikDataLogCategory(C), I, Address, Name});
                NameByAddress.insert(Address, Name);
            }
        }
    }
};

const TCatalogTables &Tables()
{
    static const TCatalogTables Instance;
    return Instance;
}

}  // namespace

const QVector<TVarnikDataLogQuantity> &VarnikDataLogCatalog()
{
    return Tables().Quantities;
}

QString VarnikDataLogCategoryName(int Category)
{
    if (Category < 0 || Category >= VarnikDataLogCategoryCount)
        return QString();
    return QString::fromLatin1(Categories[Category].ComboItem);
}

QString VarnikDataLogRegisterEntry(quint16 Address)
{
    // Upper-casing comes before the name is put in, so it reaches only the hex digits: 0x40E5
    // gives "40E5: Harmonic I A 31st".
    return QStringLiteral("%1: %2")
        .arg(Address, 4, 16, QLatin1Char('0'))
        .toUpper()
        .arg(TVarnikDataLogCatalog::DataLogQuantityName(Address));
}

QStringList TVarnikDataLogCatalog::DataLogQuantityNames(int Category, bool PhaseEnergies)
{
    QStringList Names;
    if (Category < 0 || Category >= VarnikDataLogCategoryCount)
        return Names;
    const TCategoryRow &Row = Categories[Category];
    const int Count = Category == dlcEnergy && !PhaseEnergies ? EnergyTotals : Row.Count;
    for (int I = 0; I < Count; ++I)
        Names << NameOf(Row, I);
    return Names;
}

void TVarnikDataLogCatalog::FillDataLogQuantityList(const QComboBox *Category,
                                                    QListWidget *List) const
{
    // Clearing first leaves the list empty when the combo box has no selection, as its index is
    // then -1 and yields no names.
    List->clear();
    List->addItems(DataLogQuantityNames(
        Category->currentIndex(), VarnikFirmware::DataLogPhaseEnergies(Form().FirmwareText)));
}

quint16 TVarnikDataLogCatalog::DataLogQuantityRegister(int Category, int Index)
{
    if (Category < 0 || Category >= VarnikDataLogCategoryCount)
        return 0;
    const TCategoryRow &Row = Categories[Category];
    // The limit also turns away negative indexes. A row with limit 0 extends its first or last
    // segment instead, so callers must pass a valid index.
    if (Row.IndexLimit != 0 && (Index < 0 || Index >= Row.IndexLimit))
        return 0;
    // Later segments replace the choice while they begin at or before Index. THD index 13 passes
    // the segments from 0, 8 and 12 and stays with the last, which gives 0x40A2 + 1 * (13 - 12) =
    // 0x40A3, Even THD V B.
    const TSegment *Segment = &Row.Segments[0];
    for (const TSegment &S : Row.Segments)
        if (S.Start != 0 && S.FromIndex <= Index)
            Segment = &S;
    return quint16(Segment->Start + Segment->Stride * (Index - Segment->FromIndex));
}

QString TVarnikDataLogCatalog::DataLogQuantityName(quint16 Address)
{
    return Tables().NameByAddress.value(Address);
}

// Goes by address range alone, without asking the catalogue: an unknown address outside the ranges
// counts as one register. The reader steps through a record's values by this number.
int TVarnikDataLogCatalog::DataLogRegisterCount(quint16 Address)
{
    for (const TAddressRange &Range : TwoRegisterRanges)
        if (Address >= Range.From && Address <= Range.To)
            return 2;
    return 1;
}

QString TVarnikDataLogCatalog::JoinWithSemicolons(const QStringList &Items)
{
    QString Text;
    for (const QString &Item : Items)
        Text += Item + QLatin1Char(';');
    return Text;
}

void TVarnikDataLogCatalog::SplitAtSemicolons(const QString &Text, QStringList &Items)
{
    // split keeps empty pieces and returns at least one, so there is a last item to remove even
    // for empty text. An item that itself contains a semicolon does not survive the round trip
    // through JoinWithSemicolons in one piece.
    Items = Text.split(QLatin1Char(';'));
    Items.removeLast();   // what follows the last ";" (the whole text when there is none)
}

// Valid only while this object is the base part of a TFormVarnikForm; the cast checks nothing at
// run time.
const TFormVarnikForm &TVarnikDataLogCatalog::Form() const
{
    return static_cast<const TFormVarnikForm &>(*this);
}
