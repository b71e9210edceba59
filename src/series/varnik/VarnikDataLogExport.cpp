/*
 * Writes the record grid to a file through the shared DataLogGrid writers, which receive
 * StripUnitSuffix as a callback for removing units. The text and CSV exports differ only in their
 * separator and meet in SaveDataLogGridAsLines, while the workbook export has a writer of its own.
 */
#include "series/varnik/VarnikDataLogExport.h"

#include "series/varnik/frmVarnikForm.h"
#include "shell/controls/DataLogGrid.h"

QString TVarnikDataLogExport::StripUnitSuffix(const QString &Text)
{
    QString Result = Text.trimmed();
    if (Result.size() <= 1)
        return Result;
    auto IsDigit = [](QChar C) { return C >= QLatin1Char('0') && C <= QLatin1Char('9'); };
    while (!Result.isEmpty() && !IsDigit(Result.back()))
        Result.chop(1);
    return Result;
}

bool TVarnikDataLogExport::SaveDataLogGridAsLines(const QTableWidget *Grid,
                                                  const QString &FileName, QChar Separator)
{
    return DataLogGrid::SaveGridAsLines(Grid, FileName, Separator, &TVarnikDataLogExport::StripUnitSuffix);
}

bool TVarnikDataLogExport::SaveDataLogGridToText(const QTableWidget *Grid, const QString &FileName)
{
    return SaveDataLogGridAsLines(Grid, FileName, QLatin1Char('\t'));
}

bool TVarnikDataLogExport::SaveDataLogGridToCsv(const QTableWidget *Grid, const QString &FileName)
{
    return SaveDataLogGridAsLines(Grid, FileName, QLatin1Char(','));
}

bool TVarnikDataLogExport::SaveDataLogGridToExcel(const QTableWidget *Grid, const QString &FileName)
{
    // ConnectExcel has to succeed first; when it fails, the writer is not called and the export
    // returns false.
    return Form().ConnectExcel()
        && DataLogGrid::SaveGridAsWorkbook(Grid, FileName, &TVarnikDataLogExport::StripUnitSuffix);
}

TFormVarnikForm &TVarnikDataLogExport::Form()
{
    return static_cast<TFormVarnikForm &>(*this);
}
