#include "platform/Workbook.h"

#include "XlrdOracle.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray fileBytes(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(items[i].toStdString());
        EXPECT_EQ(book->sheet(i + 1).range(1, 1, 2), QVector<TCellValue>({"Time", "Sum"}));
        EXPECT_EQ(oracle[i].name, items[i]);
        EXPECT_EQ(oracle[i].at(1, 1), TCellValue("Time"));
        EXPECT_EQ(fileBytes(tmpl.filePath("Mon_Device." + items[i] + ".txtt")), "Time\tSum\r\n");
        EXPECT_EQ(fileBytes(tmpl.filePath("Mon_Device." + items[i] + ".csvt")), "Time,Sum\r\n");
    }
}

TEST(Templates, GeneratorWritesEveryItemFromOneDefinition)
{
    QTemporaryDir dir;
    QFile def(dir.filePath(QStringLiteral("Mon_Test.txt")));
    ASSERT_TRUE(def.open(QIODevice::WriteOnly));
    def.write("# comment\r\n[Real-Time]\r\nTime\tUa\tPulse, 1\r\n\tV\t\"q\"\r\n\n[Energy(TOU)]\nTime\tkWh\n");
    def.close();
    QProcess gen;
    gen.start(QStringLiteral(TOLVEXAN_TMPLGEN), {def.fileName(), dir.filePath(QStringLiteral("out"))});
    ASSERT_TRUE(gen.waitForFinished(60000));
    ASSERT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();

    const QDir out(dir.filePath(QStringLiteral("out")));
    EXPECT_EQ(fileBytes(out.filePath(QStringLiteral("Mon_Test.Real-Time.txtt"))),
              "Time\tUa\tPulse, 1\r\n\tV\t\"q\"\r\n");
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
