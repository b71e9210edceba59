#pragma once

#include "series/tesmo/TesmoDisplay.h"

// The decoders of the rows of the Tesmo display table, by the pages they serve. Each reads only
// the registers its row guarantees.

// Real-Time Metering: the words of the map below "3.01" (all three pages; the Tesmo D page
// only currents and powers) and the float pairs of the map from "3.01".
void DecodeRealTimeWords(const TTesmoBlock &Block, TTesmoDisplay &Display);       // 0130
void DecodeRealTimeWordsD(const TTesmoBlock &Block, TTesmoDisplay &Display);      // 0130
void DecodeRealTimeFloats(const TTesmoBlock &Block, TTesmoDisplay &Display);      // 2180
void DecodeRealTimeFloatsD(const TTesmoBlock &Block, TTesmoDisplay &Display);     // 2180

// Energy: the totals of the map below "3.01" on the Energy and Harmonics page and on the
// Real-Time energy page, its per-phase energies, and the energies of the map from "3.01"
// (secondary texts when the meter reads secondary energy).
void DecodeEnergyTotalsTHD(const TTesmoBlock &Block, TTesmoDisplay &Display);     // 0156
void DecodeEnergyTotals(const TTesmoBlock &Block, TTesmoDisplay &Display);        // 0156
void DecodePhaseEnergies(const TTesmoBlock &Block, TTesmoDisplay &Display);       // 0160
void DecodeEnergies(const TTesmoBlock &Block, TTesmoDisplay &Display);            // 2080

// The digital-input counters (03A0, 2160): on the Digital I/O page, and as the pulse-input
// rows of the Real-Time energy page.
void DecodeDICounters(const TTesmoBlock &Block, TTesmoDisplay &Display);
void DecodePulseInputRows(const TTesmoBlock &Block, TTesmoDisplay &Display);

// Settings blocks: the settings page on show loads the image again; the General blocks then
// re-apply the wiring, whatever page is on show.
void ThenReloadSettings(const TTesmoBlock &Block, TTesmoDisplay &Display);
void ThenShowWiringPanels(const TTesmoBlock &Block, TTesmoDisplay &Display);

// The TOU general block (0800, 1120): the meter's fault status word, word 14, as its message.
void DecodeTOUFaultStatus(const TTesmoBlock &Block, TTesmoDisplay &Display);
