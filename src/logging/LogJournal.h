#pragma once

#include "platform/CellValue.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>

#include <functional>

// One item's part of a logged row as it goes into a log workbook: its sheet (by number, or by
// name when the number is 0) and its cells.
struct TLogSheetRow
{
    int SheetNumber = 0;
    QString SheetName;
    QVector<TCellValue> Cells;
};
using TLogBookRow = QVector<TLogSheetRow>;

// What tells a workbook file from another. For a compound file (what a workbook is) the size and
// a hash of its "Workbook" stream, which is what a reader of the file sees: rows added in place
// that a crash or a failed write cut short leave bytes in free sectors or beyond the stream's
// sectors, and the file is still the one it was. For any other file its size and a hash of its
// bytes.
struct TLogFileIdentity
{
    qint64 Size = -1;
    QByteArray Hash;

    bool IsNone() const { return Size < 0; }
    bool operator==(const TLogFileIdentity &Other) const = default;
    // None when the file cannot be read.
    static TLogFileIdentity Of(const QString &FileName);
    // Of a file's bytes read already.
    static TLogFileIdentity OfBytes(const QByteArray &Bytes);
    // Of a compound file whose workbook stream, Size bytes long, Read(Offset, Size) gives in
    // pieces.
    static TLogFileIdentity OfWorkbookStream(qint64 Size,
                                             const std::function<QByteArray(qint64 Offset, int Size)> &Read);
};

// The rows of a log workbook that its file may not hold yet, appended one by one to a file
// beside it (the workbook's name + ".journal") and synced with each row, so that the workbook
// need not be written whole for every row and a crash loses no row.
//
// The journal begins with the identity of the workbook file it follows and the number of the
// last row that file holds; rows carry rising numbers. A new workbook file is first written
// beside the old one, then its identity and last row are added to the journal (a checkpoint),
// and then it takes the old one's place. Whatever moment a crash hits, the file on disk is one of
// those the journal names, and the rows after it are exactly those it lacks. The journal keeps
// the rows of the whole time the workbook is open, so that a file another program saved from an
// older state can be given every row it lacks. A record that a crash cut off is not read.
class TLogJournal
{
public:
    explicit TLogJournal(const QString &Workbook);

    static QString FileName(const QString &Workbook);
    static void Remove(const QString &Workbook);

    // The rows the workbook file lacks, in order: those after the checkpoint (or beginning) that
    // names the file as it is now; when none names it (another program saved it), those after
    // the last one. LastRow receives the highest row number the journal holds.
    static QVector<TLogBookRow> MissingRows(const QString &Workbook, quint64 *LastRow = nullptr);
    // The highest row number of the workbook's journal; 0 without one.
    static quint64 LastRowNumber(const QString &Workbook);
    // Calls Visit(number, row) for every row of the journal, in the order appended; a row
    // appended again after a failed append comes once. One row is held at a time.
    static void VisitRows(const QString &Workbook,
                          const std::function<void(quint64 Number, const TLogBookRow &Row)> &Visit);

    // Writing, in one thread at a time; failures raise ELogFileError.
    // A new journal after the workbook file Base, which holds the rows up to Row.
    void Start(const TLogFileIdentity &Base, quint64 Row);
    void AppendRow(quint64 Number, const TLogBookRow &Row);
    void AppendCheckpoint(const TLogFileIdentity &Written, quint64 Row);
    // Lets the file go until the next append, which opens it again.
    void Close();

private:
    struct TRecord;
    static void ForEachRecord(const QString &JournalName,
                              const std::function<void(const TRecord &Record)> &Visit);
    static QByteArray Framed(const QByteArray &Payload);
    void Append(const QByteArray &Payload);

    QString FName;
    QFile FFile;
};
