/*
 * Saves one small grid as text, as CSV and as a workbook, and compares what lands on disk. The
 * grid holds the awkward cells: a number with a unit, a state word, an empty value and a row
 * without a record number. Text and CSV stop at that row, while the workbook goes on to the end. A
 * target that cannot be created has to be reported to the user and returned as false.
 */
#include "TestContext.h"
#include "VarnikTestPrint.h"
#include "series/varnik/frmVarnikForm.h"

#include "ScriptedPrompt.h"
#include "XlrdOracle.h"

#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using F = TFormVarnikForm;

// Reads without text translation, so the carriage returns stay visible to the comparison. A file
// that cannot be opened gives a text that matches no expected contents.
QByteArray FileBytes(const QString &Name)
{
    QFile File(Name);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("(missing)");
}

// Titles, two records, a row without a record number, then one more record.
void FillGrid(QTableWidget &Grid, const QString &Voltage)
{
    Grid.setColumnCount(4);
    Grid.setHorizontalHeaderLabels({"No.", "Time Stamp", "Frequency", "Volts AN"});
    const QStringList Rows[] = {{"1", "2024-03-09 10:30:05", "50.00 Hz", Voltage},
                                {"2", "2024-03-09 10:45:05", "49.75 Hz", "ON"},
                                {"", "2024-03-09 11:00:05", "49.50 Hz", "231 V"},
                                {"4", "2024-03-09 11:15:05", "", "L"}};
    Grid.setRowCount(4);
    // The grid takes ownership of the items and deletes them, so none is freed here.
    for (int R = 0; R < 4; ++R)
        for (int C = 0; C < 4; ++C)
            Grid.setItem(R, C, new QTableWidgetItem(Rows[R].at(C)));
}

class VarnikDataLogExport : public ::testing::Test
{
protected:
    std::unique_ptr<F> Form{F::New(DefaultContext(), imA)};
    // Removes the folder and the files in it when the test ends.
    QTemporaryDir Dir;
    QTableWidget Grid;

    QString Path(const char *Name) const { return Dir.filePath(QLatin1String(Name)); }
};

}  // namespace

TEST_F(VarnikDataLogExport, TextStopsAtTheFirstRowWithoutARecordNumber)
{
    FillGrid(Grid, QStringLiteral("230.50 V"));
    ASSERT_TRUE(Form->SaveDataLogGridToText(&Grid, Path("log.txt")));
    // Record 4 is missing as well, since the output ends at the row before it. Values lose their
    // unit, so "50.00 Hz" becomes 50.00, and "ON", which has no number, leaves an empty field; the
    // time stamp stays whole.
    EXPECT_EQ(FileBytes(Path("log.txt")),
              "No.\tTime Stamp\tFrequency\tVolts AN\r\n"
              "1\t2024-03-09 10:30:05\t50.00\t230.50\r\n"
              "2\t2024-03-09 10:45:05\t49.75\t\r\n");
    ASSERT_TRUE(Form->SaveDataLogGridToCsv(&Grid, Path("log.csv")));
    EXPECT_EQ(FileBytes(Path("log.csv")),
              "No.,Time Stamp,Frequency,Volts AN\r\n"
              "1,2024-03-09 10:30:05,50.00,230.50\r\n"
              "2,2024-03-09 10:45:05,49.75,\r\n");
}

TEST_F(VarnikDataLogExport, CsvQuotesNumbersWrittenWithADecimalComma)
{
    // Without quotes the comma in 230,50 would split the value into two fields. 50.00 has no comma
    // and stays bare.
    FillGrid(Grid, QStringLiteral("230,50 V"));
    ASSERT_TRUE(Form->SaveDataLogGridToCsv(&Grid, Path("log.csv")));
    EXPECT_TRUE(FileBytes(Path("log.csv")).contains("1,2024-03-09 10:30:05,50.00,\"230,50\"\r\n"));
}

TEST_F(VarnikDataLogExport, WorkbookHoldsEveryRow)
{
    FillGrid(Grid, QStringLiteral("230.50 V"));
    ASSERT_TRUE(Form->SaveDataLogGridToExcel(&Grid, Path("log.xls")));
    const QList<XlrdSheet> Sheets = XlrdOracle::read(Path("log.xls"));
    ASSERT_EQ(Sheets.size(), 1);
    const XlrdSheet &S = Sheets.at(0);
    // The title row plus all four grid rows. Cells are addressed from 1, so grid row 0 is sheet
    // row 2.
    EXPECT_EQ(S.rows, 5);
    EXPECT_EQ(S.columns, 4);
    EXPECT_EQ(S.at(1, 1), TCellValue("No."));
    EXPECT_EQ(S.at(1, 4), TCellValue("Volts AN"));
    EXPECT_EQ(S.at(2, 1), TCellValue(1));
    EXPECT_EQ(S.at(2, 2), TCellValue("2024-03-09 10:30:05"));
    EXPECT_EQ(S.at(2, 3), TCellValue(50.0));
    EXPECT_EQ(S.at(2, 4), TCellValue(230.5));
    // "ON" gives an empty cell, while the "L" checked last is kept as text.
    EXPECT_EQ(S.at(3, 4), TCellValue());
    // The row without a record number is written with that cell empty, and its other values follow
    // as numbers.
    EXPECT_EQ(S.at(4, 1), TCellValue());
    EXPECT_EQ(S.at(4, 3), TCellValue(49.5));
    EXPECT_EQ(S.at(4, 4), TCellValue(231));
    EXPECT_EQ(S.at(5, 1), TCellValue(4));
    EXPECT_EQ(S.at(5, 4), TCellValue("L"));
}

TEST_F(VarnikDataLogExport, AFileThatCannotBeWrittenIsReported)
{
    FillGrid(Grid, QStringLiteral("230.50 V"));
    const QString Name = Path("missing-folder/log.txt");
    ScriptedPrompt Prompts;
    // One answer for each of the two failures; the count below shows that each asks exactly once.
    Prompts.reply(PromptOK).reply(PromptOK);
    EXPECT_FALSE(Form->SaveDataLogGridToText(&Grid, Name));
    EXPECT_FALSE(Form->SaveDataLogGridToExcel(&Grid, Path("missing-folder/log.xls")));
    ASSERT_EQ(Prompts.asked().size(), 2);
    // Compares only the beginning, so whatever follows the file name in the message is left open.
    EXPECT_TRUE(Prompts.texts().at(0).startsWith("Cannot create file \"" + Name + "\"."));
    EXPECT_EQ(Prompts.asked().at(1).caption, "Error");
}
