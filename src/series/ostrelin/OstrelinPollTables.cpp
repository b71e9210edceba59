/*
 * Holds the request texts for cyclic page reads, reads on entering a page, clock setting and
 * logging. The page lookups share one template search over two tables, and the logging list is
 * filtered by the item switches in the given state. Page polls and logging use the same block
 * texts, so a change to one of those constants alters both. The functions only return texts and
 * keep no state; queueing is left to the caller.
 */
#include "series/ostrelin/OstrelinPollTables.h"

#include "series/ostrelin/OstrelinTypes.h"
#include "shell/settingsfile/RegisterEncoder.h"

namespace {

// After the address come function 03, the start address and the register count: here 0x24 = 36
// registers from 0x0130.
const char *const OstrelinRealTimeRead = "01,03,01,30,00,24";
const char *const OstrelinEnergyRead = "01,03,01,56,00,10";
const char *const OstrelinTHDRead = "01,03,01,68,00,08";
// 0x66 is 102 registers, so the block ends right before 0x01D6, where the current block starts.
const char *const OstrelinVoltageHarmonicsRead = "01,03,01,70,00,66";
const char *const OstrelinCurrentHarmonicsRead = "01,03,01,D6,00,63";

struct TOstrelinPageReads
{
    int Page;
    QStringList Reads;
};

// The Digital I/O page alternates relays and inputs, the THD page cycles the THD block and the
// two harmonic blocks, the Max and Min page alternates maxima and minima; each starts over at
// its first read after a page change.
const TOstrelinPageReads OstrelinPollTable[] = {
    {qaRealTimeMetering, {OstrelinRealTimeRead}},
    {qaDigitalIO, {"01,01,00,00,00,02", "01,02,00,00,00,04"}},
    {qaEnergy, {OstrelinEnergyRead}},
    {qaTHD, {OstrelinTHDRead, OstrelinVoltageHarmonicsRead, OstrelinCurrentHarmonicsRead}},
    {qaVoltageSpectrum, {OstrelinVoltageHarmonicsRead}},
    {qaCurrentSpectrum, {OstrelinCurrentHarmonicsRead}},
    {qaPhaseAngles, {"01,03,03,9D,00,08"}},
    {qaMaxAndMin, {"01,03,02,39,00,78", "01,03,02,B0,00,77"}},
    {qaAlarmLog, {"01,03,03,54,00,49"}},
    {qaDeviceInformation, {"01,03,03,2A,00,06"}},
};

// The demand-window register is read for both models.
const TOstrelinPageReads OstrelinPageQueryTable[] = {
    {qaDeviceInformation, {"01,03,05,10,00,09", "01,03,05,2D,00,03"}},
    {qaGeneralSettings, {"01,03,01,00,00,13", "01,03,01,13,00,01"}},
    {qaAlarmSettings, {"01,03,03,30,00,1F"}},
};

template <std::size_t N>
QStringList OstrelinReadsOf(const TOstrelinPageReads (&Table)[N], int Page)
{
    // The first matching row wins, so a page needs all its reads in one row.
    for (const TOstrelinPageReads &Row : Table)
        if (Row.Page == Page)
            return Row.Reads;
    return {};
}

using OstrelinLogSt = TOstrelinLogState;

// Demand values sit in the Real-Time block, so either switch asks for that one read.
bool OstrelinLogsRealTime(const OstrelinLogSt &S) { return S.Flags.LogRealTime || S.Flags.LogDemand; }
bool OstrelinLogsEnergy(const OstrelinLogSt &S) { return S.Flags.LogEnergy; }
bool OstrelinLogsTHD(const OstrelinLogSt &S) { return S.Flags.LogTHD; }
bool OstrelinLogsHarmonics(const OstrelinLogSt &S)
{
    // LogSpectrum needs the harmonic blocks even when OnlyLogTHD is set, which limits the THD item
    // alone.
    return (S.Flags.LogTHD && !S.OnlyLogTHD) || S.Flags.LogSpectrum;
}

struct TOstrelinLogRead
{
    bool (*Needed)(const OstrelinLogSt &S);
    const char *Text;
};

// With only LogTHD on, three reads are listed, the THD block first; with OnlyLogTHD set as well,
// just that first one.
const TOstrelinLogRead OstrelinLogReads[] = {
    {OstrelinLogsRealTime, OstrelinRealTimeRead},
    {OstrelinLogsEnergy, OstrelinEnergyRead},
    {OstrelinLogsTHD, OstrelinTHDRead},
    {OstrelinLogsHarmonics, OstrelinVoltageHarmonicsRead},
    {OstrelinLogsHarmonics, OstrelinCurrentHarmonicsRead},
};

}  // namespace

const QString OstrelinIdentificationProbe = QStringLiteral("99,03,05,10,00,09");
const QString OstrelinGeneralRead = QStringLiteral("01,03,01,00,00,13");

QStringList OstrelinPollBlocks(int Page)
{
    return OstrelinReadsOf(OstrelinPollTable, Page);
}

QStringList OstrelinPageQueries(int Page)
{
    return OstrelinReadsOf(OstrelinPageQueryTable, Page);
}

QString OstrelinClockSetQuery(const QDateTime &Now)
{
    const QDate Date = Now.date();
    const QTime Time = Now.time();
    // Year 2024 travels as the single word 0x07E8; milliseconds are dropped.
    return RegisterWriteRequest("10", 0x032A,
                                {quint16(Date.year()), quint16(Date.month()), quint16(Date.day()),
                                 quint16(Time.hour()), quint16(Time.minute()),
                                 quint16(Time.second())});
}

QStringList OstrelinLogQueries(const TOstrelinLogState &State)
{
    QStringList Reads;
    for (const TOstrelinLogRead &Read : OstrelinLogReads)
        if (Read.Needed(State))
            Reads << QString::fromLatin1(Read.Text);
    return Reads;
}
