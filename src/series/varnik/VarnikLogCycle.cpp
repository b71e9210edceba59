/*
 * Builds the Modbus read requests of one logging cycle from a fixed table. Each row pairs a
 * request with a predicate on the logging state, and the walk keeps the rows whose predicate
 * holds, so table order becomes queue order. The predicates combine the item flags with firmware
 * and model, and take the 32-harmonics flag as already derived.
 */
#include "series/varnik/VarnikLogCycle.h"

#include "series/varnik/VarnikFirmware.h"
#include "series/varnik/VarnikTypes.h"

namespace {

using St = TVarnikLogState;
namespace FW = VarnikFirmware;

struct TLogRead
{
    bool (*Needed)(const St &S);
    // Unit, function, start and count as hex bytes: "01,03,46,20,00,1E" reads 30 registers from
    // 0x4620.
    const char *Text;
};

bool RealTimeOrDemand(const St &S) { return S.Flags.LogRealTime || S.Flags.LogDemand; }
bool CurrentDemands(const St &S) { return S.Flags.LogDemand && FW::AtLeast(S.Firmware, "1.40"); }
bool PhaseEnergies(const St &S) { return S.Flags.LogEnergy && FW::AtLeast(S.Firmware, "3.02"); }
bool Energy(const St &S) { return S.Flags.LogEnergy; }
bool TariffEnergy(const St &S) { return S.Flags.LogEnergyTOU && S.SubType == imB; }
bool InputStates(const St &S) { return S.Flags.LogCounter; }
bool InputCounters(const St &S) { return S.Flags.LogPulseInput || S.Flags.LogCounter; }
bool AnalogInputs(const St &S) { return S.Flags.LogAnalogInput; }
bool THD(const St &S) { return S.Flags.LogTHD; }
// The THD item takes its odd, even, crest and K values from the spectrum blocks.
bool Spectrum(const St &S) { return (S.Flags.LogTHD && !S.OnlyLogTHD) || S.Flags.LogSpectrum; }
// The 32-harmonics flag alone reads nothing; the spectrum blocks must be wanted too.
bool Spectrum32(const St &S) { return Spectrum(S) && S.Flags.LogSpectrum32; }
bool PhaseAngles(const St &S) { return S.Flags.LogPhaseAngle; }

// The reads of one item stay next to each other.
const TLogRead LogReads[] = {
    {RealTimeOrDemand, "01,03,40,00,00,48"},
    {CurrentDemands, "01,03,46,00,00,06"},
    {PhaseEnergies, "01,03,46,20,00,1E"},
    {Energy, "01,03,40,48,00,12"},
    {TariffEnergy, "01,03,72,00,00,34"},
    {InputStates, "01,02,00,00,00,1C"},
    {InputCounters, "01,03,43,49,00,38"},
    {AnalogInputs, "01,03,43,81,00,18"},
    {THD, "01,03,40,5A,00,08"},
    {Spectrum, "01,03,40,62,00,66"},
    {Spectrum, "01,03,40,C8,00,63"},
    {Spectrum32, "01,03,45,00,00,60"},
    {Spectrum32, "01,03,45,60,00,60"},
    {PhaseAngles, "01,03,42,A0,00,09"},
};

}  // namespace

QStringList VarnikLogQueries(const TVarnikLogState &State)
{
    QStringList Reads;
    for (const TLogRead &Read : LogReads)
        if (Read.Needed(State))
            Reads << QString::fromLatin1(Read.Text);
    return Reads;
}

bool VarnikLogsHarmonics32(bool LogSpectrum, const QString &Firmware, int DetectedSubType)
{
    // Both conditions must hold to exclude the spectra: another detected model at "2.90" still
    // logs them, and so does the plain model from "3.01" on.
    return LogSpectrum && !(FW::Below(Firmware, "3.01") && DetectedSubType == imBase);
}
