/*
 * Keeps a journal file beside a workbook, so that rows can be recovered which the workbook file
 * does not hold yet. Start replaces the journal with one that names the workbook file it builds
 * on, AppendRow adds rows and syncs them to disk, and AppendCheckpoint names a workbook file that
 * holds the rows up to a number. After a restart, MissingRows compares the workbook with the files
 * named and returns the rows that come after the matching one. The writing and reading code must
 * agree on the order and width of the fields.
 */
#include "logging/LogJournal.h"

#include "logging/ELogFileError.h"
#include "platform/EWorkbookError.h"
#include "platform/Ole2Reader.h"
#include "platform/WorkbookSaver.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <unistd.h>

// A record: its payload's length (32 bits) and checksum (16 bits), then the payload: its kind,
// the row number, and the identity of a workbook file or the parts of a row.
struct TLogJournal::TRecord
{
    // These values are stored in the journals, so changing one would make existing journals read
    // wrongly.
    enum Kind : quint8 { Base = 1, Row = 2, Checkpoint = 3 };
    quint8 Kind = 0;
    quint64 Number = 0;
    TLogFileIdentity Identity;
    TLogBookRow Parts;
};

namespace {

// Four bytes of length and two of checksum, as Framed writes them.
constexpr int JournalFrameHead = 6;
const QString JournalWorkbookStream = QStringLiteral("Workbook");
constexpr char JournalWorkbookMark[] = "compound file, Workbook stream";
// Pieces of 1048576 bytes: a stream of 2.5 times that size is hashed in three reads, the last one
// shorter.
constexpr int JournalHashPiece = 1 << 20;

// The kind goes first because ReadJournalCell chooses by it how many bytes to read; an empty cell
// consists of the kind alone.
QDataStream &operator<<(QDataStream &Out, const TCellValue &Cell)
{
    Out << quint8(Cell.kind());
    switch (Cell.kind()) {
    case TCellValue::Kind::Number:
        Out << Cell.number();
        break;
    case TCellValue::Kind::Text:
        Out << Cell.text();
        break;
    case TCellValue::Kind::Boolean:
        Out << quint8(Cell.boolean());
        break;
    case TCellValue::Kind::Error:
        Out << Cell.errorCode();
        break;
    case TCellValue::Kind::Empty:
        break;
    }
    return Out;
}

TCellValue ReadJournalCell(QDataStream &In)
{
    quint8 Kind = 0;
    In >> Kind;
    switch (TCellValue::Kind(Kind)) {
    case TCellValue::Kind::Number: {
        double Number = 0;
        In >> Number;
        return TCellValue(Number);
    }
    case TCellValue::Kind::Text: {
        QString Text;
        In >> Text;
        return TCellValue(Text);
    }
    case TCellValue::Kind::Boolean: {
        quint8 Value = 0;
        In >> Value;
        return TCellValue::Boolean(Value != 0);
    }
    case TCellValue::Kind::Error: {
        quint8 Code = 0;
        In >> Code;
        return TCellValue::Error(Code);
    }
    case TCellValue::Kind::Empty:
        break;
    }
    return TCellValue();
}

quint16 JournalChecksum(QByteArrayView Bytes)
{
    return qChecksum(Bytes, Qt::ChecksumItuV41);
}

}  // namespace

TLogFileIdentity TLogFileIdentity::Of(const QString &FileName)
{
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        return TLogFileIdentity();
    const QByteArray Bytes = File.readAll();
    if (File.error() != QFileDevice::NoError)
        return TLogFileIdentity();
    return OfBytes(Bytes);
}

// A compound file is identified by its Workbook stream only, so differences elsewhere in the
// container do not make it another file. Size is then the length of the stream, not of the file.
TLogFileIdentity TLogFileIdentity::OfBytes(const QByteArray &Bytes)
{
    if (TOle2Reader::isCompoundFile(Bytes)) {
        try {
            const TOle2Reader Reader(Bytes);
            if (Reader.hasStream(JournalWorkbookStream)) {
                const QByteArray Stream = Reader.stream(JournalWorkbookStream);
                return OfWorkbookStream(Stream.size(), [&](qint64 Offset, int Size) {
                    return Stream.mid(Offset, Size);
                });
            }
        } catch (const EWorkbookError &) {
            // a damaged compound file is told by its bytes
        }
    }
    TLogFileIdentity Identity;
    Identity.Size = Bytes.size();
    Identity.Hash = QCryptographicHash::hash(Bytes, QCryptographicHash::Md5);
    return Identity;
}

TLogFileIdentity TLogFileIdentity::OfWorkbookStream(
    qint64 Size, const std::function<QByteArray(qint64 Offset, int Size)> &Read)
{
    QCryptographicHash Hash(QCryptographicHash::Md5);
    // Marked, so that a plain file holding a stream's bytes is not taken for the compound file.
    Hash.addData(QByteArrayView(JournalWorkbookMark));
    for (qint64 Offset = 0; Offset < Size;) {
        const int Piece = int(std::min<qint64>(Size - Offset, JournalHashPiece));
        const QByteArray Bytes = Read(Offset, Piece);
        // A short read gives the empty identity instead of a hash over part of the stream.
        if (Bytes.size() != Piece)
            return TLogFileIdentity();
        Hash.addData(Bytes);
        Offset += Piece;
    }
    TLogFileIdentity Identity;
    Identity.Size = Size;
    Identity.Hash = Hash.result();
    return Identity;
}

TLogJournal::TLogJournal(const QString &Workbook) : FName(FileName(Workbook))
{
}

QString TLogJournal::FileName(const QString &Workbook)
{
    return Workbook + QStringLiteral(".journal");
}

void TLogJournal::Remove(const QString &Workbook)
{
    QFile::remove(FileName(Workbook));
}

QByteArray TLogJournal::Framed(const QByteArray &Payload)
{
    QByteArray Frame;
    QDataStream Out(&Frame, QIODevice::WriteOnly);
    Out << quint32(Payload.size()) << JournalChecksum(Payload);
    return Frame + Payload;
}

// Visits the records in file order and stops at the first that is cut off, fails its checksum or
// does not decode. What follows is not searched, since the start of a record is known only from
// the length of the one before: a payload of 20 bytes at position 0 puts the next record at 26.
void TLogJournal::ForEachRecord(const QString &JournalName,
                                const std::function<void(const TRecord &Record)> &Visit)
{
    QFile File(JournalName);
    if (!File.open(QIODevice::ReadOnly))
        return;
    const QByteArray Bytes = File.readAll();
    qsizetype At = 0;
    while (Bytes.size() - At >= JournalFrameHead) {
        QDataStream Head(Bytes.mid(At, JournalFrameHead));
        quint32 Length = 0;
        quint16 Sum = 0;
        Head >> Length >> Sum;
        if (Length == 0 || Length > quint32(Bytes.size() - At - JournalFrameHead))
            break;   // cut off by a crash
        const QByteArray Payload = Bytes.mid(At + JournalFrameHead, Length);
        if (JournalChecksum(Payload) != Sum)
            break;
        At += JournalFrameHead + Length;
        QDataStream In(Payload);
        TRecord Record;
        In >> Record.Kind >> Record.Number;
        if (Record.Kind == TRecord::Row) {
            qint32 Parts = 0;
            In >> Parts;
            // The stream status is tested in each round, so a wrong count cannot keep the loop
            // running past the end of the payload.
            for (qint32 Part = 0; Part < Parts && In.status() == QDataStream::Ok; ++Part) {
                TLogSheetRow Sheet;
                qint32 Cells = 0;
                In >> Sheet.SheetNumber >> Sheet.SheetName >> Cells;
                for (qint32 Cell = 0; Cell < Cells && In.status() == QDataStream::Ok; ++Cell)
                    Sheet.Cells << ReadJournalCell(In);
                Record.Parts << Sheet;
            }
        } else {
            In >> Record.Identity.Size >> Record.Identity.Hash;
        }
        if (In.status() != QDataStream::Ok)
            break;
        Visit(Record);
    }
}

// The first record of a row number counts, and later ones with the same number are skipped.
void TLogJournal::VisitRows(const QString &Workbook,
                           const std::function<void(quint64 Number, const TLogBookRow &Row)> &Visit)
{
    QSet<quint64> Taken;
    ForEachRecord(FileName(Workbook), [&](const TRecord &Record) {
        if (Record.Kind == TRecord::Row && !Taken.contains(Record.Number)) {
            Taken.insert(Record.Number);
            Visit(Record.Number, Record.Parts);
        }
    });
}

// Suppose the journal has a base at 0, rows 1 to 3, a checkpoint at 3, and rows 4 and 5. A
// workbook that matches the checkpoint lacks rows 4 and 5; one that still matches the base lacks
// all five. If neither matches, the newest named file decides, here the checkpoint. LastRow
// receives the highest number of any record, or 0 without a journal.
QVector<TLogBookRow> TLogJournal::MissingRows(const QString &Workbook, quint64 *LastRow)
{
    const TLogFileIdentity Current = TLogFileIdentity::Of(Workbook);
    // A journal an earlier version of the program left names its files by all their bytes.
    TLogFileIdentity CurrentBytes;
    if (QFile File(Workbook); File.open(QIODevice::ReadOnly)) {
        QCryptographicHash Hash(QCryptographicHash::Md5);
        if (Hash.addData(&File)) {
            CurrentBytes.Size = File.size();
            CurrentBytes.Hash = Hash.result();
        }
    }
    // The newest file the journal names that is the file as it is now; else the newest it names.
    std::optional<quint64> Held;
    std::optional<quint64> Newest;
    quint64 Last = 0;
    bool Any = false;
    ForEachRecord(FileName(Workbook), [&](const TRecord &Record) {
        Any = true;
        Last = std::max(Last, Record.Number);
        if (Record.Kind == TRecord::Row)
            return;
        Newest = Record.Number;
        // A later match overwrites an earlier one, so Held ends at the newest record that names
        // the present file.
        if (Record.Identity == Current || (!CurrentBytes.IsNone() && Record.Identity == CurrentBytes))
            Held = Record.Number;
    });
    if (LastRow)
        *LastRow = Last;
    QVector<TLogBookRow> Rows;
    if (!Any)
        return Rows;
    const quint64 From = Held.value_or(Newest.value_or(0));
    VisitRows(Workbook, [&](quint64 Number, const TLogBookRow &Row) {
        if (Number > From)
            Rows << Row;
    });
    return Rows;
}

// Base and checkpoint numbers count too, so after Start with row 40 the result is 40 although the
// new journal has no rows.
quint64 TLogJournal::LastRowNumber(const QString &Workbook)
{
    quint64 Last = 0;
    ForEachRecord(FileName(Workbook),
                  [&](const TRecord &Record) { Last = std::max(Last, Record.Number); });
    return Last;
}

void TLogJournal::Start(const TLogFileIdentity &Base, quint64 Row)
{
    QByteArray Payload;
    QDataStream Out(&Payload, QIODevice::WriteOnly);
    Out << quint8(TRecord::Base) << Row << Base.Size << Base.Hash;
    // The rename below puts another file under this name; a handle left open would go on writing
    // to the replaced one. Append opens the new file when it is next called.
    FFile.close();
    // Written beside and renamed into place: the old journal stays whole until the new one is.
    const QString Temporary = FName + QStringLiteral(".new");
    QFile New(Temporary);
    const QByteArray Bytes = Framed(Payload);
    // Synced before the rename, so that a crash does not leave the journal's name on a file whose
    // contents never reached the disk.
    if (!New.open(QIODevice::WriteOnly | QIODevice::Truncate) || New.write(Bytes) != Bytes.size()
        || !New.flush() || ::fsync(New.handle()) != 0)
        throw ELogFileError(QStringLiteral("Cannot write \"%1\": %2")
                                .arg(QDir::toNativeSeparators(Temporary), New.errorString()));
    New.close();
    if (::rename(QFile::encodeName(Temporary).constData(), QFile::encodeName(FName).constData()) != 0)
        throw ELogFileError(QStringLiteral("Cannot write \"%1\": %2")
                                .arg(QDir::toNativeSeparators(FName), QString::fromLocal8Bit(strerror(errno))));
    TWorkbookSaver::addWritten(Bytes.size());
}

// The counts of sheets and cells go before their items, in the order in which ForEachRecord reads
// them back.
void TLogJournal::AppendRow(quint64 Number, const TLogBookRow &Row)
{
    QByteArray Payload;
    QDataStream Out(&Payload, QIODevice::WriteOnly);
    Out << quint8(TRecord::Row) << Number << qint32(Row.size());
    for (const TLogSheetRow &Sheet : Row) {
        Out << qint32(Sheet.SheetNumber) << Sheet.SheetName << qint32(Sheet.Cells.size());
        for (const TCellValue &Cell : Sheet.Cells)
            Out << Cell;
    }
    Append(Payload);
}

// States that the workbook file with this identity holds the rows up to and including Row;
// MissingRows leaves those rows out on the strength of it.
void TLogJournal::AppendCheckpoint(const TLogFileIdentity &Written, quint64 Row)
{
    QByteArray Payload;
    QDataStream Out(&Payload, QIODevice::WriteOnly);
    Out << quint8(TRecord::Checkpoint) << Row << Written.Size << Written.Hash;
    Append(Payload);
}

void TLogJournal::Append(const QByteArray &Payload)
{
    if (!FFile.isOpen()) {
        FFile.setFileName(FName);
        // Unbuffered, because fdatasync covers only what has been handed to the system, not bytes
        // still waiting in a buffer of QFile.
        if (!FFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            throw ELogFileError(QStringLiteral("Cannot write \"%1\": %2")
                                    .arg(QDir::toNativeSeparators(FName), FFile.errorString()));
    }
    const QByteArray Bytes = Framed(Payload);
    // The length to cut back to if the write or the sync fails.
    const qint64 Before = FFile.size();
    // Synced as a whole workbook save was: the row is on the disk when the call returns.
    if (FFile.write(Bytes) != Bytes.size() || ::fdatasync(FFile.handle()) != 0) {
        // Taken before the close, which resets the error text.
        const QString Error = FFile.errorString();
        // A part written would hide the records after it from the reader.
        [[maybe_unused]] const int Cut = ::ftruncate(FFile.handle(), Before);
        FFile.close();   // reopened at the next row
        throw ELogFileError(QStringLiteral("Cannot write \"%1\": %2")
                                .arg(QDir::toNativeSeparators(FName), Error));
    }
    TWorkbookSaver::addWritten(Bytes.size());
}

// The journal stays on disk and can still be added to, since Append opens the file again when it
// finds it closed.
void TLogJournal::Close()
{
    FFile.close();
}
