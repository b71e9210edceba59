#pragma once

#include "comm/poller/ProgramContext.h"
#include "logging/LogJournal.h"
#include "platform/WorkbookSaver.h"

#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <memory>

class TWorkbook;
struct TLogWorkbookDisk;
struct TLogRewriteOutcome;

// An open log workbook and its writes. A row is appended to the workbook's journal
// (TLogJournal), which the worker of TWorkbookSaver appends and syncs: once that is done the row
// survives any crash. The workbook file itself is written at most once a RewriteInterval, so a
// program opening it sees every row at most that old; Finish() (closing, a new period, Stop)
// writes it too. A write adds the rows since the last one to the file in place
// (TWorkbookAppender): only the new rows and the sectors they change are written, so a row costs
// the same whatever the workbook holds. A file that cannot take them so (still in the compound
// file's small-stream area, not laid out by this program, a write that failed before) is written
// whole, laid out for the next rows in place; a large one written whole waits until the rows since
// have paid for it at RewriteBytesPerRow each.
//
// The workbook is not held in memory: what it holds lies in its file and its journal. The
// window's thread keeps only the sheets' last rows, to place and check each row, and the rows the
// file does not hold yet; a write in place takes those, a write whole reads the file in the
// worker and puts the rows into it. So the memory an open log workbook takes does not grow with
// its rows.
//
// Before the file is written the worker checks that it is still the one it wrote, and once more
// right before the first byte changes (a write in place) or the new file takes its place (a
// write whole); the journal names the file as it will be before that. When another program saved
// it meanwhile, that file is taken (every cell of it, and the rows of the journal that it lacks)
// and the rows go on in it (OnTaken); when it cannot be taken, nothing is written any more
// (OnLeft), and its rows stay in the journal for the workbook that follows. While the object
// lives the file carries the lock file a spreadsheet program honours.
class TLogWorkbook : public QObject
{
    Q_OBJECT
public:
    // Takes the workbook and writes it to its file at once, with a new journal after it; raises
    // ELogFileError when it cannot. Its rows are put as Options shape them.
    TLogWorkbook(std::unique_ptr<TWorkbook> Book, const TLogOptions &Options,
                 QObject *parent = nullptr);
    ~TLogWorkbook() override;

    const QString &FileName() const;

    // Puts a row into its sheets and the journal; raises ELogFileError when a part could not be
    // put (after putting the others).
    void AddRow(const TLogBookRow &Row);
    // Writes the workbook file now, or after the write that runs.
    void Save();
    // Waits for every write and then writes the workbook file when it lacks rows, also after a
    // failed write. Afterwards nothing runs; RowsWaiting() tells what could not be written.
    void Finish();

    bool Saving() const { return !FPending.empty(); }
    // Rows that are neither in the journal nor in the file yet.
    int RowsWaiting() const { return int(FUnsafe.size()); }
    // Why the last write failed; empty once one succeeded.
    QString LastError() const { return FLastError; }
    // Another program's file could not be taken: nothing is written any more.
    bool Left() const { return FLeft; }

    // Run in this object's thread after writes that ended in the background.
    std::function<void()> OnSaved;
    // Another program saved the file, which is taken: the note to tell the user.
    std::function<void(const QString &Note)> OnTaken;
    // Another program saved the file, which cannot be taken: why.
    std::function<void(const QString &Reason)> OnLeft;

    // Milliseconds (of Clock::ticks) between two writes of the workbook file at the most often.
    static qint64 RewriteInterval;
    // Bytes of a workbook file written whole that one row may cost at the most, amortised.
    static constexpr qint64 RewriteBytesPerRow = 96 * 1024;
    // Tests' seam: runs in the worker when a write is ready (a new workbook file beside the file,
    // or rows laid out to go into it in place), right before the last check that the file is
    // still the one written (a save of another program made there is taken, not replaced). Set
    // only while no workbook is written.
    static std::function<void(const QString &FileName)> BeforeLastCheck;
    // The lock file beside FileName that a spreadsheet program honours.
    static QString LockFileName(const QString &FileName);

private:
    using TNumberedRows = QVector<QPair<quint64, TLogBookRow>>;
    struct TPending
    {
        TWorkbookSaver::Job Job;
        quint64 Number = 0;   // in the order queued
        TNumberedRows Rows;   // the rows appended, or put into the file by a rewrite
        quint64 Row = 0;      // the last row a rewrite holds
        std::shared_ptr<TLogRewriteOutcome> Rewrite;
    };

    bool RewriteDue() const;
    void Queue(TPending Pending, std::function<QString()> Work);
    void JobsEnded(quint64 Number);
    void Collect(const TPending &Pending);
    void Drain();
    void TakeChangedFile();
    // The file another program saved, with the rows logged since the state it was saved from;
    // nothing when that cannot be told (Reason set when the file cannot be taken at all).
    // Put receives the rows put into it.
    std::unique_ptr<TWorkbook> TakenWithOurRows(QString &Reason, TNumberedRows &Put) const;
    // Takes what it needs of a workbook written whole: its sheets' last rows.
    void Adopt(const TWorkbook &Book);
    void Lock();
    void Unlock();

    std::shared_ptr<TLogWorkbookDisk> FDisk;   // touched by the worker only while jobs run
    // The sheets by name, each holding only its last row and the rows put since the last write:
    // a row is placed and checked there as in the workbook itself.
    std::unique_ptr<TWorkbook> FTails;
    QVector<QVector<TCellValue>> FLastDataRows;   // of each sheet as last taken whole
    quint64 FAdoptedRow = 0;                   // the last row the workbook taken whole held
    TNumberedRows FUnwritten;                  // rows put that the file does not hold yet
    std::deque<TPending> FPending;
    std::deque<quint64> FUnsafe;               // rows neither journaled nor written
    TNumberedRows FRetry;                      // rows whose append failed: they go with the next
    quint64 FRow = 0;                          // the number of the last row
    quint64 FJobs = 0;                         // jobs queued so far
    int FRowsSinceWrite = 0;
    qint64 FWrittenSize = 0;
    qint64 FLastWrite = 0;                     // Clock ticks of the last write started
    bool FInPlace = false;                     // the file takes the next rows in place
    bool FRewriting = false;
    bool FAgain = false;
    bool FLeft = false;
    bool FRewriteFailed = false;   // the error told is the file's, not only a row's
    bool FLocked = false;
    QString FLastError;
};
