#pragma once

#include <QString>
#include <QStringList>

// What a log file's last line without its line end is judged by: the file's header (the lines
// above the first data row) and the separator of its cells.
struct TTextLogShape
{
    int HeaderLines = 1;
    QChar Separator = QLatin1Char('\t');
};

// One text or CSV log file as the row writer sees it: a list of lines (each ending in CR LF on
// disk) of which only the lines not yet on disk are held in memory. A save appends them; lines
// taken back from the end (the "EOF" line a row replaces) are cut off the file first. So a
// row costs the same in a file of ten lines as in one of a hundred thousand, and a crash can
// at worst leave one torn last line, which Resume drops.
class TTextLogFile
{
public:
    enum TResume { rsResumed, rsEmpty, rsFailed };

    // No line of a template, and so of a header, is longer; no row comes near it.
    static constexpr qsizetype MaxLineBytes = 64 * 1024;

    // Forgets the file and every unsaved line.
    void Clear();
    // A new file at FileName holding Lines; it is created on disk by the first save.
    void StartNew(const QString &FileName, const QStringList &Lines);
    // Continues the file at FileName. rsEmpty: it holds no byte; rsFailed: it cannot be read or
    // written, or it is not this program's kind of file (UTF-8 lines each ending in CR LF),
    // whose bytes could not be written back as they are (Error tells why). Bytes after the last
    // line end that are UTF-8 and free of NUL are judged against the file's row: a row torn by
    // a crash (fewer cells than a row and shorter) is dropped, and a complete row (as many cells
    // as a row) gets its line end with the next save. The header tells the row, or, when it is
    // one cell wide and so names no columns, the file's last complete row does. Any other bytes
    // there, or bytes without any line end, fail.
    TResume Resume(const QString &FileName, QString &Error,
                   const TTextLogShape &Shape = TTextLogShape());

    // Why the rows go to this file rather than to the one before it (that one was left as it
    // was); empty for a file that follows no other.
    const QString &Note() const { return FNote; }
    void SetNote(const QString &Note) { FNote = Note; }

    const QString &FileName() const { return FFileName; }
    int LineCount() const { return FDiskLines + int(FTail.size()); }
    QString LastLine();
    QString FirstLine();
    void AppendLine(const QString &Line);
    // Appends the line of a data row, which counts among the rows waiting until a save writes it.
    void AppendRow(const QString &Line);
    int RowsWaiting() const { return FRowsWaiting; }
    void DeleteLastLine();
    // Replaces line 1, or appends it to an empty file.
    void SetFirstLine(const QString &Line);
    bool HasUnsavedChanges() const { return FDirty; }

    // Brings the file on disk up to the lines; raises ELogFileError. Lines that could not be
    // saved stay and go out with the next save.
    void Save();

    // Lines of a text as files and templates are read: CR LF, LF or CR end a line. A byte-order
    // mark before the first line is no part of it; every other byte is kept.
    static QStringList SplitLines(const QByteArray &Bytes, bool *Torn = nullptr);

private:
    void LocateDiskLastLine();
    QString ReadDiskFirstLine();
    void LoadWhole();
    void SaveWhole();
    void AppendToDisk();

    QString FFileName;
    qint64 FDiskSize = 0;          // bytes of the file that hold the lines on disk
    int FDiskLines = 0;
    bool FDiskLastKnown = false;   // FDiskLastStart and FDiskLastLine hold the last disk line
    qint64 FDiskLastStart = 0;
    QString FDiskLastLine;
    bool FLineEndOwed = false;     // the last disk line is a complete row still without CR LF
    QStringList FTail;             // the lines after the disk lines
    bool FWholeRewrite = false;    // FTail is the whole file: replace the file when saving
    bool FDirty = false;
    int FRowsWaiting = 0;          // data rows among the lines not on disk yet
    QString FNote;
};
