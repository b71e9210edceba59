/*
 * Holds the Modbus request texts of each page and picks out the row that belongs to the page asked
 * for. A read is written as hex bytes: address, function, start and count, high byte first, so
 * "01,03,40,00,00,42" reads 66 registers from 0x4000. The rows of PyrelResponseCapture.cpp
 * recognise an answer by its start and exact count, so a read changed here must be changed there
 * too or its answer is no longer captured. The start-up reads and the clock write are built apart
 * from the tables.
 */
#include "series/pyrel/PyrelPollTables.h"

#include "comm/protocol/glbMain.h"
#include "series/pyrel/PyrelTypes.h"
#include "shell/device/ScheduledReadsMemo.h"

// Function 03 unless the text says otherwise; a page polls its row in turn and starts it over.
const QVector<TPyrelPageReads> PyrelPollTable = {
    {qhRealTimeMetering, {"01,03,40,00,00,42"}},
    {qhDigitalIO, {"01,01,00,00,00,02", "01,02,00,00,00,04"}},
    {qhDemand, {"01,03,41,1E,00,06", "01,03,41,24,00,6C", "01,03,41,90,00,56"}},
    {qhTHD, {"01,03,40,42,00,08", "01,03,40,4A,00,66", "01,03,40,B0,00,63"}},
    {qhVoltageSpectrum, {"01,03,40,4A,00,66"}},
    {qhCurrentSpectrum, {"01,03,40,B0,00,63"}},
    {qhSequenceComponent, {"01,03,40,3C,00,04", "01,03,44,A8,00,0C"}},
    {qhPhaseAngles, {"01,03,44,B4,00,09"}},
    {qhEnergyRealTime, {"01,03,11,B2,00,12"}},
    {qhCurrentMonthTOU, {"01,03,13,F8,00,32"}},
    {qhCurrentMonthTOUA, {"01,03,13,98,00,20"}},
    {qhCurrentMonthTOUB, {"01,03,13,B8,00,20"}},
    {qhCurrentMonthTOUC, {"01,03,13,D8,00,20"}},
    {qhPriorMonthTOU, {"01,03,13,00,00,06", "01,03,13,66,00,32"}},
    {qhPriorMonthTOUA, {"01,03,13,00,00,06", "01,03,13,06,00,20"}},
    {qhPriorMonthTOUB, {"01,03,13,00,00,06", "01,03,13,26,00,20"}},
    {qhPriorMonthTOUC, {"01,03,13,00,00,06", "01,03,13,46,00,20"}},
    {qhCumulativeTOU, {"01,03,14,8A,00,32"}},
    {qhCumulativeTOUA, {"01,03,14,2A,00,20"}},
    {qhCumulativeTOUB, {"01,03,14,4A,00,20"}},
    {qhCumulativeTOUC, {"01,03,14,6A,00,20"}},
    {qhFrozenEnergyRealTime, {"01,03,11,C4,00,06", "01,03,12,EE,00,12"}},
    {qhFrozenCurrentMonthTOU, {"01,03,11,C4,00,06", "01,03,12,BC,00,32"}},
    {qhFrozenCurrentMonthTOUA, {"01,03,11,C4,00,06", "01,03,12,5C,00,20"}},
    {qhFrozenCurrentMonthTOUB, {"01,03,11,C4,00,06", "01,03,12,7C,00,20"}},
    {qhFrozenCurrentMonthTOUC, {"01,03,11,C4,00,06", "01,03,12,9C,00,20"}},
    {qhFrozenCumulativeTOU, {"01,03,11,C4,00,06", "01,03,12,2A,00,32"}},
    {qhFrozenCumulativeTOUA, {"01,03,11,C4,00,06", "01,03,11,CA,00,20"}},
    {qhFrozenCumulativeTOUB, {"01,03,11,C4,00,06", "01,03,11,EA,00,20"}},
    {qhFrozenCumulativeTOUC, {"01,03,11,C4,00,06", "01,03,12,0A,00,20"}},
    {qhMaxMinCurrent,
     {"01,03,41,E6,00,5B", "01,03,42,41,00,54", "01,03,42,95,00,5B", "01,03,42,F0,00,54"}},
    {qhMaxMinPrior,
     {"01,03,43,44,00,06", "01,03,43,4A,00,5B", "01,03,43,A5,00,54", "01,03,43,F9,00,5B",
      "01,03,44,54,00,54"}},
    {qhVoltageEligibilityDaily,
     {"01,03,32,CE,00,0A", "01,03,32,F6,00,08", "01,03,33,94,00,06", "01,03,33,5E,00,0A",
      "01,03,33,7C,00,08"}},
    {qhVoltageEligibilityMonthly,
     {"01,03,32,D8,00,0A", "01,03,32,FE,00,08", "01,03,33,9A,00,06", "01,03,33,68,00,0A",
      "01,03,33,84,00,08"}},
    {qhVoltageEligibilityYearly,
     {"01,03,32,E2,00,0A", "01,03,33,06,00,08", "01,03,33,A0,00,06", "01,03,33,72,00,0A",
      "01,03,33,8C,00,08"}},
    {qhVoltageEligibilityCumulative, {"01,03,32,EC,00,0A", "01,03,33,0E,00,08"}},
    {qhVoltageEligibilityFrozen,
     {"01,03,33,AC,00,06", "01,03,33,16,00,0A", "01,03,33,3E,00,08", "01,03,33,20,00,0A",
      "01,03,33,46,00,08", "01,03,33,2A,00,0A", "01,03,33,4E,00,08", "01,03,33,34,00,0A",
      "01,03,33,56,00,08"}},
    {qhSOELog, {"01,03,15,E0,00,50", "01,03,16,30,00,51"}},
    {qhAlarmLog, {"01,03,15,40,00,50", "01,03,15,90,00,51"}},
    // The five capture headers; the samples are read on demand.
    {qhWaveformLog,
     {"01,03,16,80,00,0A", "01,03,1A,4A,00,0B", "01,03,1E,14,00,0A", "01,03,21,DE,00,0B",
      "01,03,25,A8,00,0C"}},
    // The trend settings pair; the records are read on demand.
    {qhTrendingLog, {"01,03,10,27,00,02"}},
    {qhSystemStatus, {"01,03,10,46,00,01", "01,03,10,78,00,07"}},
    {qhDeviceInformation, {"01,03,04,00,00,0A", "01,03,10,80,00,06"}},
};

// Queued once, in this order, when the page is shown on a polling connection.
const QVector<TPyrelPageReads> PyrelPageQueryTable = {
    {qhDeviceInformation, {"01,03,05,2D,00,03"}},
    {qhGeneralSettings, {"01,03,10,00,00,13", "01,03,10,1A,00,03"}},
    {qhDigitalIOSettings, {"01,03,10,09,00,16"}},
    {qhDemandSettings, {"01,03,10,13,00,07", "01,03,10,40,00,02"}},
    {qhEnergySettings, {"01,03,10,28,00,14", "01,03,10,3E,00,02"}},
    {qhTOUSchedules,
     {"01,03,10,86,00,4B", "01,03,10,D1,00,4C", "01,03,11,1C,00,4B", "01,03,11,67,00,4C"}},
    {qhAlarmSettings,
     {"01,03,10,1D,00,08", "01,03,10,3D,00,01", "01,03,14,F0,00,50", "01,03,10,25,00,01"}},
    {qhVoltageEligibilitySettings, {"01,03,32,A8,00,16"}},
    {qhOtherSettings, {"01,03,10,15,00,01", "01,03,10,27,00,02"}},
};

// Searches the table from the top and takes the first row of the page; without one the list stays
// empty. It is meant for the two global tables, whose contents never change, so a remembered
// result cannot go stale.
QStringList PyrelScheduledReads(const QVector<TPyrelPageReads> &Table, int Page)
{
    // One memo for each thread, kept between calls, so no lock is needed here.
    thread_local TScheduledReadsMemo<int> Memo;   // the page alone decides: no state
    // The table's address goes in with the page because both tables share this memo and some pages
    // are in both: qhDeviceInformation polls two blocks but queries a different one on entry.
    return Memo.Reads(&Table, Page, 0, [&] {
        QStringList Reads;
        for (const TPyrelPageReads &Row : Table) {
            if (Row.Page != Page)
                continue;
            for (const char *Read : Row.Reads)
                Reads << QString::fromLatin1(Read);
            // One row holds everything a page reads, so a second row for the same page would be
            // ignored.
            break;
        }
        return Reads;
    });
}

QStringList PyrelInitialQueries()
{
    // Identification has to come first: CaptureGeneral works out the ratios with Ct2Nominal, which
    // CaptureIdentification sets from the first answer.
    return {QStringLiteral("01,03,04,00,00,0A"), QStringLiteral("01,03,10,00,00,13")};
}

// Writes the same six registers that the qhDeviceInformation page polls for reading.
QString PyrelClockSetQuery(const QDateTime &Now)
{
    const QDate Date = Now.date();
    const QTime Time = Now.time();
    // Function 0x10 writes several registers: start 0x1080, count 6, then 0C for the 12 data
    // bytes. Count and byte count are fixed here, so they must change with the number of values in
    // the loop below.
    QString Text = QStringLiteral("01,10,10,80,00,06,0C");
    // The order is the register order. For 5 March 2024, 14:07:09 the words are 07E8, 0003, 0005,
    // 000E, 0007 and 0009. Nothing is put between them here, so any separator has to come from
    // FormatHexWord.
    for (int Value : {Date.year(), Date.month(), Date.day(), Time.hour(), Time.minute(),
                      Time.second()})
        Text += FormatHexWord(quint16(Value));
    return Text;
}
