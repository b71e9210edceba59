// Files written whole (settings, list exports, workbooks) on a disk that is full: the old file
// stays as it was, and the failure is reported, never a cut-off file in its place.
#include "ScriptedPrompt.h"
#include "SmallTmpfs.h"

#include "platform/EWorkbookError.h"
#include "platform/MemIniFile.h"
#include "platform/TableExport.h"
#include "platform/Workbook.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray Bytes(const QString &FileName)
{
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST(FullDisk, FilesWrittenWholeKeepTheOldFile)
{
    SmallTmpfs Disk(128 * 1024);
    if (!Disk.mounted())
        GTEST_SKIP() << Disk.why().toStdString();
    const QString Ini = Disk.path() + QStringLiteral("/Zorletta.ini");
    const QString List = Disk.path() + QStringLiteral("/list.csv");
    const QString Book = Disk.path() + QStringLiteral("/book.xls");
    {
        TMemIniFile Settings(Ini);
        Settings.WriteString(QStringLiteral("Comm"), QStringLiteral("ComCount"), QStringLiteral("3"));
        ASSERT_TRUE(Settings.UpdateFile());
    }
    ASSERT_TRUE(TTableExport::SaveAsLines({{"a", "b"}}, List, QLatin1Char(',')));
    TWorkbook Workbook;
    Workbook.sheet(1).setCell(1, 1, TCellValue(QStringLiteral("kept")));
    Workbook.saveAs(Book);
    const QByteArray OldIni = Bytes(Ini), OldList = Bytes(List), OldBook = Bytes(Book);

    Disk.fill();
    // Each new content needs more room than the pages the old files hold.
    const QString Long(6000, QLatin1Char('x'));
    TMemIniFile Settings(Ini);
    Settings.WriteString(QStringLiteral("Comm"), QStringLiteral("Note"), Long);
    EXPECT_FALSE(Settings.UpdateFile());
    {
        ScriptedPrompt Prompts;
        Prompts.setDefault(PromptOK);
        EXPECT_FALSE(TTableExport::SaveAsLines({{Long}}, List, QLatin1Char(',')));
    }
    Workbook.sheet(1).setCell(2, 1, TCellValue(Long));
    EXPECT_THROW(Workbook.save(), EWorkbookError);

    EXPECT_EQ(Bytes(Ini), OldIni);
    EXPECT_EQ(Bytes(List), OldList);
    EXPECT_EQ(Bytes(Book), OldBook);
}

// A disk with some room, but less than the new text: the part that fits is written and the
// rest refused, and the error names the cause the system gave, not "Unknown error".
TEST(FullDisk, ASettingsFileThatDoesNotFitSaysWhy)
{
    SmallTmpfs Disk(64 * 1024);
    if (!Disk.mounted())
        GTEST_SKIP() << Disk.why().toStdString();
    const QString Ini = Disk.path() + QStringLiteral("/Zorletta.ini");
    {
        TMemIniFile Settings(Ini);
        Settings.WriteString(QStringLiteral("Comm"), QStringLiteral("ComCount"), QStringLiteral("3"));
        ASSERT_TRUE(Settings.UpdateFile());
    }
    const QByteArray Old = Bytes(Ini);
    TMemIniFile Settings(Ini);
    Settings.WriteString(QStringLiteral("Comm"), QStringLiteral("Note"), QString(256 * 1024, QLatin1Char('x')));
    EXPECT_FALSE(Settings.UpdateFile());
    EXPECT_EQ(Settings.ErrorString(), QStringLiteral("No space left on device"));
    EXPECT_EQ(Bytes(Ini), Old);
    EXPECT_EQ(QDir(Disk.path()).entryList(QDir::Files), QStringList({"Zorletta.ini"}));
}
