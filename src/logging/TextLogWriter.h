#pragma once

#include "comm/poller/ProgramContext.h"
#include "logging/LogRowText.h"
#include "logging/TextLogFile.h"

#include <QString>
#include <QStringList>
#include <QVector>

// One switched-on item of a text or CSV log.
struct TTextLogItem : TLogItemData
{
    TTextLogFile *File = nullptr;   // the item's buffer, owned by the device
    // The channel header names the columns of every row of the file (the summary files): a
    // file whose line 1 differs is not continued but followed by a successor.
    bool HeaderFixed = false;
};

// Where the log files of one period lie: Folder/Stem.<item>.txt (.csv), the stem being the
// log file name and the file date ("Meter 1.20240105"), or only the date for summary files;
// the templates are TemplatePrefix + <item> + ".txtt" (".csvt").
struct TTextLogTarget
{
    QString Folder;
    QString Stem;
    QString TemplatePrefix;
    bool Csv = false;

    QChar Separator() const { return Csv ? QLatin1Char(',') : QLatin1Char('\t'); }
    // The file of an item; a file that had to be left alone gets a successor "<item>.2" ...
    QString FileName(const QString &Item, int Number = 1) const;
};

// The text and CSV log files of one device, for every series, shaped by the logging options
// it is made with (first data row, "EOF" line, empty rows, rows kept waiting).
class TTextLogWriter
{
public:
    explicit TTextLogWriter(const TLogOptions &Options) : Options(Options) {}

    const TLogOptions &Options;

    // Prepares the items' buffers and returns the row the files have reached (the current row
    // before the next one). With Resume, today's files are continued item by item; an item
    // without a file of today starts from its template, and a file that cannot be continued is
    // left alone: the item starts a successor file. Without Resume every item starts from its
    // template, after any file of the same name. No file is written here. A template that
    // cannot be read raises ELogFileError.
    int OpenTextLogFiles(const QVector<TTextLogItem> &Items, const TTextLogTarget &Target,
                         bool Resume) const;
    // Why rows go to successors rather than to today's files: for every item whose file was
    // left, which file, where its rows go and why; empty when every file was continued.
    static QString Note(const QVector<TTextLogItem> &Items);

    // Appends the row to every item and saves the files; raises ELogFileError after trying every
    // file when any of them could not be saved (its lines go out with the next save).
    void WriteTextLogRow(const QVector<TTextLogItem> &Items, const TTextLogTarget &Target) const;

    // Whether every item's file can still take a row: fewer than Options.MaxWaitingRows of
    // its rows wait for a save.
    bool RowFits(const QVector<TTextLogItem> &Items) const;

    // Adds a data line to a file: in place of a closing "EOF" line that follows the header, and
    // followed by "EOF" with AppendEOFLine.
    void AppendLogLine(TTextLogFile &File, const QString &Line) const;
    // Creates the folder and saves every item's file, trying all of them; raises ELogFileError
    // with the first failure.
    static void SaveLogFiles(const QVector<TTextLogItem> &Items, const QString &Folder);

    static QString ChannelHeader(const QStringList &Titles, QChar Separator);
    static QStringList LoadTemplate(const QString &FileName);

private:
    void AppendRow(const TTextLogItem &Item, QChar Separator) const;
    static void AddChannelHeader(const TTextLogItem &Item, QChar Separator);
    void AdjustEofLine(TTextLogFile &File, int &Maximum) const;
    bool OpenItem(const TTextLogItem &Item, const TTextLogTarget &Target, bool Resume,
                  int &Maximum) const;
};
