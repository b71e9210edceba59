#pragma once

#include <QString>
#include <QStringList>

class QTableWidget;
class TFormVarnikForm;

// Exports of the data-log record grid as tab-separated text, CSV and workbook. The grid's
// first row holds the column titles: in the table widget that is its horizontal header, and
// table row r is grid row r + 1. Value columns (from the third on) are written without their
// units. Files are written whole; a file that cannot be written is reported and false returned.
class TVarnikDataLogExport
{
public:
    // The titles, then the rows up to the first whose record number is empty; lines end in
    // CR LF. The CSV file quotes a field only when it holds a comma, a quote or a line break
    // (numbers in a locale with a decimal comma).
    bool SaveDataLogGridToText(const QTableWidget *Grid, const QString &FileName);
    bool SaveDataLogGridToCsv(const QTableWidget *Grid, const QString &FileName);
    // The titles in row 1, then every grid row, empty ones too.
    bool SaveDataLogGridToExcel(const QTableWidget *Grid, const QString &FileName);

    // Text without its unit: trimmed, then, when longer than one character, stripped of the
    // characters after its last digit ("230.5 V" -> "230.5"; "ON" -> ""; "L" stays).
    static QString StripUnitSuffix(const QString &Text);

private:
    bool SaveDataLogGridAsLines(const QTableWidget *Grid, const QString &FileName, QChar Separator);
    TFormVarnikForm &Form();
};
