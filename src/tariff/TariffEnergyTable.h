#pragma once

#include "tariff/Tariff.h"

#include <QString>

#include <span>

// An energy table of the tariff pages: the energy quantities (rows) times the five tariffs
// (columns), every cell a 32-bit value in a register pair, high word first. In the meter the
// table is tariff-major: the pair of a cell starts 10 x tariff + 2 x quantity registers into its
// block. The value labels are named after the row's stem, the tariff's label word and the
// group's suffix ("LabelEp_pos_trough_Inc").
struct TTariffQuantity
{
    const char *Caption;   // the row's caption label ("Ep_imp")
    const char *Stem;      // the stem of its value labels ("LabelEp_pos")
    bool AlwaysUnsigned;   // read unsigned whatever the meter's energy format (apparent energy)
};

class TTariffEnergyTable
{
public:
    static constexpr int QuantityCount = 5;

    // Ep_imp, Ep_exp, Eq_imp, Eq_exp, Es.
    static std::span<const TTariffQuantity> Quantities();

    static int RegisterOffset(TTariff Tariff, int Quantity) { return 10 * Tariff + 2 * Quantity; }
    // The cell of an offset; false for an offset that is no cell of the table.
    static bool CellOfOffset(int Offset, TTariff &Tariff, int &Quantity);
    static QString LabelName(int Quantity, TTariff Tariff, const char *Suffix);
};
