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

// Harmonic pages: the THD of the voltages and currents (0400, on Energy and Harmonics and the
// spectrum pages from "2.01"), the spectra of the map below
// "2.01" (0406 x43 but not on a Tesmo B, x73 only on it; 0430, 044E), of the map from "2.01"
// (0406 x91, 0460 x90), one phase per block from "3.01" (23E1.., 249B..), and the THD page.
void DecodeTHDLabels(const TTesmoBlock &Block, TTesmoDisplay &Display);             // 0400
void DecodeVoltageSpectrum15(const TTesmoBlock &Block, TTesmoDisplay &Display);     // 0406
void DecodeVoltageSpectrum25(const TTesmoBlock &Block, TTesmoDisplay &Display);     // 0406
void DecodeVoltageSpectrum31(const TTesmoBlock &Block, TTesmoDisplay &Display);     // 0406
void DecodeCurrentSpectrum15(const TTesmoBlock &Block, TTesmoDisplay &Display);     // 0430
void DecodeCurrentSpectrum25(const TTesmoBlock &Block, TTesmoDisplay &Display);     // 044E
void DecodeCurrentSpectrum31(const TTesmoBlock &Block, TTesmoDisplay &Display);     // 0460
void DecodeVoltagePhaseSpectrum(const TTesmoBlock &Block, TTesmoDisplay &Display);  // 23E1..
void DecodeCurrentPhaseSpectrum(const TTesmoBlock &Block, TTesmoDisplay &Display);  // 249B..
void DecodeTHDPage(const TTesmoBlock &Block, TTesmoDisplay &Display);               // 23C0

// Sequence Component and Phase Angles pages from "3.01".
void DecodeSequenceUnbalance(const TTesmoBlock &Block, TTesmoDisplay &Display);     // 2020
void DecodeSequenceComponents(const TTesmoBlock &Block, TTesmoDisplay &Display);    // 2380
void DecodePhaseAngles(const TTesmoBlock &Block, TTesmoDisplay &Display);           // 238C

// Settings blocks: the settings page on show loads the image again; the General blocks then
// re-apply the wiring, whatever page is on show.
void ThenReloadSettings(const TTesmoBlock &Block, TTesmoDisplay &Display);
void ThenShowWiringPanels(const TTesmoBlock &Block, TTesmoDisplay &Display);
