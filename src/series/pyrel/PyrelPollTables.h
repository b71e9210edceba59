#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

// What the Pyrel request scheduler reads: the blocks a shown page polls in rotation, the
// one-shot reads queued when a page is shown, the reads that start the polling, and the
// clock-set write. Request texts carry the address pair "01", which the device address replaces
// when a request is taken.

struct TPyrelPageReads
{
    int Page;                      // TPyrelPage
    QVector<const char *> Reads;   // in the order they are sent
};

extern const QVector<TPyrelPageReads> PyrelPollTable;
extern const QVector<TPyrelPageReads> PyrelPageQueryTable;

// The reads of Page in Table, in order; empty for a page without reads (the settings pages
// poll nothing, most reading pages read nothing once on entry).
QStringList PyrelScheduledReads(const QVector<TPyrelPageReads> &Table, int Page);

inline QStringList PyrelPollBlocks(int Page)
{
    return PyrelScheduledReads(PyrelPollTable, Page);
}

inline QStringList PyrelPageQueries(int Page)
{
    return PyrelScheduledReads(PyrelPageQueryTable, Page);
}

// The identification block (10 registers at 0x0400) and the General settings block (19 at
// 0x1000), read when the polling starts.
QStringList PyrelInitialQueries();

// The clock-set write of the local time Now: year (four digits), month, day, hour, minute and
// second in six registers at 0x1080.
QString PyrelClockSetQuery(const QDateTime &Now);
