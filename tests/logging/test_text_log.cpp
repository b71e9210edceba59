/*
 * Checks, byte for byte, what the text log writes to disk, as comma-separated or tab-separated
 * files. A test sets options, channels or files left from earlier, makes a device with NewDevice,
 * and then calls OpenLogFiles, FillRow and WriteLogRow in that order before it compares the files
 * with the expected lines. OpenLogFiles(true) continues the day's file where there is one, and
 * OpenLogFiles(false) begins a new one. The tests share the fixture's log folder, options and
 * clock, so loops that need a fresh start remove the folder first.
 */
#include "FilePermissions.h"
#include "LoggingFixture.h"

#include "logging/LogOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

TEST_F(LoggingTest, NewCsvFileGrowsRowByRowWithOrWithoutEof)
{
    for (bool Eof : {true, false}) {
        SCOPED_TRACE(Eof ? "EOF on" : "EOF off");
        // Without this the second pass would continue the file of the first one, since
        // OpenLogFiles(true) picks up what the day already has.
        QDir(LogDir).removeRecursively();
        Context.LogOptions.AppendEOFLine = Eof;
        auto Device = NewDevice(1);
        Device->OpenLogFiles(true);
        EXPECT_EQ(Device->FileDate, QStringLiteral("20240105"));
        // Rows are counted below the header, so 1 is the first data line, not the header.
        EXPECT_EQ(Device->CurrentRow, 1);
        // Made with its header when logging starts, so that a folder that takes no files is
        // found then.
        EXPECT_EQ(LogBytes(LogName("Real-Time")), Lines({"Time,A,B,C"}));

        FillRow(*Device, 230.5);
        Device->WriteLogRow(Device->CurrentRow);
        const QString Row1 = Stamp() + QStringLiteral(",230.5,231.5,232.5");
        EXPECT_EQ(LogBytes(LogName("Real-Time")),
                  Eof ? Lines({"Time,A,B,C", Row1, "EOF"}) : Lines({"Time,A,B,C", Row1}));

        // Gives the second row a time of its own. Row1 keeps the first stamp as text, because
        // Stamp() is asked again for Row2.
        Clock.advance(1000);
        FillRow(*Device, 0);
        Device->WriteLogRow(Device->CurrentRow);
        const QString Row2 = Stamp() + QStringLiteral(",0,1,2");
        // The new row takes the place of the old "EOF" and a new one closes the file, so there is
        // one "EOF" at most, at the end.
        EXPECT_EQ(LogBytes(LogName("Real-Time")),
                  Eof ? Lines({"Time,A,B,C", Row1, Row2, "EOF"}) : Lines({"Time,A,B,C", Row1, Row2}));
    }
}

// CurrentRow after a resume is the number of complete data lines plus one. The header and a
// closing "EOF" do not count: "r1", "r2", "EOF" gives 3. A last line without a line end is dropped
// first, so in the torn case "r2 tor" goes, the "EOF" before it gives way as usual, and "r1" alone
// makes the row 2.
TEST_F(LoggingTest, ResumeSetsTheRowAndTheEofLine)
{
    struct TCase
    {
        const char *Name;
        QByteArray File;
        bool AppendEof;
        int CurrentRow;
        QByteArray AfterRow;   // "R" stands for the new row
    };
    const TCase Cases[] = {
        {"EOF present, option on", Lines({"Time,A,B,C", "r1", "r2", "EOF"}), true, 3,
         Lines({"Time,A,B,C", "r1", "r2", "R", "EOF"})},
        {"EOF absent, option on", Lines({"Time,A,B,C", "r1", "r2"}), true, 3,
         Lines({"Time,A,B,C", "r1", "r2", "R", "EOF"})},
        {"EOF present, option off", Lines({"Time,A,B,C", "r1", "EOF"}), false, 2,
         Lines({"Time,A,B,C", "r1", "R"})},
        {"EOF absent, option off", Lines({"Time,A,B,C", "r1"}), false, 2,
         Lines({"Time,A,B,C", "r1", "R"})},
        {"torn last line", QByteArray("Time,A,B,C\r\nr1\r\nEOF\r\nr2 tor"), true, 2,
         Lines({"Time,A,B,C", "r1", "R", "EOF"})},
        // The "EOF" that follows the header at once gives way to the first row too.
        {"header only, option on", Lines({"Time,A,B,C"}), true, 1, Lines({"Time,A,B,C", "R", "EOF"})},
        {"header and EOF", Lines({"Time,A,B,C", "EOF"}), true, 1, Lines({"Time,A,B,C", "R", "EOF"})},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Context.LogOptions.AppendEOFLine = Case.AppendEof;
        // Each case puts its own file in place of the last one, so the folder need not be removed
        // here.
        WriteFile(LogName("Real-Time"), Case.File);
        auto Device = NewDevice(1);
        Device->OpenLogFiles(true);
        EXPECT_EQ(Device->CurrentRow, Case.CurrentRow);
        FillRow(*Device, 1);
        Device->WriteLogRow(Device->CurrentRow);
        QByteArray Expected = Case.AfterRow;
        // The match is case-sensitive and includes the line end, so only the placeholder line is
        // hit: "r1" and the header hold no capital R before a line end.
        Expected.replace("R\r\n", (Stamp() + QStringLiteral(",1,2,3\r\n")).toUtf8());
        EXPECT_EQ(LogBytes(LogName("Real-Time")), Expected);
    }
}

TEST_F(LoggingTest, EofGivesWayOnlyToARowAndNeverToTheHeader)
{
    // A template with two header lines where data begin at row 2: nothing of it is replaced.
    WriteTemplate(QStringLiteral("Real-Time.csvt"), "Time,A,B,C\r\nUnits,V,V,V\r\n");
    auto Device = NewDevice(1);
    Device->OpenLogFiles(false);
    FillRow(*Device, 1);
    Device->WriteLogRow(Device->CurrentRow);
    // Neither template line is "EOF", so the row goes below "Units,V,V,V" and does not replace it.
    // Only the lines after the template's text are the log's own.
    EXPECT_EQ(LogBytes(LogName("Real-Time")),
              Lines({"Time,A,B,C", "Units,V,V,V", Stamp() + ",1,2,3", "EOF"}));
}

TEST_F(LoggingTest, ChannelHeadersTitleThePulseAndAnalogColumns)
{
    struct TCase
    {
        int Format;
        // 1 titles a column with the channel's name and its unit in brackets, 0 with the name
        // alone, and 5 leaves only "Time".
        int ColumnName;
        QString Header;
    };
    // The same channels run through each case. A name with a comma is quoted in the
    // comma-separated file but not in the tab-separated one, a channel without a unit gets no
    // brackets, and a channel without a name is titled "Unused" even if it has a unit.
    const TCase Cases[] = {
        {1, 1, "Time,\"Flow, main\",Flow(m3),Unused"},
        {0, 1, "Time\tFlow, main\tFlow(m3)\tUnused"},
        {1, 0, "Time,\"Flow, main\",Flow,Unused"},
        {1, 5, "Time"},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Header.toStdString());
        QDir(LogDir).removeRecursively();
        auto Device = NewDevice(Case.Format);
        Device->LogItemFlags.LogPulseInput = true;
        Device->LogItemFlags.LogAnalogInput = true;
        Device->LogColumnName = Case.ColumnName;
        Device->PulseInputChannels = {{"Flow, main", "Water", "1", ""}, {"Flow", "Water", "1", "m3"},
                                      {"", "", "1", "kWh"}};
        Device->LogValues[liPulseInput] = {1, 2, 3};
        Device->AnalogInputChannels = {{"Temp", "", "1", "°C", "0"}};
        Device->LogValues[liAnalogInput] = {21.5};
        Device->OpenLogFiles(true);
        FillRow(*Device, 7);
        Device->WriteLogRow(Device->CurrentRow);
        const bool Csv = Case.Format == 1;
        const QList<QByteArray> Pulse = LogBytes(LogName("PulseInput", Csv)).split('\n');
        // Splitting at the line feed leaves the carriage return on the line, so the expected
        // header needs one too.
        EXPECT_EQ(Pulse.first(), Case.Header.toUtf8() + "\r");
        const QList<QByteArray> Analog = LogBytes(LogName("AnalogInput", Csv)).split('\n');
        // The pattern for ColumnName 5 has no %1, and arg() then returns it unchanged as "Time".
        // The degree sign takes two bytes in UTF-8, hence the comparison of encoded bytes.
        EXPECT_EQ(Analog.first(), QString(Case.ColumnName == 1 ? "Time%1Temp(°C)"
                                          : Case.ColumnName == 0 ? "Time%1Temp" : "Time")
                                      .arg(Csv ? "," : "\t").toUtf8() + "\r");
    }
}

// The rows keep every byte, also a byte-order mark at the start of one, when the new line 1
// rewrites the file.
TEST_F(LoggingTest, ResumedChannelHeaderTakesTheNewNamesAndKeepsTheRows)
{
    for (const QByteArray &Middle : {QByteArray("r1\r\n"), QByteArray("\xEF\xBB\xBF" "r1,1,2\r\n")}) {
        SCOPED_TRACE(Middle.toHex().toStdString());
        QDir(LogDir).removeRecursively();
        // The old first line has 15 characters and the new one, "Time,Gas(m3),Unused", has 19. It
        // cannot be overwritten in place, so everything after it has to move, and that is where a
        // row could be damaged.
        WriteFile(LogName("PulseInput"), Lines({"Time,Old,Unused"}) + Middle + Lines({"EOF"}));
        auto Device = NewDevice(1);
        Device->LogItemFlags.LogRealTime = false;
        Device->LogItemFlags.LogPulseInput = true;
        Device->PulseInputChannels = {{"Gas", "Gas", "1", "m3"}, {"", "", "1", ""}};
        Device->OpenLogFiles(true);
        FillRow(*Device, 5);
        Device->WriteLogRow(Device->CurrentRow);
        EXPECT_EQ(LogBytes(LogName("PulseInput")),
                  Lines({"Time,Gas(m3),Unused"}) + Middle + Lines({Stamp() + ",5,6", "EOF"}));
        EXPECT_EQ(Device->LogErrorText, QString());
    }
}

TEST_F(LoggingTest, CounterCellsShowCountsOrStates)
{
    struct TCase
    {
        bool InsertEmptyRow;
        bool AppendEof;
        QString Cells;
    };
    // One of the two options is enough to show states as ON and OFF. Only with both off do they
    // become -1 and 0. The count 12 looks the same in all four cases.
    const TCase Cases[] = {
        {true, true, ",12,ON,OFF"},
        {true, false, ",12,ON,OFF"},
        {false, true, ",12,ON,OFF"},
        {false, false, ",12,-1,0"},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Cells.toStdString());
        QDir(LogDir).removeRecursively();
        Context.LogOptions.InsertEmptyRow = Case.InsertEmptyRow;
        Context.LogOptions.AppendEOFLine = Case.AppendEof;
        auto Device = NewDevice(1);
        Device->LogItemFlags.LogRealTime = false;
        Device->LogItemFlags.LogCounter = true;
        // The first channel counts and the other two are states, so the first shows its value from
        // LogValues and the others show theirs from CounterInputState.
        Device->CounterIsCounter = {true, false, false};
        Device->CounterInputState = {false, true, false};
        Device->OpenLogFiles(true);
        FillRow(*Device, 0);
        // The 99s belong to the two state channels and must not turn up in the row.
        Device->LogValues[liCounter] = {12, 99, 99};
        Device->WriteLogRow(Device->CurrentRow);
        EXPECT_EQ(LogBytes(LogName("Counter")).split('\n').at(1), (Stamp() + Case.Cells).toUtf8() + "\r");
    }
}

TEST_F(LoggingTest, AnItemWithoutDataGetsAnEmptyRowOnlyWithInsertEmptyRow)
{
    for (bool Insert : {true, false}) {
        SCOPED_TRACE(Insert ? "InsertEmptyRow" : "no empty rows");
        QDir(LogDir).removeRecursively();
        Context.LogOptions.InsertEmptyRow = Insert;
        auto Device = NewDevice(0);
        Device->LogItemFlags.LogDemand = true;
        Device->OpenLogFiles(true);
        FillRow(*Device, 1);
        // Only Demand loses its data. Real-Time stays valid, which shows that one item without
        // data does not hold back the row of another.
        Device->LogValid[liDemand] = false;
        Device->WriteLogRow(Device->CurrentRow);
        EXPECT_EQ(LogBytes(LogName("Real-Time", false)),
                  Lines({"Time\tA\tB\tC", Stamp() + "\t1\t2\t3", "EOF"}));
        // The empty row has the stamp and one empty cell for each of Demand's two values. Without
        // the option the file keeps the header it got on opening, and no "EOF", because that line
        // is written along with a row.
        EXPECT_EQ(LogBytes(LogName("Demand", false)),
                  Insert ? Lines({"Time\tA\tB\tC", Stamp() + "\t\t", "EOF"}) : Lines({"Time\tA\tB\tC"}));
    }
}

TEST_F(LoggingTest, AnItemSwitchedOnLaterDoesNotCostTheMorningRows)
{
    auto Device = NewDevice(1);
    Device->OpenLogFiles(true);
    FillRow(*Device, 1);
    Device->WriteLogRow(Device->CurrentRow);
    // Taken before the clock moves on, as the morning row must still carry this time at the end.
    const QString Morning = Stamp();
    Device->ClearLogBuffers();   // logging stopped

    Clock.advance(3600 * 1000);
    Device->LogItemFlags.LogDemand = true;
    Device->OpenLogFiles(true);
    // Real-Time already has one row while Demand has no file yet, and the row number follows the
    // longer file. Demand's first row still lands directly below its header, with no gap for the
    // row it missed.
    EXPECT_EQ(Device->CurrentRow, 2);
    FillRow(*Device, 5);
    Device->WriteLogRow(Device->CurrentRow);
    EXPECT_EQ(LogBytes(LogName("Real-Time")),
              Lines({"Time,A,B,C", Morning + ",1,2,3", Stamp() + ",5,6,7", "EOF"}));
    EXPECT_EQ(LogBytes(LogName("Demand")), Lines({"Time,A,B,C", Stamp() + ",5,6", "EOF"}));
}

TEST_F(LoggingTest, AFileThatCannotBeReadIsLeftAloneAndContinuedUnderANewName)
{
    struct TCase
    {
        const char *Name;
        QFileDevice::Permissions Mode;
    };
    // The first mode hides the content, so the rows cannot be counted. The second lets them be
    // read but takes no new ones. Both must lead to a new file.
    const TCase Cases[] = {
        {"unreadable", QFileDevice::WriteOwner},
        {"read-only", QFileDevice::ReadOwner},   // its rows would all fail
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        QDir(LogDir).removeRecursively();
        WriteFile(LogName("Real-Time"), Lines({"Time,A,B,C", "precious", "EOF"}));
        QFile::setPermissions(LogPath(LogName("Real-Time")), Case.Mode);
        {
            // Lives until the end of this block, so the limits hold while the device works and are
            // gone before the files are checked.
            const FilePermissionsEnforced Enforced;   // root too
            QFile Probe(LogPath(LogName("Real-Time")));
            // Opening for both reading and writing must fail under either mode. If it succeeds,
            // the modes have no effect here and the test would prove nothing.
            if (Probe.open(QIODevice::ReadWrite))
                GTEST_SKIP() << "this file system does not enforce permissions";
            auto Device = NewDevice(1);
            Device->OpenLogFiles(true);
            FillRow(*Device, 1);
            Device->WriteLogRow(Device->CurrentRow);
        }
        // Reading the old file back for the comparison needs the read permission that the first
        // case took away.
        QFile::setPermissions(LogPath(LogName("Real-Time")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(LogBytes(LogName("Real-Time")), Lines({"Time,A,B,C", "precious", "EOF"}));
        EXPECT_EQ(LogBytes("Meter 1.20240105.Real-Time.2.csv"),
                  Lines({"Time,A,B,C", Stamp() + ",1,2,3", "EOF"}));
    }
}

TEST_F(LoggingTest, NewFilesOnTheSameDayFollowTheFullOnes)
{
    auto Device = NewDevice(1);
    Device->OpenLogFiles(true);
    FillRow(*Device, 1);
    Device->WriteLogRow(Device->CurrentRow);
    // Kept to show that the second period does not touch the first file, not even its "EOF".
    const QByteArray Full = LogBytes(LogName("Real-Time"));

    Device->OpenLogFiles(false);   // a new file period on the same day
    EXPECT_EQ(Device->CurrentRow, 1);
    FillRow(*Device, 2);
    Device->WriteLogRow(Device->CurrentRow);
    EXPECT_EQ(LogBytes(LogName("Real-Time")), Full);
    EXPECT_EQ(LogBytes("Meter 1.20240105.Real-Time.2.csv"),
              Lines({"Time,A,B,C", Stamp() + ",2,3,4", "EOF"}));

    // Started again the same day: the newest file of the day is continued.
    Device->ClearLogBuffers();
    Device->OpenLogFiles(true);
    // The ".2" file holds one row, so the next is 2.
    EXPECT_EQ(Device->CurrentRow, 2);
    EXPECT_EQ(Device->LogBuffers[liRealTime].FileName(), LogPath("Meter 1.20240105.Real-Time.2.csv"));
}

TEST_F(LoggingTest, ValuesUseTheGeneralFormatAndCsvQuotesADecimalComma)
{
    auto Device = NewDevice(1);
    Device->OpenLogFiles(true);
    FillRow(*Device, 0);
    // Four values under three titles: each value gets a cell of its own, and the one without a
    // number leaves a trailing comma.
    Device->LogValues[liRealTime] = {230.5, 0, 1e20, LogNoValue};
    Device->WriteLogRow(Device->CurrentRow);
    // A value without a number leaves its own cell empty.
    EXPECT_EQ(LogBytes(LogName("Real-Time")).split('\n').at(1), (Stamp() + ",230.5,0,1E20,\r").toUtf8());

    // The device and its file stay open across the change, so the second row shows that the
    // decimal sign follows the default locale at the time of writing. The 7 has no comma in it and
    // stays unquoted.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Clock.advance(1000);
    FillRow(*Device, 0);
    Device->LogValues[liRealTime] = {230.5, 7, -0.25};
    Device->WriteLogRow(Device->CurrentRow);
    const QByteArray Line = LogBytes(LogName("Real-Time")).split('\n').at(2);
    // The default locale holds for the whole process, so it is set back before the check, or later
    // tests would get decimal commas.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_TRUE(Line.endsWith(",\"230,5\",7,\"-0,25\"\r")) << Line.constData();
}

TEST_F(LoggingTest, ARowIsWrittenOnceAndOnlyAsTheCurrentRow)
{
    auto Device = NewDevice(1);
    Device->OpenLogFiles(true);
    FillRow(*Device, 1);
    Device->WriteLogRow(Device->CurrentRow + 1);   // a late message for another row
    EXPECT_FALSE(Device->RowWritten);
    EXPECT_EQ(LogBytes(LogName("Real-Time")), Lines({"Time,A,B,C"}));
    Device->WriteLogRow(Device->CurrentRow);
    Device->WriteLogRow(Device->CurrentRow);
    // Three line ends are the header, one row and "EOF". The repeated call, with no FillRow in
    // between, added nothing.
    EXPECT_EQ(LogBytes(LogName("Real-Time")).count('\n'), 3);
}

TEST_F(LoggingTest, AnEntryThatIsNoFileIsLeftAloneToo)
{
    // A folder takes the name that the log file would have, so the log can neither continue it nor
    // create its file there.
    ASSERT_TRUE(QDir().mkpath(LogPath(LogName("Real-Time"))));
    auto Device = NewDevice(1);
    Device->OpenLogFiles(true);
    FillRow(*Device, 1);
    Device->WriteLogRow(Device->CurrentRow);
    EXPECT_TRUE(QFileInfo(LogPath(LogName("Real-Time"))).isDir());
    EXPECT_EQ(LogBytes("Meter 1.20240105.Real-Time.2.csv"),
              Lines({"Time,A,B,C", Stamp() + ",1,2,3", "EOF"}));
}

TEST_F(LoggingTest, TheExtendedSpectraNeedBothSpectrumSwitches)
{
    struct TCase
    {
        bool Spectrum, Spectrum32;
        QStringList Written;
    };
    // LogSpectrum32 adds its two files only on top of LogSpectrum; alone it has no effect. THD is
    // on in each case and does not depend on either switch.
    const TCase Cases[] = {
        {true, true, {"THD", "VHS", "IHS", "VHS32", "IHS32"}},
        {true, false, {"THD", "VHS", "IHS"}},
        {false, true, {"THD"}},
    };
    const QStringList All{"Real-Time", "THD", "VHS", "IHS", "VHS32", "IHS32"};
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Written.join(' ').toStdString());
        QDir(LogDir).removeRecursively();
        auto Device = NewDevice(1);
        Device->LogItemFlags.LogRealTime = false;
        Device->LogItemFlags.LogTHD = true;
        Device->LogItemFlags.LogSpectrum = Case.Spectrum;
        Device->LogItemFlags.LogSpectrum32 = Case.Spectrum32;
        Device->OpenLogFiles(true);
        FillRow(*Device, 1);
        Device->WriteLogRow(Device->CurrentRow);
        // Goes through all the names, not just the expected ones, so a file that should not be
        // there fails the test too. Real-Time is switched off and must be absent each time.
        for (const QString &Item : All)
            EXPECT_EQ(QFile::exists(LogPath(LogName(Item))), Case.Written.contains(Item)) << Item.toStdString();
    }
}
