/*
 * Drives logging devices that write their rows into Excel workbooks and reads the files back
 * through a separate reader, checking the cells a user would find. In the tests on a single
 * device, OpenLogFiles makes or continues the day's workbook and sets CurrentRow, FillRow supplies
 * values counting up from a base, and WriteLogRow hands the row over. The file may lag behind that
 * call, so WaitForSaves comes before a read that expects new rows. The later tests run the same
 * path through the logging start, its prompts and the clock. The fixture's Clock sets the time
 * that Stamp returns.
 */
#include "LoggingFixture.h"
#include "XlrdOracle.h"

#include "logging/DataLogging.h"
#include "logging/ELogFileError.h"
#include "logging/LogJournal.h"
#include "logging/LogOptions.h"
#include "platform/Timer.h"
#include "platform/Workbook.h"

#include <QDir>
#include <QTest>
#include <QFile>

namespace {

// Reads the whole file anew on each call and returns a copy of the first sheet with exactly this
// name. The result is a snapshot: after a later save it must be fetched again.
XlrdSheet SheetOf(const QString &FileName, const QString &Name)
{
    for (const XlrdSheet &Sheet : XlrdOracle::read(FileName))
        if (Sheet.name == Name)
            return Sheet;
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and the test goes on with an empty sheet.
    ADD_FAILURE() << "no sheet " << Name.toStdString() << " in " << FileName.toStdString();
    return XlrdSheet();
}

// Takes a QString so that literals and computed stamps can both be passed. QString reads a narrow
// literal as UTF-8, which "Temp(°C)" below relies on.
TCellValue Text(const QString &Value)
{
    return TCellValue(Value);
}

}  // namespace

TEST_F(LoggingTest, ANewWorkbookGrowsBelowItsHeaderAndEofMovesDown)
{
    auto Device = NewDevice(2);
    Device->OpenLogFiles(true);
    // The header counts as a row: 1 means that only the header is there, and the first logged row
    // lands in sheet row 2.
    EXPECT_EQ(Device->CurrentRow, 1);
    ASSERT_TRUE(QFile::exists(LogPath(BookName())));   // saved when opened

    FillRow(*Device, 230.5);
    Device->WriteLogRow(Device->CurrentRow);
    WaitForSaves(*Device);
    // Kept now because Stamp follows the clock, which moves on before this row is checked a second
    // time.
    const QString Row2 = Stamp();
    XlrdSheet Sheet = SheetOf(LogPath(BookName()), "Real-Time");
    EXPECT_EQ(Sheet.at(1, 1), Text("Time"));
    EXPECT_EQ(Sheet.at(2, 1), Text(Row2));
    EXPECT_EQ(Sheet.at(2, 2), TCellValue(230.5));
    EXPECT_EQ(Sheet.at(2, 4), TCellValue(232.5));
    EXPECT_EQ(Sheet.at(3, 1), Text("EOF"));
    EXPECT_EQ(Sheet.rows, 3);

    Clock.advance(1000);
    // A base of 0 shows that zero is written as a number and not taken for a missing value.
    FillRow(*Device, 0);
    Device->WriteLogRow(Device->CurrentRow);
    WaitForSaves(*Device);
    Sheet = SheetOf(LogPath(BookName()), "Real-Time");
    EXPECT_EQ(Sheet.at(2, 1), Text(Row2));
    EXPECT_EQ(Sheet.at(3, 1), Text(Stamp()));
    EXPECT_EQ(Sheet.at(3, 2), TCellValue(0.0));
    EXPECT_EQ(Sheet.at(4, 1), Text("EOF"));
    EXPECT_EQ(Sheet.rows, 4);
}

// The first device leaves the header, two rows and "EOF" in row 4. Each later opening must go on
// after the last logged row, whether or not the "EOF" is wanted then.
TEST_F(LoggingTest, AResumedWorkbookTakesOrDropsItsEofAndContinues)
{
    auto First = NewDevice(2);
    First->OpenLogFiles(true);
    for (double Base : {1, 2}) {
        FillRow(*First, Base);
        First->WriteLogRow(First->CurrentRow);
        WaitForSaves(*First);
    }
    // Closing writes the rows the file still lacks and gives up the workbook's lock file before
    // another device opens the same file.
    First->CloseLogWorkbook();

    Context.LogOptions.AppendEOFLine = false;
    auto Device = NewDevice(2);
    Device->OpenLogFiles(true);
    EXPECT_EQ(Device->CurrentRow, 3);
    FillRow(*Device, 3);
    Device->WriteLogRow(Device->CurrentRow);
    WaitForSaves(*Device);
    XlrdSheet Sheet = SheetOf(LogPath(BookName()), "Real-Time");
    EXPECT_EQ(Sheet.rows, 4);
    EXPECT_EQ(Sheet.at(4, 1), Text(Stamp()));     // in place of the blanked "EOF"
    EXPECT_EQ(Sheet.at(4, 2), TCellValue(3.0));

    Context.LogOptions.AppendEOFLine = true;
    // The same device opens its workbook again with the option back on: rows 2 to 4 are kept, the
    // new one goes to row 5 and "EOF" to row 6.
    Device->OpenLogFiles(true);
    EXPECT_EQ(Device->CurrentRow, 4);
    FillRow(*Device, 4);
    Device->WriteLogRow(Device->CurrentRow);
    WaitForSaves(*Device);
    Sheet = SheetOf(LogPath(BookName()), "Real-Time");
    EXPECT_EQ(Sheet.at(5, 2), TCellValue(4.0));
    EXPECT_EQ(Sheet.at(6, 1), Text("EOF"));
    EXPECT_EQ(Sheet.rows, 6);
}

TEST_F(LoggingTest, WideItemsFillTheirColumns)
{
    struct TCase
    {
        bool Words;   // InsertEmptyRow and AppendEOFLine on
        // What a counter channel's cell holds when the channel is not counting and shows its input
        // state instead.
        TCellValue On, Off;
    };
    const TCase Cases[] = {{true, Text("ON"), Text("OFF")}, {false, TCellValue(-1), TCellValue(0)}};
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Words ? "words" : "numbers");
        // Without this the second case would continue the first case's workbook, and row 2 would
        // hold the old row.
        QDir(LogDir).removeRecursively();
        Context.LogOptions.InsertEmptyRow = Context.LogOptions.AppendEOFLine = Case.Words;
        auto Device = NewDevice(2);
        Device->LogItemFlags.LogCounter = true;
        // The length of the vector decides how many columns are filled. Time takes column 1, so 32
        // values end in column 33, where the base of 100 has grown to 100 + 31 = 131.
        Device->LogValues[liRealTime] = QVector<double>(32);
        Device->LogValues[liCounter] = QVector<double>(28);
        Device->CounterIsCounter = QVector<bool>(28, true);
        // Channel i goes to column i + 2, so these two are columns 3 and 4. Their states replace
        // the 101 and 102 that FillRow puts there.
        Device->CounterIsCounter[1] = Device->CounterIsCounter[2] = false;
        Device->CounterInputState = QVector<bool>(28, false);
        Device->CounterInputState[1] = true;
        Device->OpenLogFiles(true);
        FillRow(*Device, 100);
        Device->WriteLogRow(Device->CurrentRow);
        WaitForSaves(*Device);

        const XlrdSheet RealTime = SheetOf(LogPath(BookName()), "Real-Time");
        EXPECT_EQ(RealTime.columns, 33);   // A:AG
        EXPECT_EQ(RealTime.at(2, 33), TCellValue(131.0));
        const XlrdSheet Counter = SheetOf(LogPath(BookName()), "Counter");
        EXPECT_EQ(Counter.columns, 29);    // A:AC
        EXPECT_EQ(Counter.at(2, 2), TCellValue(100.0));
        EXPECT_EQ(Counter.at(2, 3), Case.On);
        EXPECT_EQ(Counter.at(2, 4), Case.Off);
        EXPECT_EQ(Counter.at(2, 29), TCellValue(127.0));
    }
}

// No row is logged: the titles are already in the file when OpenLogFiles returns, so nothing has
// to be waited for.
TEST_F(LoggingTest, ChannelTitlesFillRowOneOfTheirSheets)
{
    auto Device = NewDevice(2);
    Device->LogItemFlags.LogRealTime = false;
    Device->LogItemFlags.LogPulseInput = true;
    Device->LogItemFlags.LogAnalogInput = true;
    // A title is the first field, followed by the last one in brackets if it is not empty. A
    // channel without a name becomes "Unused" even though it has a unit, and a comma stays inside
    // its one cell.
    Device->PulseInputChannels = {{"Flow, main", "Water", "1", ""}, {"Gas", "Gas", "1", "m3"},
                                  {"", "", "1", "kWh"}};
    Device->LogValues[liPulseInput] = {1, 2, 3};
    Device->AnalogInputChannels = {{"Temp", "", "1", "°C", "0"}};
    Device->LogValues[liAnalogInput] = {21.5};
    Device->OpenLogFiles(true);
    const XlrdSheet Pulse = SheetOf(LogPath(BookName()), "PulseInput");
    EXPECT_EQ(Pulse.at(1, 1), Text("Time"));
    EXPECT_EQ(Pulse.at(1, 2), Text("Flow, main"));
    EXPECT_EQ(Pulse.at(1, 3), Text("Gas(m3)"));
    EXPECT_EQ(Pulse.at(1, 4), Text("Unused"));
    EXPECT_EQ(SheetOf(LogPath(BookName()), "AnalogInput").at(1, 2), Text("Temp(°C)"));
}

// Tells two gaps apart: a single value without a number blanks only its own cell, while an item
// without valid data loses its whole row unless InsertEmptyRow keeps the time.
TEST_F(LoggingTest, AnItemWithoutDataLeavesItsCellsEmptyOrItsRowOut)
{
    for (bool InsertEmpty : {true, false}) {
        SCOPED_TRACE(InsertEmpty ? "InsertEmptyRow" : "no empty rows");
        QDir(LogDir).removeRecursively();
        Context.LogOptions.InsertEmptyRow = InsertEmpty;
        auto Device = NewDevice(2);
        Device->LogItemFlags.LogDemand = true;
        Device->OpenLogFiles(true);
        FillRow(*Device, 5);
        Device->LogValid[liDemand] = false;
        // Must follow FillRow, which puts 5, 6 and 7 here; this replaces the 6, so column 3 is
        // empty between 5 and 7.
        Device->LogValues[liRealTime][1] = LogNoValue;
        Device->WriteLogRow(Device->CurrentRow);
        WaitForSaves(*Device);
        const XlrdSheet RealTime = SheetOf(LogPath(BookName()), "Real-Time");
        EXPECT_EQ(RealTime.at(2, 2), TCellValue(5.0));
        EXPECT_TRUE(RealTime.at(2, 3).isEmpty());   // a value without a number
        EXPECT_EQ(RealTime.at(2, 4), TCellValue(7.0));
        const XlrdSheet Demand = SheetOf(LogPath(BookName()), "Demand");
        EXPECT_EQ(Demand.at(2, 1), InsertEmpty ? Text(Stamp()) : TCellValue());
        // Three rows are the header, the row with only its time, and "EOF". Without empty rows the
        // sheet keeps just its header, with no "EOF" either.
        EXPECT_EQ(Demand.rows, InsertEmpty ? 3 : 1);
        EXPECT_TRUE(Demand.at(2, 2).isEmpty());
    }
}

// A file that cannot be read keeps its bytes, and the rows go to the next numbered name of the
// day. Later openings with true continue that successor, while false starts yet another workbook.
TEST_F(LoggingTest, AWorkbookThatCannotBeContinuedIsLeftAlone)
{
    WriteFile(BookName(), "not a workbook");
    auto Device = NewDevice(2);
    Device->OpenLogFiles(true);
    EXPECT_EQ(LogBytes(BookName()), "not a workbook");
    ASSERT_TRUE(QFile::exists(LogPath(BookName(2))));
    FillRow(*Device, 1);
    Device->WriteLogRow(Device->CurrentRow);
    WaitForSaves(*Device);

    Device->OpenLogFiles(true);   // the successor is today's workbook now
    EXPECT_EQ(Device->CurrentRow, 2);
    EXPECT_FALSE(QFile::exists(LogPath(BookName(3))));

    Device->OpenLogFiles(false);  // a new period on the same day
    EXPECT_EQ(Device->CurrentRow, 1);
    EXPECT_TRUE(QFile::exists(LogPath(BookName(3))));
    EXPECT_EQ(SheetOf(LogPath(BookName(2)), "Real-Time").at(2, 2), TCellValue(1.0));
}

// The workbook made by hand has only a Real-Time sheet, so the Demand sheet must be added on
// opening. CurrentRow follows Real-Time, and each sheet fills from its own end: the same logged
// row lands in row 4 of Real-Time but in row 2 of Demand.
TEST_F(LoggingTest, AResumedWorkbookGetsTheSheetOfANewItem)
{
    {
        TWorkbook Book({"Real-Time"});
        Book.sheet(1).setRange(1, 1, {"Time", "A"});
        Book.sheet(1).setRange(2, 1, {"r1", 1.0});
        Book.sheet(1).setRange(3, 1, {"r2", 2.0});
        Book.sheet(1).setCell(4, 1, "EOF");
        // The folder has to exist before the save, since no device has opened its files yet.
        QDir().mkpath(LogDir);
        Book.saveAs(LogPath(BookName()));
    }
    auto Device = NewDevice(2);
    Device->LogItemFlags.LogDemand = true;
    Device->OpenLogFiles(true);
    EXPECT_EQ(Device->CurrentRow, 3);
    FillRow(*Device, 9);
    Device->WriteLogRow(Device->CurrentRow);
    WaitForSaves(*Device);
    EXPECT_FALSE(QFile::exists(LogPath(BookName(2))));
    const XlrdSheet RealTime = SheetOf(LogPath(BookName()), "Real-Time");
    EXPECT_EQ(RealTime.at(3, 1), Text("r2"));
    EXPECT_EQ(RealTime.at(4, 2), TCellValue(9.0));
    const XlrdSheet Demand = SheetOf(LogPath(BookName()), "Demand");
    EXPECT_EQ(Demand.at(1, 4), Text("C"));   // the template's header
    EXPECT_EQ(Demand.at(2, 2), TCellValue(9.0));
    EXPECT_EQ(Demand.at(3, 1), Text("EOF"));
}

TEST_F(LoggingTest, ATemplateWithoutAnItemsSheetIsRefused)
{
    auto Device = NewDevice(2);
    Device->LogItemFlags.LogPhaseAngle = true;
    // Caught by hand because the message is checked too: it must name the sheet the template
    // lacks.
    try {
        Device->OpenLogFiles(true);
        FAIL() << "opened";
    } catch (const ELogFileError &Error) {
        EXPECT_TRUE(Error.Message.contains(QStringLiteral("PhaseAngle")));
    }
    // The refusal comes before anything is saved, so no half-made workbook is left for the next
    // start to continue.
    EXPECT_FALSE(QFile::exists(LogPath(BookName())));
}

TEST_F(LoggingTest, AWorkbookStaysWithinItsSheetsAtOneSecond)
{
    auto Device = NewDevice(2);
    EXPECT_EQ(Device->LogIntervalSeconds(), 1);
    // A row each second makes 86400 a day, more than the 65536 a sheet holds, so the sheet's size
    // is the limit here.
    EXPECT_EQ(Device->LogRowLimit(), TWorksheet::MaxRows);
    Device->LogFileFormat = 1;
    // 129603 rows, beyond a sheet's size, so that bound does not apply to this format. With the
    // interval at 2 below, 129600 / 2 + 3 gives 64803.
    EXPECT_EQ(Device->LogRowLimit(), 64803 + 64800);
    Device->LogFileFormat = 2;
    Device->MonIntervalMin = 2;
    EXPECT_EQ(Device->LogRowLimit(), 64803);
}

TEST_F(DataLoggingTest, ExcelDevicesAreWarnedOnceAndLogTheirRows)
{
    auto *Device = Add(NewDevice(2));
    auto *Other = Add(NewDevice(2));
    // A name of its own gives the second device a separate workbook beside the first.
    Other->LogFileName = QStringLiteral("Meter 2");
    ScriptedPrompt Prompts;   // started with parameters: the warning waits for no answer
    Logging->OperateStartMonitorExecute();
    ASSERT_TRUE(Logging->LoggingActive);
    // Two devices log to workbooks, yet the warning is asked once for the whole start.
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().first().caption, QStringLiteral("Warning"));
    EXPECT_EQ(Prompts.asked().first().text, LogExcelWarning());
    EXPECT_EQ(Prompts.asked().first().icon, PromptIcon::Warning);
    EXPECT_TRUE(Prompts.asked().first().modeless);
    EXPECT_FALSE(LogExcelWarning().contains(QStringLiteral("Start >")));

    QStringList Stamps;
    for (int Cycle = 0; Cycle < 3; ++Cycle) {
        // The first cycle logs at the time of the start itself; only the later ones move the clock
        // on.
        Clock.advance(Cycle == 0 ? 0 : 1000);
        Stamps << Stamp();
        Serve(*Device, 10 * (Cycle + 1));
        Serve(*Other, 1);
    }
    WaitForSaves(*Device);
    const XlrdSheet Sheet = SheetOf(LogPath(BookName()), "Real-Time");
    EXPECT_EQ(Sheet.rows, 5);
    for (int Row = 2; Row <= 4; ++Row) {
        EXPECT_EQ(Sheet.at(Row, 1), Text(Stamps[Row - 2]));
        // Serve gives the plain value, without FillRow's step from column to column: 10, 20 and 30
        // in rows 2 to 4.
        EXPECT_EQ(Sheet.at(Row, 4), TCellValue(10.0 * (Row - 1)));
    }
    EXPECT_EQ(Sheet.at(5, 1), Text("EOF"));
    EXPECT_TRUE(QFile::exists(LogPath("Meter 2.20240105.xls")));

    Logging->StopLogging();
    EXPECT_EQ(Device->LogWorkbook, nullptr);
}

TEST_F(DataLoggingTest, AStartByHandWaitsForTheWorkbookWarningToBeAnswered)
{
    Add(NewDevice(2));
    Logging->StartedWithParameters = false;
    ScriptedPrompt Prompts;
    // Replies are used in the order of the prompts, so the workbook warning is the second one and
    // gets the OK.
    Prompts.reply(PromptYes).reply(PromptOK);
    Logging->OperateStartMonitorExecute();
    ASSERT_TRUE(Logging->LoggingActive);
    ASSERT_EQ(Prompts.asked().size(), 2);
    EXPECT_EQ(Prompts.asked().at(1).text, LogExcelWarning());
    EXPECT_FALSE(Prompts.asked().at(1).modeless);
    EXPECT_EQ(Prompts.pending(), 0);
    Logging->StopLogging();
}

// The connection is tried before any file is made: when it fails, the start ends with no timer
// running and no log folder.
TEST_F(DataLoggingTest, AWorkbookLayerThatCannotBeOpenedEndsTheStart)
{
    EXPECT_TRUE(TDataLogging::OpenMonExcel());
    Add(NewDevice(2));
    Logging->ConnectMonExcel = [] { return false; };
    ScriptedPrompt Prompts;
    Logging->OperateStartMonitorExecute();
    EXPECT_TRUE(Prompts.asked().isEmpty());   // the layer told its own failure
    EXPECT_FALSE(Logging->LoggingActive);
    EXPECT_FALSE(Logging->MonitoringTimer->isEnabled());
    EXPECT_FALSE(QDir(LogDir).exists());
}

TEST_F(DataLoggingTest, AFullWorkbookIsFollowedByANewOneBeforeItsLastRow)
{
    auto *Device = Add(NewDevice(2));
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    Logging->OperateStartMonitorExecute();
    Serve(*Device, 1);
    // Row 65534 is set directly instead of logging that many rows; the next tick must change
    // workbooks rather than go on to 65535.
    Device->CurrentRow = TWorksheet::MaxRows - 2;   // the last row a workbook takes
    Clock.advance(1000);
    // The tick has already chosen row 2 of the successor before the device is served, so the value
    // 2 served next lands there.
    EXPECT_EQ(Device->CurrentRow, 2);
    ASSERT_TRUE(QFile::exists(LogPath(BookName(2))));
    Serve(*Device, 2);
    WaitForSaves(*Device);
    EXPECT_EQ(SheetOf(LogPath(BookName(2)), "Real-Time").at(2, 2), TCellValue(2.0));
    // The log error text says where the rows went, as for a workbook that was left.
    EXPECT_EQ(Device->LogErrorText,
              QStringLiteral("The log workbook \"%1\" is full; the rows go to \"%2\".")
                  .arg(QDir::toNativeSeparators(LogPath(BookName())),
                       QDir::toNativeSeparators(LogPath(BookName(2)))));
}

// A row that could not be stored counts as lost only for as long as it is missing: it is kept, and
// once the journal can be written again it is saved in its place ahead of the newer row.
TEST_F(DataLoggingTest, AWorkbookRowThatCannotBeSavedIsCountedAndSavedLater)
{
    auto *Device = Add(NewDevice(2));
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    Logging->OperateStartMonitorExecute();
    // A folder where the workbook's journal goes: neither the row nor the file can be written.
    const QString Journal = TLogJournal::FileName(LogPath(BookName()));
    // The start has already made the journal as a file, which must go before a folder can take its
    // name.
    ASSERT_TRUE(QFile::remove(Journal));
    ASSERT_TRUE(QDir().mkpath(Journal));
    Serve(*Device, 1);
    // The append ends in the background; the file is not due yet.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Device->LogWorkbook->Saving(); }, 60000));
    EXPECT_EQ(Device->LostLastLog, 1);
    const QString Row2 = Stamp();
    // Only an empty folder can be removed this way. With it gone, the next row's save can take the
    // waiting row along.
    ASSERT_TRUE(QDir().rmdir(Journal));
    Clock.advance(1000);
    Serve(*Device, 2);
    WaitForSaves(*Device);
    // Back to zero, since the first row is now in row 2 under its original time and the second
    // follows in row 3.
    EXPECT_EQ(Device->LostLastLog, 0);
    const XlrdSheet Sheet = SheetOf(LogPath(BookName()), "Real-Time");
    EXPECT_EQ(Sheet.at(2, 1), Text(Row2));
    EXPECT_EQ(Sheet.at(3, 2), TCellValue(2.0));
    EXPECT_EQ(Sheet.at(4, 1), Text("EOF"));
}
