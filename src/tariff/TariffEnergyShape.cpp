/*
 * Converts between a register offset, a cell and a label name for any table laid out tariff by
 * tariff, with the sizes taken from the shape's own fields.
 */
#include "tariff/TariffEnergyShape.h"

bool TTariffEnergyShape::CellOfOffset(int Offset, TTariff &Tariff, int &Quantity) const
{
    // With five quantities, offset 24 is pair 12: 12 / 5 = 2 is Valley, 12 % 5 = 2 the third
    // quantity. An odd offset is the second register of a pair and is refused; on false the
    // outputs stay untouched.
    const int Pairs = QuantityCount();
    if (Pairs <= 0 || Offset < 0 || Offset % 2 != 0 || Offset >= 2 * CellCount())
        return false;
    Tariff = TTariff(Offset / 2 / Pairs);
    Quantity = Offset / 2 % Pairs;
    return true;
}

QString TTariffEnergyShape::LabelName(int Quantity, TTariff Tariff, const char *Suffix) const
{
    if (Quantity < 0 || Quantity >= QuantityCount() || Tariff < tfSharp || Tariff >= Tariffs)
        return QString();
    return QLatin1String(Prefix) + QLatin1String(Quantities[std::size_t(Quantity)].Stem) + QLatin1Char('_')
        + QLatin1String(TariffWords[std::size_t(Tariff)]) + QLatin1String(Suffix);
}
