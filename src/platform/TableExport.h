#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// How a workbook export types its cells: the first row (the titles) as texts and, in the
// others, a text that reads as a number as a number cell; or every cell as a text.
enum class TWorkbookCells { TitlesThenTyped, AllText };

// Rows of texts saved whole as one file: the list and grid exports of the device pages. A file
// that cannot be written is reported ("Cannot create file", with the reason) and false returned.
class TTableExport
{
public:
    // Lines ending in CR LF, fields joined by Separator; with a comma the fields are quoted as
    // CSV fields are (only where they hold the separator, a quote or a line break).
    static bool SaveAsLines(const QList<QStringList> &Rows, const QString &FileName,
                            QChar Separator);
    // A new workbook whose first sheet holds the rows from A1, its cells typed as Cells says.
    static bool SaveAsWorkbook(const QList<QStringList> &Rows, const QString &FileName,
                               TWorkbookCells Cells = TWorkbookCells::TitlesThenTyped);

private:
    static void ReportNotWritten(const QString &FileName, const QString &Reason);
};
