#pragma once

#include "tariff/TariffEnergyShape.h"

#include <QString>

#include <span>

class TPyrelValueConversion;

// The energy-by-TOU pages of the Pyrel view: 20 frames of one family that differ only in their
// label prefix, whether they show the total over the phases or one phase, the register block
// that fills them and whether their values can be preset. A total page holds five tariffs
// (spike, peak, valley, usual, total) of five quantities, a pair at 10t + 2q of its block; a
// phase page four tariffs (no total) of four quantities (no Es), a pair at 8t + 2q.
struct TPyrelTOURow
{
    const char *ClassName;   // "TFrameQH_MonthTimeEnergy_A"
    const char *Prefix;      // of every value label: "LabelMT_"
    char Phase;              // 'A', 'B' or 'C'; 0 on a total page
    quint16 Block;           // the first register of the block that fills the page
    bool Presettable;        // a click on a value presets its pair
};

std::span<const TPyrelTOURow> PyrelTOURows();
// The row of a page class or of a block's first register; nullptr for none.
const TPyrelTOURow *PyrelTOURowOfClass(const char *ClassName);
const TPyrelTOURow *PyrelTOURowOfBlock(quint16 Start);

// The table of the page: its quantities (with the phase letter on a phase page), tariffs,
// label words and prefix.
TTariffEnergyShape PyrelTOUShape(const TPyrelTOURow &Row);

// The text of quantity Q's pair: Ep in kWh, Eq in kvarh, Es in kVAh.
QString PyrelTOUEnergyText(const TPyrelValueConversion &Conversion, int Quantity, quint16 Hi,
                           quint16 Lo);
