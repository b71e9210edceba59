/*
 * Decides which reads a Tesmo page needs and builds the command that sets the meter's clock. Two
 * tables hold the reads as Modbus requests in hex text; TesmoScheduledReads is given one of them,
 * and MakeScheduledReads returns the reads of the first row that fits the page, register map and
 * model. The rows of the TOU pages hold a function instead of fixed reads. Lists pass through a
 * memo, so the state handed in has to hold everything the choice depends on.
 */
#include "series/tesmo/TesmoPollTables.h"

#include "comm/protocol/glbMain.h"
#include "series/tesmo/TesmoPage.h"
#include "shell/device/ScheduledReadsMemo.h"
#include "tou/TOUWriterRows.h"

namespace {

using namespace TesmoRows;

// The General block below "3.01" is as long as the model's.
const char *const GeneralAB = "01,03,01,00,00,0D";
// The fields are unit, function, start address and count, the last two as high and low byte. This
// one asks unit 1 for 0x14 = 20 registers from 0x0100, against 13 in GeneralAB and 19 in GeneralD.
const char *const GeneralC = "01,03,01,00,00,14";
const char *const GeneralD = "01,03,01,00,00,13";
const char *const GeneralNew = "01,03,10,00,00,2D";
const char *const CounterOld = "01,03,03,A0,00,08";
// The count is that of CounterOld, so just the address depends on the register map.
const char *const CounterNew = "01,03,21,60,00,08";
const char *const Coils = "01,01,00,00,00,02";
const char *const Inputs = "01,02,00,00,00,04";
// Both rows that use this read mark it TcpOnly, so other connections leave it out.
const char *const MacOfModule = "fe,03,f0,60,00,03";   // unit 254 behind a TCP gateway

// These pages can take the "3.01" block whatever the register map, because the page trees drop
// their nodes below "3.01". The vector is copied into the last row of TesmoPageQueryTable at
// start-up, so it has to be defined above that table.
const QVector<int> GeneralNewPages = {lpMaximumDemand, lpAlarmLog, lpSequenceComponent,
                                      lpPhaseAngles};

}  // namespace

QStringList TesmoTOUPageReads(TTesmoFirmwareGen Gen)
{
    // The shared list ends with daylight saving, which the page reads first.
    QStringList Reads = TOUWriterRows::TOUSettingsReads(TesmoTOUBlocks(Gen));
    // Moves the last read to the front and keeps the order of the rest: a, b, c becomes c, a, b.
    // The list must not be empty, or the index would be -1.
    Reads.move(Reads.size() - 1, 0);
    return Reads;
}

QStringList TesmoHolidayPageReads(TTesmoFirmwareGen Gen)
{
    const TTOUBlockMap &Map = TesmoTOUBlocks(Gen);
    // The year reads go before the code reads, and both lists are worked out from the same map.
    return TOUWriterRows::TenYearHolidayReads(Map) + TOUWriterRows::HolidayCodeReads(Map);
}

// The first row that fits wins, so a narrow row must stand above a wider one. For
// lpDigitalIOSettings the row for Old with A | B | D gives a single read of 14 registers, which
// leaves the wider three-read row below it to Old with C and to Mid. A page without a fitting row
// has no reads here, as lpRealTimeMetering in New.
const QVector<TTesmoPageReads> TesmoPageQueryTable = {
    {{lpRealTimeMetering, lpGeneralSettings}, Old, A | B, {{GeneralAB}}},
    {{lpRealTimeMetering, lpGeneralSettings}, Old, C, {{GeneralC}}},
    {{lpRealTimeMetering, lpGeneralSettings}, Old, D, {{GeneralD}}},
    {{lpRealTimeMetering}, Mid, AnyModel, {{GeneralC}}},
    {{lpEnergyRealTime, lpPriorMonthTOU}, New, AnyModel, {{GeneralNew}}},
    {{lpCurrentMonthTOU}, Old | Mid, AnyModel, {{GeneralC}}},
    {{lpCurrentMonthTOU}, New, AnyModel, {{GeneralNew}}},
    {{lpMaxAndMin}, Old, A | B, {{GeneralAB}}},
    {{lpMaxAndMin}, Old, C, {{GeneralC}}},
    {{lpMaxAndMin}, Mid, AnyModel, {{GeneralC}}},
    {{lpMaxAndMin}, New, AnyModel, {{GeneralNew}}},
    {{lpDeviceInformation}, Old, AnyModel,
     {{"01,03,F0,00,00,09"}, {"01,03,F0,40,00,10"}, {"01,03,F1,00,00,03"}}},
    {{lpDeviceInformation}, Mid, AnyModel, {{"01,03,F0,00,00,09"}, {"01,03,F0,40,00,10"}}},
    {{lpDeviceInformation}, New, AnyModel,
     {{"01,03,F0,00,00,09"}, {"01,03,F0,40,00,10"}, {"01,03,F0,68,00,28"}}},
    {{lpGeneralSettings}, Mid, AnyModel, {{"01,03,F0,80,00,06"}, {GeneralC}}},
    {{lpGeneralSettings}, New, AnyModel,
     {{"01,03,F0,C0,00,06"}, {GeneralNew}, {"01,03,10,80,00,06"}}},
    {{lpDigitalIOSettings}, Old, A | B | D, {{"01,03,03,C0,00,0E"}}},
    {{lpDigitalIOSettings}, Old | Mid, AnyModel,
     {{"01,03,03,C0,00,0D"}, {"01,03,03,CD,00,03"}, {"01,03,03,D0,00,02"}}},
    {{lpDigitalIOSettings, lpPulseInputSettings}, New, AnyModel, {{"01,03,19,00,00,11"}}},
    {{lpTOUSettings}, AnyGen, AnyModel, {}, &TesmoTOUPageReads},
    {{lpTOUHolidaySettings}, AnyGen, AnyModel, {}, &TesmoHolidayPageReads},
    {{lpPulseInputSettings}, Old | Mid, AnyModel, {{"01,03,03,D0,00,02"}}},
    {{lpNetModuleSettings}, Old | Mid, AnyModel, {{"01,03,20,02,00,0D"}, {MacOfModule, true}}},
    {{lpNetModuleSettings}, New, AnyModel, {{"01,03,1C,03,00,0D"}, {MacOfModule, true}}},
    {{lpNetModule2Settings}, Old | Mid, AnyModel,
     {{"01,03,21,00,00,0F"}, {"01,03,21,0F,00,07"}, {"01,03,21,16,00,4B"},
      {"01,03,21,61,00,3F"}}},
    {{lpNetModule2Settings}, New, AnyModel,
     {{"01,03,1D,00,00,0F"}, {"01,03,1D,0F,00,07"}, {"01,03,1D,16,00,4B"},
      {"01,03,1D,61,00,49"}}},
    {GeneralNewPages, AnyGen, AnyModel, {{GeneralNew}}},
};

// Rotations: the first read is the one a page starts with.
const QVector<TTesmoPageReads> TesmoPollTable = {
    {{lpRealTimeMetering}, Old, B, {{"01,03,01,30,00,25"}, {Inputs}}},
    {{lpRealTimeMetering}, Old | Mid, AnyModel, {{"01,03,01,30,00,25"}}},
    {{lpRealTimeMetering}, New, AnyModel, {{"01,03,21,80,00,62"}}},
    {{lpDigitalIO}, Old, AnyModel, {{Inputs}, {CounterOld}}},
    {{lpDigitalIO}, Mid, AnyModel, {{Coils}, {Inputs}, {CounterOld}}},
    {{lpDigitalIO}, New, AnyModel, {{Coils}, {Inputs}, {CounterNew}}},
    {{lpEnergyRealTime}, Old | Mid, A, {{"01,03,01,56,00,0A"}, {"01,03,01,60,00,1E"}}},
    {{lpEnergyRealTime}, Old | Mid, B | C,
     {{"01,03,01,56,00,0A"}, {"01,03,01,60,00,1E"}, {CounterOld}}},
    {{lpEnergyRealTime}, Old | Mid, D, {{"01,03,01,56,00,0A"}}},
    {{lpEnergyRealTime}, New, A | B | C, {{"01,03,20,80,00,54"}, {CounterNew}}},
    {{lpEnergyRealTime}, New, D, {{"01,03,20,80,00,54"}}},
    {{lpCurrentMonthTOU}, Old | Mid, AnyModel, {{"01,03,02,00,00,32"}, {"01,03,05,00,00,78"}}},
    {{lpCurrentMonthTOU}, New, AnyModel,
     {{"01,03,35,00,00,50"}, {"01,03,35,50,00,50"}, {"01,03,35,A0,00,50"},
      {"01,03,38,00,00,50"}, {"01,03,38,50,00,50"}, {"01,03,38,A0,00,50"}}},
    {{lpPriorMonthTOU}, Old | Mid, AnyModel, {{"01,03,02,32,00,32"}}},
    {{lpPriorMonthTOU}, New, AnyModel,
     {{"01,03,35,F0,00,50"}, {"01,03,36,40,00,50"}, {"01,03,36,90,00,50"},
      {"01,03,38,F0,00,50"}, {"01,03,39,40,00,50"}, {"01,03,39,90,00,50"}}},
    {{lpMaxAndMin}, Old, B | C, {{"01,03,10,00,00,60"}}},
    {{lpMaxAndMin}, Old, A | D, {{"01,03,04,60,00,19"}}},
    {{lpMaxAndMin}, Mid, AnyModel, {{"01,03,10,00,00,60"}}},
    {{lpMaxAndMin}, New, AnyModel, {{"01,03,30,00,00,7C"}, {"01,03,30,7C,00,60"}}},
    {{lpSOELog}, Old | Mid, AnyModel,
     {{"01,03,03,85,00,01"}, {"01,03,03,00,00,33"}, {"01,03,03,32,00,32"}}},
    {{lpSOELog}, New, AnyModel,
     {{"01,03,32,C5,00,01"}, {"01,03,32,00,00,33"}, {"01,03,32,32,00,32"}}},
    {{lpDeviceInformation}, Old, A, {{"01,03,F0,09,00,01"}, {"01,03,04,7C,00,02"}}},
    {{lpDeviceInformation}, Old, B, {{"01,03,01,84,00,06"}, {"01,03,01,80,00,04"}}},
    {{lpDeviceInformation}, Old, C, {{"01,03,01,84,00,07"}, {"01,03,01,80,00,04"}}},
    {{lpDeviceInformation}, Old, D, {{"01,03,01,80,00,04"}}},
    {{lpDeviceInformation}, Mid, B | C,
     {{"01,03,01,84,00,07"}, {"01,03,01,80,00,04"}, {"01,03,F0,10,00,04"},
      {"01,03,F0,25,00,04"}, {"01,03,FF,00,00,01"}}},
    {{lpDeviceInformation}, Mid, A | D, {{"01,03,01,84,00,07"}, {"01,03,01,80,00,04"}}},
    {{lpDeviceInformation}, New, AnyModel,
     {{"01,03,22,80,00,0D"}, {"01,03,22,C0,00,03"}, {"01,03,F0,25,00,07"}}},
    {{lpEnergyAndHarmonics}, AnyGen, AnyModel, {{"01,03,01,56,00,0A"}, {"01,03,04,00,00,06"}}},
    {{lpVoltageSpectrum}, Old, B, {{"01,03,04,06,00,49"}}},
    {{lpVoltageSpectrum}, Old, A | C | D, {{"01,03,04,06,00,2B"}}},
    {{lpVoltageSpectrum}, Mid, AnyModel, {{"01,03,04,00,00,06"}, {"01,03,04,06,00,5B"}}},
    {{lpVoltageSpectrum}, New, AnyModel,
     {{"01,03,23,E1,00,3E"}, {"01,03,24,1F,00,3E"}, {"01,03,24,5D,00,3E"}}},
    {{lpCurrentSpectrum}, Old, B, {{"01,03,04,4E,00,48"}}},
    {{lpCurrentSpectrum}, Old, A | C | D, {{"01,03,04,30,00,2A"}}},
    {{lpCurrentSpectrum}, Mid, AnyModel, {{"01,03,04,00,00,06"}, {"01,03,04,60,00,5A"}}},
    {{lpCurrentSpectrum}, New, AnyModel,
     {{"01,03,24,9B,00,3E"}, {"01,03,24,D9,00,3E"}, {"01,03,25,17,00,3E"},
      {"01,03,25,55,00,3E"}}},
    {{lpMaximumDemand}, AnyGen, AnyModel, {{"01,03,3B,00,00,64"}, {"01,03,3B,64,00,64"}}},
    {{lpTHD}, AnyGen, AnyModel, {{"01,03,23,C0,00,21"}}},
    {{lpAlarmLog}, AnyGen, AnyModel, {{"01,03,22,C3,00,01"}, {"01,03,33,00,00,70"}}},
    {{lpPQEventLog}, AnyGen, AnyModel, {{"01,03,22,C4,00,01"}, {"01,03,34,00,00,50"}}},
    {{lpSequenceComponent}, AnyGen, AnyModel, {{"01,03,20,20,00,02"}, {"01,03,23,80,00,0C"}}},
    {{lpPhaseAngles}, AnyGen, AnyModel, {{"01,03,23,8C,00,05"}}},
};

namespace {

QStringList MakeScheduledReads(const QVector<TTesmoPageReads> &Table, int Page,
                               const TTesmoScheduleState &State)
{
    // A model outside lmA..lmD gets no reads, whereas the page trees and page classes treat it as
    // Tesmo D. The check also limits the shift by Model below to the known models.
    if (State.Model < lmA || State.Model > lmD)
        return QStringList();
    for (const TTesmoPageReads &Row : Table) {
        // Gens and Models are bit masks with the enum value as bit number, and >> binds tighter
        // than &. A model of value 2, for example, passes when bit 2 (mask 4) is set.
        if (!Row.Pages.contains(Page) || !(Row.Gens >> State.Gen & 1)
            || !(Row.Models >> State.Model & 1))
            continue;
        QStringList Reads;
        // The reads keep their table order, which matters for a rotation. lpNetModuleSettings gets
        // two reads over TCP and one otherwise.
        for (const TTesmoScheduledRead &Read : Row.Reads)
            if (!Read.TcpOnly || State.IsTcp)
                Reads << QString::fromLatin1(Read.Text);
        // The two TOU rows that set this function have no fixed reads, so their whole list comes
        // from it.
        if (Row.MapReads)
            Reads << Row.MapReads(State.Gen);
        // The search ends here even if the row gave an empty list; later rows are not added to it.
        return Reads;
    }
    return QStringList();
}

}  // namespace

QStringList TesmoScheduledReads(const QVector<TTesmoPageReads> &Table, int Page,
                                const TTesmoScheduleState &State)
{
    // Each thread has its own memo, so no lock is needed. The memo is handed the table's address,
    // not its rows, so Table should be a long-lived object such as the two tables above and not a
    // temporary. The lambda refers to the arguments and is good only during this call.
    thread_local TScheduledReadsMemo<TTesmoScheduleState> Memo;
    return Memo.Reads(&Table, Page, State, [&] { return MakeScheduledReads(Table, Page, State); });
}

// Builds a write of consecutive registers: function 10, start address, register count and byte
// count, then the values as words. Date and time both come from the one Now, so they cannot fall
// on different sides of midnight.
QString TesmoClockSetQuery(const QDateTime &Now, const TTesmoScheduleState &State)
{
    const QDate Date = Now.date();
    const QTime Time = Now.time();
    // Below "2.01" only Tesmo C takes the weekday; from "2.01" every model does.
    const bool WithWeekday = State.Gen != fgBefore201 || State.Model == lmC;
    // The counts must match the words added below: 7 registers are 0E = 14 bytes, 6 are 0C = 12.
    // The "3.01" map is tested first because it has the weekday too and would otherwise get the
    // older address.
    QString Text = State.Gen == fgFrom301 ? QStringLiteral("01,10,22,80,00,07,0E")
                   : WithWeekday          ? QStringLiteral("01,10,01,84,00,07,0E")
                                          : QStringLiteral("01,10,01,84,00,06,0C");
    // The words go to consecutive registers, so their order is fixed. A year of 2024, for example,
    // is the word 07E8.
    for (int Value : {Date.year(), Date.month(), Date.day(), Time.hour(), Time.minute(),
                      Time.second()})
        Text += FormatHexWord(quint16(Value));
    // Qt counts Monday as 1 and Sunday as 7. The remainder keeps 1 to 6 and turns Sunday into 0.
    if (WithWeekday)
        Text += FormatHexWord(quint16(Date.dayOfWeek() % 7));
    return Text;
}
