#include "logging/LogWorkbook.h"

#include "logging/ELogFileError.h"
#include "logging/WorkbookLogWriter.h"
#include "platform/Clock.h"
#include "platform/EWorkbookError.h"
#include "platform/Ole2Patcher.h"
#include "platform/Workbook.h"
#include "platform/WorkbookAppender.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSysInfo>

#include <algorithm>
#include <new>
#include <optional>

// What the worker keeps of a log workbook: its file, the journal, and the file as last written.
struct TLogWorkbookDisk
{
    TLogWorkbookDisk(const QString &Name, const TLogOptions &Options)
        : FileName(Name), Options(Options), Journal(Name)
    {
    }
    QString FileName;
    const TLogOptions Options;   // as the workbook was opened: its rows keep that shape
    TLogJournal Journal;
    TLogFileIdentity Written;
    QDateTime WrittenModified;   // the file's time and size as written: unchanged, it needs no
    qint64 WrittenFileSize = -1; // hash
    quint64 WrittenRow = 0;      // the last row the file as written holds
    bool JournalBegun = false;   // the journal follows the first file written
    // Where the file as written takes rows in place; none when it must be written whole.
    std::optional<TWorkbookPlaces> Places;

    void NoteWritten(const TLogFileIdentity &Identity, quint64 Row)
    {
        const QFileInfo Info(FileName);
        Written = Identity;
        WrittenModified = Info.lastModified();
        WrittenFileSize = Info.size();
        WrittenRow = Row;
    }
};

// A save by another program found right before the rename: the file is not replaced.
struct TLogFileChanged
{
};

// How a rewrite ended besides its error.
struct TLogRewriteOutcome
{
    bool Changed = false;   // another program saved the file: nothing was written
    qint64 Size = 0;        // of the file
    bool InPlace = false;   // the file as it is takes the next rows in place
};

qint64 TLogWorkbook::RewriteInterval = 60000;
std::function<void(const QString &)> TLogWorkbook::BeforeLastCheck;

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
    if (Info.size() == Disk.WrittenFileSize && Info.lastModified() == Disk.WrittenModified)
        return true;
    return TLogFileIdentity::Of(Disk.FileName) == Disk.Written;
}

// The write of a workbook file that holds the rows up to Row, in the worker: beside the file,
// noted in the journal, into the file's place; the journal begins after the first file written
// and then keeps every row until the workbook is closed. The file is checked
// to be the one written last before anything is written, and again as the last step before the
// rename, so that a save another program made meanwhile (the write of a large file takes a
// while) is taken rather than replaced.
// Places (when the workbook was laid out for rows in place) are kept for the file written.
QString RewriteLogWorkbook(TLogWorkbookDisk &Disk, const QList<QByteArray> &Pieces,
                           const std::optional<TWorkbookPlaces> &Places, quint64 Row,
                           TLogRewriteOutcome &Outcome)
{
    Outcome.InPlace = Disk.Places.has_value();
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
                if (TLogWorkbook::BeforeLastCheck)
                    TLogWorkbook::BeforeLastCheck(Disk.FileName);
                if (!StillWritten(Disk)) {
                    // The file on disk follows the one written before: so the journal says last.
                    Disk.Journal.AppendCheckpoint(Disk.Written, Disk.WrittenRow);
                    throw TLogFileChanged();
                }
            });
            Disk.NoteWritten(Written, Row);
            Disk.Places = Places;
            Outcome.InPlace = Places.has_value();
            Outcome.Size = Disk.WrittenFileSize;
            TWorkbookSaver::addWritten(Disk.WrittenFileSize);
            if (!Disk.JournalBegun)
                Disk.Journal.Start(Written, Row);   // the rows of a journal a crash left are in
            Disk.JournalBegun = true;
            // Not held open while no row comes: the disk may be taken away or made read-only
            // meanwhile.
            Disk.Journal.Close();
        });
    } catch (const TLogFileChanged &) {
        Outcome.Changed = true;   // the temporary file is gone, the other program's file stays
        return QString();
    }
}

// The write of the file as last written with Rows put into it, in the worker. A file that is no
// longer the one written is not read: another program saved it.
QString RewriteFromFile(TLogWorkbookDisk &Disk, const QVector<TLogBookRow> &Rows, quint64 Row,
                        TLogRewriteOutcome &Outcome)
{
    QList<QByteArray> Pieces;
    std::optional<TWorkbookPlaces> Places;
    QString Error = LogWorkbookError([&] {
        QFile File(Disk.FileName);
        QByteArray Bytes;
        if (File.open(QIODevice::ReadOnly))
            Bytes = File.readAll();
        if (!File.isOpen() || TLogFileIdentity::OfBytes(Bytes) != Disk.Written) {
            Outcome.Changed = true;
            return;
        }
        std::unique_ptr<TWorkbook> Book = TWorkbook::open(Disk.FileName, Bytes);
        Bytes.clear();
        for (const TLogBookRow &Put : Rows) {
            try {
                TWorkbookLogWriter(Disk.Options).PutBookRow(*Book, Put);
            } catch (const ELogFileError &) {
                // a part the sheets refused when it was logged, told then
            }
        }
        Pieces = Book->encode(TWorkbookFormat::Normal, &Places.emplace());
    });
    if (!Error.isEmpty() || Outcome.Changed)
        return Error;
    return RewriteLogWorkbook(Disk, Pieces, Places, Row, Outcome);
}

// The rows since the last write added to the file in place, in the worker: Book holds each
// sheet's last row as written (counting as written) and the rows since. Before the first byte
// changes, the file is checked to be the one written and the journal notes the file as it will
// be, so a crash at any moment leaves a file the journal names. Refused is set when the file or
// the rows cannot be written so; the caller then writes the file whole.
QString AppendToLogWorkbook(TLogWorkbookDisk &Disk, TWorkbook &Book, quint64 Row,
                            TLogRewriteOutcome &Outcome, bool &Refused)
{
    if (!StillWritten(Disk)) {
        Outcome.Changed = true;
        return QString();
    }
    TWorkbookPlaces Places = *Disk.Places;
    // Until it is known to have taken the rows, the file takes none in place: a write that
    // failed leaves the rows to a whole write.
    Disk.Places.reset();
    TLogFileIdentity Next;
    bool Noted = false;
    qint64 Bytes = -1;
    QString Error;
    try {
        Error = LogWorkbookError([&] {
            Bytes = TWorkbookAppender::append(
                Disk.FileName, Book, Places, [&](TOle2Patcher &Patcher) {
                    Next = TLogFileIdentity::OfWorkbookStream(
                        qint64(Patcher.streamSize()), [&](qint64 Offset, int Size) {
                            return Patcher.read(quint64(Offset), Size);
                        });
                    if (TLogWorkbook::BeforeLastCheck)
                        TLogWorkbook::BeforeLastCheck(Disk.FileName);
                    if (!StillWritten(Disk))
                        throw TLogFileChanged();
                    Disk.Journal.AppendCheckpoint(Next, Row);
                    Noted = true;
                });
            TWorkbookSaver::addWritten(Bytes);
        });
    } catch (const TOle2Patcher::ENotPatchable &) {
        Refused = true;
    } catch (const TLogFileChanged &) {
        Outcome.Changed = true;
        return QString();
    }
    if (Bytes == 0 && !Noted) {
        Disk.Places = Places;   // nothing to add: the file stays as it is
        Outcome.InPlace = true;
        Outcome.Size = Disk.WrittenFileSize;
        return QString();
    }
    const bool Done = Noted && Error.isEmpty() && !Refused;
    // A write that failed once the journal named the file as it would be: the file is the old
    // one, or the new one when the failure came after the commit's header.
    if (!Done && !(Noted && TLogFileIdentity::Of(Disk.FileName) == Next)) {
        if (Noted) {
            const QString Unnoted = LogWorkbookError(
                [&] { Disk.Journal.AppendCheckpoint(Disk.Written, Disk.WrittenRow); });
            if (Error.isEmpty())
                Error = Unnoted;
        }
        return Refused ? QString() : Error;
    }
    Refused = false;
    Disk.NoteWritten(Next, Row);
    if (Done)
        Disk.Places = Places;   // else the next write is whole
    Outcome.InPlace = Disk.Places.has_value();
    Outcome.Size = Disk.WrittenFileSize;
    Disk.Journal.Close();
    return QString();
}

// The last row of a sheet that holds data rather than the closing "EOF".
int LastDataRow(const TWorksheet &Sheet)
{
    const int Last = TWorkbookLogWriter::LastUsedRow(Sheet);
    const TCellValue First = Last > 0 ? Sheet.cell(Last, 1) : TCellValue();
    return First.isText() && First.text() == QLatin1String("EOF") ? Last - 1 : Last;
}

// The cells up to the last one that holds something.
QVector<TCellValue> Trimmed(QVector<TCellValue> Cells)
{
    while (!Cells.isEmpty() && Cells.last().isEmpty())
        Cells.removeLast();
    return Cells;
}

// The last data row of a sheet, trimmed; empty when the sheet has none below its header.
QVector<TCellValue> LastDataCells(const TWorksheet &Sheet, const TLogOptions &Options)
{
    const int Last = LastDataRow(Sheet);
    if (Last < Options.MonDataStartRow)
        return {};
    return Trimmed(Sheet.range(Last, 1, Sheet.usedRange().lastColumn));
}

// The sheet (0-based) a part of a row goes to; -1 when the workbook has none for it.
int SheetIndex(const TWorkbook &Book, const TLogSheetRow &Part)
{
    if (Part.SheetNumber > 0)
        return Part.SheetNumber <= Book.sheetCount() ? Part.SheetNumber - 1 : -1;
    for (int Sheet = 1; Sheet <= Book.sheetCount(); ++Sheet)
        if (Book.sheet(Sheet).name().compare(Part.SheetName, Qt::CaseInsensitive) == 0)
            return Sheet - 1;
    return -1;
}

// A workbook with the sheets of Book, each holding only the last used row of Book's.
std::unique_ptr<TWorkbook> TailsOf(const TWorkbook &Book)
{
    auto Tails = std::make_unique<TWorkbook>(QStringList{});
    for (int Number = 1; Number <= Book.sheetCount(); ++Number) {
        const TWorksheet &Sheet = Book.sheet(Number);
        TWorksheet *Tail = nullptr;
        try {
            Tail = &Tails->addSheet(Sheet.name());
        } catch (const EWorkbookError &) {
            Tail = &Tails->addSheet();   // a name this layer would not give; placed alike
        }
        if (const int Last = TWorkbookLogWriter::LastUsedRow(Sheet); Last > 0)
            Tail->setRange(Last, 1, Sheet.range(Last, 1, Sheet.usedRange().lastColumn));
    }
    TWorkbookAppender::markWritten(*Tails);   // the rows put after these are what a write adds
    return Tails;
}

}  // namespace

TLogWorkbook::TLogWorkbook(std::unique_ptr<TWorkbook> Book, const TLogOptions &Options,
                           QObject *parent)
    : QObject(parent), FDisk(std::make_shared<TLogWorkbookDisk>(Book->fileName(), Options))
{
    // The numbers go on from a journal a crash left: its rows are in this workbook now.
    FRow = TLogJournal::LastRowNumber(FDisk->FileName);
    TLogRewriteOutcome Outcome;
    QString Error;
    try {
        std::optional<TWorkbookPlaces> Places;
        const QList<QByteArray> Pieces = Book->encode(TWorkbookFormat::Normal, &Places.emplace());
        Error = RewriteLogWorkbook(*FDisk, Pieces, Places, FRow, Outcome);
    } catch (const EWorkbookError &Failure) {
        Error = Failure.message();
    }
    if (!Error.isEmpty())
        throw ELogFileError(Error);
    Adopt(*Book);
    FWrittenSize = Outcome.Size;
    FInPlace = Outcome.InPlace;
    FLastWrite = Clock::current().ticks();
    Lock();
}

const QString &TLogWorkbook::FileName() const
{
    return FDisk->FileName;
}

void TLogWorkbook::Adopt(const TWorkbook &Book)
{
    FTails = TailsOf(Book);
    FAdoptedRow = FRow;
    FLastDataRows.clear();
    for (int Sheet = 1; Sheet <= Book.sheetCount(); ++Sheet)
        FLastDataRows << LastDataCells(Book.sheet(Sheet), FDisk->Options);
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
    // Rows added in place cost what they are; a large workbook written whole is written once
    // enough rows came to pay for it.
    return FInPlace || qint64(FRowsSinceWrite) * RewriteBytesPerRow >= FWrittenSize;
}

void TLogWorkbook::AddRow(const TLogBookRow &Row)
{
    TFirstLogError Error;
    TLogBookRow Put;
    for (const TLogSheetRow &Part : Row)
        Error.Try([&] {
            TWorkbookLogWriter(FDisk->Options).PutSheetRow(*FTails, Part);
            Put << Part;
        });
    ++FRowsSinceWrite;
    if (!Put.isEmpty()) {
        const quint64 Number = ++FRow;
        FUnsafe.push_back(Number);
        FUnwritten << qMakePair(Number, Put);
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
    TPending Pending;
    Pending.Row = FRow;
    Pending.Rows = FUnwritten;
    Pending.Rewrite = std::make_shared<TLogRewriteOutcome>();
    QVector<TLogBookRow> Rows;
    for (const auto &Unwritten : FUnwritten)
        Rows << Unwritten.second;
    FUnwritten.clear();
    auto Disk = FDisk;
    auto Outcome = Pending.Rewrite;
    const quint64 Row = FRow;
    // The sheets' last rows as written and the rows since go to the worker; the window's thread
    // goes on with the last rows.
    std::shared_ptr<TWorkbook> Added(std::move(FTails));
    FTails = TailsOf(*Added);
    Queue(std::move(Pending), [Disk, Added, Rows = std::move(Rows), Row, Outcome] {
        if (Disk->Places) {
            bool Refused = false;
            const QString Error = AppendToLogWorkbook(*Disk, *Added, Row, *Outcome, Refused);
            if (!Refused)
                return Error;
        }
        return RewriteFromFile(*Disk, Rows, Row, *Outcome);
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
        FUnwritten = Pending.Rows + FUnwritten;   // the next write puts them in
        return;
    }
    FWrittenSize = Pending.Rewrite->Size;
    FInPlace = Pending.Rewrite->InPlace;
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
    // The rows logged since the state the other program saved from are ours to add; when its
    // last rows are not ours, the journal tells those since the file was last written.
    TNumberedRows Put;
    std::unique_ptr<TWorkbook> Taken = TakenWithOurRows(Reason, Put);
    if (!Taken && Reason.isEmpty())
        Taken = TWorkbookLogWriter(FDisk->Options).ContinuedWorkbook(Name, Reason);
    if (!Taken) {
        FLeft = true;
        if (OnLeft)
            OnLeft(Reason);
        return;
    }
    FDisk->NoteWritten(TLogFileIdentity::Of(Name), FDisk->WrittenRow);
    FDisk->Places.reset();   // their file is written whole first
    FInPlace = false;
    QList<QByteArray> Pieces;
    std::optional<TWorkbookPlaces> Places;
    try {
        Pieces = Taken->encode(TWorkbookFormat::Normal, &Places.emplace());
    } catch (const EWorkbookError &Error) {
        FLastError = Error.message();
    }
    Adopt(*Taken);
    Taken.reset();
    FUnwritten.clear();   // all in the file taken
    if (!Pieces.isEmpty()) {
        TPending Pending;
        Pending.Row = FRow;
        Pending.Rows = Put;   // put into their file again should this write fail
        Pending.Rewrite = std::make_shared<TLogRewriteOutcome>();
        auto Disk = FDisk;
        auto Outcome = Pending.Rewrite;
        const quint64 Row = FRow;
        Queue(std::move(Pending), [Disk, Pieces = std::move(Pieces), Places, Row, Outcome] {
            return RewriteLogWorkbook(*Disk, Pieces, Places, Row, *Outcome);
        });
        FRewriting = true;
        FRowsSinceWrite = 0;
        FLastWrite = Clock::current().ticks();
    }
    if (OnTaken)
        OnTaken(QStringLiteral("Another program saved the log workbook \"%1\"; the logging goes on "
                               "in it with every cell it holds.")
                    .arg(Shown));
}

std::unique_ptr<TWorkbook> TLogWorkbook::TakenWithOurRows(QString &Reason,
                                                          TNumberedRows &Put) const
{
    const QString &Name = FDisk->FileName;
    std::unique_ptr<TWorkbook> Theirs;
    try {
        Theirs = TWorkbook::open(Name);
        if (!Theirs->readProblems().isEmpty())
            return nullptr;   // ContinuedWorkbook says why
        // Each of our sheets in theirs, and the row of ours its last data row is: the last row
        // of the workbook as taken whole for its last data row then (or for none at all, as no
        // row may be lost), -1 while not found.
        QVector<TWorksheet *> Sheets;
        QVector<QVector<TCellValue>> Last;
        QVector<qint64> Match;
        for (int Sheet = 1; Sheet <= FTails->sheetCount(); ++Sheet) {
            const QString SheetName = FTails->sheet(Sheet).name();
            TWorksheet *Their = Theirs->findSheet(SheetName);
            if (!Their) {
                Reason = QStringLiteral("It has no worksheet \"%1\".").arg(SheetName);
                return nullptr;
            }
            Sheets << Their;
            Last << LastDataCells(*Their, FDisk->Options);
            const bool Adopted = Last.last().isEmpty() || Last.last() == FLastDataRows.value(Sheet - 1);
            Match << (Adopted ? qint64(FAdoptedRow) : -1);
        }
        // The rows of the journal, and those whose append failed, in order.
        QSet<quint64> Seen;
        const auto Visit = [&](const std::function<void(quint64, const TLogBookRow &)> &Step) {
            Seen.clear();
            TLogJournal::VisitRows(Name, [&](quint64 Number, const TLogBookRow &Row) {
                Seen.insert(Number);
                Step(Number, Row);
            });
            for (const auto &[Number, Row] : FRetry)
                if (!Seen.contains(Number))
                    Step(Number, Row);
        };
        Visit([&](quint64 Number, const TLogBookRow &Row) {
            for (const TLogSheetRow &Part : Row)
                if (const int Sheet = SheetIndex(*FTails, Part);
                    Sheet >= 0 && !Last[Sheet].isEmpty() && Trimmed(Part.Cells) == Last[Sheet])
                    Match[Sheet] = qint64(Number);
        });
        if (Match.contains(-1))
            return nullptr;   // a last row that is not ours
        Visit([&](quint64 Number, const TLogBookRow &Row) {
            TLogBookRow Parts;
            for (const TLogSheetRow &Part : Row)
                if (const int Sheet = SheetIndex(*FTails, Part);
                    Sheet >= 0 && qint64(Number) > Match[Sheet]) {
                    TWorkbookLogWriter(FDisk->Options).PutLogRow(*Sheets[Sheet], Part.Cells);
                    Parts << Part;
                }
            if (!Parts.isEmpty())
                Put << qMakePair(Number, Parts);
        });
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
    // Every row is in the file: the journal need keep none of them.
    if (!FLeft && FUnsafe.empty() && FUnwritten.isEmpty() && !FRewriteFailed) {
        try {
            FDisk->Journal.Start(FDisk->Written, FDisk->WrittenRow);
        } catch (const ELogFileError &) {
            // the longer journal names the file as well
        }
    }
}
