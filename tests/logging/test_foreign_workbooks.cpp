// Log workbooks and templates that another program wrote or that came to harm. Today's workbook
// keeps every cell it holds when it is continued: errors, Booleans and formulas stay what they
// are. One with a cell that cannot be written back as it was is left as it is for a successor.
// A template that does not read back whole makes no log workbook.
#include "CraftedWorkbooks.h"
#include "LoggingFixture.h"
#include "XlrdOracle.h"

#include "logging/DataLogging.h"
#include "platform/Workbook.h"

#include <QDir>
#include <QFile>

namespace {

// A whole record: identifier and data as written out in hexadecimal, the data's length between.
QByteArray Rec(quint16 Id, const char *Data)
{
    const QByteArray Bytes = QByteArray::fromHex(Data);
    QByteArray Out;
    Out.append(char(Id & 0xFF)).append(char(Id >> 8));
    Out.append(char(Bytes.size() & 0xFF)).append(char(Bytes.size() >> 8));
    return Out + Bytes;
}

// Cell records of row 2 (0-based row 1) in the format 15 as another spreadsheet program saves them.
struct TForeignCell
{
    const char *Name;
    int Column;            // 1-based
    QByteArray Records;
    TCellValue Value;      // as this program and xlrd read it
};

const TForeignCell KeptCells[] = {
    {"#NUM!, a reading that was no number", 2,
     Rec(0x0205, "0100" "0100" "0f00" "24" "01"), TCellValue::Error(CellError::Num)},
    {"#DIV/0!", 3, Rec(0x0205, "0100" "0200" "0f00" "07" "01"),
     TCellValue::Error(CellError::Div0)},
    {"TRUE", 4, Rec(0x0205, "0100" "0300" "0f00" "01" "00"), TCellValue::Boolean(true)},
    {"FALSE", 5, Rec(0x0205, "0100" "0400" "0f00" "00" "00"), TCellValue::Boolean(false)},
    {"=1+2, last result 3", 6,
     Rec(0x0006, "0100" "0500" "0f00" "0000000000000840" "0000" "00000000" "0700"
                 "1e0100" "1e0200" "03"),
     TCellValue(3.0)},
    {"=\"ok\", a text result", 7,
     Rec(0x0006, "0100" "0600" "0f00" "000000000000ffff" "0000" "00000000" "0500" "1702006f6b")
         + Rec(0x0207, "0200" "00" "6f6b"),
     TCellValue("ok")},
    {"=TRUE, a Boolean result", 8,
     Rec(0x0006, "0100" "0700" "0f00" "010001000000ffff" "0000" "00000000" "0200" "1d01"),
     TCellValue::Boolean(true)},
    {"=1/0, an error result", 9,
     Rec(0x0006, "0100" "0800" "0f00" "020007000000ffff" "0000" "00000000" "0700"
                 "1e0100" "1e0000" "06"),
     TCellValue::Error(CellError::Div0)},
    {"=1+2 filled down over J2:J2, its records with it", 10,
     Rec(0x0006, "0100" "0900" "0f00" "0000000000000840" "0800" "00000000" "0500" "0101000900")
         + Rec(0x04BC, "0100" "0100" "09" "09" "00" "01" "0700" "1e0100" "1e0200" "03"),
     TCellValue(3.0)},
};

// Cell records as a save writes them back: a formula is marked to be calculated on opening.
QByteArray AsSaved(QByteArray Records)
{
    if (Records.startsWith(QByteArray::fromHex("0600")))
        Records[18] = char(Records[18] | 0x02);
    return Records;
}

// Today's workbook as the log made it, a header in row 1 of its one sheet, and then edited in a
// spreadsheet program: a time stamp in A2 and the Cells of row 2 after it.
void WriteEditedLog(const QString &FileName, const QByteArray &Cells)
{
    TWorkbook Book({QStringLiteral("Real-Time")});
    Book.sheet(1).setRange(1, 1, {"Time", "A", "B", "C"});
    Book.saveAs(FileName);
    CraftedWorkbooks::ChangeWorkbookStream(FileName, [&](QByteArray &Stream) {
        // After the header's last cell (D1, the fourth shared-text cell); the sheet is the last
        // part of the stream, so no offset moves.
        const qsizetype At = CraftedWorkbooks::RecordData(Stream, 0x00FD, 4);
        ASSERT_GT(At, 0);
        Stream.insert(At + 10, Rec(0x0204, "0100" "0000" "0f00" "0400" "00" "6e6f6f6e") + Cells);
    });
}

}  // namespace

TEST_F(LoggingTest, TodaysWorkbookKeepsErrorsBooleansAndFormulasWhenContinued)
{
    QByteArray Cells;
    for (const TForeignCell &Cell : KeptCells)
        Cells += Cell.Records;
    QDir().mkpath(LogDir);
    WriteEditedLog(LogPath(BookName()), Cells);
    ASSERT_EQ(TWorkbook::open(LogPath(BookName()))->readProblems(), QStringList());

    auto Device = NewDevice(2);
    Device->OpenLogFiles(true);
    FillRow(*Device, 1);
    Device->WriteLogRow(Device->CurrentRow);
    WaitForSaves(*Device);
    EXPECT_EQ(Device->LogErrorText, QString());
    Device->CloseLogWorkbook();
    EXPECT_FALSE(QFile::exists(LogPath(BookName(2))));

    const QList<XlrdSheet> Oracle = XlrdOracle::read(LogPath(BookName()));
    ASSERT_EQ(Oracle.size(), 1);
    const XlrdSheet &Sheet = Oracle.first();
    const auto Back = TWorkbook::open(LogPath(BookName()));
    const TWorksheet &Own = Back->sheet(QStringLiteral("Real-Time"));
    const QByteArray Stream = CraftedWorkbooks::WorkbookStreamOf(LogPath(BookName()));
    EXPECT_EQ(Sheet.at(2, 1), TCellValue("noon"));
    for (const TForeignCell &Cell : KeptCells) {
        SCOPED_TRACE(Cell.Name);
        EXPECT_EQ(Sheet.at(2, Cell.Column), Cell.Value);
        EXPECT_EQ(Own.cell(2, Cell.Column), Cell.Value);
        // Formulas come back as they were written, expression and all.
        EXPECT_TRUE(Stream.contains(AsSaved(Cell.Records)));
    }
    // The new row after them, and the closing "EOF".
    EXPECT_EQ(Sheet.rows, 4);
    EXPECT_EQ(Sheet.at(3, 1), TCellValue(Stamp()));
    for (int Column = 2; Column <= 4; ++Column)
        EXPECT_EQ(Sheet.at(3, Column), TCellValue(Column - 1.0));
    EXPECT_EQ(Sheet.at(4, 1), TCellValue("EOF"));
}

// A cell that could not be written back as it was read would be changed by the save: such a
// workbook keeps every byte, and the rows go to its successor, told.
TEST_F(LoggingTest, TodaysWorkbookWithACellThatCannotBeKeptIsLeftAsItIs)
{
    struct TCase
    {
        const char *Name;
        QByteArray Cells;
        const char *Reason;
    };
    const TCase Cases[] = {
        {"a formula filled down whose first cell holds none for it",
         Rec(0x0006, "0100" "0500" "0f00" "0000000000000840" "0800" "00000000" "0500" "0101000400"),
         "Real-Time!F2: a formula that takes its expression from E2, which holds none for it"},
        {"the records of a formula filled down without its first cell",
         Rec(0x04BC, "0100" "0200" "05" "05" "00" "02" "0700" "1e0100" "1e0200" "03"),
         "Real-Time!F2: a formula filled down over F2:F3 without its first cell"},
        {"a Boolean-or-error cell of neither kind", Rec(0x0205, "0100" "0100" "0f00" "01" "02"),
         "a cell that is neither a Boolean nor an error value"},
        {"a text result that is missing",
         Rec(0x0006, "0100" "0600" "0f00" "000000000000ffff" "0000" "00000000" "0500" "1702006f6b"),
         "a formula without its text"},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        QDir(LogDir).removeRecursively();
        QDir().mkpath(LogDir);
        WriteEditedLog(LogPath(BookName()), Case.Cells);
        const QByteArray Edited = LogBytes(BookName());

        auto Device = NewDevice(2);
        Device->OpenLogFiles(true);
        FillRow(*Device, 3);
        Device->WriteLogRow(Device->CurrentRow);
        WaitForSaves(*Device);
        EXPECT_EQ(Device->LogErrorText,
                  QStringLiteral("The log workbook \"%1\" was left as it is; the rows go to \"%2\". "
                                 "It does not read back whole: %3.")
                      .arg(QDir::toNativeSeparators(LogPath(BookName())),
                           QDir::toNativeSeparators(LogPath(BookName(2))),
                           QLatin1String(Case.Reason)));
        Device->CloseLogWorkbook();
        EXPECT_EQ(LogBytes(BookName()), Edited);
        EXPECT_EQ(TWorkbook::open(LogPath(BookName(2)))->sheet(QStringLiteral("Real-Time")).cell(2, 2),
                  TCellValue(3.0));
    }
}

// A template whose last sheet lost its end record reads with a problem: every workbook made from
// it would be written without what the reading passed over. It is refused as a missing template
// is, with its name and the problem; started unattended, the other devices log.
TEST_F(DataLoggingTest, ATemplateThatDoesNotReadBackWholeMakesNoLogWorkbook)
{
    const QString Template = AppPath + QStringLiteral("TMPL/Mon_Test.xlt");
    CraftedWorkbooks::ChangeWorkbookStream(Template, [](QByteArray &Stream) {
        ASSERT_TRUE(Stream.endsWith(QByteArray::fromHex("0a000000")));
        Stream.chop(4);
    });
    const QString Reason =
        QStringLiteral("Cannot open \"%1\": It does not read back whole: a worksheet without its "
                       "end record.")
            .arg(QDir::toNativeSeparators(Template));
    struct TCase
    {
        const char *Name;
        bool Unattended;
    };
    const TCase Cases[] = {{"started by hand", false}, {"started unattended", true}};
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        QDir(LogDir).removeRecursively();
        auto *Book = Add(NewDevice(2));
        auto *Text = Add(NewDevice(1));
        Text->LogFileName = QStringLiteral("Meter 2");
        Logging->StartedWithParameters = Case.Unattended;
        ScriptedPrompt Prompts;
        if (!Case.Unattended)
            Prompts.reply(PromptYes).reply(PromptOK);   // the confirmation, the warning
        Prompts.reply(PromptOK);                          // the error
        Logging->OperateStartMonitorExecute();
        ASSERT_EQ(Prompts.asked().size(), Case.Unattended ? 2 : 3);
        EXPECT_EQ(Prompts.asked().last().caption, QStringLiteral("Error"));
        EXPECT_EQ(Prompts.asked().last().text,
                  QStringLiteral("Failed to open the template - \r\n") + Reason);
        EXPECT_FALSE(QFile::exists(LogPath(BookName())));
        if (Case.Unattended) {
            ASSERT_TRUE(Logging->LoggingActive);
            EXPECT_EQ(Book->LogErrorText, Reason);
            EXPECT_FALSE(Logging->FilesOpen(Book));
            Serve(*Text, 7);
            EXPECT_EQ(LogBytes("Meter 2.20240105.Real-Time.csv"),
                      Lines({"Time,A,B,C", Stamp() + ",7,7,7", "EOF"}));
            EXPECT_FALSE(QFile::exists(LogPath(BookName())));
            Logging->StopLogging();
        } else {
            EXPECT_FALSE(Logging->LoggingActive);   // as for a missing template
        }
        Owned.clear();
        Windows.clear();
    }
}
