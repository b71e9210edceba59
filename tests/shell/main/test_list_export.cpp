/*
 * Exports a three-column tree list as tab-separated text, CSV and an Excel workbook, and compares
 * what lands on disk. Each test fills the shared list, calls one of the device's save methods with
 * a path in a temporary folder, then reads the file back. Text and CSV are compared as raw bytes,
 * the workbook cell by cell through a separate reader. The failure tests queue an answer before
 * saving, because a failed save raises an error box as well as returning false.
 */
#include "FakeClock.h"
#include "ScriptedPrompt.h"
#include "TestSeries.h"
#include "XlrdOracle.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

class ListExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock.install();
        Device.reset(TTestDevice::New());
        ASSERT_TRUE(Dir.isValid());
        List.setColumnCount(3);
        List.setHeaderLabels({QStringLiteral("No."), QStringLiteral("Time"), QStringLiteral("Event")});
    }
    // The constructor attaches the item to List, which owns and deletes it, so the bare new needs
    // no matching delete.
    void AddRow(const QStringList &Texts) { new QTreeWidgetItem(&List, Texts); }
    // Opened without text mode, so line ends reach the comparison as written. A file that cannot
    // be opened yields "<missing>", which a failed comparison tells apart from an empty file.
    QByteArray Read(const QString &Name)
    {
        QFile File(Dir.filePath(Name));
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
    }

    FakeClock Clock;
    QTemporaryDir Dir;
    QTreeWidget List;
    // Declared last and so destroyed first, while the list, folder and clock still exist.
    std::unique_ptr<TTestDevice> Device;
};

TEST_F(ListExport, EmptyListWritesTheHeaderOnly)
{
    ASSERT_TRUE(Device->SaveListViewAsText(&List, Dir.filePath("a.txt")));
    ASSERT_TRUE(Device->SaveListViewAsCsv(&List, Dir.filePath("a.csv")));
    EXPECT_EQ(Read("a.txt"), QByteArray("No.\tTime\tEvent\r\n"));
    EXPECT_EQ(Read("a.csv"), QByteArray("No.,Time,Event\r\n"));
}

TEST_F(ListExport, RowsAndQuoting)
{
    AddRow({"1", "2026-01-05 10:00:00", "Relay 1 ON"});
    AddRow({"2", "2026-01-05 10:00:01", "Ia over 5,2 A"});
    AddRow({"3", "", "Label \"Main\""});
    // The line feed inside the cell stays a bare LF between quotes, while the row itself ends in
    // CRLF.
    AddRow({"4", "", "two\nlines"});
    ASSERT_TRUE(Device->SaveListViewAsCsv(&List, Dir.filePath("b.csv")));
    EXPECT_EQ(Read("b.csv"), QByteArray("No.,Time,Event\r\n"
                                        "1,2026-01-05 10:00:00,Relay 1 ON\r\n"
                                        "2,2026-01-05 10:00:01,\"Ia over 5,2 A\"\r\n"
                                        "3,,\"Label \"\"Main\"\"\"\r\n"
                                        "4,,\"two\nlines\"\r\n"));
    ASSERT_TRUE(Device->SaveListViewAsText(&List, Dir.filePath("b.txt")));
    // Only the header and first two rows are pinned here; the comma in "5,2" needs no quotes
    // between tabs.
    EXPECT_TRUE(Read("b.txt").startsWith("No.\tTime\tEvent\r\n1\t2026-01-05 10:00:00\tRelay 1 ON\r\n"
                                         "2\t2026-01-05 10:00:01\tIa over 5,2 A\r\n"));
}

TEST_F(ListExport, UnwritableFileIsReported)
{
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    EXPECT_FALSE(Device->SaveListViewAsCsv(&List, Dir.filePath("missing/folder/c.csv")));
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().first().caption, QStringLiteral("Error"));
}

TEST_F(ListExport, WorkbookHoldsCaptionsAndRowsAsAnotherReaderSeesThem)
{
    AddRow({"1", "2026-01-05 10:00:00", "230.5"});
    AddRow({"2", "", "Relay 1 ON"});
    ASSERT_TRUE(Device->SaveListViewAsExcel(&List, Dir.filePath("c.xls")));
    const QList<XlrdSheet> Sheets = XlrdOracle::read(Dir.filePath("c.xls"));
    ASSERT_EQ(Sheets.size(), 1);
    const XlrdSheet &S = Sheets.first();
    // Three rows are the captions plus two items. Cells count from 1, so the first item is row 2.
    EXPECT_EQ(S.rows, 3);
    EXPECT_EQ(S.at(1, 1), TCellValue("No."));
    EXPECT_EQ(S.at(1, 3), TCellValue("Event"));
    EXPECT_EQ(S.at(2, 1), TCellValue(1.0));   // numbers stay numbers, as typed into a sheet
    EXPECT_EQ(S.at(2, 2), TCellValue("2026-01-05 10:00:00"));
    EXPECT_EQ(S.at(2, 3), TCellValue(230.5));
    EXPECT_TRUE(S.at(3, 2).isEmpty());
    EXPECT_EQ(S.at(3, 3), TCellValue("Relay 1 ON"));
}

TEST_F(ListExport, UnwritableWorkbookIsReported)
{
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    EXPECT_FALSE(Device->SaveListViewAsExcel(&List, Dir.filePath("missing/folder/c.xls")));
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().first().caption, QStringLiteral("Error"));
    EXPECT_EQ(Prompts.asked().first().icon, PromptIcon::Error);
}

}  // namespace
