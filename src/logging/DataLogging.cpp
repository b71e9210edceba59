/*
 * Runs data logging from a one-second timer and from the row-ready signals of the devices. A start
 * checks the budgets, opens the files, brings the group's row numbers into line and runs the first
 * tick at once. A tick writes late rows under their old row numbers, then advances the numbers,
 * changes to new files where needed and begins new log cycles; that order must be kept. The
 * summary row of the group is written when its members have reported. When the program was started
 * with parameters, a file that cannot be opened takes one device out of the run for a while
 * instead of ending the run.
 */
#include "logging/DataLogging.h"

#include "comm/poller/frmPModbus.h"
#include "logging/frmMonitorPara.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "platform/Timer.h"
#include "platform/Workbook.h"
#include "comm/poller/DeviceWindow.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

const QString CrLf = QStringLiteral("\r\n");
// Gives the midnight at which the files end. For MonDays 0, a start on Wednesday (day 3) adds 8 -
// 3 = 5 days and a start on Monday adds 7, so the result is a later Monday in both cases. For 1, a
// start on 31 January gives 1 February. For 2, it is the midnight after the start day.
TDateTime DurationBoundary(int MonDays, TDateTime FileStart, bool &Known)
{
    const QDate Day = DateTime::ToQDate(FileStart);
    Known = true;
    if (MonDays == 0)   // weeks begin on Monday
        return DateTime::FromQDate(Day.addDays(8 - Day.dayOfWeek()));
    if (MonDays == 1)
        return DateTime::FromQDate(QDate(Day.year(), Day.month(), 1).addMonths(1));
    if (MonDays >= 2 && MonDays <= 46)
        return DateTime::FromQDate(Day.addDays(MonDays - 1));
    Known = false;
    return 0;
}

}  // namespace

bool LogFileDurationElapsed(int MonDays, TDateTime FileStart)
{
    bool Known = false;
    const TDateTime Boundary = DurationBoundary(MonDays, FileStart, Known);
    // Known has to be tested first: a MonDays outside 0 to 46 comes with boundary 0, which the
    // present time would already have passed.
    return Known && DateTime::Now() >= Boundary;
}

TDataLogging::TDataLogging(const TProgramContext &Context, QObject *parent)
    : QObject(parent), Context(Context),
      StartedWithParameters(QCoreApplication::arguments().size() > 1),
      MonitoringTimer(new TTimer(this)), Pellix(Context.LogOptions)
{
    DeviceWindows = [] { return QList<IDeviceWindow *>(); };
    // DeviceWindows is looked up at each call, so a provider set later is followed. A connection
    // shared by several devices is listed once, at the place of its first device.
    Connections = [this] {
        QList<TFormPModbus *> List;
        for (IDeviceWindow *Device : DeviceWindows())
            if (Device->Connection && !List.contains(Device->Connection))
                List << Device->Connection;
        return List;
    };
    BudgetFits = [](TFormPModbus *) { return true; };
    LeastLogInterval = [](TFormPModbus *Connection) { return Connection->LeastLogIntervalSeconds(); };
    ConnectMonExcel = [] { return OpenMonExcel(); };
    DisconnectMonExcel = [] {};
    MonitoringTimer->setInterval(1000);
    MonitoringTimer->OnTimer = [this] { MonitoringTimerTimer(); };
}

TDataLogging::~TDataLogging() = default;

bool TDataLogging::OpenMonExcel()
{
    try {
        const TWorkbook Probe;
        return Probe.sheetCount() > 0;
    } catch (...) {
        Prompt::message(QStringLiteral("Error"), QStringLiteral("Microsoft Excel not installed"),
                        PromptIcon::Error);
        return false;
    }
}

// A second call for the same window would connect it again and handle each of its signals twice.
void TDataLogging::AttachDevice(IDeviceWindow *Device)
{
    connect(Device, &IDeviceWindow::LogRowReady, this,
            [this, Device](int Row) { WMLogRowReady(Row, Device); });
}

QList<IDeviceWindow *> TDataLogging::LoggingDevices() const
{
    QList<IDeviceWindow *> List;
    for (IDeviceWindow *Device : DeviceWindows())
        if (Device->MonEnabled && Device->Connection)
            List << Device;
    return List;
}

bool TDataLogging::AnyLoggingDeviceConnected() const
{
    for (IDeviceWindow *Device : LoggingDevices())
        if (Device->Connection->IsPolling())
            return true;
    return false;
}

bool TDataLogging::AnyConnectionStarted() const
{
    for (TFormPModbus *Connection : Connections())
        if (Connection->Started)
            return true;
    return false;
}

bool TDataLogging::OperateStartMonitorUpdate() const
{
    return AnyLoggingDeviceConnected() && !LoggingActive;
}

// A run can always be stopped: its devices may have stopped polling, and closing and
// disconnecting wait for the stop.
bool TDataLogging::OperateStopMonitorUpdate() const
{
    return LoggingActive;
}

// Signals only a real change, so a start that fails before logging became active can call
// StopLogging without any LoggingActiveChanged.
void TDataLogging::SetLoggingActive(bool Active)
{
    if (LoggingActive == Active)
        return;
    LoggingActive = Active;
    emit LoggingActiveChanged(Active);
}

bool TDataLogging::CheckBudgets()
{
    for (TFormPModbus *Connection : Connections()) {
        if (!BudgetFits(Connection)) {
            Prompt::message(QStringLiteral("Error"), LogBudgetMessage(Connection->ConnectionName),
                            PromptIcon::Error);
            if (!StartedWithParameters || !FitBudget(Connection)) {
                // Connections earlier in the loop may already have had their intervals raised for
                // this run.
                RestoreChosenLogIntervals();
                return false;
            }
        }
    }
    return true;
}

// The devices of the connection that log more often than it carries log at the least interval
// it does carry, for this run only: the settings keep what the user chose. The user is told.
bool TDataLogging::FitBudget(TFormPModbus *Connection)
{
    const int Least = LeastLogInterval(Connection);
    for (IDeviceWindow *Device : LoggingDevices())
        if (Device->Connection == Connection)
            Device->RaiseLogIntervalForRun(Least);
    // The raise alone does not settle it: BudgetFits decides again whether the run may start.
    if (!BudgetFits(Connection))
        return false;
    Prompt::message(QStringLiteral("Prompt"),
                    QStringLiteral("Data logging on '%1' starts with a logging interval of at "
                                   "least %2 seconds, the shortest the connection can carry, for "
                                   "this run only; the settings keep the intervals chosen.")
                        .arg(Connection->ConnectionName)
                        .arg(Least),
                    PromptIcon::Information);
    return true;
}

void TDataLogging::RestoreChosenLogIntervals()
{
    for (IDeviceWindow *Device : DeviceWindows())
        Device->RestoreChosenLogInterval();
}

bool TDataLogging::FilesOpen(const IDeviceWindow *Device) const
{
    // The cast only supplies the pointer type the list holds; the device is not changed.
    return !FFilesFailed.contains(const_cast<IDeviceWindow *>(Device));
}

// Its rows fail with the reason, told once; it has no cycle until its files open.
void TDataLogging::FilesFailed(IDeviceWindow *Device, const QString &Message)
{
    // Read before the device joins the list, so a repeated failure renews the error text but shows
    // no second box.
    const bool Told = !FilesOpen(Device);
    if (!Told)
        FFilesFailed << Device;
    // WriteLateRows takes a device that is in a cycle or has RowWritten false as owing a row, so
    // both states are ended here while its files are not open.
    if (Device->InLogCycle)
        Device->EndLogCycle();
    Device->RowWritten = true;   // no row is outstanding
    Device->LogErrorText = Message;
    Device->NotifyLogTrouble();
    if (!Told)
        Prompt::message(QStringLiteral("Error"),
                        QStringLiteral("Failed to open the template - ") + CrLf + Message,
                        PromptIcon::Error);
}

// At each of its due ticks a device whose files failed tries them again; a try that fails loses
// that interval's row.
void TDataLogging::ReopenFailedFiles(const QList<IDeviceWindow *> &Devices)
{
    for (IDeviceWindow *Device : Devices) {
        if (FilesOpen(Device) || !Device->LogDue)
            continue;
        try {
            Device->OpenLogFiles(true);
        } catch (...) {
            ++Device->LogRowsLost;
            FilesFailed(Device, CurrentErrorText());
            continue;
        }
        // Off the list before the later steps of the tick, so that StartCycles can begin a cycle
        // for the device in this same tick.
        FFilesFailed.removeAll(Device);
        Device->LogErrorText.clear();
        Device->NotifyLogTrouble();
    }
}

void TDataLogging::FailToOpen(const QString &Message)
{
    // Stopped before the message is shown, so the timer does not tick while the box is up.
    StopLogging();
    Prompt::message(QStringLiteral("Error"),
                    QStringLiteral("Failed to open the template - ") + CrLf + Message,
                    PromptIcon::Error);
}

void TDataLogging::ShowExcelWarning() const
{
    // A start from the command line may be unattended: the warning must not hold up the rows.
    if (StartedWithParameters)
        Prompt::show(QStringLiteral("Warning"), LogExcelWarning(), PromptIcon::Warning);
    else
        Prompt::message(QStringLiteral("Warning"), LogExcelWarning(), PromptIcon::Warning);
}

// MaxMemberRow comes back as the highest CurrentRow among the group members whose files opened,
// for AlignPellixRows. On false the run has already been stopped and the caller has nothing to
// undo.
bool TDataLogging::OpenFilesAtStart(int &MaxMemberRow)
{
    FFilesFailed.clear();
    bool ExcelWarned = false;
    bool PellixOpened = false;
    for (IDeviceWindow *Device : LoggingDevices()) {
        Device->LogErrorText.clear();   // a new run, new trouble
        Device->LogRowsLost = 0;
        Device->NotifyLogTrouble();
        if (Device->LogFileFormat == 2) {
            if (!ConnectMonExcel()) {
                StopLogging();   // the files opened for the devices before are closed
                return false;
            }
            if (!ExcelWarned) {
                ExcelWarned = true;
                ShowExcelWarning();
            }
        }
        try {
            Device->OpenLogFiles(true);
            if (Device->PellixMember) {
                MaxMemberRow = std::max(MaxMemberRow, Device->CurrentRow);
                // The first member whose files open lends its FileDate to the summary files, which
                // are opened once for the whole group.
                if (!PellixOpened) {
                    PellixOpened = true;
                    Pellix.PellixFileDate = Device->FileDate;
                    Pellix.OpenPellixFiles(true);
                }
            }
        } catch (...) {
            if (!StartedWithParameters) {
                FailToOpen(CurrentErrorText());
                return false;
            }
            FilesFailed(Device, CurrentErrorText());
        }
        Device->ElapsedSeconds = -1;   // due at the first tick
    }
    return true;
}

void TDataLogging::OperateStartMonitorExecute()
{
    if (!CheckBudgets())
        return;
    // Declining needs no restoring of intervals: they are raised only in a start with parameters,
    // and that start skips this question.
    if (!StartedWithParameters
        && !Prompt::confirm(QStringLiteral("Are you sure you want to start data logging?")))
        return;
    for (IDeviceWindow *Device : DeviceWindows())
        Device->ShowFirstReadingPage();
    Pellix.FormPellixGroup(DeviceWindows());
    int MaxMemberRow = 0;
    if (!OpenFilesAtStart(MaxMemberRow))
        return;
    AlignPellixRows(MaxMemberRow);
    // Must come before the direct call of the tick, which returns at once while logging is
    // inactive. That call starts the first rows now instead of a second later.
    SetLoggingActive(true);
    MonitoringTimer->start();
    MonitoringTimerTimer();
    emit SetUpChanged();
}

// Sets the last row taken, not the next one, since AdvanceLogRows adds one before a row is
// written. With member rows up to 12, PellixRow 9 and MonDataStartRow 5, the maximum of 12, 9 and
// 4 is 12, and the next row is 13. With new files the start row less one wins, so the first row
// lands on the start row.
void TDataLogging::AlignPellixRows(int MaxMemberRow)
{
    // Members and summary files write the same row numbers.
    Pellix.PellixRow =
        std::max({MaxMemberRow, Pellix.PellixRow, Context.LogOptions.MonDataStartRow - 1});
    for (IDeviceWindow *Member : Pellix.PellixMembers)
        Member->CurrentRow = Pellix.PellixRow;
}

void TDataLogging::OperateStopMonitorExecute()
{
    if (!Prompt::confirm(QStringLiteral("Are you sure you want to stop data logging?")))
        return;
    StopLogging();
    emit SetUpChanged();
}

// Also cleans up after a start that fails midway. The destructor of Stopped runs after the closing
// steps, on return as well as on an exception, so intervals, active state and workbook layer are
// dealt with even if a close throws.
void TDataLogging::StopLogging()
{
    // Logging counts as stopped however the closing ends.
    struct TStopped
    {
        TDataLogging *Logging;
        ~TStopped()
        {
            Logging->RestoreChosenLogIntervals();   // a raised interval lives for its run only
            Logging->SetLoggingActive(false);
            if (Logging->DisconnectMonExcel)
                Logging->DisconnectMonExcel();
        }
    } Stopped{this};
    MonitoringTimer->stop();
    FFilesFailed.clear();
    if (Context.NoWindowRefresh)
        for (IDeviceWindow *Device : DeviceWindows())
            Device->DropQueuedReads();
    for (IDeviceWindow *Device : LoggingDevices()) {
        Device->EndLogCycle();
        // EndLogCycle stores the loss count of the cycle in LostLastLog, so the reset has to
        // follow it.
        Device->LostLastLog = 0;
        Device->ClearLogBuffers();
        Device->CloseLogWorkbook();
        Device->NotifyLogTrouble();
    }
    if (!Pellix.PellixMembers.isEmpty()) {
        Pellix.ClearPellixBuffers();
        Pellix.ClosePellixWorkbook();
    }
}

void TDataLogging::SetMonitorParaExecute(QWidget *Parent,
                                         const std::function<int(QDialog &)> &Exec)
{
    auto *Dialog = new TFormMonitorPara(this, Parent);
    connect(Dialog, &TFormMonitorPara::SettingsApplied, this, &TDataLogging::SetUpChanged);
    // Timer ticks go on during the modal loop and reach the dialog through this pointer to update
    // its time span.
    MonitorPara = Dialog;
    if (Exec)
        Exec(*Dialog);
    else
        Dialog->exec();
    MonitorPara = nullptr;
    delete Dialog;
}

void TDataLogging::WriteRow(IDeviceWindow *Device, int Row)
{
    // Kept for comparison after the write: a member counts as reported only when its row goes from
    // unwritten to written, so writing the same row twice does not count twice.
    const bool WasWritten = Device->RowWritten;
    try {
        Device->WriteLogRow(Row);
    } catch (...) {
        // The row's lines or cells stay with the files and go out with the next row; until
        // then the device counts among the log failures and tells why.
        ++Device->LostLastLog;
    }
    Device->NotifyLogTrouble();
    if (Device->PellixMember && !WasWritten && Device->RowWritten)
        ++Pellix.PellixReportedCount;
}

// With three members the third report writes the summary row. The counter then drops far below
// zero, so further reports cannot write the row again until StartCycles sets it back to 0.
void TDataLogging::WritePellixRowWhenReported(int Row)
{
    if (!Context.LogOptions.MonSumEnabled || Pellix.PellixMembers.isEmpty()
        || Pellix.PellixReportedCount < Pellix.PellixMembers.size())
        return;
    Pellix.PellixReportedCount = -9999;
    try {
        Pellix.WritePellixRow(Row);
    } catch (...) {
        // The summary row stays with the files and goes out with the next one.
    }
}

// Asks for one clock synchronisation a day, at the first tick from 03:30 up to but not including
// 04:00. The flag blocks the later ticks of that half hour, and ticks outside it clear the flag
// for the next day.
void TDataLogging::DailyClockSync()
{
    if (!Context.LogOptions.AutoTime)
        return;
    const QTime Time = Clock::current().now().time();
    if (Time >= QTime(4, 0) || Time < QTime(3, 30)) {
        ClockSyncDone = false;
    } else if (!ClockSyncDone) {
        ClockSyncDone = true;
        for (IDeviceWindow *Device : DeviceWindows())
            Device->RequestClockSync();
    }
}

// Closes the previous cycle of a device that is due again but still owes its row. If row 20 is
// outstanding, it is written as row 20 with what has arrived, and only then does AdvanceLogRows
// move on to 21; the other way round the late data would land in the new row.
void TDataLogging::WriteLateRows(const QList<IDeviceWindow *> &Devices)
{
    for (IDeviceWindow *Device : Devices) {
        if ((Device->InLogCycle || !Device->RowWritten) && Device->ElapsedSeconds != 0
            && Device->LogDue) {
            Device->EndLogCycle();
            WriteRow(Device, Device->CurrentRow);
        }
    }
    WritePellixRowWhenReported(Pellix.PellixRow);
}

// PellixRow moves by one at most in a tick, however many members are due, so that it stays in step
// with the members' own rows.
void TDataLogging::AdvanceLogRows()
{
    bool MemberDue = false;
    for (IDeviceWindow *Device : LoggingDevices()) {
        if (Device->LogDue) {
            ++Device->CurrentRow;
            MemberDue = MemberDue || Device->PellixMember;
        }
    }
    if (MemberDue)
        ++Pellix.PellixRow;
}

bool TDataLogging::StartNewFiles(const QList<IDeviceWindow *> &Devices)
{
    bool PellixReopened = false;
    for (IDeviceWindow *Device : Devices) {
        if (!Device->LogDue || !FilesOpen(Device))
            continue;
        // With a row limit of 1000, row 998 still goes into the current file and row 999 opens a
        // new one. A duration that has run out does so at any row, if the device has the flag set.
        if (Device->CurrentRow <= Device->LogRowLimit() - 2
            && !(Device->LogFileDurationFlag
                 && LogFileDurationElapsed(Device->MonDays, Device->FileStart)))
            continue;
        try {
            Device->OpenLogFiles(false);
            // AdvanceLogRows has already run in this tick, so the step to the first row to be
            // written is made here.
            ++Device->CurrentRow;
            if (Device->PellixMember && !PellixReopened) {
                PellixReopened = true;
                Pellix.PellixFileDate = Device->FileDate;
                Pellix.OpenPellixFiles(false);
                ++Pellix.PellixRow;
            }
            Device->ElapsedSeconds = Device->LogIntervalSeconds();
        } catch (...) {
            if (!StartedWithParameters) {
                FailToOpen(CurrentErrorText());
                return false;
            }
            FilesFailed(Device, CurrentErrorText());
        }
    }
    return true;
}

void TDataLogging::MonitoringTimerTimer()
{
    if (!LoggingActive)
        return;
    const QList<IDeviceWindow *> Devices = LoggingDevices();
    for (IDeviceWindow *Device : Devices)
        Device->UpdateLogDue();
    DailyClockSync();
    ReopenFailedFiles(Devices);
    WriteLateRows(Devices);
    AdvanceLogRows();
    // False means that FailToOpen has stopped the run, so no new cycle may begin.
    if (!StartNewFiles(Devices))
        return;
    if (MonitorPara)
        MonitorPara->UpdateTimespan();
    StartCycles(Devices);
}

// The first member to start a cycle gives its RowTime to the summary row and sets the report
// counter to 0, which lets WritePellixRowWhenReported work again. A device still in its cycle is
// left alone.
void TDataLogging::StartCycles(const QList<IDeviceWindow *> &Devices)
{
    bool MemberStarted = false;
    for (IDeviceWindow *Device : Devices) {
        if (Device->InLogCycle || !Device->LogDue || !FilesOpen(Device))
            continue;
        Device->StartLogCycle();
        if (Device->PellixMember && !MemberStarted) {
            MemberStarted = true;
            Pellix.PellixRowTime = Device->RowTime;
            Pellix.PellixReportedCount = 0;
            Pellix.PellixRowWritten = false;
        }
    }
}

// A row reported while no run is active is dropped. The device's row is written first, so that its
// report is counted before the summary row is considered.
void TDataLogging::WMLogRowReady(int Row, IDeviceWindow *Device)
{
    if (!Device || !LoggingActive)
        return;
    WriteRow(Device, Row);
    WritePellixRowWhenReported(Row);
}
