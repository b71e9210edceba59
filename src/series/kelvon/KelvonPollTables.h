#pragma once

#include "comm/poller/LogItems.h"
#include "series/kelvon/KelvonTypes.h"

#include <QDateTime>
#include <QStringList>
#include <QVector>

// What the Kelvon request scheduler reads, as tables of request texts (address pair "01",
// replaced by the device address when a request is taken): the one-shot reads of a page, the
// rotation of the cyclic reads of the page on show (the first read is the one the rotation
// starts with), the reads that follow an identification and the reads of a logging cycle.
// Rows choose by page, line and firmware; the first row that holds is used.

// The state the rows choose by.
struct TKelvonScheduleState
{
    int Model = 0;              // TKelvonModel
    bool NewFirmware = false;   // firmware "2.01" or later

    bool operator==(const TKelvonScheduleState &) const = default;

    // Only a Kelvon B from "2.01" keeps the time (0x0284); the others refuse a clock write.
    bool HasClock() const { return Model == kmB && NewFirmware; }
};

namespace KelvonRows {
constexpr unsigned A = 1u << 0, B = 1u << 1, AnyModel = A | B;
constexpr unsigned Old = 1u << 0, New = 1u << 1, AnyFirmware = Old | New;
}  // namespace KelvonRows

struct TKelvonPageReads
{
    QVector<int> Pages;
    unsigned Models;
    unsigned Firmwares;
    QVector<const char *> Reads;
};

extern const QVector<TKelvonPageReads> KelvonPageQueryTable;
extern const QVector<TKelvonPageReads> KelvonPollTable;

// The reads of Page in Table for State, in order; empty for a page without reads.
QStringList KelvonScheduledReads(const QVector<TKelvonPageReads> &Table, int Page,
                                 const TKelvonScheduleState &State);

inline QStringList KelvonPageQueries(int Page, const TKelvonScheduleState &State)
{
    return KelvonScheduledReads(KelvonPageQueryTable, Page, State);
}

inline QStringList KelvonPollBlocks(int Page, const TKelvonScheduleState &State)
{
    return KelvonScheduledReads(KelvonPollTable, Page, State);
}

// The model options and the General settings (with the input types of a newer Kelvon B) that a
// known identification of the line in State is followed by.
QStringList KelvonFollowUpReads(const TKelvonScheduleState &State);

// The reads of one logging cycle for the enabled items (Real-Time, Energy), in this order. One
// table serves the cycle and the count of its reads.
QStringList KelvonLogQueries(const TLogItemFlags &Flags, const TKelvonScheduleState &State);

// The clock-set write of the local time Now: six registers at 0x0284 (year, month, day, hour,
// minute, second).
QString KelvonClockSetQuery(const QDateTime &Now);
