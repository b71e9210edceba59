#include "series/varnik/VarnikDataLogExport.h"

#include "platform/Csv.h"
#include "platform/EWorkbookError.h"
#include "platform/Prompt.h"
#include "platform/Workbook.h"
#include "platform/Worksheet.h"
#include "series/varnik/frmVarnikForm.h"

#include <QSaveFile>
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

void ReportNotWritten(const QString &FileName, const QString &Reason = QString())
{
    QString Text = QStringLiteral("Cannot create file \"%1\".").arg(FileName);
    if (!Reason.isEmpty())
        Text += QLatin1Char('\n') + Reason;
    Prompt::message(QStringLiteral("Error"), Text, PromptIcon::Error);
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
    const bool Csv = Separator == QLatin1Char(',');
    QString Text;
    for (int Row = 0; Row <= Grid->rowCount(); ++Row) {
        if (Row > 0 && CellText(Grid, Row, 0).isEmpty())
            break;
        const QStringList Fields = RowTexts(Grid, Row);
        Text += Csv ? CsvLine(Fields, Separator) : Fields.join(Separator);
        Text += QStringLiteral("\r\n");
    }
    QSaveFile File(FileName);
    if (File.open(QIODevice::WriteOnly) && File.write(Text.toUtf8()) >= 0 && File.commit())
        return true;
    ReportNotWritten(FileName, File.errorString());
    return false;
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
    if (!Form().ConnectExcel())
        return false;
    try {
        TWorkbook Book;
        TWorksheet &Sheet = Book.sheet(1);
        for (int C = 0; C < Grid->columnCount(); ++C)
            Sheet.setCell(1, C + 1, CellText(Grid, 0, C));
        for (int Row = 1; Row <= Grid->rowCount(); ++Row) {
            const QStringList Texts = RowTexts(Grid, Row);
            for (int C = 0; C < Texts.size(); ++C)
                Sheet.setCell(Row + 1, C + 1, TCellValue::Typed(Texts.at(C)));
        }
        Book.saveAs(FileName, TWorkbookFormat::Normal);
        return true;
    } catch (const EWorkbookError &Error) {
        ReportNotWritten(FileName, Error.message());
        return false;
    }
}

TFormVarnikForm &TVarnikDataLogExport::Form()
{
    return static_cast<TFormVarnikForm &>(*this);
}
