#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

class TWorkbook;

// Reads an Excel 97-2003 workbook stream into a workbook: the globals part's records (sheet
// list and shared strings interpreted, the rest kept) and then every sheet. Streams of older
// formats and encrypted workbooks are refused with EWorkbookError.
// What the reader passes over without refusing the file (a shared-text count that differs from
// the texts there, a sheet without its end, records it dropped) is noted in the workbook's
// readProblems(). Sheet entries that point anywhere but at a sheet of their own are refused:
// each record is read once, so no file makes the reader take more than its own size.
class TBiffReader
{
public:
    static void read(const QByteArray &stream, TWorkbook &book);

    struct SheetEntry
    {
        quint32 offset = 0;
        quint8 visibility = 0;
        quint8 type = 0;
        QString name;
    };

private:
    static void readSheets(const QByteArray &stream, const QList<SheetEntry> &sheets,
                           const QVector<quint32> &strings, qsizetype globalsEnd, TWorkbook &book);
};
