#pragma once

#include "tariff/Tariff.h"

#include <QString>

#include <array>
#include <span>

// One quantity (row) of a tariff-major energy table.
struct TTariffQuantity
{
    const char *Caption;   // the row's caption label ("Ep_imp")
    const char *Stem;      // the stem of its value labels ("LabelEp_pos")
    bool AlwaysUnsigned;   // read unsigned whatever the meter's energy format (apparent energy)
};

// How a series lays out and names a tariff-major energy table: its quantities in their order
// within a tariff, how many tariffs it has from Sharp on (all five, or four without Total), the
// word each tariff's value labels carry, and the prefix before every quantity's stem. The pair of
// a cell starts 2 x (quantities x tariff + quantity) registers into its block: 10t + 2q for five
// quantities, 8t + 2q for four.
struct TTariffEnergyShape
{
    std::span<const TTariffQuantity> Quantities;
    int Tariffs = TariffCount;
    std::array<const char *, TariffCount> TariffWords{};
    const char *Prefix = "";

    int QuantityCount() const { return int(Quantities.size()); }
    int CellCount() const { return Tariffs * QuantityCount(); }
    int RegisterOffset(TTariff Tariff, int Quantity) const
    {
        return 2 * (QuantityCount() * Tariff + Quantity);
    }
    // The cell of an offset; false for an offset that is no cell of the table.
    bool CellOfOffset(int Offset, TTariff &Tariff, int &Quantity) const;
    // Prefix + stem + "_" + the tariff's word + Suffix; empty for a cell outside the table.
    QString LabelName(int Quantity, TTariff Tariff, const char *Suffix = "") const;
};
