/*
 * Constant tables behind the accessors that pages and decoder share, so label names, block
 * addresses and read-backs stay in step. The accessors return references to static objects, which
 * callers may keep.
 */
#include "series/tesmo/TesmoTariffTables.h"

#include "tariff/TariffDemandTable.h"

#include <iterator>

namespace {

// Base and ReadBack must describe the same block: 0x0200 with 0x32, that is 50 registers. The
// prior month follows directly at 0x0232.
const TTesmoTariffGroup CurrentMonth{"GroupBox1", "Current Month TOU", "", 0x0200, "01,03,02,00,00,32"};
const TTesmoTariffGroup PriorMonth{"GroupBox2", "Prior Month TOU", "_last", 0x0232, "01,03,02,32,00,32"};

// Sharp and Peak name reactive power "Var", the others "VAR"; Sharp names apparent power "Va",
// the others "VA"; Total names current A "IA".
const TTariffDemandRow DemandRows[] = {
    {"Watt Total", {"labelWatt", "labelWatt", "labelWatt", "labelWatt", "labelWatt"}, ""},
    {"VAR Total", {"labelVar", "labelVar", "labelVAR", "labelVAR", "labelVAR"}, ""},
    {"VA Total", {"labelVa", "labelVA", "labelVA", "labelVA", "labelVA"}, ""},
    {"I A ", {"labelIa", "labelIa", "labelIa", "labelIa", "labelIA"}, ""},
    {"I B", {"labelIb", "labelIb", "labelIb", "labelIb", "labelIb"}, ""},
    {"I C", {"labelIc", "labelIc", "labelIc", "labelIc", "labelIc"}, ""},
};

const TTariffDemandTable DemandTable{DemandRows};

const int TariffMajorKinds[] = {0, 0, 1, 1, 2};

}  // namespace

const TTesmoTariffGroup &TesmoCurrentMonthEnergy()
{
    return CurrentMonth;
}

const TTesmoTariffGroup &TesmoPriorMonthEnergy()
{
    return PriorMonth;
}

int TesmoTariffMajorKind(int Quantity)
{
    // A quantity outside 0..4 falls back to kind 0 instead of reading past the array; quantity 3
    // gives 1.
    return Quantity >= 0 && Quantity < int(std::size(TariffMajorKinds)) ? TariffMajorKinds[Quantity] : 0;
}

const TTariffDemandTable &TesmoTariffDemandTable()
{
    return DemandTable;
}

quint16 TesmoTariffClearRegister(TTariff Tariff)
{
    // Relies on the numeric order of TTariff and checks no range: value 4 gives 0x0118.
    return quint16(0x0114 + Tariff);
}

QString TesmoTariffClearReadBack()
{
    // 0x78 is 120 registers, five tariffs of 24 each, so one read refreshes the table whichever
    // tariff was cleared.
    return QStringLiteral("01,03,05,00,00,78");
}
