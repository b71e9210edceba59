/*
 * Checks the summary files that put one value of several logging devices side by side, with their
 * sum in the last column. A group is formed from the devices that match the first one, the day's
 * files are opened or continued, and then one row is written per cycle. Text formats use one file
 * per summary item, the workbook format one sheet per item. Most tests call these steps directly
 * on Logging's Pellix object, in that order; others start logging and serve data to the members.
 * The folder, the group and the row counter carry over between steps, so looping tests empty the
 * folder and the device lists themselves.
 */
#include "LoggingFixture.h"
#include "XlrdOracle.h"

#include "logging/DataLogging.h"
#include "logging/LogOptions.h"
#include "logging/PellixCells.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cmath>

// Members logging Energy in CSV into one folder, named "Meter 1", "Meter 2", ...
class PellixTest : public DataLoggingTest
{
protected:
    PellixTest() { Context.LogOptions.MonSumEnabled = true; }

    // Format 0 is tab-separated text, 1 is CSV and 2 is a workbook. The name uses the list size
    // after adding, so the first device is Meter 1, and numbering starts again once a test has
    // cleared Windows.
    TLogTestDevice *AddMember(int Format = 1)
    {
        auto *Device = Add(NewDevice(Format));
        Device->LogFileName = QStringLiteral("Meter %1").arg(Windows.size());
        Device->LogItemFlags.LogRealTime = false;
        Device->LogItemFlags.LogEnergy = true;
        return Device;
    }
    // A cycle's data of a member: Energy value 1 (and every other value) is Value; no data
    // without a value.
    static void SetEnergy(TLogTestDevice &Device, double Value)
    {
        Device.LogValues[liEnergy].fill(Value);
        Device.LogValid[liEnergy] = !std::isnan(Value);
    }
    // The summary files written directly for a group of the members.
    TPellixFiles &Files()
    {
        // This is the one object inside Logging, so a second call regroups the same files instead
        // of making new ones. Date and row time are set by hand, since no logging start does it
        // here; the date has to agree with the 20240105 in the expected file names.
        TPellixFiles &Pellix = Logging->Pellix;
        Pellix.FormPellixGroup(Windows);
        Pellix.PellixFileDate = QStringLiteral("20240105");
        Pellix.PellixRowTime = DateTime::FromQDateTime(Clock.now());
        return Pellix;
    }
    // Acts as a new cycle: the flag is cleared because a row already marked as written is not
    // written again. The counter holds the last row used, with the header as row 1, so the first
    // call after opening a new file writes row 2.
    void WriteRow(TPellixFiles &Pellix)
    {
        Pellix.PellixRowWritten = false;
        Pellix.WritePellixRow(++Pellix.PellixRow);
    }
    QString Time() const { return Stamp(); }
};

TEST(PellixCells, ExcelColumnNames)
{
    const std::pair<int, const char *> Cases[] = {{1, "A"},    {26, "Z"},  {27, "AA"}, {256, "IV"},
                                                  {702, "ZZ"}, {703, "AAA"}, {0, ""},   {-3, ""}};
    for (const auto &[Index, Name] : Cases)
        EXPECT_EQ(ExcelColumnName(Index), QString::fromLatin1(Name)) << Index;
}

// With powers of two, a total of 3 can only be values 1 + 2, and 32 only value 6. Tesmo below
// 3.01, or with no firmware text, has its total added up from the first two values; from 3.01 on
// it is value 3. Pyrel's demand is the sum of values 13 and 14, 113 + 114 = 227.
TEST_F(PellixTest, EachSeriesGivesItsOwnCells)
{
    struct TCase
    {
        const char *Name;
        int DevTypeIndex;
        const char *Firmware;
        bool Energy, Demand;
        std::array<double, PellixItemCount> Cells;
    };
    // Energy value n is 2^(n-1), so every sum of values tells its values; Demand values 101,
    // 102, ...
    const TCase Cases[] = {
        {"Tesmo below 3.01", 4, "2.10", true, true, {1, 2, 1 + 2, 101}},
        {"Tesmo unidentified", 5, "", true, true, {1, 2, 1 + 2, 101}},
        {"Tesmo from 3.01", 6, "3.01", true, true, {1, 2, 4, 101}},
        {"Varnik", 9, "", true, true, {1, 2, 32, 101}},
        {"Ostrelin", 12, "", true, true, {1, 2, 16, 101}},
        {"Kelvon", 14, "", true, true, {1, 2, 4, 0}},
        {"Pyrel", 0, "", true, true, {1, 2, 32, 113 + 114}},
        {"Demand only", 9, "", false, true, {0, 0, 0, 101}},
        {"Energy only", 9, "", true, false, {1, 2, 32, 0}},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        auto Device = NewDevice();
        Device->DevTypeIndex = Case.DevTypeIndex;
        Device->FirmwareText = QLatin1String(Case.Firmware);
        Device->LogItemFlags.LogEnergy = Case.Energy;
        Device->LogItemFlags.LogDemand = Case.Demand;
        Device->LogValues[liEnergy] = {1, 2, 4, 8, 16, 32, 64, 128, 256};
        Device->LogValues[liDemand] = QVector<double>(26);
        for (int i = 0; i < 26; ++i)
            Device->LogValues[liDemand][i] = 101 + i;
        Device->LogValid.fill(true);
        for (int Item = 0; Item < PellixItemCount; ++Item)
            EXPECT_EQ(PellixCell(*Device, TPellixItem(Item)), Case.Cells[Item]) << PellixItemNames[Item];
        // Missing data and an item that is not logged differ: the first gives NaN, the second
        // stays 0 and so does not spoil a sum.
        Device->LogValid.fill(false);
        EXPECT_TRUE(std::isnan(PellixCell(*Device, piEpImp)) == Case.Energy);
    }
}

// Members must agree with the first device in interval and folder, log Energy or Demand, and be
// enabled. The group logs an item kind as soon as one member does, so DemandOnly alone turns
// Demand on. With the duration flag set everywhere, OtherDays drops out, as its 5 days differ from
// the first device's 3.
TEST_F(PellixTest, TheGroupIsTheLoggingDevicesMatchingTheFirst)
{
    auto *First = AddMember();
    First->LogFileDurationFlag = false;
    First->MonDays = 3;
    auto *OtherDays = AddMember();   // MonDays counts only with the duration flag
    OtherDays->MonDays = 5;
    auto *OtherInterval = AddMember();
    OtherInterval->MonIntervalMin = 2;
    auto *OtherFolder = AddMember();
    OtherFolder->LogFilePath += QStringLiteral("/other");
    auto *NothingSummed = AddMember();
    NothingSummed->LogItemFlags.LogEnergy = false;
    auto *DemandOnly = AddMember();
    DemandOnly->LogItemFlags.LogEnergy = false;
    DemandOnly->LogItemFlags.LogDemand = true;
    auto *Disabled = AddMember();
    Disabled->MonEnabled = false;

    TPellixFiles &Pellix = Files();
    EXPECT_EQ(Pellix.PellixMembers, (QList<IDeviceWindow *>{First, OtherDays, DemandOnly}));
    EXPECT_TRUE(Pellix.PellixLogsEnergy && Pellix.PellixLogsDemand);
    EXPECT_EQ(Pellix.PellixPath, LogDir);
    EXPECT_FALSE(OtherInterval->PellixMember);

    First->LogFileDurationFlag = OtherDays->LogFileDurationFlag = DemandOnly->LogFileDurationFlag = true;
    DemandOnly->MonDays = 3;
    EXPECT_EQ(Files().PellixMembers, (QList<IDeviceWindow *>{First, DemandOnly}));

    Context.LogOptions.MonSumEnabled = false;
    EXPECT_TRUE(Files().PellixMembers.isEmpty());
    // Regrouping also has to clear the mark on devices that were members before.
    EXPECT_FALSE(First->PellixMember);
}

// Time and Sum take two of the 256 columns, which leaves 254 for members. The 255th device is left
// out and not marked.
TEST_F(PellixTest, AtMost254MembersFillTheLast256Columns)
{
    for (int i = 0; i < 255; ++i)
        AddMember();
    TPellixFiles &Pellix = Files();
    EXPECT_EQ(Pellix.PellixMembers.size(), 254);
    EXPECT_FALSE(Owned.back()->PellixMember);
    const QStringList Header = Pellix.HeaderTitles();
    ASSERT_EQ(Header.size(), MaxSummaryColumns);
    EXPECT_EQ(ExcelColumnName(Header.size()), QStringLiteral("IV"));
    EXPECT_EQ(Header.last(), QStringLiteral("Sum"));
}

TEST_F(PellixTest, ThreeMembersAreSummedInEveryFormat)
{
    for (int Format : {0, 1, 2}) {
        SCOPED_TRACE(Format);
        QDir(LogDir).removeRecursively();
        Owned.clear();
        Windows.clear();
        for (int i = 0; i < 3; ++i)
            AddMember(Format);
        ScriptedPrompt Prompts;
        Prompts.setDefault(PromptOK);   // the workbook warning
        Logging->OperateStartMonitorExecute();
        ASSERT_TRUE(Logging->LoggingActive);
        // The stamp is taken before any data is served, as the row carries the time of its tick.
        const QString Row2 = Stamp();
        for (int i = 0; i < 3; ++i)
            Serve(*Owned[size_t(i)], 10 * (i + 1));
        if (Format == 2) {
            WaitForSaves(Logging->Pellix.PellixWorkbook.get());   // saved in the background
            const QList<XlrdSheet> Sheets = XlrdOracle::read(LogPath("20240105.xls"));
            ASSERT_EQ(Sheets.size(), 4);
            // The first three sheets are the Energy items. Cells are addressed from 1, so column 1
            // is the time, 2 to 4 are the members and 5 is the sum 10 + 20 + 30.
            for (int Sheet = 0; Sheet < 3; ++Sheet) {
                const XlrdSheet &Summary = Sheets[Sheet];
                EXPECT_EQ(Summary.at(1, 2), TCellValue("Meter 1"));
                EXPECT_EQ(Summary.at(1, 5), TCellValue("Sum"));
                EXPECT_EQ(Summary.at(2, 1), TCellValue(Row2));
                EXPECT_EQ(Summary.at(2, 4), TCellValue(30.0));
                EXPECT_EQ(Summary.at(2, 5), TCellValue(60.0));
                EXPECT_EQ(Summary.at(3, 1), TCellValue("EOF"));
            }
            EXPECT_EQ(Sheets[3].at(1, 2), TCellValue("Sum"));   // no member logs Demand
        } else {
            const QString Separator = Format == 1 ? "," : "\t";
            const QString Extension = Format == 1 ? ".csv" : ".txt";
            for (const char *Item : {"EP_IMP", "EP_EXP", "EP_TOTAL"})
                EXPECT_EQ(LogBytes(QStringLiteral("20240105.") + Item + Extension),
                          Lines({QStringList{"Time", "Meter 1", "Meter 2", "Meter 3", "Sum"}.join(Separator),
                                 QStringList{Row2, "10", "20", "30", "60"}.join(Separator), "EOF"}))
                    << Item;
            // Text formats create no file for an item that nobody logs, whereas the workbook still
            // has its sheet.
            EXPECT_FALSE(QFile::exists(LogPath(QStringLiteral("20240105.DMD_P") + Extension)));
        }
        // Logging has to end before the next round destroys the devices it works with.
        Logging->StopLogging();
    }
}

// The sum stays empty when a member has no data, rather than showing 40 for 10 and 30. Without
// InsertEmptyRow the whole row is left out, and the file holds just its header, without the EOF
// line.
TEST_F(PellixTest, AMemberWithoutDataLeavesTheRowIncomplete)
{
    for (bool InsertEmpty : {true, false}) {
        SCOPED_TRACE(InsertEmpty ? "InsertEmptyRow" : "no empty rows");
        QDir(LogDir).removeRecursively();
        Context.LogOptions.InsertEmptyRow = InsertEmpty;
        for (double Value : {10.0, LogNoValue, 30.0})
            SetEnergy(*AddMember(), Value);
        TPellixFiles &Pellix = Files();
        Pellix.OpenPellixFiles(true);
        WriteRow(Pellix);
        const QByteArray Header = "Time,Meter 1,Meter 2,Meter 3,Sum\r\n";
        EXPECT_EQ(LogBytes("20240105.EP_IMP.csv"),
                  InsertEmpty ? Header + Lines({Time() + ",10,,30,", "EOF"}) : Header);
        Owned.clear();
        Windows.clear();
    }
}

TEST_F(PellixTest, TheHeaderQuotesANameWithACommaInCsvOnly)
{
    SetEnergy(*AddMember(0), 1);
    SetEnergy(*AddMember(0), 2);
    Owned[1]->LogFileName = QStringLiteral("Hall 2, east");
    TPellixFiles &Pellix = Files();
    Pellix.OpenPellixFiles(true);
    WriteRow(Pellix);
    EXPECT_TRUE(LogBytes("20240105.EP_EXP.txt").startsWith("Time\tMeter 1\tHall 2, east\tSum\r\n"));
    for (auto &Member : Owned)
        Member->LogFileFormat = 1;
    // The group is not formed again here, so its format is switched by hand along with that of the
    // members. The new extension leads to separate files, which get a header of their own.
    Pellix.PellixFormat = 1;
    Pellix.OpenPellixFiles(true);
    WriteRow(Pellix);
    EXPECT_TRUE(LogBytes("20240105.EP_EXP.csv").startsWith("Time,Meter 1,\"Hall 2, east\",Sum\r\n"));
}

TEST_F(PellixTest, SummaryRowsGoAsFarAsTheMembersFiles)
{
    // At 1 second the members' text files hold a second sheet's rows; so do the summary files.
    struct TCase
    {
        int Interval;
        bool Written;
    };
    for (const TCase &Case : {TCase{1, true}, TCase{2, false}}) {
        SCOPED_TRACE(Case.Interval);
        QDir(LogDir).removeRecursively();
        SetEnergy(*AddMember(), 5);
        Owned.back()->MonIntervalMin = Case.Interval;
        TPellixFiles &Pellix = Files();
        Pellix.OpenPellixFiles(true);
        // the last row within one sheet is taken
        Pellix.PellixRow = Context.LogOptions.MaxLogRows - 2;
        WriteRow(Pellix);
        EXPECT_EQ(LogBytes("20240105.EP_IMP.csv"),
                  Case.Written ? Lines({"Time,Meter 1,Sum", Time() + ",5,5", "EOF"}) : "<missing>");
        Owned.clear();
        Windows.clear();
    }
}

TEST_F(PellixTest, SummaryFilesAreContinuedOnTheSameDay)
{
    SetEnergy(*AddMember(), 5);
    TPellixFiles &Pellix = Files();
    Pellix.OpenPellixFiles(true);
    WriteRow(Pellix);
    WriteRow(Pellix);
    EXPECT_EQ(LogBytes("20240105.EP_IMP.csv"),
              Lines({"Time,Meter 1,Sum", Time() + ",5,5", Time() + ",5,5", "EOF"}));
    EXPECT_EQ(Pellix.PellixRow, 3);
    Pellix.ClearPellixBuffers();
    // Buffers and counter are reset as after a restart, so the 3 can only come from the file: the
    // header and two rows count, the EOF line does not.
    Pellix.PellixRow = 0;
    Pellix.OpenPellixFiles(true);
    EXPECT_EQ(Pellix.PellixRow, 3);
    Pellix.PellixRowWritten = true;   // a second call in the same cycle writes nothing
    // Called directly, because WriteRow would clear the flag under test. The four line ends are
    // the header, two rows and EOF.
    Pellix.WritePellixRow(3);
    EXPECT_EQ(LogBytes("20240105.EP_IMP.csv").count('\n'), 4);
}

// A file that is no workbook must keep its bytes, and the rows go to a successor numbered 2. The
// prompt names both files. Opening again finds the successor with its header and one row, so the
// counter is 2 and no third file appears.
TEST_F(PellixTest, ASummaryWorkbookThatCannotBeContinuedIsLeftAlone)
{
    ScriptedPrompt Prompts;
    SetEnergy(*AddMember(2), 7);
    WriteFile("20240105.xls", "not a workbook");
    TPellixFiles &Pellix = Files();
    Pellix.OpenPellixFiles(true);
    EXPECT_EQ(Pellix.PellixRow, 1);
    const QString Note = QStringLiteral("The log workbook \"%1\" was left as it is; the rows go to \"%2\".")
                             .arg(QDir::toNativeSeparators(LogPath("20240105.xls")),
                                  QDir::toNativeSeparators(LogPath("20240105.2.xls")));
    ASSERT_EQ(Prompts.texts().size(), 1);
    EXPECT_TRUE(Prompts.texts().first().startsWith(Note)) << Prompts.texts().first().toStdString();
    WriteRow(Pellix);
    WaitForSaves(Pellix.PellixWorkbook.get());
    EXPECT_EQ(LogBytes("20240105.xls"), "not a workbook");
    const XlrdSheet Summary = XlrdOracle::read(LogPath("20240105.2.xls")).first();
    EXPECT_EQ(Summary.at(2, 2), TCellValue(7.0));
    EXPECT_EQ(Summary.at(2, 3), TCellValue(7.0));

    Pellix.ClosePellixWorkbook();
    Pellix.OpenPellixFiles(true);   // continues the successor
    EXPECT_EQ(Pellix.PellixRow, 2);
    EXPECT_FALSE(QFile::exists(LogPath("20240105.3.xls")));
}

// When the summary workbook that another program saved cannot be taken, it keeps its bytes and
// the rows, the journaled ones too, go on in the next workbook of the day, which says why, once.
TEST_F(PellixTest, ASummaryWorkbookAnotherProgramDamagedIsLeftForTheNext)
{
    ScriptedPrompt Prompts;
    SetEnergy(*AddMember(2), 7);
    TPellixFiles &Pellix = Files();
    Pellix.OpenPellixFiles(true);
    // Advances the clock by milliseconds, writes one row and waits for the background save. The
    // workbook pointer is read anew at every poll, so the wait follows a workbook that has been
    // replaced in the meantime.
    const auto Log = [&](qint64 Step) {
        Clock.advance(Step);
        WriteRow(Pellix);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Pellix.PellixWorkbook->Saving(); }, 60000));
    };
    Log(1000);
    Log(1000);
    WriteFile("20240105.xls", "Time,A,B\r\n");   // a CSV text saved under the name
    Log(60000);   // the file is due: it is found changed and cannot be taken
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(LogPath("20240105.2.xls")); }, 60000));
    Log(1000);
    Log(1000);
    Pellix.ClosePellixWorkbook();

    EXPECT_EQ(LogBytes("20240105.xls"), QByteArray("Time,A,B\r\n"));
    const QString Note = QStringLiteral("The log workbook \"%1\" was left as it is; the rows go to \"%2\".")
                             .arg(QDir::toNativeSeparators(LogPath("20240105.xls")),
                                  QDir::toNativeSeparators(LogPath("20240105.2.xls")));
    ASSERT_EQ(Prompts.texts().size(), 1);
    EXPECT_TRUE(Prompts.texts().first().startsWith(Note)) << Prompts.texts().first().toStdString();
    const XlrdSheet Summary = XlrdOracle::read(LogPath("20240105.2.xls")).first();
    EXPECT_EQ(Summary.at(1, 2), TCellValue("Meter 1"));
    // Two rows were logged before the file was overwritten, one when the change was found and two
    // afterwards. All five must be in the successor, as rows 2 to 6 in one unbroken run.
    ASSERT_EQ(Summary.rows, 5 + 2);   // the header, five rows, "EOF"
    for (int Row = 2; Row <= 6; ++Row)
        EXPECT_EQ(Summary.at(Row, 2), TCellValue(7.0)) << "row " << Row;
    EXPECT_EQ(Pellix.PellixRow, 6);
}

// The existing file has a header and three rows, so its next free row is 5. Meter 2 and the
// summary have no file yet but take the same number, which keeps one cycle on one row number for
// all. The summary text gets no filler lines for the numbers skipped.
TEST_F(PellixTest, StartAlignsTheMembersOnTheLongestFile)
{
    WriteFile("Meter 1.20240105.Energy.csv", Lines({"Time,A", "r1", "r2", "r3", "EOF"}));
    auto *Long = AddMember();
    auto *Short = AddMember();
    Short->LogFileName = QStringLiteral("Meter 2");
    Logging->OperateStartMonitorExecute();
    // Rows 2 to 4 are taken; the first tick began row 5 for both and the summary.
    EXPECT_EQ(Long->CurrentRow, 5);
    EXPECT_EQ(Short->CurrentRow, 5);
    EXPECT_EQ(Logging->Pellix.PellixRow, 5);
    Serve(*Long, 1);
    Serve(*Short, 2);
    EXPECT_EQ(LogBytes("20240105.EP_IMP.csv"),
              Lines({"Time,Meter 1,Meter 2,Sum", Stamp() + ",1,2,3", "EOF"}));
}

// Restarted the same day with other members, the summary does not put the morning's rows under
// the new members' names: today's file stays as it is and a successor takes the new header.
TEST_F(PellixTest, ASummaryOfOtherMembersIsFollowedByANewFile)
{
    for (int Format : {1, 2}) {
        SCOPED_TRACE(Format == 1 ? "CSV" : "workbook");
        QDir(LogDir).removeRecursively();
        SetEnergy(*AddMember(Format), 5);
        SetEnergy(*AddMember(Format), 6);
        TPellixFiles &Pellix = Files();
        Pellix.OpenPellixFiles(true);
        WriteRow(Pellix);
        Pellix.ClosePellixWorkbook();
        Pellix.ClearPellixBuffers();
        const QString Morning = Format == 1 ? QStringLiteral("20240105.EP_IMP.csv")
                                            : QStringLiteral("20240105.xls");
        const QByteArray Before = LogBytes(Morning);

        // Without Meter 1 the header becomes Time, Meter 2, Sum, which no longer matches the file
        // on disk. That mismatch is what leads to the successor.
        Windows.first()->MonEnabled = false;   // Meter 1 no longer logs
        Files();
        Pellix.OpenPellixFiles(true);
        WriteRow(Pellix);
        Pellix.ClosePellixWorkbook();
        EXPECT_EQ(LogBytes(Morning), Before);
        if (Format == 1) {
            EXPECT_EQ(LogBytes("20240105.EP_IMP.2.csv"),
                      Lines({"Time,Meter 2,Sum", Time() + ",6,6", "EOF"}));
        } else {
            const XlrdSheet Summary = XlrdOracle::read(LogPath("20240105.2.xls")).first();
            EXPECT_EQ(Summary.at(1, 2), TCellValue("Meter 2"));
            EXPECT_EQ(Summary.at(1, 3), TCellValue("Sum"));
            EXPECT_EQ(Summary.at(2, 2), TCellValue(6.0));
        }

        // The same members again the same day continue the successor.
        Pellix.ClearPellixBuffers();
        Files();
        Pellix.OpenPellixFiles(true);
        // Row 2 is the successor's single data row; continuing the morning's file or starting a
        // third one would not be right, as its header names other members.
        EXPECT_EQ(Pellix.PellixRow, 2);
        Pellix.ClosePellixWorkbook();
        EXPECT_FALSE(QFile::exists(LogPath(Format == 1 ? QStringLiteral("20240105.EP_IMP.3.csv")
                                                       : QStringLiteral("20240105.3.xls"))));
        Pellix.ClearPellixBuffers();
        Owned.clear();
        Windows.clear();
    }
}
