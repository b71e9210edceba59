#pragma once

#include <QString>
#include <QVector>

struct TVarnikDisplay;

// The reading of the Varnik event log, as one pure state machine: the state the device keeps,
// and the steps that the page's Read button and the event blocks (0x8CFD) take it through. A
// step gives the new state, what the Event Log page shows, the requests to queue and, when a
// read begins or ends, the view's link-state update (the page's controls follow the read).
//
// Live mode (count mode 0) reads the newest ten again after every block while the page shows.
// A read (mode 1: the newest 50; mode 2: up to 1000 from a start record) selects windows of at
// most ten records at 0x8CFE and reads each with 83 registers at 0x8CFD; every window decoded
// queues the next until the records are read. The page's Stop ends a read at once, outside this
// machine (TFormVarnikForm::EndEventRead). A read takes only the window whose first record it
// selected.

struct TVarnikEventState
{
    int Newest = -1;     // newest record number; -1: not read yet, or the log was cleared
    int Start = 0;       // first record of the window in flight
    int ToRead = 0;      // records to read; 0: no read runs
    int Read = 0;        // records read so far
    bool Stop = false;   // the read ends with the window being decoded

    bool operator==(const TVarnikEventState &) const = default;
};

namespace VarnikEventLog {

constexpr int WindowWords = 83;   // the window read: 3 header words and 10 records
constexpr int RecordWords = 8;
constexpr int WindowRecords = 10;
constexpr int NewestRecords = 50;
constexpr int MostRecords = 1000;

// Block 0x8CFD (the 1-register poll, or a window of WindowWords) on the Event Log page, read in
// count mode CountMode from a meter of firmware "3.01" or later (From301) or older.
void DecodeBlock(const TVarnikEventState &State, int CountMode, const QVector<quint16> &Words,
                 bool From301, TVarnikDisplay &Display);

// The Read button: clears the list and, unless in live mode or without records, starts a read.
// StartText: the start record typed for mode 2 (not a number reads as 0).
void Read(const TVarnikEventState &State, int CountMode, const QString &StartText,
          TVarnikDisplay &Display);

// The requests that select a window (first record, count) and read it.
QStringList WindowRequests(int First, int Count);
// Whether Query (with any address) is one of them.
bool IsWindowRequest(const QString &Query);

// The reason of an event: below "3.01" a code (1 sag, 2 swell), from it a mask of the phases
// with a sag (bits 0..2) and with a swell (bits 3..5).
QString ReasonText(quint16 Reason, bool From301);

}  // namespace VarnikEventLog
