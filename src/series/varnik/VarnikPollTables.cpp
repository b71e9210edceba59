/*
 * Chooses the Modbus request texts that a page reads and builds the text that sets the meter's
 * clock. Both tables go through one lookup, which takes the first row that names the page and
 * whose gate holds, then drops the reads whose own gate fails. Gates are plain functions of the
 * schedule state, so the same table, page and state give the same list, and a per-thread memo can
 * keep it. The clock reads take their register layout from VarnikClockIsShort, while the clock
 * write is told it by a parameter; the two have to agree.
 */
#include "series/varnik/VarnikPollTables.h"

#include "comm/protocol/glbMain.h"
#include "series/varnik/VarnikFirmware.h"
#include "series/varnik/VarnikTypes.h"
#include "shell/device/ScheduledReadsMemo.h"

namespace {

using St = TVarnikScheduleState;
namespace FW = VarnikFirmware;

bool From140(const St &S) { return FW::AtLeast(S.Firmware, "1.40"); }
bool From201(const St &S) { return FW::AtLeast(S.Firmware, "2.01"); }
bool Below301(const St &S) { return FW::Below(S.Firmware, "3.01"); }
// Written as the negation of Below301, so exactly one of the two holds for any state. The System
// Status poll relies on this: below "3.01" it gets 0x102E a second time, from it 0x101D instead.
bool From301(const St &S) { return !Below301(S); }
bool Below302(const St &S) { return FW::Below(S.Firmware, "3.02"); }
bool From302(const St &S) { return !Below302(S); }
bool TariffBlocks(const St &S) { return FW::TariffBlocks(S.Firmware); }
bool LongSmtp(const St &S) { return FW::LongSmtpPassword(S.Firmware); }
// The complement of LongSmtp, so the Net Module 2 page gets one read at 0x0261 and not two: 73
// registers (0x49) or 63 (0x3F).
bool ShortSmtp(const St &S) { return !LongSmtp(S); }
// The plain model below "3.01" has no harmonics 32..63.
bool Harmonics32(const St &S) { return !(Below301(S) && S.SubType == imBase); }
// Selects the clock block of the System Status poll: six registers from 0x1040, or under LongClock
// seven from 0x103F, which puts one register in front of the same six.
bool ShortClock(const St &S) { return VarnikClockIsShort(S); }
bool LongClock(const St &S) { return !VarnikClockIsShort(S); }
// Uses the flag of the state and not the firmware text, so whoever fills the state must keep the
// two in step.
bool NotBelow210(const St &S) { return !S.FirmwareBelow210; }
bool MacOverNetwork(const St &S) { return From201(S) && S.IsTcp; }
// These three gates and From301 share out the General Settings rows and exclude one another, so
// the order of those rows does not matter. Below "3.01" a SubType other than the four tested here
// matches no row, and the page gets no one-shot reads.
bool GeneralOfA(const St &S) { return Below301(S) && S.SubType == imA; }
bool GeneralOfBC(const St &S) { return Below301(S) && (S.SubType == imB || S.SubType == imC); }
bool GeneralOfBase(const St &S) { return Below301(S) && S.SubType == imBase; }

// Unit 01, function 03 (read holding registers), start 0x1000, count 0x001D: 29 registers, 0x1000
// to 0x101C. A read at 0x101D continues right behind this block.
const char *const General = "01,03,10,00,00,1D";

}  // namespace

// A text lists unit, function, start address and count as hex bytes: "01,03,40,3C,00,04" reads
// four registers from 0x403C. A text may stand twice in a row's reads, and the lookup keeps both:
// below "3.02" the real-time energy page gives 0x4048, 0x4048, 0x4349, from it 0x4048, 0x4620,
// 0x4349.
const QVector<TVarnikPageReads> VarnikPollTable = {
    {{qbRealTimeMetering}, nullptr,
     {{"01,03,40,00,00,48"}, {"01,03,46,00,00,06", From140}, {"01,03,43,81,00,18"}}},
    {{qbEnergyRealTime}, nullptr,
     {{"01,03,40,48,00,12"}, {"01,03,40,48,00,12", Below302}, {"01,03,46,20,00,1E", From302},
      {"01,03,43,49,00,38"}}},
    {{qbCurrentMonthTOU}, nullptr,
     {{"01,03,72,00,00,34"}, {"01,03,73,00,00,32", TariffBlocks}, {"01,03,75,00,00,60"},
      {"01,03,75,60,00,40"}}},
    {{qbPriorMonthTOU}, nullptr, {{"01,03,72,32,00,32"}, {"01,03,73,32,00,32", TariffBlocks}}},
    {{qbTHD}, nullptr, {{"01,03,40,5A,00,08"}, {"01,03,40,62,00,66"}, {"01,03,40,C8,00,63"}}},
    {{qbVoltageSpectrum}, nullptr, {{"01,03,40,62,00,66"}, {"01,03,45,00,00,60", Harmonics32}}},
    {{qbCurrentSpectrum}, nullptr, {{"01,03,40,C8,00,63"}, {"01,03,45,60,00,60", Harmonics32}}},
    {{qbSequenceComponent}, nullptr, {{"01,03,40,3C,00,04"}, {"01,03,42,94,00,0C"}}},
    {{qbPhaseAngles}, nullptr, {{"01,03,42,A0,00,09"}}},
    {{qbIOModules1, qbIOModules2}, nullptr,
     {{"01,01,00,00,00,08"}, {"01,02,00,00,00,1C"}, {"01,03,43,81,00,18"},
      {"01,03,43,49,00,38"}}},
    {{qbMaxAndMin}, nullptr,
     {{"01,03,41,36,00,5B"}, {"01,03,41,91,00,54"}, {"01,03,41,E5,00,5B"},
      {"01,03,42,40,00,54"}, {"01,03,46,06,00,15", From140}}},
    {{qbSOELog}, nullptr, {{"01,03,10,2E,00,0A"}, {"01,03,43,99,00,50"}, {"01,03,43,E9,00,51"}}},
    {{qbAlarmLog}, nullptr,
     {{"01,03,10,2E,00,0A"}, {"01,03,42,A9,00,51"}, {"01,03,42,F9,00,50"}}},
    {{qbDataLog}, nullptr,
     {{"01,03,60,00,00,04"}, {"01,03,61,00,00,0C"}, {"01,03,62,00,00,0C"},
      {"01,03,63,00,00,0C"}}},
    {{qbSystemStatus}, nullptr,
     {{"01,03,10,40,00,06", ShortClock}, {"01,03,10,3F,00,07", LongClock},
      {"01,03,10,2E,00,0A"}, {"01,03,10,2E,00,0A", Below301}, {"01,03,10,1D,00,03", From301},
      {"01,03,FF,00,00,01"}}},
    {{qbDeviceInformation}, nullptr, {{"01,03,F0,09,00,20"}}},
    {{qbWaveformLog}, nullptr, {{"01,03,80,1E,00,01", Below301}, {"01,03,8E,02,00,02", From301}}},
    {{qbEventLog}, nullptr, {{"01,03,8C,FD,00,01"}}},
};

// Every length here but those of 0xF112, 0xF040 and 0xF200 (which only the view decodes) is
// the length the capture of that block expects.
const QVector<TVarnikPageReads> VarnikPageQueryTable = {
    {{qbRealTimeMetering}, nullptr,
     {{General}, {"01,03,10,1D,00,01", Below301}, {"01,03,10,1D,00,03", From301}}},
    {{qbEnergyRealTime, qbCurrentMonthTOU, qbPriorMonthTOU, qbSequenceComponent, qbPhaseAngles,
      qbMaxAndMin, qbAlarmLog},
     nullptr, {{General}}},
    {{qbIOModules1, qbIOModules2}, nullptr,
     {{General}, {"01,03,10,2E,00,0A"}, {"01,03,10,9E,00,28"}}},
    {{qbDataLog}, nullptr,
     {{General}, {"01,03,11,00,00,02"}, {"01,03,11,02,00,75"}, {"01,03,11,C0,00,02"},
      {"01,03,11,C2,00,75"}, {"01,03,12,80,00,02"}, {"01,03,12,82,00,75"}}},
    {{qbDeviceInformation}, nullptr,
     {{"01,03,F0,00,00,09"}, {"01,03,F1,12,00,03"}, {"01,03,F0,40,00,10"}}},
    {{qbGeneralSettings}, GeneralOfA,
     {{"01,03,0F,FF,00,01", NotBelow210}, {"01,03,10,30,00,01", NotBelow210}, {General},
      {"01,03,10,1D,00,01"}, {"01,03,10,2F,00,01", From201}}},
    {{qbGeneralSettings}, GeneralOfBC,
     {{"01,03,0F,FF,00,01"}, {General}, {"01,03,10,1D,00,01"}, {"01,03,10,2F,00,01"},
      {"01,03,10,30,00,01"}}},
    {{qbGeneralSettings}, GeneralOfBase,
     {{General}, {"01,03,10,1D,00,01"}, {"01,03,10,2F,00,01", From201}}},
    {{qbGeneralSettings}, From301,
     {{"01,03,0F,FD,00,03"}, {General}, {"01,03,10,1D,00,03"}, {"01,03,10,2F,00,04"},
      {"01,03,10,38,00,01"}}},
    {{qbIOModules1Settings}, nullptr,
     {{"01,03,10,9E,00,28"}, {"01,03,10,D0,00,24", From301}, {"01,03,10,2E,00,0A"},
      {"01,03,F2,00,00,03"}}},
    {{qbIOModules2Settings, qbPulseInputSettings}, nullptr, {{"01,03,10,9E,00,28"}}},
    {{qbAlarmSettings}, nullptr, {{"01,03,10,46,00,58"}}},
    // The Ethernet module's MAC address answers as unit 254.
    {{qbNetModuleSettings}, nullptr,
     {{"01,03,01,02,00,0D"}, {"fe,03,f0,60,00,03", MacOverNetwork}}},
    {{qbNetModule2Settings}, nullptr,
     {{"01,03,02,00,00,0F"}, {"01,03,02,0F,00,07"}, {"01,03,02,16,00,4B"},
      {"01,03,02,61,00,49", LongSmtp}, {"01,03,02,61,00,3F", ShortSmtp}}},
    // The header of each data log before it comes with the later logs' pages.
    {{qbDataLog1Settings}, nullptr,
     {{"01,03,11,00,00,02"}, {"01,03,11,02,00,75"}, {"01,03,11,B2,00,08"}}},
    {{qbDataLog2Settings}, nullptr,
     {{"01,03,11,00,00,02"}, {"01,03,11,C0,00,02"}, {"01,03,11,C2,00,75"},
      {"01,03,12,72,00,08"}}},
    {{qbDataLog3Settings}, nullptr,
     {{"01,03,11,00,00,02"}, {"01,03,11,C0,00,02"}, {"01,03,12,80,00,02"},
      {"01,03,12,82,00,75"}, {"01,03,13,32,00,08"}}},
    // Day schedules 1, 3, .. 13 are read with 43 registers, 2, 4, .. 14 with 42.
    {{qbTOUSettings}, nullptr,
     {{"01,03,77,00,00,18"}, {"01,03,78,00,00,0F"}, {"01,03,78,20,00,24"},
      {"01,03,78,44,00,2B"}, {"01,03,78,6E,00,2A"}, {"01,03,78,98,00,2B"},
      {"01,03,78,C2,00,2A"}, {"01,03,78,EC,00,2B"}, {"01,03,79,16,00,2A"},
      {"01,03,79,40,00,2B"}, {"01,03,79,6A,00,2A"}, {"01,03,79,94,00,2B"},
      {"01,03,79,BE,00,2A"}, {"01,03,79,E8,00,2B"}, {"01,03,7A,12,00,2A"},
      {"01,03,7A,3C,00,2B"}, {"01,03,7A,66,00,2A"}, {"01,03,7A,90,00,2E"},
      {"01,03,7A,BD,00,2D"}}},
    // Year groups 0, 2, .. 8 are read with 93 registers, 1, 3, .. 9 with 92.
    {{qbTenYearsHoliday}, nullptr,
     {{"01,03,7A,EA,00,03"}, {"01,03,7B,00,00,5D"}, {"01,03,7B,5C,00,5C"},
      {"01,03,7B,B8,00,5D"}, {"01,03,7C,14,00,5C"}, {"01,03,7C,70,00,5D"},
      {"01,03,7C,CC,00,5C"}, {"01,03,7D,28,00,5D"}, {"01,03,7D,84,00,5C"},
      {"01,03,7D,E0,00,5D"}, {"01,03,7E,3C,00,5C"}, {"01,03,F7,00,00,64"},
      {"01,03,F7,64,00,32"}}},
    {{qbAnalogInputSettings}, nullptr, {{"01,03,10,2E,00,0A"}}},
    {{qbWaveformSettings}, nullptr, {{"01,03,80,01,00,0D"}}},
    {{qbBACnetModuleSettings}, nullptr, {{"01,03,04,00,00,14"}}},
};

namespace {

// Walks the rows from the top and stops at the first that fits, so a row without a gate hides any
// later row for the same page.
QStringList MakeScheduledReads(const QVector<TVarnikPageReads> &Table, int Page,
                               const TVarnikScheduleState &State)
{
    for (const TVarnikPageReads &Row : Table) {
        // A row without a gate holds for any state, so the pointer is tested before the call.
        if (!Row.Pages.contains(Page) || (Row.When && !Row.When(State)))
            continue;
        QStringList Reads;
        for (const TVarnikScheduledRead &Read : Row.Reads)
            if (!Read.Only || Read.Only(State))
                Reads << QString::fromLatin1(Read.Text);
        // Returns even when the gates of the reads left nothing; later rows are no fallback.
        return Reads;
    }
    // Either no row names the page or none of its row gates holds for this state.
    return QStringList();
}

}  // namespace

QStringList VarnikScheduledReads(const QVector<TVarnikPageReads> &Table, int Page,
                                 const TVarnikScheduleState &State)
{
    // Both tables share this memo, so the table's address is part of the request: one page has
    // different reads in each table. Being thread_local, it needs no lock. A gate must depend on
    // nothing but State, since the memo is given nothing else that could tell two calls apart.
    thread_local TScheduledReadsMemo<TVarnikScheduleState> Memo;
    return Memo.Reads(&Table, Page, State, [&] { return MakeScheduledReads(Table, Page, State); });
}

bool VarnikClockIsShort(const TVarnikScheduleState &State)
{
    // Either condition is enough: the plain model keeps the six-register clock whatever its
    // firmware.
    return State.FirmwareBelow210 || State.SubType == imBase;
}

QString VarnikClockSetQuery(const QDateTime &Now, bool SixRegisters)
{
    // Date and time come from the one Now, so a write built around midnight cannot mix two days.
    const QDate Date = Now.date();
    const QTime Time = Now.time();
    // Function 0x10 writes registers; its header ends in the byte count, 0x0C for six words and
    // 0x0E for seven. The weekday belongs to the seven-register branch alone. Qt counts Monday 1
    // to Sunday 7, and the remainder by 7 turns Sunday into 0 and leaves the others.
    QString Text = SixRegisters ? QStringLiteral("01,10,10,40,00,06,0C")
                                : QStringLiteral("01,10,10,3F,00,07,0E")
                                      + FormatHexWord(quint16(Date.dayOfWeek() % 7));
    // The order is that of the registers 0x1040 to 0x1045. It serves both forms, because the
    // weekday has already filled 0x103F in the long one. The year goes out in full: 2024 is the
    // word 0x07E8.
    for (int Value : {Date.year(), Date.month(), Date.day(), Time.hour(), Time.minute(),
                      Time.second()})
        Text += FormatHexWord(quint16(Value));
    return Text;
}
