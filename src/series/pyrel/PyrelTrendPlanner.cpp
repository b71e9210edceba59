/*
 * Works out the requests that fetch the ring of trending records in time order. The position word
 * has to be read first: NewestRecord turns it into N, and DataReads splits the ring there into two
 * groups, which AddGroup cuts into reads. A word that is no ring position gives N = 0 and so an
 * empty list.
 */
#include "series/pyrel/PyrelTrendPlanner.h"

#include "comm/protocol/glbMain.h"

int TPyrelTrendPlanner::NewestRecord(quint16 Word)
{
    if (Word == 0)
        return RingRecords;
    return Word <= RingRecords ? int(Word) : 0;
}

// Records FirstRecord .. FirstRecord + Records - 1 in full reads of 17, the rest in one read.
void TPyrelTrendPlanner::AddGroup(QVector<TPyrelTrendRead> &Reads, int FirstRecord, int Records)
{
    const int Full = Records / RecordsPerRead;
    for (int J = 0; J < Full; ++J)
        Reads.append({quint16(RingStart + RecordWords * (FirstRecord + RecordsPerRead * J)),
                      quint16(RecordWords * RecordsPerRead)});
    const int Rest = Records % RecordsPerRead;
    if (Rest != 0)
        Reads.append({quint16(RingStart + RecordWords * (FirstRecord + RecordsPerRead * Full)),
                      quint16(RecordWords * Rest)});
}

QVector<TPyrelTrendRead> TPyrelTrendPlanner::DataReads(int N)
{
    QVector<TPyrelTrendRead> Reads;
    if (N < 1 || N > RingRecords)
        return Reads;
    // Two groups keep a read from running past RingEnd. N = 100 gives 236 records from 0x2C34 (13
    // full reads, one of 15 records), then 100 from 0x2978 (5 full, one of 15). N = 336 leaves the
    // first group empty.
    AddGroup(Reads, N, RingRecords - N);
    AddGroup(Reads, 0, N);
    return Reads;
}

QString TPyrelTrendPlanner::ReadRequest(const TPyrelTrendRead &Read)
{
    return QStringLiteral("01,03") + FormatHexWord(Read.Start) + FormatHexWord(Read.Count);
}

QStringList TPyrelTrendPlanner::DataRequests(int N)
{
    QStringList Requests;
    for (const TPyrelTrendRead &Read : DataReads(N))
        Requests << ReadRequest(Read);
    return Requests;
}

QString TPyrelTrendPlanner::PositionRequest()
{
    return QStringLiteral("01,03,10,7B,00,01");
}

QString TPyrelTrendPlanner::TimeRequest()
{
    return QStringLiteral("01,03,29,72,00,06");
}
