#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

// What the Varnik request scheduler reads per page: the blocks a shown page polls in rotation,
// and the one-shot reads queued when a page is shown. Both are tables of request texts per page
// (the address pair "01" is replaced by the device address when a request is taken); a row may
// hold only under a gate, and so may each of its reads.

// The state that gates choose by.
struct TVarnikScheduleState
{
    QString Firmware;               // the firmware text ("3.01"); empty before identification
    int SubType = 0;                // the configured model
    bool FirmwareBelow210 = false;
    bool IsTcp = false;             // the connection is Modbus TCP

    bool operator==(const TVarnikScheduleState &) const = default;
};

using TVarnikScheduleGate = bool (*)(const TVarnikScheduleState &State);

struct TVarnikScheduledRead
{
    const char *Text;
    TVarnikScheduleGate Only = nullptr;   // nullptr: always
};

struct TVarnikPageReads
{
    QVector<int> Pages;
    TVarnikScheduleGate When;             // nullptr: always; the first row that holds is used
    QVector<TVarnikScheduledRead> Reads;
};

extern const QVector<TVarnikPageReads> VarnikPollTable;
extern const QVector<TVarnikPageReads> VarnikPageQueryTable;

// The reads of Page in Table for State, in order; empty for a page without reads.
QStringList VarnikScheduledReads(const QVector<TVarnikPageReads> &Table, int Page,
                                 const TVarnikScheduleState &State);

inline QStringList VarnikPollBlocks(int Page, const TVarnikScheduleState &State)
{
    return VarnikScheduledReads(VarnikPollTable, Page, State);
}

inline QStringList VarnikPageQueries(int Page, const TVarnikScheduleState &State)
{
    return VarnikScheduledReads(VarnikPageQueryTable, Page, State);
}

// The clock is set with six registers (no weekday) below "2.10" and on the plain model.
bool VarnikClockIsShort(const TVarnikScheduleState &State);

// The clock-set write of the local time Now: six registers at 0x1040 (year, month, day, hour,
// minute, second) when SixRegisters, else seven at 0x103F starting with the weekday (0 Sunday).
QString VarnikClockSetQuery(const QDateTime &Now, bool SixRegisters);
