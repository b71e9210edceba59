#pragma once

#include <QtGlobal>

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
