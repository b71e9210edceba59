/*
 * Checks the bookkeeping of a device's log cycle without files or a connection: when a tick is
 * due, which row may be written, and how many requests were lost. The tests set the device's
 * public fields by hand, move the fixture's clock where time matters, call one step of the cycle
 * and read the fields it leaves behind. State carries over between calls, so the order of steps
 * inside a test is part of what it checks. The last two tests cover the log settings and the
 * default file name.
 */
#include "LoggingFixture.h"

#include "logging/LogOptions.h"
#include "platform/MemIniFile.h"

TEST_F(LoggingTest, IntervalZeroCountsAsOneSecond)
{
    auto Device = NewDevice();
    for (bool Seconds : {true, false}) {
        Device->MonUnitIsSec = Seconds;
        Device->MonIntervalMin = 0;
        // Zero would give an interval of 0 in either unit, so the result is raised to 1 second.
        EXPECT_EQ(Device->LogIntervalSeconds(), 1);
    }
    // The loop's last pass left the unit at minutes, hence 15 * 60 = 900.
    Device->MonIntervalMin = 15;
    EXPECT_EQ(Device->LogIntervalSeconds(), 900);
}

TEST_F(LoggingTest, DueTestAllowsATickUpTo54MsEarly)
{
    auto Device = NewDevice();
    // -1 stands for a run without a tick yet; the first tick brings the count to 0.
    Device->ElapsedSeconds = -1;
    Device->UpdateLogDue();   // the first tick of a run is always due
    EXPECT_TRUE(Device->LogDue);
    EXPECT_EQ(Device->ElapsedSeconds, 0);

    struct TStep
    {
        qint64 After;   // ms since the previous tick
        bool Due;
    };
    // The step of 946 ms comes 54 ms early and still counts, while 944 ms is 56 ms early and does
    // not. The tick after that refusal is 1944 ms past the last due one.
    const TStep Steps[] = {{1000, true}, {1000, true}, {946, true}, {944, false}, {1000, true}};
    for (const TStep &Step : Steps) {
        SCOPED_TRACE(Step.After);
        Clock.advance(Step.After);
        Device->UpdateLogDue();
        EXPECT_EQ(Device->LogDue, Step.Due);
    }
    EXPECT_EQ(Device->LastDueTick, quint32(Clock.ticks()));
}

TEST_F(LoggingTest, ElapsedSecondsCountWholeIntervals)
{
    auto Device = NewDevice();
    Device->MonIntervalMin = 5;
    Device->ElapsedSeconds = -1;
    Device->UpdateLogDue();
    // Due at seconds 5 and 10 only, yet the count of elapsed seconds also moves on the ticks
    // between, ending at 11.
    for (int Second = 1; Second <= 11; ++Second) {
        Clock.advance(1000);
        Device->UpdateLogDue();
        EXPECT_EQ(Device->LogDue, Second % 5 == 0) << Second;
    }
    EXPECT_EQ(Device->ElapsedSeconds, 11);
}

TEST_F(LoggingTest, RowLimitAddsASheetOnlyForOneSecond)
{
    auto Device = NewDevice();
    Device->MonIntervalMin = 1;
    EXPECT_EQ(Device->LogRowLimit(), 129603);
    Device->MonIntervalMin = 2;
    EXPECT_EQ(Device->LogRowLimit(), 64803);
    // The number 1 alone does not bring the larger limit: in minutes it stays at 64803, so the
    // unit counts too.
    Device->MonUnitIsSec = false;
    Device->MonIntervalMin = 1;
    EXPECT_EQ(Device->LogRowLimit(), 64803);
}

TEST_F(LoggingTest, RowAcceptance)
{
    struct TCase
    {
        const char *Name;
        int CurrentRow;
        int Row;
        bool Written;
        bool Accepted;
    };
    // An interval of 2 seconds gives a limit of 64803, and the last row accepted is 64801, two
    // below it. Rows 0 and 1 match each other because both are raised to 2.
    const TCase Cases[] = {
        {"current row", 5, 5, false, true},
        {"another row", 5, 4, false, false},
        {"already written", 5, 5, true, false},
        {"below 2 taken as 2", 0, 1, false, true},
        {"past the limit", 64802, 64802, false, false},
        {"last data row", 64801, 64801, false, true},
    };
    auto Device = NewDevice();
    Device->MonIntervalMin = 2;
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Device->CurrentRow = Case.CurrentRow;
        Device->RowWritten = Case.Written;
        EXPECT_EQ(Device->AcceptLogRow(Case.Row), Case.Accepted);
        // Accepting a row also marks it as written, so the same row is refused a second time; a
        // refusal leaves the mark as it was.
        EXPECT_EQ(Device->RowWritten, Case.Accepted || Case.Written);
    }
}

TEST_F(LoggingTest, RequestsLeftAtTheNextDueTickCountAsLost)
{
    auto Device = NewDevice();
    // Real-Time is already on in a new device, so these two flags make three requests.
    Device->LogItemFlags.LogDemand = true;
    Device->LogItemFlags.LogAnalogInput = true;
    ASSERT_TRUE(Device->StartLogCycle());
    EXPECT_EQ(Device->PriorityQueue.size(), 3);
    QString Request;
    ASSERT_TRUE(Device->NextLogQuery(Request));   // one answered
    Device->AfterResponse();
    Device->EndLogCycle();
    EXPECT_EQ(Device->CycleLost, 2);
    EXPECT_EQ(Device->LostLastLog, 2);
    EXPECT_FALSE(Device->InLogCycle);
    EXPECT_TRUE(Device->PriorityQueue.isEmpty());

    Device->LostLastLog = 0;
    Device->EndLogCycle();   // idle: copies the count again, nothing else
    EXPECT_EQ(Device->LostLastLog, 2);
    EXPECT_EQ(Device->CycleLost, 2);
}

TEST_F(LoggingTest, ACycleWhoseRequestsAllFailLosesThemAll)
{
    auto Device = NewDevice();
    Device->LogItemFlags.LogDemand = true;
    ASSERT_TRUE(Device->StartLogCycle());
    QString Request;
    // Two requests are queued, Real-Time and Demand. Nothing here calls EndLogCycle: the cycle
    // closes by itself once the queue has run dry.
    while (Device->NextLogQuery(Request)) {
        Device->HandleResponseError(true);
        Device->AfterResponse();
    }
    EXPECT_EQ(Device->LostLastLog, 2);
    EXPECT_FALSE(Device->InLogCycle);
}

TEST_F(LoggingTest, ARefusedCycleKeepsTheLastRow)
{
    auto Device = NewDevice();
    ASSERT_TRUE(Device->StartLogCycle());
    const TDateTime Stamp = Device->RowTime;
    Device->LogValid[liRealTime] = true;
    Device->RowWritten = true;
    // Without this step a newly taken RowTime could equal the old one and the check below would
    // prove nothing.
    Clock.advance(5000);
    Device->LogItemFlags.LogRealTime = false;
    EXPECT_FALSE(Device->StartLogCycle());
    EXPECT_EQ(Device->RowTime, Stamp);
    EXPECT_TRUE(Device->LogValid[liRealTime]);
    EXPECT_TRUE(Device->RowWritten);
}

TEST_F(LoggingTest, LogOptionsFromTheSettingsFile)
{
    TMemIniFile Ini;
    Ini.WriteInteger(QStringLiteral("Monitoring"), QStringLiteral("MonDataStartRow"), 0);
    Ini.WriteInteger(QStringLiteral("Monitoring"), QStringLiteral("ExcelSheetMaxRow"), 100);
    Ini.WriteBool(QStringLiteral("Monitoring"), QStringLiteral("AppendEOFLine"), false);
    TLogOptions Options;
    ReadLogOptionsAtCreation(Ini, Options);
    ReadLogOptionsAtFirstShowing(Ini, Options);
    // The start row of 0 is raised to 2, and the sheet maximum of 100 becomes 103 rows.
    // InsertEmptyRow is absent from the settings and comes out true.
    EXPECT_EQ(Options.MonDataStartRow, 2);
    EXPECT_FALSE(Options.AppendEOFLine);
    EXPECT_TRUE(Options.InsertEmptyRow);
    EXPECT_EQ(Options.MaxLogRows, 103);
    ReadLogOptionsAtFirstShowing(TMemIniFile(), Options);   // never grows again
    EXPECT_EQ(Options.MaxLogRows, 103);
    Options.OnlyLogTHD = true;
    WriteLogOptions(Ini, Options);
    // The fallback is false, so true can only come from the value just written.
    EXPECT_TRUE(Ini.ReadBool(QStringLiteral("Monitoring"), QStringLiteral("OnlyLogTHD"), false));
}

TEST_F(LoggingTest, DefaultLogFileNameIsCleanedLikeATypedOne)
{
    auto Device = NewDevice();
    Device->DevMemo = QStringLiteral("Feeder 3/4: \"east\"");
    Device->DevAddr = 5;
    // Slash, colon and quotes are dropped rather than replaced, which turns 3/4 into 34.
    EXPECT_EQ(DefaultLogFileName(Device.get()), QStringLiteral("Feeder 34 east (Varnik A,COM4,5)"));
    Device->Connection = nullptr;
    // Without a connection its field is empty but keeps its comma, so the address remains the
    // third field.
    EXPECT_EQ(DefaultLogFileName(Device.get()), QStringLiteral("Feeder 34 east (Varnik A,,5)"));
}
