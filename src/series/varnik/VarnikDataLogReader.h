#pragma once

#include "series/varnik/VarnikDataLogRecord.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class TFormVarnikForm;

// Retrieval of the records a Varnik meter keeps in its data logs, window by window: a write to
// the window-control block names the log, the records wanted and the first offset; a read of
// the same block returns them. Per-log arrays hold logs 1..3 at index 0..2; offsets count a
// log's records from 0, and the last offset of a range is part of it.
//
// The reader page sets the range and starts with StartDataLogReading; it decodes each window
// (DataLogRecordTexts gives a record's grid row), reads the log's status block after the
// window it asked for, then calls the continuation while DataLogRangeContinues, else
// EndDataLogReading.
class TVarnikDataLogReader
{
public:
    static constexpr int DataLogStatusWords = 12;       // status blocks at 0x6100, 0x6200, 0x6300
    static constexpr int DataLogValueEntries = 114;     // list entries a record can hold

    // Per log.
    std::array<int, 3> DataLogWindowRecords{};          // records of the log's last window
    std::array<qint64, 3> DataLogNextOffset{};          // first offset of the log's next window
    std::array<qint64, 3> DataLogRequestedOffset{{-1, -1, -1}};   // -1: none requested
    std::array<int, 3> DataLogRecordSize{};             // bytes, from the status block
    std::array<qint64, 3> DataLogUsedRecords{};         // records stored, from the status block
    std::array<qint64, 3> DataLogMaxRecords{};
    std::array<int, 3> DataLogWindowCount{};            // windows requested in this reading
    std::array<bool, 3> DataLogReading{};
    std::array<bool, 3> DataLogStopped{};
    std::array<bool, 3> DataLogStatusPending{};         // status read queued after the window
    std::array<bool, 3> DataLogSettingsWritten{};       // settings sent; cleared by a header
    // Shared by the three logs.
    int DataLogWindowSize = 0;                          // of the last window requested or read
    qint64 DataLogWindowOffset = 0;
    qint64 DataLogReadCount = 0;
    qint64 DataLogFirstOffset = 0;                      // range to read, both ends included
    qint64 DataLogLastOffset = 0;
    QStringList *DataLogListInUse = nullptr;            // one of the form's register lists

    // Called when a reading ends without the page's Stop: the meter stopped answering (after
    // the message), polling stopped, or the meter reported a memory state; Reason says which.
    std::function<void(int LogIndex, const QString &Reason)> OnDataLogReadingEnded;

    // Sets up the reading of records FirstOffset..LastOffset of a log with the record size the
    // page stored, and requests the first window. Refuses with a message when the record size
    // is 0, which leaves no window size to work with.
    bool StartDataLogReading(int LogIndex, qint64 FirstOffset, qint64 LastOffset);
    // Queues the log's window: number 0 at DataLogWindowOffset, later ones after the last.
    void RequestDataLogWindow(int LogIndex, int WindowNumber);
    void ContinueDataLog1Reading(int WindowNumber);
    void ContinueDataLog2Reading(int WindowNumber);
    void ContinueDataLog3Reading(int WindowNumber);
    void ContinueDataLogReading(int LogIndex, int WindowNumber);
    // Whether records of the range follow a window of Records records at FirstOffset.
    bool DataLogRangeContinues(qint64 FirstOffset, int Records) const;
    void EndDataLogReading(int LogIndex);
    // The log whose reading runs (started and not stopped); -1 for none.
    int RunningDataLog() const;
    // Ends the running reading, if any, for Reason and tells the page; every log is stopped.
    void AbandonDataLogReading(const QString &Reason);
    // The page's Stop: every log is stopped at once, whether the meter answers or not; the
    // windows shown stay, and nothing of the reading goes out or is taken afterwards.
    void StopDataLogReading();

    // The text of a logged value, by the address of its list entry, from its first register
    // (and the one after it). Empty for an address of no loggable quantity.
    QString FormatDataLogValue(quint16 Address, quint16 First, quint16 Second) const;
    // A record's grid row: record number, time stamp, then one text per list entry. Entries
    // beyond the 114th, and entries whose name is not the catalogue's name of their address,
    // stay empty and take no registers.
    QStringList DataLogRecordTexts(const TVarnikDataLogRecord &Record,
                                   const QStringList &List) const;
    // Titles of the record grid: "No.", "Time Stamp", then each entry's text after ": ".
    static QStringList DataLogGridTitles(const QStringList &List);

    // A request the device gave up on: a window, or the status block a reading waits for after
    // its window, ends that reading with a message. True when the request was one of a reading's
    // (whose message tells the user), also when that reading had already ended.
    bool DataLogQueryGivenUp(const QString &Query);
    // The device was given up by its meter: a running reading ends, told, its requests still
    // queued dropped.
    void EndDataLogOnSilence();

private:
    void DropDataLogRequests(int LogIndex);
    // A running reading of the log ends with its failure message.
    void FailDataLogReading(int LogIndex);
    TFormVarnikForm &Form();
    const TFormVarnikForm &Form() const;
};
