/*
 * Turns the enabled log items into register reads by walking one table of conditions and request
 * texts, so a block is read exactly when its condition holds for the state passed in. Nothing is
 * kept between calls.
 */
#include "series/pyrel/PyrelLogCycle.h"

namespace {

using PyrelLogSt = TPyrelLogState;

bool PyrelLogsRealTime(const PyrelLogSt &S) { return S.Flags.LogRealTime; }
bool PyrelLogsDemand(const PyrelLogSt &S) { return S.Flags.LogDemand; }
bool PyrelLogsTHD(const PyrelLogSt &S) { return S.Flags.LogTHD; }
bool PyrelLogsEnergy(const PyrelLogSt &S) { return S.Flags.LogEnergy; }
// The harmonic blocks bring the spectra and the THD details; with "OnlyLogTHD" the THD item
// goes without its details.
bool PyrelLogsHarmonics(const PyrelLogSt &S)
{
    // With LogTHD and OnlyLogTHD set and nothing else, this is false and the cycle has one read,
    // the one at 4042. LogSpectrum brings in both harmonic blocks whatever OnlyLogTHD says.
    return (S.Flags.LogTHD && !S.OnlyLogTHD) || S.Flags.LogSpectrum;
}

struct TPyrelLogRead
{
    bool (*Needed)(const PyrelLogSt &S);
    const char *Text;
};

const TPyrelLogRead PyrelLogReads[] = {
    {PyrelLogsRealTime, "01,03,40,00,00,42"},
    {PyrelLogsDemand, "01,03,41,24,00,6C"},
    {PyrelLogsDemand, "01,03,41,90,00,56"},
    {PyrelLogsTHD, "01,03,40,42,00,08"},
    {PyrelLogsHarmonics, "01,03,40,4A,00,66"},
    {PyrelLogsHarmonics, "01,03,40,B0,00,63"},
    {PyrelLogsEnergy, "01,03,11,B2,00,12"},
};

}  // namespace

QStringList PyrelLogQueries(const TPyrelLogState &State)
{
    QStringList Reads;
    for (const TPyrelLogRead &Read : PyrelLogReads)
        if (Read.Needed(State))
            Reads << QString::fromLatin1(Read.Text);
    return Reads;
}

QVector<LogItem> PyrelLogSheetItems()
{
    return {liRealTime, liDemand, liEnergy, liTHD, liVHS, liIHS};
}
