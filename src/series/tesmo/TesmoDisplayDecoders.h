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
// The text of an energy pair of kind Kind (0 active, 1 reactive, 2 apparent), plain or
// secondary.
QString TesmoEnergyText(const TFormTesmoForm &Device, int Kind, bool Secondary, quint16 Hi, quint16 Lo);

// The energy-by-tariff pages: energies and demands per tariff of the map below "3.01"
// (tariff-major: 0200 current and 0232 prior month, 0500 demand, value first) and of the map
// from "3.01" (quantity-major: the 12 energy blocks 3500.., 35F0.., 3800.., 38F0.., secondary
// texts when the meter reads secondary energy; the demand blocks 3B00, 3B64, stamp first).
void DecodeTariffMajorEnergies(const TTesmoBlock &Block, TTesmoDisplay &Display);     // 0200, 0232
void DecodeTariffMajorDemands(const TTesmoBlock &Block, TTesmoDisplay &Display);      // 0500
void DecodeQuantityMajorEnergies(const TTesmoBlock &Block, TTesmoDisplay &Display);   // 3500..
void DecodeQuantityMajorDemands(const TTesmoBlock &Block, TTesmoDisplay &Display);    // 3B00, 3B64

// The digital-input counters (03A0, 2160): on the Digital I/O page, and as the pulse-input
// rows of the Real-Time energy page.
void DecodeDICounters(const TTesmoBlock &Block, TTesmoDisplay &Display);
void DecodePulseInputRows(const TTesmoBlock &Block, TTesmoDisplay &Display);

// Device information (TesmoInfoDisplay.cpp): the identification on each page class, the
// expansion module of the two maps, serial number, vendor texts, frequency, temperature, the
// Pluvex-Profi address (for the view to show), run times, clocks, wiring check, seal and tariff.
void DecodeIdentificationQF(const TTesmoBlock &Block, TTesmoDisplay &Display);     // F000
void DecodeIdentificationQC(const TTesmoBlock &Block, TTesmoDisplay &Display);     // F000
void DecodeIdentificationQF3(const TTesmoBlock &Block, TTesmoDisplay &Display);    // F000
void DecodeModuleOld(const TTesmoBlock &Block, TTesmoDisplay &Display);            // F010, F025
void DecodeModuleNew(const TTesmoBlock &Block, TTesmoDisplay &Display);            // F025
void DecodeSerialNumber(const TTesmoBlock &Block, TTesmoDisplay &Display);         // F040
void DecodeVendorTexts(const TTesmoBlock &Block, TTesmoDisplay &Display);          // F068
void DecodeSystemFrequency(const TTesmoBlock &Block, TTesmoDisplay &Display);      // F100
void DecodeDeviceTemperature(const TTesmoBlock &Block, TTesmoDisplay &Display);    // F009
void DecodeProfibusAddress(const TTesmoBlock &Block, TTesmoDisplay &Display);      // FF00
void DecodeRunTimes(const TTesmoBlock &Block, TTesmoDisplay &Display);             // 0180
void DecodeDeviceRunTime(const TTesmoBlock &Block, TTesmoDisplay &Display);        // 047C
void DecodeClockNoWeekday(const TTesmoBlock &Block, TTesmoDisplay &Display);       // 0184 x6
void DecodeClock(const TTesmoBlock &Block, TTesmoDisplay &Display);                // 0184 x7
void DecodeClockAndRunTimes(const TTesmoBlock &Block, TTesmoDisplay &Display);     // 2280
void DecodeWiringSealAndTariff(const TTesmoBlock &Block, TTesmoDisplay &Display);  // 22C0
// The lines of the wiring check word, each ended by CR LF; "OK" without a problem.
QString TesmoWiringCheckText(quint16 Word);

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

// Max and Min: maxima, minima and demand maxima of the map below "3.01" without stamps (0460)
// and value first (1000), of the map from "3.01" stamp first (3000 maxima, 307C minima).
void DecodeMaxMinNoStamps(const TTesmoBlock &Block, TTesmoDisplay &Display);     // 0460
void DecodeMaxMinValueFirst(const TTesmoBlock &Block, TTesmoDisplay &Display);   // 1000
void DecodeMaxima(const TTesmoBlock &Block, TTesmoDisplay &Display);             // 3000
void DecodeMinima(const TTesmoBlock &Block, TTesmoDisplay &Display);             // 307C

// The record lists: SOE records 1 to 10 (0300, 3200) and 11 to 20 (0332, 3232), the 16 alarm
// records (3300), the 16 power-quality event records (3400), and the newest record number of
// each list (0385, 32C5, 22C3, 22C4).
void DecodeSOEFirstRecords(const TTesmoBlock &Block, TTesmoDisplay &Display);
void DecodeSOELastRecords(const TTesmoBlock &Block, TTesmoDisplay &Display);
void DecodeAlarmRecords(const TTesmoBlock &Block, TTesmoDisplay &Display);
void DecodePQEventRecords(const TTesmoBlock &Block, TTesmoDisplay &Display);
void DecodeNewestRecordNumber(const TTesmoBlock &Block, TTesmoDisplay &Display);

// The texts of the record fields: an alarm's status word as "Out" (low byte set) or "In" and
// its limit number (high byte + 1); the reason bits of a power-quality event.
QString TesmoAlarmStatusText(quint16 Status);
QString TesmoAlarmLimitText(quint16 Status);
QString TesmoPQReasonText(quint16 Bits);

// The TOU general block (0800, 1120): the meter's fault status word, word 14, as its message.
void DecodeTOUFaultStatus(const TTesmoBlock &Block, TTesmoDisplay &Display);
