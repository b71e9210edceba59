/*
 * Chooses the Modbus reads of a Tesmo logging cycle by walking one table whose rows pair a
 * condition with a request text. The conditions are small predicates over the firmware generation,
 * the configured model and the log items switched on. Each row's predicate builds on Old or New,
 * so one cycle never mixes reads of the two register maps. The order of the table is the order of
 * the queue.
 */
#include "series/tesmo/TesmoLogCycle.h"

namespace {

using St = TTesmoLogState;

struct TLogRead
{
    bool (*Needed)(const St &S);
    // Unit, function, start and count as hexadecimal bytes: "01,03,01,30,00,25" reads 0x25 = 37
    // registers from 0x0130 of unit 1. No checksum is included.
    const char *Text;
};

// Includes fgFrom201, which Mid then singles out.
bool Old(const St &S) { return S.Gen != fgFrom301; }
bool New(const St &S) { return S.Gen == fgFrom301; }
bool Mid(const St &S) { return S.Gen == fgFrom201; }
bool Is(const St &S, int Model) { return S.Model == Model; }

bool RealTimeOrDemand(const St &S) { return S.Flags.LogRealTime || S.Flags.LogDemand; }
// The pulse input item needs the counters but not the input states, so with it alone only the
// counters are read.
bool CountsInputs(const St &S) { return S.Flags.LogCounter || S.Flags.LogPulseInput; }

// Below "3.01".
bool OldRealTime(const St &S) { return Old(S) && RealTimeOrDemand(S); }
bool OldEnergy(const St &S) { return Old(S) && S.Flags.LogEnergy; }
bool OldPhaseEnergy(const St &S)
{
    // Model lmC has these in both older generations, the others except lmD only from fgFrom201.
    return OldEnergy(S) && !Is(S, lmD) && (Mid(S) || Is(S, lmC));
}
bool OldTariffs(const St &S) { return Old(S) && S.Flags.LogEnergyTOU && Is(S, lmC); }
bool OldCounterModels(const St &S) { return Old(S) && (Is(S, lmC) || (Is(S, lmB) && Mid(S))); }
bool OldInputStates(const St &S) { return OldCounterModels(S) && S.Flags.LogCounter; }
bool OldCounters(const St &S) { return OldCounterModels(S) && CountsInputs(S); }
bool OldHarmonicModels(const St &S)
{
    return Old(S) && (Is(S, lmA) || Is(S, lmB) || (Is(S, lmC) && Mid(S)));
}
bool OldTHD(const St &S) { return OldHarmonicModels(S) && S.Flags.LogTHD; }
bool OldSpectrum(const St &S) { return OldHarmonicModels(S) && S.Flags.LogSpectrum; }
// The three spectrum predicates exclude one another, so a cycle gets at most one pair of these
// reads.
bool Spectrum31(const St &S) { return OldSpectrum(S) && Mid(S); }
bool Spectrum25(const St &S) { return OldSpectrum(S) && !Mid(S) && Is(S, lmB); }
// Without Mid, OldHarmonicModels admits only lmA and lmB, so this leaves lmA.
bool Spectrum15(const St &S) { return OldSpectrum(S) && !Mid(S) && !Is(S, lmB); }

// From "3.01".
bool NewRealTime(const St &S) { return New(S) && RealTimeOrDemand(S); }
bool NewEnergy(const St &S) { return New(S) && S.Flags.LogEnergy; }
// Three reads of 80 registers run from 0x3500 to 0x35EF, because one Modbus read returns at most
// 125.
bool NewTariffs(const St &S) { return New(S) && S.Flags.LogEnergyTOU && Is(S, lmC); }
bool NewInputStates(const St &S) { return New(S) && !Is(S, lmD) && S.Flags.LogCounter; }
bool NewCounters(const St &S) { return New(S) && !Is(S, lmD) && CountsInputs(S); }
bool NewTHD(const St &S) { return New(S) && !Is(S, lmD) && S.Flags.LogTHD; }
// Seven adjoining reads of 62 registers, 434 from 0x23E1 to 0x2592.
bool NewSpectrum(const St &S) { return New(S) && !Is(S, lmD) && S.Flags.LogSpectrum; }
bool NewAngles(const St &S) { return New(S) && !Is(S, lmD) && S.Flags.LogPhaseAngle; }

// Function 02 reads discrete inputs: four of them from address 0.
const char *const InputStates = "01,02,00,00,00,04";

// The reads of one item stay next to each other; the Counter item reads the input states
// before the counters.
const TLogRead LogReads[] = {
    {OldRealTime, "01,03,01,30,00,25"},
    {OldEnergy, "01,03,01,56,00,0A"},
    {OldPhaseEnergy, "01,03,01,60,00,1E"},
    {OldTariffs, "01,03,02,00,00,32"},
    {OldInputStates, InputStates},
    {OldCounters, "01,03,03,A0,00,08"},
    {OldTHD, "01,03,04,00,00,06"},
    {Spectrum31, "01,03,04,06,00,5B"},
    {Spectrum31, "01,03,04,60,00,5A"},
    {Spectrum25, "01,03,04,06,00,49"},
    {Spectrum25, "01,03,04,4E,00,48"},
    {Spectrum15, "01,03,04,06,00,2B"},
    {Spectrum15, "01,03,04,30,00,2A"},
    {NewRealTime, "01,03,21,80,00,62"},
    {NewEnergy, "01,03,20,80,00,54"},
    {NewTariffs, "01,03,35,00,00,50"},
    {NewTariffs, "01,03,35,50,00,50"},
    {NewTariffs, "01,03,35,A0,00,50"},
    {NewInputStates, InputStates},
    {NewCounters, "01,03,21,60,00,08"},
    {NewTHD, "01,03,23,C0,00,21"},
    {NewSpectrum, "01,03,23,E1,00,3E"},
    {NewSpectrum, "01,03,24,1F,00,3E"},
    {NewSpectrum, "01,03,24,5D,00,3E"},
    {NewSpectrum, "01,03,24,9B,00,3E"},
    {NewSpectrum, "01,03,24,D9,00,3E"},
    {NewSpectrum, "01,03,25,17,00,3E"},
    {NewSpectrum, "01,03,25,55,00,3E"},
    {NewAngles, "01,03,23,8C,00,05"},
};

}  // namespace

QStringList TesmoLogQueries(const TTesmoLogState &State)
{
    QStringList Reads;
    for (const TLogRead &Read : LogReads)
        if (Read.Needed(State))
            Reads << QString::fromLatin1(Read.Text);
    return Reads;
}

bool TesmoLogsSpectrum32(bool LogSpectrum, TTesmoFirmwareGen Gen, int DetectedModel)
{
    // Goes by the detected model, whereas the table above goes by the configured one.
    return LogSpectrum && Gen == fgFrom301 && DetectedModel != lmA && DetectedModel != lmD;
}
