/*
 * Supplies the five-quantity, five-tariff table as a shape and passes the offset and name lookups
 * on to it, so the calculations exist once, in TTariffEnergyShape.
 */
#include "tariff/TariffEnergyTable.h"

namespace {

// The order is the register order within a tariff: moving a row moves its offset, as Eq_exp at
// index 3 sits 6 registers after its tariff's start.
const TTariffQuantity Rows[TTariffEnergyTable::QuantityCount] = {
    {"Ep_imp", "LabelEp_pos", false}, {"Ep_exp", "LabelEp_neg", false},
    {"Eq_imp", "Eq_L", false},        {"Eq_exp", "Eq_C", false},
    {"Es", "LabelEs", true},
};

}  // namespace

std::span<const TTariffQuantity> TTariffEnergyTable::Quantities()
{
    return Rows;
}

const TTariffEnergyShape &TTariffEnergyTable::Shape()
{
    // Built on the first call and kept for the whole run, so callers may hold the reference. Its
    // Quantities span points at Rows and copies nothing.
    static const TTariffEnergyShape Standard{
        Rows, TariffCount,
        {TariffLabelWord(tfSharp), TariffLabelWord(tfPeak), TariffLabelWord(tfValley),
         TariffLabelWord(tfNormal), TariffLabelWord(tfTotal)},
        ""};
    return Standard;
}

bool TTariffEnergyTable::CellOfOffset(int Offset, TTariff &Tariff, int &Quantity)
{
    return Shape().CellOfOffset(Offset, Tariff, Quantity);
}

QString TTariffEnergyTable::LabelName(int Quantity, TTariff Tariff, const char *Suffix)
{
    return Shape().LabelName(Quantity, Tariff, Suffix);
}
