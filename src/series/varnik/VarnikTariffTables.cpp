/*
 * Holds the fixed tables that tie tariff registers to page labels. The functions hand out views of
 * these constants, not copies, so callers may keep the pointers for the whole run. Energy groups
 * are found by their block start, while clear registers are computed from the tariff.
 */
#include "series/varnik/VarnikTariffTables.h"

#include "tariff/TariffDemandTable.h"

namespace {

// A block is 5 tariffs x 5 quantities x 2 registers = 50 (0x32), which is why 0x7200 is followed
// by 0x7232. Base and the address inside ReadBack name the same register and must change together.
const TVarnikTariffGroup EnergyGroups[] = {
    {"GroupBox1", "Current Month TOU (Accumulated)", "", 0x7200, "01,03,72,00,00,34"},
    {"GroupBox4", "Current Month TOU (Incremental)", "_Inc", 0x7300, "01,03,73,00,00,32"},
    {"GroupBox2", "Prior Month TOU (Accumulated)", "_last", 0x7232, "01,03,72,32,00,32"},
    {"GroupBox5", "Prior Month TOU (Incremental)", "_last_Inc", 0x7332, "01,03,73,32,00,32"},
};

// Sharp and Peak name reactive power "Var", the others "VAR"; Sharp names apparent power "Va",
// the others "VA"; Total names current A "IA".
const TTariffDemandRow DemandRows[] = {
    {"Watt (imp)", {"labelWatt", "labelWatt", "labelWatt", "labelWatt", "labelWatt"}, "_imp"},
    {"Watt (exp)", {"labelWatt", "labelWatt", "labelWatt", "labelWatt", "labelWatt"}, "_exp"},
    {"VAR (imp)", {"labelVar", "labelVar", "labelVAR", "labelVAR", "labelVAR"}, "_L"},
    {"VAR (exp)", {"labelVar", "labelVar", "labelVAR", "labelVAR", "labelVAR"}, "_C"},
    {"VA", {"labelVa", "labelVA", "labelVA", "labelVA", "labelVA"}, ""},
    {"I A ", {"labelIa", "labelIa", "labelIa", "labelIa", "labelIA"}, ""},
    {"I B", {"labelIb", "labelIb", "labelIb", "labelIb", "labelIb"}, ""},
    {"I C", {"labelIc", "labelIc", "labelIc", "labelIc", "labelIc"}, ""},
};

// The display decoder picks its converters by row number, so a row moved here must move there too.
const TTariffDemandTable DemandTable{DemandRows};

}  // namespace

std::span<const TVarnikTariffGroup> VarnikTariffEnergyGroups()
{
    return EnergyGroups;
}

const TVarnikTariffGroup *VarnikTariffEnergyGroupOf(quint16 Start)
{
    for (const TVarnikTariffGroup &Group : EnergyGroups) {
        // Only an exact start matches: 0x7232 finds the prior month, 0x7234 finds nothing.
        if (Group.Base == Start)
            return &Group;
    }
    return nullptr;
}

const TTariffDemandTable &VarnikTariffDemandTable()
{
    return DemandTable;
}

quint16 VarnikTariffClearRegister(TTariff Tariff)
{
    // Relies on the tariffs being numbered from 0 in register order: Valley, as 2, gives 0x103C.
    return quint16(0x103A + Tariff);
}

QString VarnikTariffClearReadBack()
{
    return QStringLiteral("01,03,75,00,00,60");
}
