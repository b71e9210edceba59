#include "series/varnik/VarnikDataLogExport.h"

#include "platform/TableExport.h"
#include "series/varnik/frmVarnikForm.h"

#include <QTableWidget>

namespace {

// Columns of the record number and the time stamp, which keep their texts.
const int PlainColumns = 2;

// The text of grid row Row (0: the titles) and column Column.
QString CellText(const QTableWidget *Grid, int Row, int Column)
{
    const QTableWidgetItem *Item =
        Row == 0 ? Grid->horizontalHeaderItem(Column) : Grid->item(Row - 1, Column);
    return Item ? Item->text() : QString();
}

QStringList RowTexts(const QTableWidget *Grid, int Row)
{
    QStringList Texts;
    for (int C = 0; C < Grid->columnCount(); ++C) {
        const QString Text = CellText(Grid, Row, C);
        const bool Plain = Row == 0 || C < PlainColumns;
        Texts << (Plain ? Text : TVarnikDataLogExport::StripUnitSuffix(Text));
    }
    return Texts;
}

// The titles, then grid rows 1 .. Last.
QList<QStringList> GridRows(const QTableWidget *Grid, int Last)
{
    QList<QStringList> Rows;
    for (int Row = 0; Row <= Last; ++Row)
        Rows << RowTexts(Grid, Row);
    return Rows;
}

}  // namespace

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
    int Last = 0;
    while (Last < Grid->rowCount() && !CellText(Grid, Last + 1, 0).isEmpty())
        ++Last;
    return TTableExport::SaveAsLines(GridRows(Grid, Last), FileName, Separator);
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
    return Form().ConnectExcel() &&
           TTableExport::SaveAsWorkbook(GridRows(Grid, Grid->rowCount()), FileName);
}

TFormVarnikForm &TVarnikDataLogExport::Form()
{
    return static_cast<TFormVarnikForm &>(*this);
}
