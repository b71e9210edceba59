/*
 * Checks header-only workbook templates (.xlt) against the tab-separated (.txtt) and
 * comma-separated (.csvt) templates that go with them. A definition lists items in square brackets
 * with their header rows; each item becomes one sheet of the workbook and one file of each text
 * kind, named after the definition and the item. The first two tests read the templates under
 * TOLVEXAN_APP_DIR, which must have been built before, and compare TWorkbook with xlrd. The last
 * two run the generator on small definitions in a temporary directory.
 */
#include "platform/Csv.h"
#include "platform/Workbook.h"

#include "XlrdOracle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty, so a missing template shows as a mismatch wherever
// a literal text is expected.
QByteArray fileBytes(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Names come in sheet order, so comparing the list checks the order and number of sheets as well.
QStringList sheetNames(const TWorkbook &book)
{
    QStringList names;
    for (int i = 1; i <= book.sheetCount(); ++i)
        names << book.sheet(i).name();
    return names;
}

}  // namespace

TEST(Templates, SummaryTemplatesAreBuiltBesideTheProgram)
{
    const QDir tmpl(QStringLiteral(TOLVEXAN_APP_DIR "/TMPL"));
    const QStringList items{"EP_IMP", "EP_EXP", "EP_TOTAL", "DMD_P"};
    const auto book = TWorkbook::open(tmpl.filePath(QStringLiteral("Mon_Device.xlt")));
    EXPECT_EQ(book->format(), TWorkbookFormat::Template);
    EXPECT_EQ(sheetNames(*book), items);
    const QList<XlrdSheet> oracle = XlrdOracle::read(tmpl.filePath(QStringLiteral("Mon_Device.xlt")));
    ASSERT_EQ(oracle.size(), 4);
    // The oracle's list counts from 0 and the workbook's sheets from 1, hence i beside i + 1; rows
    // and columns count from 1 in both.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(items[i].toStdString());
        EXPECT_EQ(book->sheet(i + 1).range(1, 1, 2), QVector<TCellValue>({"Time", "Sum"}));
        EXPECT_EQ(oracle[i].name, items[i]);
        EXPECT_EQ(oracle[i].at(1, 1), TCellValue("Time"));
        EXPECT_EQ(fileBytes(tmpl.filePath("Mon_Device." + items[i] + ".txtt")), "Time\tSum\r\n");
        EXPECT_EQ(fileBytes(tmpl.filePath("Mon_Device." + items[i] + ".csvt")), "Time,Sum\r\n");
    }
}

// Every shipped workbook template holds, sheet by sheet, exactly the header rows of the text and
// CSV templates of the same definition, and an independent reader sees the same.
TEST(Templates, ShippedWorkbookAndTextTemplatesComeFromOneDefinition)
{
    const QDir tmpl(QStringLiteral(TOLVEXAN_APP_DIR "/TMPL"));
    const QDir headers(QStringLiteral(TOLVEXAN_SOURCE_DIR "/src/res/headers"));
    const QStringList definitions = headers.entryList({QStringLiteral("*.txt")}, QDir::Files);
    // Without any definition the loop below would check nothing and still pass.
    ASSERT_FALSE(definitions.isEmpty());
    for (const QString &definition : definitions) {
        const QString base = QFileInfo(definition).completeBaseName();
        SCOPED_TRACE(base.toStdString());
        QStringList items;
        // The line "[Real-Time]\r" is trimmed of its line end, then loses the first and the last
        // character, leaving "Real-Time". The bracket has to be the first character of the line,
        // since the test for it comes before the trimming.
        for (const QByteArray &line : fileBytes(headers.filePath(definition)).split('\n'))
            if (line.startsWith('['))
                items << QString::fromUtf8(line.trimmed().mid(1).chopped(1));
        const QString workbookName = tmpl.filePath(base + QStringLiteral(".xlt"));
        const auto book = TWorkbook::open(workbookName);
        EXPECT_EQ(book->format(), TWorkbookFormat::Template);
        // An ASSERT, because the loop below indexes the sheets by item.
        ASSERT_EQ(sheetNames(*book), items);
        const QList<XlrdSheet> oracle = XlrdOracle::read(workbookName);
        ASSERT_EQ(oracle.size(), items.size());
        for (int i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(items[i].toStdString());
            const QString textName = tmpl.filePath(base + QLatin1Char('.') + items[i]);
            const QByteArray text = fileBytes(textName + QStringLiteral(".txtt"));
            // The text ends in a line break, which would give an empty last part; skipping it
            // makes the number of lines the number of header rows.
            const QStringList lines = QString::fromUtf8(text).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            // The CSV is rebuilt from the text template with the program's own CsvLine, so its
            // quoting has to match the shipped file byte for byte.
            QByteArray csv;
            for (const QString &line : lines)
                csv += CsvLine(line.split(QLatin1Char('\t'))).toUtf8() + "\r\n";
            EXPECT_EQ(fileBytes(textName + QStringLiteral(".csvt")), csv);
            EXPECT_EQ(book->sheet(i + 1).usedRowCount(), lines.size());
            EXPECT_EQ(oracle[i].name, items[i]);
            EXPECT_EQ(oracle[i].rows, lines.size());
            for (int r = 0; r < lines.size(); ++r) {
                const QStringList titles = lines[r].split(QLatin1Char('\t'));
                QVector<TCellValue> expected;
                for (const QString &title : titles)
                    expected.append(TCellValue(title));
                EXPECT_EQ(book->sheet(i + 1).range(r + 1, 1, int(titles.size())), expected);
                for (int c = 0; c < titles.size(); ++c)
                    EXPECT_EQ(oracle[i].at(r + 1, c + 1), expected[c]);
            }
        }
    }
}

TEST(Templates, GeneratorWritesEveryItemFromOneDefinition)
{
    QTemporaryDir dir;
    QFile def(dir.filePath(QStringLiteral("Mon_Test.txt")));
    ASSERT_TRUE(def.open(QIODevice::WriteOnly));
    // The definition mixes both kinds of line end, a comment, an empty line, a title with a comma,
    // one with quotes and a row that starts with a tab. The outputs expected below end every line
    // in CR LF.
    def.write("# comment\r\n[Real-Time]\r\nTime\tUa\tPulse, 1\r\n\tV\t\"q\"\r\n\n[Energy(TOU)]\nTime\tkWh\n");
    def.close();
    QProcess gen;
    // The output directory does not exist yet; the generator has to create it.
    gen.start(QStringLiteral(TOLVEXAN_TMPLGEN), {def.fileName(), dir.filePath(QStringLiteral("out"))});
    ASSERT_TRUE(gen.waitForFinished(60000));
    ASSERT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();

    const QDir out(dir.filePath(QStringLiteral("out")));
    EXPECT_EQ(fileBytes(out.filePath(QStringLiteral("Mon_Test.Real-Time.txtt"))),
              "Time\tUa\tPulse, 1\r\n\tV\t\"q\"\r\n");
    // The title with a comma is put in quotes, and "q" has its own quotes doubled inside an outer
    // pair. The leading tab becomes an empty first field, and an empty cell in the workbook.
    EXPECT_EQ(fileBytes(out.filePath(QStringLiteral("Mon_Test.Real-Time.csvt"))),
              "Time,Ua,\"Pulse, 1\"\r\n,V,\"\"\"q\"\"\"\r\n");
    EXPECT_EQ(fileBytes(out.filePath(QStringLiteral("Mon_Test.Energy(TOU).csvt"))), "Time,kWh\r\n");
    const auto book = TWorkbook::open(out.filePath(QStringLiteral("Mon_Test.xlt")));
    EXPECT_EQ(sheetNames(*book), QStringList({"Real-Time", "Energy(TOU)"}));
    EXPECT_EQ(book->sheet(1).range(2, 1, 3), QVector<TCellValue>({TCellValue(), "V", "\"q\""}));
    EXPECT_EQ(book->sheet(1).usedRowCount(), 2);
    EXPECT_EQ(book->sheet(2).range(1, 1, 2), QVector<TCellValue>({"Time", "kWh"}));
}

TEST(Templates, GeneratorNamesTheLineOfAFault)
{
    QTemporaryDir dir;
    QFile def(dir.filePath(QStringLiteral("Bad.txt")));
    ASSERT_TRUE(def.open(QIODevice::WriteOnly));
    def.write("# header rows need a section\nTime\tUa\n");
    def.close();
    QProcess gen;
    gen.start(QStringLiteral(TOLVEXAN_TMPLGEN), {def.fileName(), dir.path()});
    ASSERT_TRUE(gen.waitForFinished(60000));
    EXPECT_EQ(gen.exitCode(), 1);
    EXPECT_TRUE(gen.readAllStandardError().contains("Bad.txt:2:"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Bad.xlt"))));
}
