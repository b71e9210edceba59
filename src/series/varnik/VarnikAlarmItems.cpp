/*
 * Answers, from one table indexed by item number, what an alarm item is called, whether a meter's
 * firmware knows it and how it reads with its unit. The range check sits in the row lookup, and
 * the availability test and the caption both go through it, so a bad item number ends as false or
 * an empty text. Names pass the firmware gate first, while a single caption ignores firmware and
 * the caption list applies the gate itself. Units come from a second table of ranges keyed by the
 * same numbers, so the two tables must change together.
 */
#include "series/varnik/VarnikAlarmItems.h"

#include "series/varnik/VarnikFirmware.h"

namespace {

using G = TVarnikAlarmItemGate;

// The position is the item number, so a row inserted or moved renumbers those after it and shifts
// the suffix ranges. A row left out at the end would still compile, with a null name and the gate
// Always. Gates must not loosen further down, because the caption list stops at the first item
// refused.
const TVarnikAlarmItemRow Items[VarnikAlarmItemCount] = {
    {"Frequency", G::Always},          {"Volts AN", G::Always},
    {"Volts BN", G::Always},           {"Volts CN", G::Always},
    {"Volts LN Average", G::Always},   {"Volts AB", G::Always},
    {"Volts BC", G::Always},           {"Volts CA", G::Always},
    {"Volts LL Average", G::Always},   {"I A", G::Always},
    {"I B", G::Always},                {"I C", G::Always},
    {"I Average", G::Always},          {"I N", G::Always},
    {"Watt A", G::Always},             {"Watt B", G::Always},
    {"Watt C", G::Always},             {"Watt Total", G::Always},
    {"VAR A", G::Always},              {"VAR B", G::Always},
    {"VAR C", G::Always},              {"VAR Total", G::Always},
    {"VA A", G::Always},               {"VA B", G::Always},
    {"VA C", G::Always},               {"VA Total", G::Always},
    {"Pwr Factor A", G::Always},       {"Pwr Factor B", G::Always},
    {"Pwr Factor C", G::Always},       {"Pwr Factor Total", G::Always},
    {"Unbalance V", G::Always},        {"Unbalance I", G::Always},
    {"Load Type", G::Always},          {"THD Volts AN/AB", G::Always},
    {"THD Volts BN/CA", G::Always},    {"THD Volts CN/BC", G::Always},
    {"THD Volts Average", G::Always},  {"THD I A", G::Always},
    {"THD I B", G::Always},            {"THD I C", G::Always},
    {"THD I Average", G::Always},      {"AI 311", G::Always},
    {"AI 312", G::Always},             {"AI 321", G::Always},
    {"AI 322", G::Always},             {"Watt Demand", G::Always},
    {"VAR Demand", G::Always},         {"VA Demand", G::Always},
    {"Dmd I A", G::From140},           {"Dmd I B", G::From140},
    {"Dmd I C", G::From140},           {"Reverse Phase Sequence", G::From301},
    {"DI 111", G::From301}, {"DI 112", G::From301}, {"DI 113", G::From301},
    {"DI 114", G::From301}, {"DI 115", G::From301}, {"DI 116", G::From301},
    {"DI 211", G::From301}, {"DI 212", G::From301}, {"DI 213", G::From301},
    {"DI 214", G::From301},
    {"DI 311", G::From301}, {"DI 312", G::From301}, {"DI 313", G::From301},
    {"DI 314", G::From301},
    {"DI 121", G::From301}, {"DI 122", G::From301}, {"DI 123", G::From301},
    {"DI 124", G::From301}, {"DI 125", G::From301}, {"DI 126", G::From301},
    {"DI 221", G::From301}, {"DI 222", G::From301}, {"DI 223", G::From301},
    {"DI 224", G::From301},
    {"DI 321", G::From301}, {"DI 322", G::From301}, {"DI 323", G::From301},
    {"DI 324", G::From301},
};

// The unit suffix of the items from First up to the next row's First.
struct TSuffixRow
{
    int First;
    // Null in the Integer rows, where it is not read.
    const char *Suffix;
    bool Integer;   // " (" + "Integer" + ")", the word being a text of its own
};
// Rows must stay in ascending order of First, starting at 0, for the lookup to find the right
// range.
const TSuffixRow Suffixes[] = {
    {0, " (Hz)", false},  {1, " (V)", false},    {9, " (A)", false},     {14, " (kW)", false},
    {18, " (kvar)", false}, {22, " (kVA)", false}, {26, "", false},      {30, " (%)", false},
    {32, nullptr, true},  {33, " (%)", false},   {41, nullptr, true},    {45, " (kW)", false},
    {46, " (kvar)", false}, {47, " (kVA)", false}, {48, " (A)", false},  {51, "", false},
};

QString IntegerText()
{
    return QStringLiteral("Integer");
}

QString SuffixOf(int Item)
{
    const TSuffixRow *Found = &Suffixes[0];
    // No early exit: the last row starting at or before the item wins. Item 20 passes the rows at
    // 0, 1, 9, 14 and 18 and ends with " (kvar)".
    for (const TSuffixRow &Row : Suffixes)
        if (Row.First <= Item)
            Found = &Row;
    return Found->Integer ? QStringLiteral(" (") + IntegerText() + QLatin1Char(')')
                          : QLatin1String(Found->Suffix);
}

}  // namespace

std::span<const TVarnikAlarmItemRow> VarnikAlarmItems()
{
    // The span views the static table without copying it, so it stays valid while the program
    // runs.
    return Items;
}

const TVarnikAlarmItemRow *VarnikAlarmItemRow(TVarnikAlarmItem Item)
{
    return Item >= 0 && Item < VarnikAlarmItemCount ? &Items[Item] : nullptr;
}

bool VarnikAlarmItemAvailable(TVarnikAlarmItem Item, const QString &Firmware)
{
    const TVarnikAlarmItemRow *Row = VarnikAlarmItemRow(Item);
    if (!Row)
        return false;
    switch (Row->Gate) {
    case G::Always: return true;
    case G::From140: return VarnikFirmware::AtLeast(Firmware, "1.40");
    case G::From301: return VarnikFirmware::AtLeast(Firmware, "3.01");
    }
    // Reached only by a gate value without a case, which counts as not available.
    return false;
}

QString VarnikAlarmItemName(TVarnikAlarmItem Item, const QString &Firmware)
{
    // Indexing directly is within bounds here, since an item outside the table has already been
    // answered with false.
    return VarnikAlarmItemAvailable(Item, Firmware) ? QLatin1String(Items[Item].Name) : QString();
}

QString VarnikAlarmItemCaption(TVarnikAlarmItem Item)
{
    const TVarnikAlarmItemRow *Row = VarnikAlarmItemRow(Item);
    return Row ? QLatin1String(Row->Name) + SuffixOf(Item) : QString();
}

QStringList VarnikAlarmItemCaptions(const QString &Firmware)
{
    QStringList Captions;
    // Ends at the first item refused instead of skipping it, which keeps list positions equal to
    // item numbers. With "1.40" items 48 to 50 pass and 51 ends the loop, giving 51 captions.
    for (int Item = 0; Item < VarnikAlarmItemCount && VarnikAlarmItemAvailable(Item, Firmware); ++Item)
        Captions << VarnikAlarmItemCaption(Item);
    return Captions;
}
