/*
 * Opens, extends and saves the text or CSV log files of a set of items, each item through its own
 * TTextLogFile buffer. OpenTextLogFiles must come first: it points every buffer either at the last
 * file of the item's chain or at a new file filled from a template. Rows then go through
 * WriteTextLogRow, which extends all buffers before it saves them. The closing "EOF" is an
 * ordinary last line, taken off before a row and put back after it. While rows are appended and
 * saved, a failing item does not keep the others from their turn.
 */
#include "logging/TextLogWriter.h"

#include "logging/ELogFileError.h"
#include "logging/LogFolder.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString EofLine = QStringLiteral("EOF");
const qsizetype MaxTemplateLine = TTextLogFile::MaxLineBytes;

// Why the bytes are no template text; empty when they are.
QString NotTemplateText(const QByteArray &Bytes)
{
    if (Bytes.contains('\0'))
        return QStringLiteral("it holds NUL bytes");
    if (!QByteArrayView(Bytes).isValidUtf8())
        return QStringLiteral("it is not UTF-8 text");
    qsizetype LineStart = 0;
    for (qsizetype I = 0; I <= Bytes.size(); ++I) {
        if (I < Bytes.size() && Bytes.at(I) != '\r' && Bytes.at(I) != '\n')
            continue;
        if (I - LineStart > MaxTemplateLine)
            return QStringLiteral("a line is longer than %1 bytes").arg(MaxTemplateLine);
        LineStart = I + 1;
    }
    return QString();
}

bool HasContent(const QString &FileName)
{
    const QFileInfo Info(FileName);
    // A folder of this name counts as content, so the name is passed over; an existing file of no
    // bytes does not, so its name can be used.
    return Info.exists() && (!Info.isFile() || Info.size() > 0);
}

// The last file of the item's chain (base name, then "<item>.2", ...); 0 when there is none.
int LastExisting(const TTextLogTarget &Target, const QString &Item)
{
    int Number = 0;
    // The count stops at the first gap: with the base name and "<item>.3" but no "<item>.2" it
    // gives 1.
    while (QFileInfo::exists(Target.FileName(Item, Number + 1)))
        ++Number;
    return Number;
}

}  // namespace

QString TTextLogTarget::FileName(const QString &Item, int Number) const
{
    QString Name = Stem + QLatin1Char('.') + Item;
    if (Number > 1)
        Name += QLatin1Char('.') + QString::number(Number);
    return Folder + QLatin1Char('/') + Name + (Csv ? QStringLiteral(".csv") : QStringLiteral(".txt"));
}

QStringList TTextLogWriter::LoadTemplate(const QString &FileName)
{
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        throw ELogFileError(QStringLiteral("Cannot open file \"%1\". %2")
                                .arg(FileName, File.errorString()));
    const QByteArray Bytes = File.readAll();
    // Anything else would become the header of every new log file.
    const QString Problem = NotTemplateText(Bytes);
    if (!Problem.isEmpty())
        throw ELogFileError(QStringLiteral("Cannot open file \"%1\". It is not a text template: %2.")
                                .arg(FileName, Problem));
    return TTextLogFile::SplitLines(Bytes);
}

QString TTextLogWriter::ChannelHeader(const QStringList &Titles, QChar Separator)
{
    return LogLine(QStringList{QStringLiteral("Time")} + Titles, Separator);
}

void TTextLogWriter::AddChannelHeader(const TTextLogItem &Item, QChar Separator)
{
    if (Item.HasChannelHeader)
        Item.File->SetFirstLine(ChannelHeader(Item.ChannelTitles, Separator));
}

void TTextLogWriter::AdjustEofLine(TTextLogFile &File, int &Maximum) const
{
    // LastLine is compared as a whole, so a row that merely contains "EOF" stays. Maximum takes in
    // the line count after the change, "EOF" line included, which is why OpenTextLogFiles takes
    // one off again.
    const bool EndsWithEof = File.LastLine() == EofLine;
    if (Options.AppendEOFLine && !EndsWithEof)
        File.AppendLine(EofLine);
    else if (!Options.AppendEOFLine && EndsWithEof)
        File.DeleteLastLine();
    Maximum = std::max(Maximum, File.LineCount());
}

bool TTextLogWriter::OpenItem(const TTextLogItem &Item, const TTextLogTarget &Target,
                              bool Resume, int &Maximum) const
{
    // Returns true only when the item's file of today is continued; Maximum is raised in that case
    // alone. Number ends up as the file the rows go to.
    const QString Template = Target.TemplatePrefix + Item.Name
        + (Target.Csv ? QStringLiteral(".csvt") : QStringLiteral(".txtt"));
    // LastExisting gives 0 for an item without files, while the chain starts at 1.
    int Number = std::max(1, LastExisting(Target, Item.Name));
    bool Resumed = false;
    QString Left;   // why today's file was left as it is
    if (Resume && HasContent(Target.FileName(Item.Name, Number))) {
        // The rows above the first data row are the header: a MonDataStartRow of 3 gives 2 header
        // lines.
        const TTextLogShape Shape{Options.MonDataStartRow - 1, Target.Separator()};
        switch (Item.File->Resume(Target.FileName(Item.Name, Number), Left, Shape)) {
        case TTextLogFile::rsResumed:
            Resumed = !Item.HeaderFixed
                || Item.File->FirstLine() == ChannelHeader(Item.ChannelTitles, Target.Separator());
            if (!Resumed) {
                Left = QStringLiteral("Its first line names other columns.");
                ++Number;   // its rows belong to the columns it names
            }
            break;
        case TTextLogFile::rsEmpty:
            // The number stays, as an empty file has nothing to lose by being started anew.
            break;
        case TTextLogFile::rsFailed:
            ++Number;   // never overwrite what cannot be read
            break;
        }
    } else if (HasContent(Target.FileName(Item.Name, Number))) {
        // Reached with content only when Resume is false, since the branch above takes every other
        // such file. Left stays empty then, so no note is set.
        ++Number;
    }
    if (Resumed) {
        AddChannelHeader(Item, Target.Separator());
        AdjustEofLine(*Item.File, Maximum);
        return true;
    }
    Item.File->StartNew(Target.FileName(Item.Name, Number), LoadTemplate(Template));
    // Left is filled only where Number was raised by one, so Number - 1 is the file that was left.
    if (Number > 1 && !Left.isEmpty())
        Item.File->SetNote(
            QStringLiteral("The log file \"%1\" was left as it is; the rows go to \"%2\". %3")
                .arg(QDir::toNativeSeparators(Target.FileName(Item.Name, Number - 1)),
                     QDir::toNativeSeparators(Target.FileName(Item.Name, Number)), Left));
    AddChannelHeader(Item, Target.Separator());
    return false;
}

int TTextLogWriter::OpenTextLogFiles(const QVector<TTextLogItem> &Items,
                                     const TTextLogTarget &Target, bool Resume) const
{
    int Maximum = 0;
    bool AnyResumed = false;
    // OpenItem stands left of the || on purpose: the other way round, the first resumed item would
    // keep all later ones from being opened.
    for (const TTextLogItem &Item : Items)
        AnyResumed = OpenItem(Item, Target, Resume, Maximum) || AnyResumed;
    const int FirstRow = Options.MonDataStartRow - 1;
    if (!AnyResumed)
        return FirstRow;
    // With a first data row of 3 and files of 10 and 12 lines, both ending in "EOF", Maximum is 12
    // and the result is max(2, 11) = 11.
    return std::max(FirstRow, Options.AppendEOFLine ? Maximum - 1 : Maximum);
}

QString TTextLogWriter::Note(const QVector<TTextLogItem> &Items)
{
    QStringList Notes;
    for (const TTextLogItem &Item : Items)
        if (!Item.File->Note().isEmpty())
            Notes << Item.File->Note();
    return Notes.join(QLatin1Char(' '));
}

void TTextLogWriter::AppendLogLine(TTextLogFile &File, const QString &Line) const
{
    // Only an "EOF" line after the header gives way to the row.
    if (Options.AppendEOFLine && File.LineCount() >= Options.MonDataStartRow
        && File.LastLine() == EofLine)
        File.DeleteLastLine();
    // Only this line counts towards RowsWaiting; the "EOF" line goes in through AppendLine and
    // does not.
    File.AppendRow(Line);
    if (Options.AppendEOFLine)
        File.AppendLine(EofLine);
}

void TTextLogWriter::AppendRow(const TTextLogItem &Item, QChar Separator) const
{
    // An invalid row is still written when InsertEmptyRow is set.
    if (!Item.Row.Valid && !Options.InsertEmptyRow)
        return;   // no line for this row
    AppendLogLine(*Item.File, LogLine(LogRowFields(Item.Row), Separator));
}

bool TTextLogWriter::RowFits(const QVector<TTextLogItem> &Items) const
{
    // One file at its limit is enough to refuse the row, so that the items' files do not drift
    // apart by a row. An empty set of items fits.
    return std::all_of(Items.cbegin(), Items.cend(), [this](const TTextLogItem &Item) {
        return Item.File->RowsWaiting() < Options.MaxWaitingRows;
    });
}

void TTextLogWriter::SaveLogFiles(const QVector<TTextLogItem> &Items, const QString &Folder)
{
    // If the folder cannot be made, this raises before any file is tried, and the lines stay in
    // their buffers.
    CreateLogFolder(Folder);
    TFirstLogError Error;
    for (const TTextLogItem &Item : Items)
        Error.Try([&] { Item.File->Save(); });
    Error.Raise();
}

void TTextLogWriter::WriteTextLogRow(const QVector<TTextLogItem> &Items,
                                     const TTextLogTarget &Target) const
{
    TFirstLogError Error;
    for (const TTextLogItem &Item : Items)
        Error.Try([&] { AppendRow(Item, Target.Separator()); });
    // The save runs even when an append failed, so the rows of the other items still reach the
    // disk; Raise comes last for that reason.
    Error.Try([&] { SaveLogFiles(Items, Target.Folder); });
    Error.Raise();
}
