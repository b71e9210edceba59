#include "logging/TextLogFile.h"

#include "logging/ELogFileError.h"

#include <QByteArrayView>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>

namespace {

const QByteArray TextLogCrLf("\r\n");
const qint64 ChunkSize = 1 << 16;

[[noreturn]] void Fail(const char *What, const QString &FileName, const QString &Reason)
{
    throw ELogFileError(QStringLiteral("Cannot %1 file \"%2\". %3")
                            .arg(QLatin1String(What), FileName, Reason));
}

// Writes straight to the file (opened unbuffered) and tries on after a write cut short, so that
// a failure is seen at once and with its reason ("No space left on device").
bool WriteAll(QFileDevice &File, const QByteArray &Bytes)
{
    for (qint64 Done = 0; Done < Bytes.size();) {
        const qint64 Written = File.write(Bytes.constData() + Done, Bytes.size() - Done);
        if (Written <= 0)
            return false;
        Done += Written;
    }
    return true;
}

QByteArray JoinLines(const QStringList &Lines)
{
    QByteArray Bytes;
    for (const QString &Line : Lines)
        Bytes += Line.toUtf8() + TextLogCrLf;
    return Bytes;
}

const QByteArray Utf8Bom("\xEF\xBB\xBF");

// The text of one line as it was written: a byte-order mark at its start is a character of the
// line like any other, so that the line writes back as the same bytes.
QString LineText(QByteArrayView Bytes)
{
    QStringDecoder Decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom
                                                       | QStringConverter::Flag::Stateless);
    return Decoder.decode(Bytes);
}

// Where the lines of a file end. Pure: every line ends in CR LF, so the file can grow in place.
// Utf8: the complete lines are UTF-8, so they read and write back as the same bytes.
struct TLineScan
{
    int Lines = 0;
    qint64 LastStart = 0;    // start of the last complete line
    qint64 CompleteEnd = 0;  // end of the last complete line; after it only a torn line
    qint64 LongestLine = 0;  // bytes of the longest complete line, its line end included
    bool Pure = true;
    bool Utf8 = true;
    QVector<qint64> HeaderEnds;   // end of each header line, its line end included
};

// Checks the bytes as they come, holding back no more than an unfinished character at a
// chunk's end, so that a file without line ends costs no more memory than one with them. No
// character spans a line end: a line end is no continuation byte.
class TUtf8Check
{
public:
    void Add(const QByteArray &Chunk, bool &Utf8)
    {
        FPending += Chunk;
        const qsizetype Cut = FPending.size() - UnfinishedTail(FPending);
        Utf8 = Utf8 && QByteArrayView(FPending.constData(), Cut).isValidUtf8();
        FPending.remove(0, Cut);
    }

private:
    // Bytes at the end that begin a character still waiting for its continuation bytes.
    static qsizetype UnfinishedTail(const QByteArray &Bytes)
    {
        for (qsizetype Back = 1; Back <= 3 && Back <= Bytes.size(); ++Back) {
            const uchar C = uchar(Bytes.at(Bytes.size() - Back));
            if ((C & 0xC0) == 0x80)
                continue;   // a continuation byte: look further back for its lead
            const qsizetype Length = C >= 0xF0 ? 4 : C >= 0xE0 ? 3 : C >= 0xC0 ? 2 : 1;
            return Length > Back ? Back : 0;
        }
        return 0;
    }

    QByteArray FPending;   // an unfinished character from the chunk before
};

bool ScanLines(QFile &File, int HeaderLines, TLineScan &Scan)
{
    qint64 Offset = 0, LineStart = 0;
    bool PendingCR = false;
    TUtf8Check Utf8;
    auto EndLine = [&](qint64 Next) {
        if (Scan.Lines < HeaderLines)
            Scan.HeaderEnds << Next;
        ++Scan.Lines;
        Scan.LongestLine = std::max(Scan.LongestLine, Next - LineStart);
        Scan.LastStart = LineStart;
        LineStart = Scan.CompleteEnd = Next;
    };
    while (!File.atEnd()) {
        const QByteArray Chunk = File.read(ChunkSize);
        if (Chunk.isEmpty())
            return false;
        if (Offset == 0 && Chunk.startsWith(Utf8Bom))
            Scan.Utf8 = false;   // a mark no line of ours begins with; reading drops it
        Utf8.Add(Chunk, Scan.Utf8);
        for (qint64 i = 0; i < Chunk.size(); ++i) {
            const char C = Chunk[i];
            const qint64 At = Offset + i;
            if (PendingCR) {
                PendingCR = false;
                if (C == '\n') {
                    EndLine(At + 1);
                    continue;
                }
                Scan.Pure = false;   // a CR alone ended the line
                EndLine(At);
            }
            if (C == '\r') {
                PendingCR = true;
            } else if (C == '\n') {
                Scan.Pure = false;
                EndLine(At + 1);
            }
        }
        Offset += Chunk.size();
    }
    if (PendingCR) {
        Scan.Pure = false;
        EndLine(Offset);
    }
    return File.error() == QFileDevice::NoError;
}

// The cells of a line; a CSV field in double quotes may hold the separator.
int LineCells(QByteArrayView Line, QChar Separator)
{
    const char Sep = char(Separator.unicode());
    int Cells = 1;
    bool Quoted = false;
    for (const char C : Line) {
        if (C == '"' && Sep == ',')
            Quoted = !Quoted;
        else if (C == Sep && !Quoted)
            ++Cells;
    }
    return Cells;
}

// What a last line without its line end is judged by: how long a row of the file is at least
// and how many cells it has. The header tells both where it names the columns; a header of one
// cell ("Time" alone, above rows of any width) names none, and the file's last complete row, when
// it has one, tells them instead.
struct TRowShape
{
    qint64 LongestLine = 0;
    int Cells = 0;
};

// One line of the file (its line end not counted), read from Start up to End; false when it
// cannot be read.
bool ReadLineAt(QFile &File, qint64 Start, qint64 End, QByteArray &Line)
{
    const qint64 Length = std::min<qint64>(End - Start - 2, TTextLogFile::MaxLineBytes);
    if (!File.seek(Start))
        return false;
    Line = File.read(Length);
    return Line.size() == Length;
}

bool ReadRowShape(QFile &File, const TLineScan &Scan, QChar Separator, TRowShape &Shape)
{
    qint64 Start = 0;
    QByteArray Line;
    for (const qint64 End : Scan.HeaderEnds) {
        if (!ReadLineAt(File, Start, End, Line))
            return false;
        Shape.LongestLine = std::max(Shape.LongestLine, qint64(Line.size()));
        Shape.Cells = std::max(Shape.Cells, LineCells(Line, Separator));
        Start = End;
    }
    if (Shape.Cells > 1 || Scan.Lines <= int(Scan.HeaderEnds.size()))
        return true;
    if (!ReadLineAt(File, Scan.LastStart, Scan.CompleteEnd, Line))
        return false;
    const int RowCells = LineCells(Line, Separator);
    if (RowCells > 1)
        Shape = TRowShape{qint64(Line.size()), RowCells};
    return true;
}

enum class TLastLine { Torn, Complete, Foreign };

// What the bytes after the last line end are. A crash while a row was appended leaves a row
// cut anywhere, also just before its line end, where it is complete; a hand-edited file may end
// without its line end too. A torn row is shorter than the row shape says: no longer one
// is cut off, as it may be anything readable. Power lost while the file grew can leave a run of
// NUL bytes or other rubbish instead: that is no row at all. Where nothing tells more than one
// cell a row, no row is told complete by its cells.
TLastLine JudgeLastLine(const QByteArray &Line, const TRowShape &Row, QChar Separator,
                        QString &Why)
{
    if (Line.contains('\0') || !QByteArrayView(Line).isValidUtf8()) {
        Why = QStringLiteral("The %1 bytes after its last line end are no text.").arg(Line.size());
        return TLastLine::Foreign;
    }
    if (Row.Cells > 1 && LineCells(Line, Separator) == Row.Cells)
        return TLastLine::Complete;
    if (Line.size() < Row.LongestLine)
        return TLastLine::Torn;
    Why = QStringLiteral("The %1 bytes after its last line end are neither a row cut short nor a "
                         "complete one.")
              .arg(Line.size());
    return TLastLine::Foreign;
}

}  // namespace

QStringList TTextLogFile::SplitLines(const QByteArray &Bytes, bool *Torn)
{
    QStringList Lines;
    qint64 Start = Bytes.startsWith(Utf8Bom) ? Utf8Bom.size() : 0;
    for (qint64 i = Start; i < Bytes.size(); ++i) {
        const char C = Bytes[i];
        if (C != '\r' && C != '\n')
            continue;
        Lines << LineText(QByteArrayView(Bytes).sliced(Start, i - Start));
        if (C == '\r' && i + 1 < Bytes.size() && Bytes[i + 1] == '\n')
            ++i;
        Start = i + 1;
    }
    const bool Rest = Start < Bytes.size();
    if (Rest)
        Lines << LineText(QByteArrayView(Bytes).sliced(Start));
    if (Torn)
        *Torn = Rest;
    return Lines;
}

void TTextLogFile::Clear()
{
    *this = TTextLogFile();
}

void TTextLogFile::StartNew(const QString &FileName, const QStringList &Lines)
{
    Clear();
    FFileName = FileName;
    FTail = Lines;
    FDirty = true;
}

TTextLogFile::TResume TTextLogFile::Resume(const QString &FileName, QString &Error,
                                           const TTextLogShape &Shape)
{
    Clear();
    FFileName = FileName;
    QFile File(FileName);
    TLineScan Scan;
    // Opened for writing too: a file that takes no rows is not continued, or every row of the
    // day would fail on it.
    if (!File.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)
        || !ScanLines(File, std::max(1, Shape.HeaderLines), Scan)) {
        Error = File.errorString();
        return rsFailed;
    }
    if (File.size() == 0)
        return rsEmpty;
    if (Scan.Lines == 0) {
        Error = QStringLiteral("It holds no line end.");
        return rsFailed;
    }
    // Bytes this program did not write are never read and written back: they would not come
    // back as they were.
    if (!Scan.Pure || !Scan.Utf8) {
        Error = Scan.Pure ? QStringLiteral("It is not UTF-8 text.")
                          : QStringLiteral("Its lines do not end in CR LF.");
        return rsFailed;
    }
    TLastLine Last = TLastLine::Torn;
    const qint64 LastLength = File.size() - Scan.CompleteEnd;
    QByteArray LastBytes;
    if (LastLength > MaxLineBytes) {
        Error = QStringLiteral("The %1 bytes after its last line end are no row.").arg(LastLength);
        return rsFailed;
    }
    if (LastLength > 0) {
        TRowShape Row;
        if (!ReadRowShape(File, Scan, Shape.Separator, Row) || !File.seek(Scan.CompleteEnd)
            || (LastBytes = File.read(LastLength)).size() != LastLength) {
            Error = File.errorString();
            return rsFailed;
        }
        Last = JudgeLastLine(LastBytes, Row, Shape.Separator, Error);
        if (Last == TLastLine::Foreign)
            return rsFailed;
    }
    FDiskSize = Scan.CompleteEnd;
    FDiskLines = Scan.Lines;
    FDiskLastStart = Scan.LastStart;
    if (Last == TLastLine::Complete) {
        // Only its line end is added: the bytes on disk stay as they are.
        FDiskLastStart = Scan.CompleteEnd;
        FDiskLastLine = LineText(LastBytes);
        FDiskSize = File.size();
        ++FDiskLines;
        FLineEndOwed = true;
    } else {
        File.seek(Scan.LastStart);
        FDiskLastLine = LineText(File.read(Scan.CompleteEnd - 2 - Scan.LastStart));
    }
    FDiskLastKnown = true;
    FDirty = LastLength > 0;   // a torn row to cut off, or a line end to add
    return rsResumed;
}

void TTextLogFile::LocateDiskLastLine()
{
    if (FDiskLastKnown || FDiskLines == 0)
        return;
    QFile File(FFileName);
    if (!File.open(QIODevice::ReadOnly))
        Fail("read", FFileName, File.errorString());
    if (File.size() < FDiskSize) {
        // Cut or removed behind our back: what is left is not ours to count.
        FDiskSize = File.size();
        FDiskLines = 0;
        return;
    }
    qint64 End = FDiskSize - 2, LineStart = 0;
    while (End > 0) {
        const qint64 From = std::max<qint64>(0, End - ChunkSize);
        File.seek(From);
        const QByteArray Chunk = File.read(End - From);
        const qint64 At = Chunk.lastIndexOf('\n');
        if (At >= 0) {
            LineStart = From + At + 1;
            break;
        }
        End = From;
    }
    File.seek(LineStart);
    FDiskLastLine = LineText(File.read(FDiskSize - 2 - LineStart));
    FDiskLastStart = LineStart;
    FDiskLastKnown = true;
}

QString TTextLogFile::LastLine()
{
    if (!FTail.isEmpty())
        return FTail.last();
    LocateDiskLastLine();
    return FDiskLines > 0 ? FDiskLastLine : QString();
}

QString TTextLogFile::FirstLine()
{
    if (FDiskLines > 0)
        return ReadDiskFirstLine();
    return FTail.isEmpty() ? QString() : FTail.first();
}

void TTextLogFile::AppendLine(const QString &Line)
{
    FTail << Line;
    FDirty = true;
}

void TTextLogFile::AppendRow(const QString &Line)
{
    AppendLine(Line);
    ++FRowsWaiting;
}

void TTextLogFile::DeleteLastLine()
{
    if (!FTail.isEmpty()) {
        FTail.removeLast();
        FDirty = true;
        return;
    }
    LocateDiskLastLine();
    if (FDiskLines == 0)
        return;
    FDiskSize = FDiskLastStart;
    --FDiskLines;
    FDiskLastKnown = false;
    FLineEndOwed = false;
    FDirty = true;
}

QString TTextLogFile::ReadDiskFirstLine()
{
    QFile File(FFileName);
    if (!File.open(QIODevice::ReadOnly))
        Fail("read", FFileName, File.errorString());
    QByteArray Line = File.readLine();
    if (Line.endsWith(TextLogCrLf))
        Line.chop(2);
    return LineText(Line);
}

void TTextLogFile::LoadWhole()
{
    QFile File(FFileName);
    if (!File.open(QIODevice::ReadOnly))
        Fail("read", FFileName, File.errorString());
    FTail = SplitLines(File.read(FDiskSize)) + FTail;
    FLineEndOwed = false;   // a last line without its line end gets it with the others
    FDiskSize = 0;
    FDiskLines = 0;
    FDiskLastKnown = false;
    FWholeRewrite = true;
}

void TTextLogFile::SetFirstLine(const QString &Line)
{
    if (LineCount() == 0) {
        AppendLine(Line);
        return;
    }
    if (FDiskLines > 0) {
        if (ReadDiskFirstLine() == Line)
            return;
        LoadWhole();   // line 1 changes length: the file is written anew once
    }
    if (FTail.first() != Line) {
        FTail.first() = Line;
        FDirty = true;
    }
}

void TTextLogFile::Save()
{
    if (!FDirty)
        return;
    if (FWholeRewrite)
        SaveWhole();
    else
        AppendToDisk();
    if (!FTail.isEmpty()) {
        FDiskLastLine = FTail.last();
        FDiskLastStart = FDiskSize - 2 - FDiskLastLine.toUtf8().size();
        FDiskLastKnown = true;
    }
    FDiskLines += int(FTail.size());
    FTail.clear();
    FDirty = false;
    FRowsWaiting = 0;
}

void TTextLogFile::SaveWhole()
{
    // Written to a temporary file and renamed: the old file stays whole until the new one is.
    QSaveFile File(FFileName);
    const QByteArray Bytes = JoinLines(FTail);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !WriteAll(File, Bytes)
        || !File.commit())
        Fail("write", FFileName, File.errorString());
    FDiskSize = Bytes.size();
    FDiskLines = 0;
    FWholeRewrite = false;
}

void TTextLogFile::AppendToDisk()
{
    QFile File(FFileName);
    if (!File.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        Fail("write", FFileName, File.errorString());
    const qint64 Size = File.size();
    if (Size < FDiskSize) {
        // Cut or removed behind our back: carry on after what is there.
        FDiskSize = Size;
        FDiskLastKnown = false;
        FLineEndOwed = false;
        if (Size == 0)
            FDiskLines = 0;
    }
    const QByteArray Bytes = (FLineEndOwed ? TextLogCrLf : QByteArray()) + JoinLines(FTail);
    // Cut off what was taken back (the "EOF" line) or torn, then append and flush.
    if ((Size != FDiskSize && !File.resize(FDiskSize)) || !File.seek(FDiskSize)
        || !WriteAll(File, Bytes))
        Fail("write", FFileName, File.errorString());
    FDiskSize += Bytes.size();
    FLineEndOwed = false;
}
