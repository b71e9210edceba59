#include "logging/LogWorkbook.h"

#include "logging/ELogFileError.h"
#include "logging/LogOptions.h"
#include "logging/WorkbookLogWriter.h"
#include "platform/Clock.h"
#include "platform/EWorkbookError.h"
#include "platform/Workbook.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <algorithm>
#include <new>

// What the worker keeps of a log workbook: its file, the journal, and the file as last written.
struct TLogWorkbookDisk
{
    explicit TLogWorkbookDisk(const QString &Name) : FileName(Name), Journal(Name) {}
    QString FileName;
    TLogJournal Journal;
    TLogFileIdentity Written;
    QDateTime WrittenModified;   // the file's time as written: unchanged, it needs no hash
    quint64 WrittenRow = 0;      // the last row the file as written holds
};

// A save by another program found right before the rename: the file is not replaced.
struct TLogFileChanged
{
};

// How a rewrite ended besides its error.
struct TLogRewriteOutcome
{
    bool Changed = false;   // another program saved the file: nothing was written
    qint64 Size = 0;
};

qint64 TLogWorkbook::RewriteInterval = 60000;
std::function<void(const QString &)> TLogWorkbook::BeforeRename;

namespace {

QString LogWorkbookError(const std::function<void()> &Step)
{
    try {
        Step();
    } catch (const ELogFileError &Error) {
        return Error.Message;
    } catch (const EWorkbookError &Error) {
        return Error.message();
    } catch (const std::bad_alloc &) {
        return QStringLiteral("There is not enough memory to write the workbook.");
    }
    return QString();
}

// Still the file the logger wrote: its size and time, or else its bytes, as they were.
bool StillWritten(const TLogWorkbookDisk &Disk)
{
    if (Disk.Written.IsNone())
        return true;
    const QFileInfo Info(Disk.FileName);
    if (!Info.exists())
        return false;
    if (Info.size() == Disk.Written.Size && Info.lastModified() == Disk.WrittenModified)
        return true;
    return TLogFileIdentity::Of(Disk.FileName) == Disk.Written;
}

// The write of a workbook file that holds the rows up to Row, in the worker: beside the file,
// noted in the journal, into the file's place, then a new journal after it. The file is checked
// to be the one written last before anything is written, and again as the last step before the
// rename, so that a save another program made meanwhile (the write of a large file takes a
// while) is taken rather than replaced.
QString RewriteLogWorkbook(TLogWorkbookDisk &Disk, const QList<QByteArray> &Pieces, quint64 Row,
                           TLogRewriteOutcome &Outcome)
{
    if (!StillWritten(Disk)) {
        Outcome.Changed = true;
        return QString();
    }
    try {
        return LogWorkbookError([&] {
            TLogFileIdentity Written;
            TWorkbook::writeFile(Disk.FileName, Pieces, [&](const QString &Temporary) {
                Written = TLogFileIdentity::Of(Temporary);
                Disk.Journal.AppendCheckpoint(Written, Row);
                if (TLogWorkbook::BeforeRename)
                    TLogWorkbook::BeforeRename(Disk.FileName);
                if (!StillWritten(Disk)) {
                    // The file on disk follows the one written before: so the journal says last.
                    Disk.Journal.AppendCheckpoint(Disk.Written, Disk.WrittenRow);
                    throw TLogFileChanged();
                }
            });
            Disk.Written = Written;
            Disk.WrittenModified = QFileInfo(Disk.FileName).lastModified();
            Disk.WrittenRow = Row;
            Outcome.Size = Written.Size;
            TWorkbookSaver::addWritten(Written.Size);
            Disk.Journal.Start(Written, Row);
        });
    } catch (const TLogFileChanged &) {
        Outcome.Changed = true;   // the temporary file is gone, the other program's file stays
        return QString();
    }
}

// The last row of a sheet that holds data rather than the closing "EOF".
int LastDataRow(const TWorksheet &Sheet)
{
    const int Last = TWorkbookLogWriter::LastUsedRow(Sheet);
    const TCellValue First = Last > 0 ? Sheet.cell(Last, 1) : TCellValue();
    return First.isText() && First.text() == QLatin1String("EOF") ? Last - 1 : Last;
}

// Puts the rows of Ours that lie below the last data row of Theirs (found among Ours) below it:
// the rows logged since the other program read the file. False when that row is not among Ours.
bool PutRowsTheyLack(const TWorksheet &Ours, TWorksheet &Theirs)
{
    const int Header = LogOptions.MonDataStartRow - 1;
    const int Width = std::max(Ours.usedRange().lastColumn, Theirs.usedRange().lastColumn);
    const int OurLast = LastDataRow(Ours);
    const int TheirLast = LastDataRow(Theirs);
    int Match = Header;
    if (TheirLast > Header) {
        const QVector<TCellValue> Last = Theirs.range(TheirLast, 1, Width);
        for (Match = OurLast; Match > Header && Ours.range(Match, 1, Width) != Last; --Match) {
        }
        if (Match == Header)
            return false;
    }
    for (int Row = Match + 1; Row <= OurLast; ++Row)
        TWorkbookLogWriter::PutLogRow(Theirs, Ours.range(Row, 1, Width));
    return true;
}

// The file another program saved, with the rows logged since it read the file, when each of
// our sheets is there and its last data row is one of ours; else nothing (Reason set when the
// file cannot be taken at all).
std::unique_ptr<TWorkbook> TakenWithOurRows(const TWorkbook &Ours, const QString &Name,
                                            QString &Reason)
{
    std::unique_ptr<TWorkbook> Theirs;
    try {
        Theirs = TWorkbook::open(Name);
        if (!Theirs->readProblems().isEmpty())
            return nullptr;   // ContinuedWorkbook says why
        for (int Sheet = 1; Sheet <= Ours.sheetCount(); ++Sheet) {
            const TWorksheet &Our = Ours.sheet(Sheet);
            TWorksheet *Their = Theirs->findSheet(Our.name());
            if (!Their) {
                Reason = QStringLiteral("It has no worksheet \"%1\".").arg(Our.name());
                return nullptr;
            }
            if (!PutRowsTheyLack(Our, *Their))
                return nullptr;
        }
    } catch (const EWorkbookError &) {
        return nullptr;   // ContinuedWorkbook says why
    } catch (const ELogFileError &Error) {
        Reason = Error.Message;
        return nullptr;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    return Theirs;
}

}  // namespace

TLogWorkbook::TLogWorkbook(std::unique_ptr<TWorkbook> Book, QObject *parent)
    : QObject(parent), FBook(std::move(Book)),
      FDisk(std::make_shared<TLogWorkbookDisk>(FBook->fileName()))
{
    // The numbers go on from a journal a crash left: its rows are in this workbook now.
    FRow = TLogJournal::LastRowNumber(FDisk->FileName);
    TLogRewriteOutcome Outcome;
    QString Error;
    try {
        Error = RewriteLogWorkbook(*FDisk, FBook->encode(), FRow, Outcome);
    } catch (const EWorkbookError &Failure) {
        Error = Failure.message();
    }
    if (!Error.isEmpty())
        throw ELogFileError(Error);
    FWrittenSize = Outcome.Size;
    FLastWrite = Clock::current().ticks();
    Lock();
}

TLogWorkbook::~TLogWorkbook()
{
    // Closing waits for the last write, and writes the rows the file still lacks.
    Finish();
    Unlock();
}

QString TLogWorkbook::LockFileName(const QString &FileName)
{
    const QFileInfo Info(FileName);
    return Info.dir().filePath(QStringLiteral(".~lock.") + Info.fileName() + QLatin1Char('#'));
}

void TLogWorkbook::Lock()
{
    // A lock another program holds (the user has the file open) is left as it is; one that this
    // program left when it was killed (its last field a user name, where a spreadsheet program
    // has the address of its profile) is taken over.
    QFile File(LockFileName(FDisk->FileName));
    if (File.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> Fields = File.readAll().split(',');
        File.close();
        if (Fields.size() < 5 || Fields[4].startsWith("file:"))
            return;
    }
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QString User = qEnvironmentVariable("USER");
    if (User.isEmpty())
        User = QStringLiteral("Tolvexan");
    const QString Line = QStringLiteral(",%1,%2,%3,%1;")
                             .arg(User, QSysInfo::machineHostName(),
                                  QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    File.write(Line.toUtf8());
    FLocked = true;
}

void TLogWorkbook::Unlock()
{
    if (FLocked)
        QFile::remove(LockFileName(FDisk->FileName));
    FLocked = false;
}

bool TLogWorkbook::RewriteDue() const
{
    if (Clock::current().ticks() - FLastWrite < RewriteInterval)
        return false;
    // A large workbook is written once enough rows came to pay for it.
    return qint64(FRowsSinceWrite) * RewriteBytesPerRow >= FWrittenSize;
}

void TLogWorkbook::AddRow(const TLogBookRow &Row)
{
    TFirstLogError Error;
    TLogBookRow Put;
    for (const TLogSheetRow &Part : Row)
        Error.Try([&] {
            TWorkbookLogWriter::PutSheetRow(*FBook, Part);
            Put << Part;
        });
    ++FRowsSinceWrite;
    if (!Put.isEmpty()) {
        const quint64 Number = ++FRow;
        FUnsafe.push_back(Number);
        // Rows whose append failed go first, as a text log's lines go with the next row.
        TPending Pending;
        Pending.Rows = FRetry;
        Pending.Rows << qMakePair(Number, Put);
        FRetry.clear();
        auto Disk = FDisk;
        const TNumberedRows Rows = Pending.Rows;
        Queue(std::move(Pending), [Disk, Rows] {
            return LogWorkbookError([&] {
                for (const auto &[Number, Row] : Rows)
                    Disk->Journal.AppendRow(Number, Row);
            });
        });
    }
    if (RewriteDue())
        Save();
    Error.Raise();
}

void TLogWorkbook::Save()
{
    if (FLeft)
        return;
    if (FRewriting) {
        FAgain = true;   // folded into the next write
        return;
    }
    FAgain = false;
    QList<QByteArray> Pieces;
    try {
        Pieces = FBook->encode();
    } catch (const EWorkbookError &Error) {
        FLastError = Error.message();
        return;
    }
    TPending Pending;
    Pending.Row = FRow;
    Pending.Rewrite = std::make_shared<TLogRewriteOutcome>();
    auto Disk = FDisk;
    auto Outcome = Pending.Rewrite;
    const quint64 Row = FRow;
    Queue(std::move(Pending), [Disk, Pieces = std::move(Pieces), Row, Outcome] {
        return RewriteLogWorkbook(*Disk, Pieces, Row, *Outcome);
    });
    FRewriting = true;
    FRowsSinceWrite = 0;
    FLastWrite = Clock::current().ticks();
}

void TLogWorkbook::Collect(const TPending &Pending)
{
    Pending.Job.wait();
    const QString Error = Pending.Job.error();
    if (!Pending.Rewrite) {
        if (Error.isEmpty()) {
            for (const auto &Appended : Pending.Rows)
                FUnsafe.erase(std::remove(FUnsafe.begin(), FUnsafe.end(), Appended.first),
                              FUnsafe.end());
            if (FUnsafe.empty() && !FRewriteFailed)
                FLastError.clear();
        } else {
            FLastError = Error;
            FRetry = Pending.Rows + FRetry;
        }
        return;
    }
    FRewriting = false;
    if (Pending.Rewrite->Changed)
        return;   // the caller takes the file
    FRewriteFailed = !Error.isEmpty();
    if (FRewriteFailed) {
        FLastError = Error;
        return;
    }
    FWrittenSize = Pending.Rewrite->Size;
    FUnsafe.erase(std::remove_if(FUnsafe.begin(), FUnsafe.end(),
                                 [&](quint64 Row) { return Row <= Pending.Row; }),
                  FUnsafe.end());
    FRetry.removeIf([&](const auto &Waiting) { return Waiting.first <= Pending.Row; });
    if (FUnsafe.empty())
        FLastError.clear();
}

void TLogWorkbook::Queue(TPending Pending, std::function<QString()> Work)
{
    const quint64 Number = Pending.Number = ++FJobs;
    // The notice may come before the job counts as done: JobsEnded waits for it.
    Pending.Job = TWorkbookSaver::run(std::move(Work), [this, Number] {
        QMetaObject::invokeMethod(this, [this, Number] { JobsEnded(Number); },
                                  Qt::QueuedConnection);
    });
    FPending.push_back(std::move(Pending));
}

void TLogWorkbook::JobsEnded(quint64 Number)
{
    bool Changed = false;
    bool Ended = false;
    while (!FPending.empty() && FPending.front().Number <= Number) {
        const TPending Pending = std::move(FPending.front());
        FPending.pop_front();
        Collect(Pending);
        Changed = Changed || (Pending.Rewrite && Pending.Rewrite->Changed);
        Ended = true;
    }
    if (!Ended)
        return;   // collected already
    if (Changed)
        TakeChangedFile();
    else if (FAgain && !FRewriting)
        Save();
    if (OnSaved)
        OnSaved();
}

void TLogWorkbook::Drain()
{
    bool Changed = false;
    while (!FPending.empty()) {
        const TPending Pending = std::move(FPending.front());
        FPending.pop_front();
        Collect(Pending);
        Changed = Changed || (Pending.Rewrite && Pending.Rewrite->Changed);
    }
    if (Changed)
        TakeChangedFile();
}

void TLogWorkbook::TakeChangedFile()
{
    // Every row appended so far is in the journal before the file is read.
    Drain();
    const QString Name = FDisk->FileName;
    const QString Shown = QDir::toNativeSeparators(Name);
    QString Reason;
    // The rows logged since the other program read the file are ours to add; when its last rows
    // are not ours, the journal tells those since the file was last written.
    std::unique_ptr<TWorkbook> Taken = TakenWithOurRows(*FBook, Name, Reason);
    if (!Taken && Reason.isEmpty())
        Taken = TWorkbookLogWriter::ContinuedWorkbook(Name, Reason);
    if (!Taken) {
        FLeft = true;
        if (OnLeft)
            OnLeft(Reason);
        return;
    }
    FBook = std::move(Taken);
    FDisk->Written = TLogFileIdentity::Of(Name);
    FDisk->WrittenModified = QFileInfo(Name).lastModified();
    Save();
    if (OnTaken)
        OnTaken(QStringLiteral("Another program saved the log workbook \"%1\"; the logging goes on "
                               "in it with every cell it holds.")
                    .arg(Shown));
}

void TLogWorkbook::Finish()
{
    Drain();
    if (FLeft)
        return;
    // Twice at most: a file another program saved is taken and then written once more.
    for (int Round = 0; Round < 2 && (FRowsSinceWrite > 0 || !FUnsafe.empty()) && !FLeft; ++Round) {
        Save();
        Drain();
    }
    Drain();   // the write of a file just taken
    FAgain = false;
}
