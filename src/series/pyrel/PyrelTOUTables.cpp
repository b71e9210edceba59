/*
 * Holds the fixed table of the energy-by-TOU pages and finds in it the row of a page class or of a
 * register block. From a row PyrelTOUShape builds the page's grid, and PyrelTOUEnergyText gives
 * each pair its unit by the quantity's place in that grid. The order of the quantity tables thus
 * ties labels, register offsets and units together, and none of them can be changed alone.
 */
#include "series/pyrel/PyrelTOUTables.h"

#include "series/pyrel/PyrelValueConversion.h"

#include <cstring>

namespace {

// Within a group the blocks of phases A, B and C lie 0x20 words apart (4 tariffs x 4 quantities x
// 2 words) and the total block follows: 0x1398, 0x13B8, 0x13D8, 0x13F8. Block starts must stay
// unique, since PyrelTOURowOfBlock returns the first match.
const TPyrelTOURow PyrelTOURowTable[] = {
    {"TFrameQH_MonthTimeEnergy", "LabelMT_", 0, 0x13F8, true},
    {"TFrameQH_MonthTimeEnergy_A", "LabelMT_", 'A', 0x1398, true},
    {"TFrameQH_MonthTimeEnergy_B", "LabelMT_", 'B', 0x13B8, true},
    {"TFrameQH_MonthTimeEnergy_C", "LabelMT_", 'C', 0x13D8, true},
    {"TFrameQH_UltimoTimeEnergy", "LabelUT_", 0, 0x1366, false},
    {"TFrameQH_UltimoTimeEnergy_A", "LabelUT_", 'A', 0x1306, false},
    {"TFrameQH_UltimoTimeEnergy_B", "LabelUT_", 'B', 0x1326, false},
    {"TFrameQH_UltimoTimeEnergy_C", "LabelUT_", 'C', 0x1346, false},
    {"TFrameQH_SumTimeEnergy", "LabelST_", 0, 0x148A, true},
    {"TFrameQH_SumTimeEnergy_A", "LabelST_", 'A', 0x142A, true},
    {"TFrameQH_SumTimeEnergy_B", "LabelST_", 'B', 0x144A, true},
    {"TFrameQH_SumTimeEnergy_C", "LabelST_", 'C', 0x146A, true},
    {"TFrameQH_MonthTimeEnergyFreeze", "LabelMTF_", 0, 0x12BC, false},
    {"TFrameQH_MonthTimeEnergyFreeze_A", "LabelMTF_", 'A', 0x125C, false},
    {"TFrameQH_MonthTimeEnergyFreeze_B", "LabelMTF_", 'B', 0x127C, false},
    {"TFrameQH_MonthTimeEnergyFreeze_C", "LabelMTF_", 'C', 0x129C, false},
    {"TFrameQH_SumTimeEnergyFreeze", "LabelSTF_", 0, 0x122A, false},
    {"TFrameQH_SumTimeEnergyFreeze_A", "LabelSTF_", 'A', 0x11CA, false},
    {"TFrameQH_SumTimeEnergyFreeze_B", "LabelSTF_", 'B', 0x11EA, false},
    {"TFrameQH_SumTimeEnergyFreeze_C", "LabelSTF_", 'C', 0x120A, false},
};

const TTariffQuantity PyrelTOUTotalQuantities[] = {
    {"Ep_imp", "Ep_pos", true}, {"Ep_exp", "Ep_neg", true}, {"Eq_imp", "Eq_L", true},
    {"Eq_exp", "Eq_C", true},   {"Es", "Es", true},
};
const TTariffQuantity PyrelTOUPhaseQuantities[3][4] = {
    {{"Ep_imp A", "EpA_pos", true}, {"Ep_exp A", "EpA_neg", true}, {"Eq_imp A", "EqA_L", true},
     {"Eq_exp A", "EqA_C", true}},
    {{"Ep_imp B", "EpB_pos", true}, {"Ep_exp B", "EpB_neg", true}, {"Eq_imp B", "EqB_L", true},
     {"Eq_exp B", "EqB_C", true}},
    {{"Ep_imp C", "EpC_pos", true}, {"Ep_exp C", "EpC_neg", true}, {"Eq_imp C", "EqC_L", true},
     {"Eq_exp C", "EqC_C", true}},
};

}  // namespace

std::span<const TPyrelTOURow> PyrelTOURows()
{
    return PyrelTOURowTable;
}

const TPyrelTOURow *PyrelTOURowOfClass(const char *ClassName)
{
    for (const TPyrelTOURow &Row : PyrelTOURowTable) {
        // strcmp must not get a null pointer, so a null name is tested first and finds no row.
        if (ClassName && std::strcmp(Row.ClassName, ClassName) == 0)
            return &Row;
    }
    return nullptr;
}

const TPyrelTOURow *PyrelTOURowOfBlock(quint16 Start)
{
    for (const TPyrelTOURow &Row : PyrelTOURowTable) {
        // Only the exact start matches: 0x1398 finds a row, 0x1399 inside the same block does not.
        if (Row.Block == Start)
            return &Row;
    }
    return nullptr;
}

TTariffEnergyShape PyrelTOUShape(const TPyrelTOURow &Row)
{
    TTariffEnergyShape Shape;
    Shape.TariffWords = {"spike", "peak", "valley", "usual", "total"};
    Shape.Prefix = Row.Prefix;
    if (Row.Phase >= 'A' && Row.Phase <= 'C') {
        Shape.Quantities = PyrelTOUPhaseQuantities[Row.Phase - 'A'];
        // One tariff fewer drops the last word, "total", which a phase block has no pairs for.
        Shape.Tariffs = TariffCount - 1;
    } else {
        Shape.Quantities = PyrelTOUTotalQuantities;
        Shape.Tariffs = TariffCount;
    }
    return Shape;
}

QString PyrelTOUEnergyText(const TPyrelValueConversion &Conversion, int Quantity, quint16 Hi,
                           quint16 Lo)
{
    // Places 0 and 1 are Ep, 2 and 3 Eq, and 4 is Es, which only the total pages have.
    if (Quantity < 2)
        return Conversion.FormatKwhPair(Hi, Lo);
    if (Quantity < 4)
        return Conversion.FormatKvarhPair(Hi, Lo);
    return Conversion.FormatKvahPair(Hi, Lo);
}
