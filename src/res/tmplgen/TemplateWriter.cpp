/*
 * Turns one parsed definition into a workbook template and two text files per item, all named from
 * the definition's name. The folder is made first, then the workbook, then the texts; a failure
 * raises and leaves the files finished before it in place.
 */
#include "TemplateWriter.h"

#include "TemplateDefinition.h"
#include "platform/Csv.h"
#include "platform/Workbook.h"

#include <QDir>
#include <QSaveFile>
#include <stdexcept>

void TTemplateWriter::write(const TTemplateDefinition &definition, const QString &folder)
{
    // Also succeeds when the folder is already there.
    if (!QDir().mkpath(folder))
        throw std::runtime_error(QStringLiteral("cannot create %1").arg(folder).toStdString());
    writeWorkbook(definition, folder);
    for (const TTemplateDefinition::Item &item : definition.items()) {
        const QString base = QDir(folder).filePath(definition.name() + QLatin1Char('.') + item.name);
        writeText(base + QStringLiteral(".txtt"), item.rows, false);
        writeText(base + QStringLiteral(".csvt"), item.rows, true);
    }
}

void TTemplateWriter::writeWorkbook(const TTemplateDefinition &definition, const QString &folder)
{
    QStringList names;
    for (const TTemplateDefinition::Item &item : definition.items())
        names << item.name;
    TWorkbook book(names);
    for (int i = 0; i < definition.items().size(); ++i) {
        const QList<QStringList> &rows = definition.items()[i].rows;
        for (int r = 0; r < rows.size(); ++r) {
            QVector<TCellValue> cells;
            for (const QString &cell : rows[r])
                cells.append(TCellValue(cell));
            // Sheets, rows and columns count from 1 while the lists count from 0: item 0, row 0
            // lands in sheet 1 from A1 rightwards.
            book.sheet(i + 1).setRange(r + 1, 1, cells);
        }
    }
    book.saveAs(QDir(folder).filePath(definition.name() + QStringLiteral(".xlt")),
                TWorkbookFormat::Template);
}

void TTemplateWriter::writeText(const QString &fileName, const QList<QStringList> &rows, bool csv)
{
    // The whole text is built first, so the number of bytes written can be compared with its size.
    QByteArray text;
    for (const QStringList &row : rows)
        text += (csv ? CsvLine(row) : row.join(QLatin1Char('\t'))).toUtf8() + "\r\n";
    QSaveFile file(fileName);
    // QSaveFile puts the new file in place at commit(); a failed or short write stops before that
    // and leaves an earlier template as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw std::runtime_error(QStringLiteral("cannot write %1: %2")
                                     .arg(fileName, file.errorString())
                                     .toStdString());
}
