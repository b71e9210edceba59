// Templates and log workbooks that a user made or edited in a spreadsheet program (LibreOffice
// Calc; see data/README.md): a formula filled down, an array formula, formatted columns. They
// log like any other: their cells stay as they are, logged values take the format of their
// column, and today's workbook is continued in place.
#include "CraftedWorkbooks.h"
#include "LoggingFixture.h"
#include "XlrdOracle.h"

#include "comm/protocol/glbMain.h"
#include "platform/Workbook.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace SpreadsheetWorkbooks {

QString Fixture(const char *Name)
{
    return QStringLiteral(TOLVEXAN_SOURCE_DIR "/tests/logging/data/") + QLatin1String(Name);
}

// A copy that the test may change.
void CopyFixture(const char *Name, const QString &To)
{
    QFile::remove(To);
    ASSERT_TRUE(QFile::copy(Fixture(Name), To));
    QFile::setPermissions(To, QFile::ReadOwner | QFile::WriteOwner);
}

// The number format and font weight of a cell as xlrd reads them.
struct TLook
{
    const char *NumberFormat;
    int Weight;
};

const TLook Plain{"General", 400};

}  // namespace SpreadsheetWorkbooks

using namespace SpreadsheetWorkbooks;

class SpreadsheetWorkbooksTest : public LoggingTest
{
protected:
    // Logs Rows rows of the Real-Time item (values Base, Base + 1, Base + 2 in row Base) into a
    // new workbook or today's one.
    void LogRows(int Rows)
    {
        auto Device = NewDevice(2);
        Device->OpenLogFiles(true);
        for (int Base = 1; Base <= Rows; ++Base) {
            FillRow(*Device, Base);
            Device->WriteLogRow(Device->CurrentRow);
            WaitForSaves(*Device);
        }
        EXPECT_EQ(Device->LogErrorText, QString());
        Device->CloseLogWorkbook();
        EXPECT_FALSE(QFile::exists(LogPath(BookName(2)))) << "a successor was made";
    }

    // The logged rows from row First on in Sheet, and "EOF" after them.
    void ExpectRows(const XlrdSheet &Sheet, int First, int Rows) const
    {
        for (int Base = 1; Base <= Rows; ++Base) {
            const int Row = First + Base - 1;
            SCOPED_TRACE("logged row " + std::to_string(Row));
            EXPECT_EQ(Sheet.at(Row, 1), TCellValue(Stamp()));
            for (int Column = 2; Column <= 4; ++Column)
                EXPECT_EQ(Sheet.at(Row, Column), TCellValue(Base + Column - 2.0));
        }
        EXPECT_EQ(Sheet.at(First + Rows, 1), TCellValue("EOF"));
        EXPECT_EQ(Sheet.rows, First + Rows);
    }
};

TEST_F(SpreadsheetWorkbooksTest, TemplatesMadeInASpreadsheetProgramLogLikeAnyOther)
{
    struct TCase
    {
        const char *File;
        int FirstRow;          // the first logged row, below the template's cells
        TLook Columns[3];      // of the logged values in B, C and D
    };
    const TCase Cases[] = {
        {"filled_down.xlt", 3, {Plain, Plain, Plain}},
        {"array_formula.xlt", 2, {Plain, Plain, Plain}},
        {"column_formats.xlt", 2, {{"0.00", 400}, {"0%", 400}, {"General", 700}}},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.File);
        QDir(LogDir).removeRecursively();
        CopyFixture(Case.File, AppPath + QStringLiteral("TMPL/Mon_Test.xlt"));
        LogRows(2);

        const QList<XlrdSheet> Template = XlrdOracle::read(Fixture(Case.File));
        const QList<XlrdSheet> Log = XlrdOracle::read(LogPath(BookName()));
        ASSERT_EQ(Log.size(), 1);
        for (auto It = Template[0].cells.cbegin(); It != Template[0].cells.cend(); ++It)
            EXPECT_EQ(Log[0].cells.value(It.key()), It.value())
                << TWorksheet::cellName(It.key().first, It.key().second).toStdString();
        ExpectRows(Log[0], Case.FirstRow, 2);

        const XlrdFormat Format = XlrdOracle::readFormat(LogPath(BookName()), 0);
        for (int Row = Case.FirstRow; Row < Case.FirstRow + 2; ++Row) {
            EXPECT_EQ(Format.numberFormats.value({Row, 1}), QLatin1String("General"));
            for (int Column = 2; Column <= 4; ++Column) {
                SCOPED_TRACE(TWorksheet::cellName(Row, Column).toStdString());
                const TLook &Look = Case.Columns[Column - 2];
                EXPECT_EQ(Format.numberFormats.value({Row, Column}), QLatin1String(Look.NumberFormat));
                EXPECT_EQ(Format.fontWeights.value({Row, Column}), Look.Weight);
            }
        }
    }
}

// Today's workbook, as the log wrote it and a user then edited it: G2 "=B2*2" filled down over
// G2:G3 and H1 "=COUNTA(A1:A200)". It is continued in place with every old cell kept, and a
// reader that calculates shows the formulas' results over the new row.
TEST_F(SpreadsheetWorkbooksTest, TodaysWorkbookWithAFilledDownFormulaIsContinuedInPlace)
{
    QDir().mkpath(LogDir);
    CopyFixture("todays_log_filled_down.xls", LogPath(BookName()));
    const QList<XlrdSheet> Before = XlrdOracle::read(LogPath(BookName()));
    ASSERT_EQ(Before[0].at(4, 1), TCellValue("EOF"));
    ASSERT_EQ(Before[0].at(1, 8), TCellValue(4.0));
    LogRows(1);

    const QList<XlrdSheet> After = XlrdOracle::read(LogPath(BookName()));
    ASSERT_EQ(After.size(), 1);
    for (auto It = Before[0].cells.cbegin(); It != Before[0].cells.cend(); ++It) {
        if (It.key() != qMakePair(4, 1)) {   // the closing "EOF" gives way to the new row
            EXPECT_EQ(After[0].cells.value(It.key()), It.value())
                << TWorksheet::cellName(It.key().first, It.key().second).toStdString();
        }
    }
    ExpectRows(After[0], 4, 1);

    QString Office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (Office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed to calculate the workbook";
    QProcess P;
    P.start(Office, {QStringLiteral("-env:UserInstallation=")
                         + QUrl::fromLocalFile(Dir.filePath(QStringLiteral("profile"))).toString(),
                     QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                     QStringLiteral("csv"), QStringLiteral("--outdir"), Dir.path(),
                     LogPath(BookName())});
    ASSERT_TRUE(P.waitForFinished(120000));
    QFile Csv(Dir.filePath(QStringLiteral("Meter 1.20240105.csv")));
    ASSERT_TRUE(Csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> Lines = Csv.readAll().split('\n');
    ASSERT_GE(Lines.size(), 3);
    EXPECT_TRUE(Lines[0].trimmed().endsWith(",5")) << Lines[0].toStdString();   // A1:A5 counted
    EXPECT_TRUE(Lines[2].contains(",8,")) << Lines[2].toStdString();            // =B3*2
}

// A sheet that today's workbook lacks is added from the template with the template sheet's
// column widths, row heights and formats. Formats are taken where the two workbooks share their
// table of them (today's workbook made from the template); else the cells take the default one.
TEST_F(SpreadsheetWorkbooksTest, ASheetAddedFromTheTemplateTakesItsWidthsHeightsAndFormats)
{
    struct TCase
    {
        const char *Name;
        bool FromTemplate;     // today's workbook was made from the template
        TLook Header;          // of B1
        TLook Columns[3];      // of the logged values in B, C and D
    };
    const TCase Cases[] = {
        {"today's workbook made from the template", true, Plain,
         {{"0.00", 400}, {"0%", 400}, {"General", 700}}},
        {"today's workbook made elsewhere", false, Plain, {Plain, Plain, Plain}},
    };
    const QString Template = AppPath + QStringLiteral("TMPL/Mon_Test.xlt");
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        QDir(LogDir).removeRecursively();
        QDir().mkpath(LogDir);
        CopyFixture("column_formats.xlt", Template);
        if (Case.FromTemplate) {
            auto Book = TWorkbook::fromTemplate(Template);
            Book->saveAs(LogPath(BookName()));
            // Its only sheet becomes one of another name, so the item's sheet is missing.
            CraftedWorkbooks::ChangeWorkbookStream(LogPath(BookName()), [](QByteArray &Stream) {
                ASSERT_EQ(Stream.count("Real-Time"), 1);
                Stream.replace("Real-Time", "Real-Tame");
            });
        } else {
            TWorkbook({QStringLiteral("Other")}).saveAs(LogPath(BookName()));
        }
        LogRows(1);

        const QList<XlrdSheet> Log = XlrdOracle::read(LogPath(BookName()));
        ASSERT_EQ(Log.size(), 2);
        ASSERT_EQ(Log[1].name, QStringLiteral("Real-Time"));
        EXPECT_EQ(Log[1].at(1, 2), TCellValue("A"));
        ExpectRows(Log[1], 2, 1);
        const XlrdFormat Want = XlrdOracle::readFormat(Fixture("column_formats.xlt"), 0);
        const XlrdFormat Got = XlrdOracle::readFormat(LogPath(BookName()), 1);
        EXPECT_EQ(Got.columnWidths, Want.columnWidths);
        EXPECT_EQ(Got.rowHeights, Want.rowHeights);
        EXPECT_EQ(Got.numberFormats.value({1, 2}), QLatin1String(Case.Header.NumberFormat));
        for (int Column = 2; Column <= 4; ++Column) {
            SCOPED_TRACE(TWorksheet::cellName(2, Column).toStdString());
            const TLook &Look = Case.Columns[Column - 2];
            EXPECT_EQ(Got.numberFormats.value({2, Column}), QLatin1String(Look.NumberFormat));
            EXPECT_EQ(Got.fontWeights.value({2, Column}), Look.Weight);
        }
    }
}
