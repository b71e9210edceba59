/*
 * Saves rows of texts as separated lines or as a workbook and returns whether that worked.
 * SaveAsLines builds the whole text in memory and writes it through QSaveFile; SaveAsWorkbook
 * fills the first sheet of a new workbook and learns of a failure by exception. Either failure
 * ends in ReportNotWritten, which shows the message to the user.
 */
#include "platform/TableExport.h"

#include "platform/CellValue.h"
#include "platform/Csv.h"
#include "platform/EWorkbookError.h"
#include "platform/Prompt.h"
#include "platform/Workbook.h"
#include "platform/Worksheet.h"

#include <QSaveFile>

bool TTableExport::SaveAsLines(const QList<QStringList> &Rows, const QString &FileName,
                               QChar Separator)
{
    const bool Csv = Separator == QLatin1Char(',');
    QString Text;
    for (const QStringList &Fields : Rows)
        Text += (Csv ? CsvLine(Fields, Separator) : Fields.join(Separator)) + QStringLiteral("\r\n");
    QSaveFile File(FileName);
    // Converted before writing because write returns a count of bytes, not of characters.
    const QByteArray Bytes = Text.toUtf8();
    // Unbuffered and written whole, or the file is not replaced (see TMemIniFile::UpdateFile).
    if (File.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && File.write(Bytes) == Bytes.size()
        && File.commit())
        return true;
    // Without a commit QSaveFile drops its temporary file, and a file already there keeps its
    // content.
    ReportNotWritten(FileName, File.errorString());
    return false;
}

bool TTableExport::SaveAsWorkbook(const QList<QStringList> &Rows, const QString &FileName,
                                  TWorkbookCells Cells)
{
    const bool Typed = Cells == TWorkbookCells::TitlesThenTyped;
    try {
        TWorkbook Book;
        TWorksheet &Sheet = Book.sheet(1);
        // Rows and columns count from 0 here and from 1 in the sheet.
        for (int Row = 0; Row < Rows.size(); ++Row) {
            const QStringList &Texts = Rows.at(Row);
            for (int Column = 0; Column < Texts.size(); ++Column)
                Sheet.setCell(Row + 1, Column + 1,
                              Row == 0 || !Typed ? TCellValue(Texts.at(Column))
                                       : TCellValue::Typed(Texts.at(Column)));
        }
        Book.saveAs(FileName, TWorkbookFormat::Normal);
        return true;
    } catch (const EWorkbookError &Error) {
        // Only EWorkbookError is caught; another exception goes on to the caller.
        ReportNotWritten(FileName, Error.message());
        return false;
    }
}

void TTableExport::ReportNotWritten(const QString &FileName, const QString &Reason)
{
    QString Text = QStringLiteral("Cannot create file \"%1\".").arg(FileName);
    // The reason is added after arg(), so a percent sign in it is not taken for a placeholder.
    if (!Reason.isEmpty())
        Text += QLatin1Char('\n') + Reason;
    Prompt::message(QStringLiteral("Error"), Text, PromptIcon::Error);
}
