/*
 * Keeps the register layout in one table, from which both directions are derived. MapOf picks one
 * column of bases for a layout, TOUBlockSteps walks from blocks to start registers and TOUBlockAt
 * goes back from a start register to its block. Both build their answer with StepOf, so the
 * lengths agree.
 */
#include "tou/TOUBlockMap.h"

#include <stdexcept>

namespace {

using B = TTOUBlock;
using M = TTOUBlockMap;

// Bases: Varnik, Tesmo below "3.01", Tesmo from "3.01". The holiday codes of both Tesmo maps lie
// at the same registers.
const TTOUBlockRow Rows[] = {
    {B::DaylightSaving, "daylight saving", &M::DaylightSaving, {0x7700, 0x0700, 0x1100}, 1, 0, 24, 24},
    {B::General, "general", &M::General, {0x7800, 0x0800, 0x1120}, 1, 0, 14, 15},
    {B::Seasons, "seasons", &M::Seasons, {0x7820, 0x0820, 0x1140}, 1, 0, 36, 36},
    {B::Schedule, "schedule", &M::Schedules, {0x7844, 0x0844, 0x1164}, 14, 42, 42, 43},
    {B::Holidays, "holidays 1-15", &M::Holidays, {0x7A90, 0x0A90, 0x13B0}, 1, 0, 45, 46},
    {B::MoreHolidays, "holidays 16-30", &M::MoreHolidays, {0x7ABD, 0x0ABD, 0x13DD}, 1, 0, 45, 45},
    {B::HolidayRange, "ten-year header", &M::HolidayRange, {0x7AEA, 0x0AEA, 0x112F}, 1, 0, 3, 3},
    {B::Year, "year", &M::Years, {0x7B00, 0x0B00, 0x1500}, 10, 92, 92, 93},
    {B::HolidayDates, "holiday-code dates", &M::HolidayDates, {0xF700, 0xF600, 0xF600}, 1, 0, 100, 100},
    {B::HolidaySchedules, "holiday-code schedules", &M::HolidaySchedules, {0xF764, 0xF664, 0xF664},
     1, 0, 50, 50},
};

TTOUBlockMap MapOf(TTOULayout Layout)
{
    TTOUBlockMap Map{};
    // Field says which member a row fills and the layout picks the column, so the order of
    // TTOULayout must match the order of the bases in the rows.
    for (const TTOUBlockRow &Row : Rows)
        Map.*Row.Field = Row.Base[std::size_t(Layout)];
    return Map;
}

TTOUBlockStep StepOf(const TTOUBlockRow &Row, const TTOUBlockMap &Map, int Index)
{
    // In the Varnik map, schedule 2 has index 1: it starts at 0x7844 + 42 = 0x786E and is read 42
    // words long, where schedule 1 is read 43 long.
    return {Row.Block, Index, quint16(Map.*Row.Field + Row.Stride * Index), Row.Written,
            Index % 2 == 0 ? Row.Read : Row.Written};
}

}  // namespace

std::span<const TTOUBlockRow> TOUBlockRows()
{
    return Rows;
}

const TTOUBlockRow &TOUBlockRowOf(TTOUBlock Block)
{
    for (const TTOUBlockRow &Row : Rows)
        if (Row.Block == Block)
            return Row;
    // Reached when a block is added to the enum without a row in the table.
    throw std::logic_error("a time-of-use block without a row");
}

const TTOUBlockMap &TOUBlockMapOf(TTOULayout Layout)
{
    // Built once and kept for the life of the program, so callers may hold the reference. The list
    // must follow the enum's order, which indexes it.
    static const std::array<TTOUBlockMap, TOULayoutCount> Maps = {
        MapOf(TTOULayout::Varnik), MapOf(TTOULayout::TesmoBelow301), MapOf(TTOULayout::TesmoFrom301)};
    return Maps[std::size_t(Layout)];
}

QVector<TTOUBlockStep> TOUBlockSteps(const TTOUBlockMap &Map, std::span<const TTOUBlock> Blocks)
{
    QVector<TTOUBlockStep> Steps;
    for (TTOUBlock Block : Blocks) {
        const TTOUBlockRow &Row = TOUBlockRowOf(Block);
        for (int Index = 0; Index < Row.Runs; ++Index)
            Steps << StepOf(Row, Map, Index);
    }
    return Steps;
}

std::optional<TTOUBlockStep> TOUBlockAt(const TTOUBlockMap &Map, quint16 Start)
{
    for (const TTOUBlockRow &Row : Rows) {
        const int Offset = int(Start) - int(Map.*Row.Field);
        if (Offset < 0 || (Row.Stride == 0 ? Offset != 0 : Offset % Row.Stride != 0))
            continue;
        const int Index = Row.Stride == 0 ? 0 : Offset / Row.Stride;
        // An index past the run goes on to the next row. Varnik's 0x7A90 lies 588 = 14 x 42 above
        // the schedules, which gives index 14 of 14 runs; the holidays row then matches it.
        if (Index < Row.Runs)
            return StepOf(Row, Map, Index);
    }
    return std::nullopt;
}
