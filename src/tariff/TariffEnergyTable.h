#pragma once

#include "tariff/Tariff.h"
#include "tariff/TariffEnergyShape.h"

#include <QString>

#include <span>

// The energy table of the Varnik and Tesmo tariff pages: the energy quantities (rows) times the
// five tariffs (columns), every cell a 32-bit value in a register pair, high word first. In the
// meter the table is tariff-major: the pair of a cell starts 10 x tariff + 2 x quantity
// registers into its block. The value labels are named after the row's stem, the tariff's label
// word and the group's suffix ("LabelEp_pos_trough_Inc"). Other series give a shape of their own
// (TTariffEnergyShape).
class TTariffEnergyTable
{
public:
    static constexpr int QuantityCount = 5;

    // Ep_imp, Ep_exp, Eq_imp, Eq_exp, Es.
    static std::span<const TTariffQuantity> Quantities();
    // The table as a shape: these quantities, the five tariffs and their label words.
    static const TTariffEnergyShape &Shape();

    static int RegisterOffset(TTariff Tariff, int Quantity) { return 10 * Tariff + 2 * Quantity; }
    // The cell of an offset; false for an offset that is no cell of the table.
    static bool CellOfOffset(int Offset, TTariff &Tariff, int &Quantity);
    static QString LabelName(int Quantity, TTariff Tariff, const char *Suffix);
};
