#pragma once

#include "tariff/Tariff.h"

#include <QString>

#include <span>

class TTariffDemandTable;

// Where the Varnik energy-by-tariff pages keep their tables in the meter and on the pages; the
// pages and the display decoder both take their label names from here.

// An energy group: its group box and caption on its page, the suffix of its value labels, the
// block it shows and the read-back that refreshes it after a preset.
struct TVarnikTariffGroup
{
    const char *Box;
    const char *Caption;
    const char *Suffix;
    quint16 Base;
    const char *ReadBack;
};

// Current month accumulated and incremental, prior month accumulated and incremental.
std::span<const TVarnikTariffGroup> VarnikTariffEnergyGroups();
// The group that shows the block starting at Start; nullptr for none.
const TVarnikTariffGroup *VarnikTariffEnergyGroupOf(quint16 Start);

// The maximum-demand table of the current month: 0x7500, a cell of four registers [value,
// stamp word 0, 1, 2] 32 x tariff + 4 x quantity registers in; read as 0x7500 x96 (Sharp, Peak,
// Valley) and 0x7560 x64 (Normal, Total).
const TTariffDemandTable &VarnikTariffDemandTable();
constexpr quint16 VarnikTariffDemandBase = 0x7500;
constexpr int VarnikTariffDemandTariffWords = 32;

// Clearing one tariff's maximum demand writes 10 to 0x103A (Sharp) .. 0x103E (Total); every
// clear reads back 0x7500 x96.
quint16 VarnikTariffClearRegister(TTariff Tariff);
QString VarnikTariffClearReadBack();
