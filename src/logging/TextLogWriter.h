#pragma once

#include "logging/LogRowText.h"
#include "logging/TextLogFile.h"

#include <QString>
#include <QStringList>
#include <QVector>

// One switched-on item of a device's text or CSV log.
struct TTextLogItem
{
    TTextLogFile *File = nullptr;   // the item's buffer, owned by the device
    QString Name;                   // the item's name: part of the file and template names
    TLogRowData Row;                // what its data line is made of
    bool HasChannelHeader = false;  // line 1 is "Time" and the channel titles
    QStringList ChannelTitles;
};

// Where a device's log files of one period lie: Folder/BaseName.FileDate.<item>.txt (.csv);
// the templates are TemplatePrefix + <item> + ".txtt" (".csvt").
struct TTextLogTarget
{
    QString Folder;
    QString BaseName;
    QString FileDate;
    QString TemplatePrefix;
    bool Csv = false;

    QChar Separator() const { return Csv ? QLatin1Char(',') : QLatin1Char('\t'); }
    // The file of an item; a file that had to be left alone gets a successor "<item>.2" ...
    QString FileName(const QString &Item, int Number = 1) const;
};

// The text and CSV log files of one device, for every series.
class TTextLogWriter
{
public:
    // Prepares the items' buffers and returns the row the files have reached (the current row
    // before the next one). With Resume, today's files are continued item by item; an item
    // without a file of today starts from its template, and a file that cannot be continued is
    // left alone: the item starts a successor file. Without Resume every item starts from its
    // template, after any file of the same name. No file is written here. A template that
    // cannot be read raises ELogFileError.
    static int OpenTextLogFiles(const QVector<TTextLogItem> &Items, const TTextLogTarget &Target,
                                bool Resume);

    // Appends the row to every item and saves the files; raises ELogFileError after trying every
    // file when any of them could not be saved (its lines go out with the next save).
    static void WriteTextLogRow(const QVector<TTextLogItem> &Items, const TTextLogTarget &Target);

    static QString ChannelHeader(const QStringList &Titles, QChar Separator);
    static QStringList LoadTemplate(const QString &FileName);

private:
    static void AppendRow(const TTextLogItem &Item, QChar Separator);
    static void AddChannelHeader(const TTextLogItem &Item, QChar Separator);
    static void AdjustEofLine(TTextLogFile &File, int &Maximum);
    static bool OpenItem(const TTextLogItem &Item, const TTextLogTarget &Target, bool Resume,
                         int &Maximum);
};
