#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// One read of the trending log's ring: start register and word count.
struct TPyrelTrendRead
{
    quint16 Start;
    quint16 Count;
    bool operator==(const TPyrelTrendRead &) const = default;
};

// Which reads fetch the trending log. The meter keeps a ring of 336 records of seven words
// from 0x2978; the number N (1..336) of its newest record says where the ring turns. The
// records are read oldest first, 17 to a read (119 words): indexes N up to 335, then 0 up to
// N - 1. The start registers are 16-bit register numbers.
class TPyrelTrendPlanner
{
public:
    static constexpr int RingRecords = 336;
    static constexpr int RecordWords = 7;
    static constexpr int RecordsPerRead = 17;
    static constexpr quint16 RingStart = 0x2978;
    static constexpr quint16 RingEnd = RingStart + RingRecords * RecordWords - 1;   // 0x32A7

    // N of the ring-position word: 0 counts as 336. A word above 336 is not a ring position
    // (the meter has no such record) and gives 0.
    static int NewestRecord(quint16 Word);
    // The data reads for newest record N (1..336), oldest records first; none for another N.
    static QVector<TPyrelTrendRead> DataReads(int N);
    // "01,03" + start + count; the scheduler puts the device's address in.
    static QString ReadRequest(const TPyrelTrendRead &Read);
    static QStringList DataRequests(int N);
    // The ring position and the time of the newest record.
    static QString PositionRequest();
    static QString TimeRequest();

private:
    static void AddGroup(QVector<TPyrelTrendRead> &Reads, int FirstRecord, int Records);
};
