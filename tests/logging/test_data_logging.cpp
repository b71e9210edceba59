/*
 * Drives data logging on a clock the tests move by hand and compares the log files byte for byte
 * with what should be in them. Starting runs the first tick at once, which opens a row; serving
 * the device fills that row and has it written, while moving the clock on makes the timer close a
 * row still unanswered and open the next. A row carries the time its cycle began, so its stamp has
 * to be taken before the clock moves again. Where StartedWithParameters is false a user is taken
 * to be present, and the test scripts the answers to the questions asked.
 */
#include "LoggingFixture.h"

#include "logging/DataLogging.h"
#include "logging/LogOptions.h"
#include "platform/Timer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

// Checks each duration code one second before its limit and exactly on it. Limits fall at midnight
// by the calendar, not a fixed time after the start: a file begun on 31 January at 23:00 under the
// month code ends an hour later.
TEST_F(DataLoggingTest, FileDurationBoundaries)
{
    struct TCase
    {
        const char *Name;
        // A code for the duration, not a number of days: 2 stands for one day, 4 for three, 0 for
        // a week and 1 for a month.
        int MonDays;
        // Before is the last second that still belongs to the file, At the first moment that no
        // longer does.
        QDateTime Start, Before, At;
    };
    auto T = [](int Y, int M, int D, int h = 0, int m = 0, int s = 0) {
        return QDateTime(QDate(Y, M, D), QTime(h, m, s));
    };
    // The day of the start counts as the first: three days from the 5th cover the 5th, 6th and 7th
    // and end as the 8th begins. Weeks end when Monday begins, so one started on Sunday the 7th
    // lasts only for the rest of that day, and one started on Monday the 8th runs until the 15th.
    const TCase Cases[] = {
        {"1 Day", 2, T(2024, 1, 5, 10), T(2024, 1, 5, 23, 59, 59), T(2024, 1, 6)},
        {"3 Days", 4, T(2024, 1, 5, 10), T(2024, 1, 7, 23, 59, 59), T(2024, 1, 8)},
        {"1 Week from a Sunday", 0, T(2024, 1, 7, 10), T(2024, 1, 7, 23, 59, 59), T(2024, 1, 8)},
        {"1 Week from a Monday", 0, T(2024, 1, 8), T(2024, 1, 14, 23, 59, 59), T(2024, 1, 15)},
        {"1 Month from 31 January", 1, T(2024, 1, 31, 23), T(2024, 1, 31, 23, 59, 59), T(2024, 2, 1)},
        {"1 Month in December", 1, T(2024, 12, 15), T(2024, 12, 31, 23, 59, 59), T(2025, 1, 1)},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TDateTime Start = DateTime::FromQDateTime(Case.Start);
        Clock.setWallTime(Case.Before);
        EXPECT_FALSE(LogFileDurationElapsed(Case.MonDays, Start));
        Clock.setWallTime(Case.At);
        EXPECT_TRUE(LogFileDurationElapsed(Case.MonDays, Start));
    }
    // A code without a meaning never ends a file: the clock still stands at 1 January 2025 from
    // the last case, five years after this start.
    EXPECT_FALSE(LogFileDurationElapsed(47, DateTime::FromQDateTime(T(2020, 1, 1))));
}

// The clock sync is due for devices that do not log and for devices without a connection too, so
// one of each is watched.
TEST_F(DataLoggingTest, ClocksAreSetOnceADayAt0330)
{
    auto *Idle = Add(NewDevice());
    Idle->MonEnabled = false;
    auto *Unlinked = Add(NewDevice());
    Unlinked->Connection = nullptr;
    Logging->LoggingActive = true;
    struct TStep
    {
        QTime Time;
        int Day;
        bool Sync;
    };
    // The tick at 3:30 on the 5th raises the flag, those at 3:45 and 4:00 find that day done, and
    // 3:30 on the 6th raises it again. The order matters, because each step relies on what the
    // earlier ones left behind.
    const TStep Steps[] = {{QTime(3, 29, 59), 5, false}, {QTime(3, 30), 5, true}, {QTime(3, 45), 5, false},
                           {QTime(4, 0), 5, false},      {QTime(3, 30), 6, true}};
    for (const TStep &Step : Steps) {
        SCOPED_TRACE(Step.Time.toString().toStdString());
        Clock.setWallTime(QDateTime(QDate(2024, 1, Step.Day), Step.Time));
        Logging->MonitoringTimerTimer();
        EXPECT_EQ(Idle->ClockSyncPending, Step.Sync);
        EXPECT_EQ(Unlinked->ClockSyncPending, Step.Sync);
        // Lowered by hand, so that the next step sees only what its own tick does.
        Idle->ClockSyncPending = Unlinked->ClockSyncPending = false;
    }
    // The 7th has had no sync yet, so it is not the once-a-day rule that keeps the flag down here.
    Context.LogOptions.AutoTime = false;
    Clock.setWallTime(QDateTime(QDate(2024, 1, 7), QTime(3, 40)));
    Logging->MonitoringTimerTimer();
    EXPECT_FALSE(Idle->ClockSyncPending);
}

TEST_F(DataLoggingTest, StartIsRefusedWhenAConnectionCannotCarryTheLoad)
{
    Add(NewDevice());
    Logging->StartedWithParameters = false;   // somebody is there to change the settings
    // Stands in for the load calculation, so that the refusal does not depend on real intervals or
    // line speeds.
    Logging->BudgetFits = [](TFormPModbus *) { return false; };
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    EXPECT_TRUE(Logging->OperateStartMonitorUpdate());
    Logging->OperateStartMonitorExecute();
    // The error is the only prompt: the load is checked before the user is asked to confirm the
    // start.
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().first().caption, QStringLiteral("Error"));
    EXPECT_EQ(Prompts.asked().first().text,
              QStringLiteral("Too many monitoring devices and options in list. Please disable some "
                             "devices in 'COM4', or change the Logging Data Interval to a greater "
                             "value, or deselect some Logging Items."));
    EXPECT_FALSE(Logging->LoggingActive);
    // The refusal comes before anything is made on disk.
    EXPECT_FALSE(QDir(LogDir).exists());
}

TEST_F(DataLoggingTest, StartAsksUnlessStartedWithAParameter)
{
    auto *Device = Add(NewDevice());
    Logging->StartedWithParameters = false;
    ScriptedPrompt Prompts;
    // The first start is declined and must leave logging off; the second is confirmed. Both ask
    // the same question.
    Prompts.reply(PromptNo).reply(PromptYes);
    Logging->OperateStartMonitorExecute();
    EXPECT_FALSE(Logging->LoggingActive);
    Logging->OperateStartMonitorExecute();
    EXPECT_EQ(Prompts.texts(), QStringList(2, QStringLiteral("Are you sure you want to start data logging?")));
    EXPECT_TRUE(Logging->LoggingActive);
    EXPECT_TRUE(Logging->OperateStopMonitorUpdate());
    // Row 1 is the header, so 2 is the first data row.
    EXPECT_EQ(Device->CurrentRow, 2);   // the first tick ran at once
    EXPECT_TRUE(Device->InLogCycle);
    EXPECT_EQ(Device->TestView()->CurrentPageIndex, int(tpReadings));
}

TEST_F(DataLoggingTest, RowsComeFromTheMessageOrLateFromTheTimer)
{
    auto *Device = Add(NewDevice());
    Logging->OperateStartMonitorExecute();
    Serve(*Device, 230);   // all answered within the interval: written from the message
    const QString Row2 = Stamp();
    // The closing "EOF" line is in the file after each written row, and the next row takes its
    // place.
    EXPECT_EQ(LogBytes(LogName("Real-Time")), Lines({"Time,A,B,C", Row2 + ",230,230,230", "EOF"}));

    Clock.advance(1000);   // the next cycle starts; its request stays unanswered
    EXPECT_EQ(Device->CurrentRow, 3);
    const QString Row3 = Stamp();
    // No answer came for row 3, so its cells stay empty, but it keeps the stamp of the moment its
    // cycle began, one second before it was written.
    Clock.advance(1000);   // due again: the late row is written with what arrived
    EXPECT_EQ(Device->LostLastLog, 1);
    EXPECT_EQ(LogBytes(LogName("Real-Time")),
              Lines({"Time,A,B,C", Row2 + ",230,230,230", Row3 + ",,,", "EOF"}));

    // The timer has already written row 3. Four line ends remain: the header, two rows and "EOF".
    emit Device->LogRowReady(3);   // a message that comes too late writes nothing
    QCoreApplication::processEvents();
    EXPECT_EQ(LogBytes(LogName("Real-Time")).count('\n'), 4);
}

TEST_F(DataLoggingTest, AFullFileIsFollowedByANewOne)
{
    Context.LogOptions.ExcelSheetMaxRow = 2;
    Context.LogOptions.MaxLogRows = 5;   // data rows 2 and 3
    auto *Device = Add(NewDevice());
    // Counted in seconds here, whatever the name says: a cycle comes due every 2000 ms.
    Device->MonIntervalMin = 2;
    Logging->OperateStartMonitorExecute();
    QStringList Stamps;
    for (int Cycle = 0; Cycle < 3; ++Cycle) {
        // The first cycle began with the start itself, so the clock moves only before the second
        // and third.
        Clock.advance(Cycle == 0 ? 0 : 2000);
        Stamps << Stamp();
        Serve(*Device, Cycle);
    }
    EXPECT_EQ(LogBytes(LogName("Real-Time")),
              Lines({"Time,A,B,C", Stamps[0] + ",0,0,0", Stamps[1] + ",1,1,1", "EOF"}));
    // The third row no longer fits, so it opens the successor, which gets its own header and the
    // number 2 in its name.
    EXPECT_EQ(LogBytes("Meter 1.20240105.Real-Time.2.csv"),
              Lines({"Time,A,B,C", Stamps[2] + ",2,2,2", "EOF"}));
    // One interval, not the four seconds that have gone by since the start.
    EXPECT_EQ(Device->ElapsedSeconds, 2);
}

TEST_F(DataLoggingTest, FilesOfADayEndAtMidnight)
{
    // Set before the start, so that the first file belongs to the 5th and the next tick falls
    // exactly on midnight.
    Clock.setWallTime(QDateTime(QDate(2024, 1, 5), QTime(23, 59, 59)));
    auto *Device = Add(NewDevice());
    Device->LogFileDurationFlag = true;
    Device->MonDays = 2;   // "1 Day"
    Logging->OperateStartMonitorExecute();
    Serve(*Device, 1);
    Clock.advance(1000);
    Serve(*Device, 2);
    EXPECT_EQ(Device->FileDate, QStringLiteral("20240106"));
    // Row numbers begin again with the new file. Each of the two files then holds three lines:
    // header, one row and "EOF".
    EXPECT_EQ(Device->CurrentRow, 2);
    EXPECT_EQ(LogBytes(LogName("Real-Time", true, "20240106")).count('\n'), 3);
    EXPECT_EQ(LogBytes(LogName("Real-Time")).count('\n'), 3);
}

TEST_F(DataLoggingTest, ARowThatCannotBeSavedIsCountedAndSavedLater)
{
    auto *Device = Add(NewDevice());
    Logging->OperateStartMonitorExecute();
    // A file where the log folder was: the folder cannot be made again.
    ASSERT_TRUE(QDir().rename(LogDir, LogDir + QStringLiteral(".away")));
    QFile Blocker(LogDir);
    ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
    Blocker.close();
    // The row is complete but cannot reach the disk. It counts as lost for now and stays in
    // memory.
    Serve(*Device, 1);
    EXPECT_EQ(Device->LostLastLog, 1);
    EXPECT_TRUE(Device->LogErrorText.startsWith(QStringLiteral("Cannot create folder \"%1\". ").arg(LogDir)))
        << Device->LogErrorText.toStdString();
    // Taken before the clock moves on, since the row that was held back must keep its own time
    // when it is saved with the next one.
    const QString Row2 = Stamp();
    ASSERT_TRUE(Blocker.remove());
    ASSERT_TRUE(QDir().rename(LogDir + QStringLiteral(".away"), LogDir));
    Clock.advance(1000);
    Serve(*Device, 2);
    // Saving the second row brings the first along, which clears the count.
    EXPECT_EQ(Device->LostLastLog, 0);
    EXPECT_EQ(LogBytes(LogName("Real-Time")),
              Lines({"Time,A,B,C", Row2 + ",1,1,1", Stamp() + ",2,2,2", "EOF"}));
}

// Stopping drops the open row without counting it as lost, and clears the reads waiting ahead of a
// write from the queues of all devices, logging or not.
TEST_F(DataLoggingTest, StopEndsTheCyclesAndKeepsConfirmedWrites)
{
    auto *Device = Add(NewDevice());
    auto *Other = Add(NewDevice());
    Other->MonEnabled = false;
    Context.NoWindowRefresh = true;
    Logging->OperateStartMonitorExecute();
    // A read (Modbus function 03), a write (function 10 hexadecimal) and a read after it. Only the
    // first goes at the stop; the write and what follows it stay in their order.
    const QStringList Queued{"01,03,10,00,00,13", "01,10,10,00,00,01,02,00,05", "01,03,10,00,00,13"};
    Device->CommandQueue = Queued;
    Other->CommandQueue = Queued;
    ScriptedPrompt Prompts;
    Prompts.reply(PromptYes);
    Logging->OperateStopMonitorExecute();
    EXPECT_EQ(Prompts.texts(), QStringList{"Are you sure you want to stop data logging?"});
    EXPECT_FALSE(Logging->LoggingActive);
    EXPECT_FALSE(Logging->MonitoringTimer->isEnabled());
    EXPECT_FALSE(Device->InLogCycle);
    EXPECT_EQ(Device->LostLastLog, 0);
    EXPECT_TRUE(Device->PriorityQueue.isEmpty());
    EXPECT_EQ(Device->LogBuffers[liRealTime].LineCount(), 0);
    EXPECT_EQ(Device->CommandQueue, Queued.mid(1));
    EXPECT_EQ(Other->CommandQueue, Queued.mid(1));
    emit Device->LogRowReady(Device->CurrentRow);   // after Stop: nothing is written
    QCoreApplication::processEvents();
    // No row was ever written, so there is no "EOF" line either.
    EXPECT_EQ(LogBytes(LogName("Real-Time")), Lines({"Time,A,B,C"}));   // made at the start
}

TEST_F(DataLoggingTest, AMissingTemplateStopsLogging)
{
    auto *Device = Add(NewDevice());
    Device->LogTemplateName = QStringLiteral("Mon_None");
    Logging->StartedWithParameters = false;   // somebody is there to mend it
    ScriptedPrompt Prompts;
    Prompts.reply(PromptYes).reply(PromptOK);
    Logging->OperateStartMonitorExecute();
    // The confirmation comes first, then the error: the template is only opened once the user has
    // agreed to start.
    ASSERT_EQ(Prompts.asked().size(), 2);
    EXPECT_EQ(Prompts.asked().at(1).caption, QStringLiteral("Error"));
    EXPECT_TRUE(Prompts.asked().at(1).text.startsWith(
        QStringLiteral("Failed to open the template - \r\nCannot open file \"")));
    EXPECT_TRUE(Prompts.asked().at(1).text.contains(QStringLiteral("Mon_None.Real-Time.csvt")));
    EXPECT_FALSE(Logging->LoggingActive);
}

// Started with a parameter, nobody may be there to change the settings: the devices of a
// connection that cannot carry their load log at the least interval it carries, in their own
// unit where that can hold it, for that run only (the interval chosen is what is saved, and
// comes back when the run stops), and the user is told.
TEST_F(DataLoggingTest, UnattendedALoadTooHeavyLogsAtTheLeastIntervalThatFits)
{
    struct TCase
    {
        const char *Name;
        bool Seconds;
        int Interval;
        // In seconds, whatever unit the device uses.
        int Least;
        bool SecondsAfter;
        int IntervalAfter;
    };
    // In minutes, 90 seconds round up to 2, as 1 would be too short. 2000 is more than the 1440 an
    // interval can hold, so seconds give way to minutes: 2000 / 60 = 33.3, rounded up to 34. The
    // last case already exceeds its least interval and stays untouched.
    const TCase Cases[] = {
        {"seconds", true, 1, 5, true, 5},
        {"minutes", false, 1, 90, false, 2},
        {"seconds beyond 1440", true, 2, 2000, false, 34},
        {"already long enough", true, 10, 5, true, 10},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        auto *Device = Add(NewDevice());
        Device->MonUnitIsSec = Case.Seconds;
        Device->MonIntervalMin = Case.Interval;
        // Judges the interval in force at the time of the call, so the load fits once the interval
        // has been raised.
        Logging->BudgetFits = [&](TFormPModbus *) {
            return Device->LogIntervalSeconds() >= std::min(Case.Least, 1440 * 60);
        };
        Logging->LeastLogInterval = [&](TFormPModbus *) { return Case.Least; };
        ScriptedPrompt Prompts;
        // A default answer, because the number of prompts differs between the cases: none or two.
        Prompts.setDefault(PromptOK);
        Logging->OperateStartMonitorExecute();
        EXPECT_TRUE(Logging->LoggingActive);
        EXPECT_EQ(Device->MonUnitIsSec, Case.SecondsAfter);
        EXPECT_EQ(Device->MonIntervalMin, Case.IntervalAfter);
        // While the run uses the raised interval, the chosen one is still what the settings
        // report.
        EXPECT_EQ(Device->ChosenLogInterval().Min, Case.Interval);
        EXPECT_EQ(Device->ChosenLogInterval().UnitIsSec, Case.Seconds);
        // Compares plain seconds, so it holds only for "already long enough"; a case in minutes
        // takes the other branch.
        if (Case.Seconds && Case.Interval >= Case.Least) {
            EXPECT_TRUE(Prompts.asked().isEmpty());
        } else {
            // The message names the least interval itself, not the rounded one: 90 seconds in the
            // "minutes" case, though the device then logs every 120.
            EXPECT_EQ(Prompts.texts(),
                      (QStringList{QStringLiteral("Too many monitoring devices and options in "
                                                  "list. Please disable some devices in 'COM4', "
                                                  "or change the Logging Data Interval to a "
                                                  "greater value, or deselect some Logging Items."),
                                   QStringLiteral("Data logging on 'COM4' starts with a logging "
                                                  "interval of at least %1 seconds, the shortest "
                                                  "the connection can carry, for this run only; "
                                                  "the settings keep the intervals chosen.")
                                       .arg(Case.Least)}));
        }
        // Ending the run brings the chosen interval and unit back and drops the run's own.
        Logging->StopLogging();
        EXPECT_EQ(Device->MonIntervalMin, Case.Interval);
        EXPECT_EQ(Device->MonUnitIsSec, Case.Seconds);
        EXPECT_FALSE(Device->OwnLogInterval.has_value());
        Windows.clear();
    }
}
