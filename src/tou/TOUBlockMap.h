#pragma once

#include <QVector>
#include <QtGlobal>

#include <array>
#include <optional>
#include <span>

// Where a meter keeps its time-of-use records: the first register of each block. The records
// have the same layout in every series and register map; only these bases move.
struct TTOUBlockMap
{
    quint16 DaylightSaving;     // the 24 daylight-saving fields
    quint16 General;            // counts, enable, billing: 14 written, 15 read (fault status)
    quint16 Seasons;            // 12 seasons of 3 registers
    quint16 Schedules;          // schedule s at Schedules + 42 (s - 1), 14 segments of 3
    quint16 Holidays;           // holidays 1-15: 45 written, 46 read
    quint16 MoreHolidays;       // holidays 16-30: 45
    quint16 HolidayRange;       // ten-year header: enable, first year, last year
    quint16 Years;              // year k (0..9) at Years + 92 k: 30 holidays, year, count
    quint16 HolidayDates;       // holiday codes: (month, day), (year - 2000, code) x 50
    quint16 HolidaySchedules;   // holiday codes: schedule index x 50
};

// The three register layouts of the time-of-use records.
enum class TTOULayout { Varnik, TesmoBelow301, TesmoFrom301 };
constexpr int TOULayoutCount = 3;

// The blocks of the records.
enum class TTOUBlock {
    DaylightSaving, General, Seasons, Schedule, Holidays, MoreHolidays,
    HolidayRange, Year, HolidayDates, HolidaySchedules,
};

// One block (or run of blocks) of the records: its base in each layout, how many blocks the run
// holds and how far apart, the registers written and the registers read back. A block whose
// place in its run (from 0) is even is read Read registers long, the others Written: the
// general block brings the fault status word, holidays 1-15, odd schedules and even years one
// word more than they take.
struct TTOUBlockRow
{
    TTOUBlock Block;
    const char *Name;
    quint16 TTOUBlockMap::*Field;                  // the base of the block in a TTOUBlockMap
    std::array<quint16, TOULayoutCount> Base;      // by TTOULayout
    int Runs;
    int Stride;
    int Written;
    int Read;
};

std::span<const TTOUBlockRow> TOUBlockRows();
const TTOUBlockRow &TOUBlockRowOf(TTOUBlock Block);
// The bases of a layout, from the rows.
const TTOUBlockMap &TOUBlockMapOf(TTOULayout Layout);

// One block of a map: its row, its place in the run, its first register and its lengths.
struct TTOUBlockStep
{
    TTOUBlock Block;
    int Index;
    quint16 Start;
    int Written;
    int Read;
};

// The blocks of Blocks in that order, each run walked out, at the map's bases.
QVector<TTOUBlockStep> TOUBlockSteps(const TTOUBlockMap &Map, std::span<const TTOUBlock> Blocks);
// The block of the map that starts at Start; none when no block does.
std::optional<TTOUBlockStep> TOUBlockAt(const TTOUBlockMap &Map, quint16 Start);

namespace TOUBlocks {

constexpr int Schedules = 14;
constexpr int Segments = 14;
constexpr int ScheduleStride = 42;
constexpr int HolidaysPerBlock = 15;
constexpr int Years = 10;
constexpr int HolidaysPerYear = 30;
constexpr int YearStride = 92;
constexpr int HolidayCodes = 50;

// The block of schedule Schedule (1..14) and of year Year (0..9).
constexpr quint16 ScheduleStart(const TTOUBlockMap &Map, int Schedule)
{
    return quint16(Map.Schedules + ScheduleStride * (Schedule - 1));
}
constexpr quint16 YearStart(const TTOUBlockMap &Map, int Year)
{
    return quint16(Map.Years + YearStride * Year);
}

// Blocks of a run are read one register longer when their index within the run (from 0) is
// even: odd schedules and even years.
constexpr int ReadBackCount(int RunIndex, int Words)
{
    return RunIndex % 2 == 0 ? Words + 1 : Words;
}

}  // namespace TOUBlocks
