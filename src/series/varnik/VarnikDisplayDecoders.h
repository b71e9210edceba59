#pragma once

#include "series/varnik/VarnikDisplay.h"

// The decoders of the rows of the Varnik display table, by the pages they serve. Each reads only
// the registers its row guarantees (or, for rows without a count, those the answer holds).

// Real-Time Metering and Energy pages.
void DecodeRealTime(const TVarnikBlock &Block, TVarnikDisplay &Display);          // 4000
void DecodeCurrentDemands(const TVarnikBlock &Block, TVarnikDisplay &Display);    // 4600
void DecodeAnalogInputRows(const TVarnikBlock &Block, TVarnikDisplay &Display);   // 4381
void DecodeEnergyTotals(const TVarnikBlock &Block, TVarnikDisplay &Display);      // 4048
void DecodePhaseEnergies(const TVarnikBlock &Block, TVarnikDisplay &Display);     // 4620
void DecodePulseInputList(const TVarnikBlock &Block, TVarnikDisplay &Display);    // 4349

// I/O module reading pages (set 1: IO11, IO21, IO31; set 2: IO12, IO22, IO32).
void DecodeModuleCounters1(const TVarnikBlock &Block, TVarnikDisplay &Display);   // 4349
void DecodeModuleCounters2(const TVarnikBlock &Block, TVarnikDisplay &Display);
void DecodeModuleAnalogs1(const TVarnikBlock &Block, TVarnikDisplay &Display);    // 4381
void DecodeModuleAnalogs2(const TVarnikBlock &Block, TVarnikDisplay &Display);

// Harmonic pages.
void DecodeTHD(const TVarnikBlock &Block, TVarnikDisplay &Display);               // 405A
void DecodeVoltageSpectrum(const TVarnikBlock &Block, TVarnikDisplay &Display);   // 4062
void DecodeVoltageTHD(const TVarnikBlock &Block, TVarnikDisplay &Display);        // 4062
void DecodeCurrentSpectrum(const TVarnikBlock &Block, TVarnikDisplay &Display);   // 40C8
void DecodeCurrentTHD(const TVarnikBlock &Block, TVarnikDisplay &Display);        // 40C8
void DecodeSpectrum32(const TVarnikBlock &Block, TVarnikDisplay &Display);        // 4500, 4560

// Sequence component and phase angle pages.
void DecodeSequence(const TVarnikBlock &Block, TVarnikDisplay &Display);          // 4294
void DecodeSequenceUnbalance(const TVarnikBlock &Block, TVarnikDisplay &Display); // 403C
void DecodePhaseAngles(const TVarnikBlock &Block, TVarnikDisplay &Display);       // 42A0

// Status blocks: the Alarm Log and SOE Log pointers, System Status.
void DecodeAlarmStatus(const TVarnikBlock &Block, TVarnikDisplay &Display);       // 102E
void DecodeSOEPointer(const TVarnikBlock &Block, TVarnikDisplay &Display);        // 102E
void DecodeDeviceStatus(const TVarnikBlock &Block, TVarnikDisplay &Display);      // 102E
void DecodeSeal(const TVarnikBlock &Block, TVarnikDisplay &Display);              // 101D
void DecodeDeviceClock(const TVarnikBlock &Block, TVarnikDisplay &Display);       // 103F, 1040
void DecodeProfibusAddress(const TVarnikBlock &Block, TVarnikDisplay &Display);   // FF00

// Record lists: Max and Min, SOE Log, Alarm Log; the Event Log's pointer and windows.
void DecodeMaxima(const TVarnikBlock &Block, TVarnikDisplay &Display);            // 4136, 4191
void DecodeMinima(const TVarnikBlock &Block, TVarnikDisplay &Display);            // 41E5, 4240
void DecodeDemandMaxima(const TVarnikBlock &Block, TVarnikDisplay &Display);      // 4606
void DecodeSOERecords(const TVarnikBlock &Block, TVarnikDisplay &Display);        // 4399, 43E9
void DecodeAlarmRecords(const TVarnikBlock &Block, TVarnikDisplay &Display);      // 42A9, 42F9
void DecodeEventLog(const TVarnikBlock &Block, TVarnikDisplay &Display);          // 8CFD
// The Waveform Log: legacy list and headers, legacy sample blocks (whatever page is on show),
// paged windows and status.
void DecodeWaveformLegacyList(const TVarnikBlock &Block, TVarnikDisplay &Display);    // 801E
void DecodeWaveformLegacySamples(const TVarnikBlock &Block, TVarnikDisplay &Display); // 8021..8C2E
void DecodeWaveformWindow(const TVarnikBlock &Block, TVarnikDisplay &Display);        // 8E00
void DecodeWaveformStatus(const TVarnikBlock &Block, TVarnikDisplay &Display);        // 8E02

// Identification blocks: Device Information, and the demand panel of Real-Time Metering.
void DecodeMeterInfo(const TVarnikBlock &Block, TVarnikDisplay &Display);         // F000
void DecodeDemandPanel(const TVarnikBlock &Block, TVarnikDisplay &Display);       // F000
void DecodeModuleList(const TVarnikBlock &Block, TVarnikDisplay &Display);        // F009
void DecodeSerialNumber(const TVarnikBlock &Block, TVarnikDisplay &Display);      // F040
void DecodeDeviceName(const TVarnikBlock &Block, TVarnikDisplay &Display);        // F050
void DecodeSystemFrequency(const TVarnikBlock &Block, TVarnikDisplay &Display);   // F112

// Settings pages (VarnikSettingsReload.h): the reload of the settings page on show, by the
// row's class or, for the General blocks, by the firmware and model.
void ThenReloadSettings(const TVarnikBlock &Block, TVarnikDisplay &Display);
void ReloadQBGeneralPage(const TVarnikBlock &Block, TVarnikDisplay &Display);
void ReloadQBGGeneralPage(const TVarnikBlock &Block, TVarnikDisplay &Display);
void ReloadQBNGeneralPage(const TVarnikBlock &Block, TVarnikDisplay &Display);
// The Settings tree by the identified firmware (F000, whatever page is on show).
void ThenKeepSettingsTree(const TVarnikBlock &Block, TVarnikDisplay &Display);
// Enabling on settings pages.
void DecodePulseInputTypes(const TVarnikBlock &Block, TVarnikDisplay &Display);       // 109E
void DecodeAnalogInputPresence(const TVarnikBlock &Block, TVarnikDisplay &Display);   // 102E
void DecodeModuleTypes(const TVarnikBlock &Block, TVarnikDisplay &Display);           // F200
void DecodeBaudrate2Enabling(const TVarnikBlock &Block, TVarnikDisplay &Display);     // F000
void DecodeParityEnabling(const TVarnikBlock &Block, TVarnikDisplay &Display);        // F000
void DecodeNet2Enabling(const TVarnikBlock &Block, TVarnikDisplay &Display);          // F000
// The time-of-use fault status word (7800): a "Confirm" message for its first fault bit.
void DecodeTOUFaultStatus(const TVarnikBlock &Block, TVarnikDisplay &Display);

// Energy-by-tariff pages: the energies of 7200, 7300 (current month) and 7232, 7332 (prior
// month), the maximum demands of 7500 and 7560.
void DecodeTariffEnergies(const TVarnikBlock &Block, TVarnikDisplay &Display);
void DecodeTariffDemands(const TVarnikBlock &Block, TVarnikDisplay &Display);
// The label of pair 5t + q of an energy block: energy q ("LabelEp_pos", "LabelEp_neg", "Eq_L",
// "Eq_C", "LabelEs") of tariff t ("sharp", "peak", "trough", "even", "total"), then Ending
// ("", "_Inc", "_last", "_last_Inc"); empty outside the 25 pairs.
QString VarnikTariffEnergyLabel(int Pair, const char *Ending);

// Identification texts: the model name of the identification ("Unknown" for a code the
// series does not know), and a text with every character outside " ".."~" removed.
QString VarnikModelNameOfIdent(const QString &IdentText);
QString VarnikPrintableText(const QString &Text);
