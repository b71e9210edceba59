#pragma once

#include "series/tesmo/TesmoTypes.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

// What the Tesmo request scheduler reads per page: the one-shot reads queued when a page is
// shown and the blocks a shown page polls in rotation. Both are tables of request texts per
// page, register map and model (the address pair "01" is replaced by the device address when a
// request is taken); the first row of a page that holds for the meter is used.

// The state the rows choose by.
struct TTesmoScheduleState
{
    TTesmoFirmwareGen Gen = fgBefore201;   // the register map of the firmware text
    int Model = lmA;                       // the configured model
    bool IsTcp = false;                    // the connection is Modbus TCP

    bool operator==(const TTesmoScheduleState &) const = default;
};

// Register maps and models a row holds for, one bit each.
namespace TesmoRows {
constexpr unsigned Old = 1u << fgBefore201, Mid = 1u << fgFrom201, New = 1u << fgFrom301;
constexpr unsigned AnyGen = Old | Mid | New;
constexpr unsigned A = 1u << lmA, B = 1u << lmB, C = 1u << lmC, D = 1u << lmD;
constexpr unsigned AnyModel = A | B | C | D;
}  // namespace TesmoRows

struct TTesmoScheduledRead
{
    const char *Text;
    bool TcpOnly = false;   // only over a Modbus TCP connection
};

struct TTesmoPageReads
{
    QVector<int> Pages;
    unsigned Gens;
    unsigned Models;
    QVector<TTesmoScheduledRead> Reads;
    // Reads that follow from the time-of-use block map of the generation; nullptr: none.
    QStringList (*MapReads)(TTesmoFirmwareGen Gen) = nullptr;
};

extern const QVector<TTesmoPageReads> TesmoPageQueryTable;
extern const QVector<TTesmoPageReads> TesmoPollTable;

// The reads of Page in Table for State, in order; empty for a page without reads.
QStringList TesmoScheduledReads(const QVector<TTesmoPageReads> &Table, int Page,
                                const TTesmoScheduleState &State);

inline QStringList TesmoPageQueries(int Page, const TTesmoScheduleState &State)
{
    return TesmoScheduledReads(TesmoPageQueryTable, Page, State);
}

inline QStringList TesmoPollBlocks(int Page, const TTesmoScheduleState &State)
{
    return TesmoScheduledReads(TesmoPollTable, Page, State);
}

// The time-of-use settings page reads (daylight saving, general, seasons, the fourteen
// schedules, the thirty holidays) and the holiday page reads (the ten-year header and years,
// the holiday codes) at the blocks of Gen.
QStringList TesmoTOUPageReads(TTesmoFirmwareGen Gen);
QStringList TesmoHolidayPageReads(TTesmoFirmwareGen Gen);

// The clock-set write of the local time Now: from "3.01" seven registers at 0x2280 (year,
// month, day, hour, minute, second, weekday with 0 for Sunday); from "2.01", and on a
// "Tesmo C" of any firmware, the same seven at 0x0184; otherwise the first six at 0x0184.
QString TesmoClockSetQuery(const QDateTime &Now, const TTesmoScheduleState &State);
