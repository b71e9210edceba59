#pragma once

#include "tariff/Tariff.h"

#include <QString>

class TTariffDemandTable;

// Where the Tesmo energy-by-tariff pages below "3.01" keep their tables in the meter and on the
// pages; the pages and the display decoder both take their label names from here.

// An energy table (tariff-major, 50 registers, every cell an unsigned pair in tenths of the
// unit): its group box and caption, the suffix of its value labels, its block and the read-back
// that refreshes it after a preset.
struct TTesmoTariffGroup
{
    const char *Box;
    const char *Caption;
    const char *Suffix;
    quint16 Base;
    const char *ReadBack;
};

const TTesmoTariffGroup &TesmoCurrentMonthEnergy();   // "GroupBox1", 0x0200
const TTesmoTariffGroup &TesmoPriorMonthEnergy();     // "GroupBox2", 0x0232, "_last"

// The energy kind (0 active, 1 reactive, 2 apparent) of a quantity of those tables (Ep_imp,
// Ep_exp, Eq_imp, Eq_exp, Es): the page shows and the logger logs a cell with its kind's text.
int TesmoTariffMajorKind(int Quantity);

// The maximum demand of the current month: 0x0500 x120, tariff-major, a cell of four registers
// [value, stamp word 0, 1, 2] 24 x tariff + 4 x quantity registers in.
const TTariffDemandTable &TesmoTariffDemandTable();
constexpr quint16 TesmoTariffDemandBase = 0x0500;
constexpr int TesmoTariffDemandCellWords = 4;
constexpr int TesmoTariffDemandTariffWords = 24;

// Clearing one tariff's maximum demand writes 10 to 0x0114 (Sharp) .. 0x0118 (Total); every
// clear reads the demand table back.
quint16 TesmoTariffClearRegister(TTariff Tariff);
QString TesmoTariffClearReadBack();
