#include "tariff/TariffEnergyTable.h"

namespace {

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

bool TTariffEnergyTable::CellOfOffset(int Offset, TTariff &Tariff, int &Quantity)
{
    if (Offset < 0 || Offset % 2 != 0 || Offset >= 10 * TariffCount)
        return false;
    Tariff = TTariff(Offset / 10);
    Quantity = Offset % 10 / 2;
    return true;
}

QString TTariffEnergyTable::LabelName(int Quantity, TTariff Tariff, const char *Suffix)
{
    if (Quantity < 0 || Quantity >= QuantityCount)
        return QString();
    return QLatin1String(Rows[Quantity].Stem) + QLatin1Char('_') + QLatin1String(TariffLabelWord(Tariff))
        + QLatin1String(Suffix);
}
