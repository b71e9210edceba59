#include "logging/DataLogging.h"

#include "comm/frmPModbus.h"
#include "logging/ELogFileError.h"
#include "logging/LogOptions.h"
#include "logging/frmMonitorPara.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "platform/Timer.h"
#include "shell/DeviceWindow.h"

#include <QCoreApplication>

#include <exception>

namespace {

const QString CrLf = QStringLiteral("\r\n");


QString ExcelWarning()
{
    return QStringLiteral(
               "Attention: Never double click any EXCEL files (including data log files) on your "
               "computer when data logging is active, otherwise it may cause the software to "
               "become unstable and produce inaccurate results (such as out-of-order and loss of "
               "data etc.). ")
        + CrLf + CrLf + QStringLiteral("The correct options to open the excel files are: ") + CrLf
        + CrLf
        + QStringLiteral(
            "1) Click 'Start > Program > Microsoft Office > Microsoft Office Excel' to open the "
            "Excel application. When the main window of Excel is open, click 'File > Open' and "
            "choose the desired files in the dialog box. ")
        + CrLf + CrLf
        + QStringLiteral("2) Or copy the desired files to another computer and open them on that "
                         "computer. ");
}

// The text of the error in flight.
QString CurrentErrorText()
{
    try {
        throw;
    } catch (const ELogFileError &Error) {
        return Error.Message;
    } catch (const std::exception &Error) {
        return QString::fromLocal8Bit(Error.what());
    } catch (...) {
        return QString();
    }
}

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

QString LogBudgetMessage(const QString &ConnectionName)
{
    return QStringLiteral("Too many monitoring devices and options in list. Please disable some "
                          "devices in '%1', or change the Logging Data Interval to a greater "
                          "value, or deselect some Logging Items.")
        .arg(ConnectionName);
}

bool LogFileDurationElapsed(int MonDays, TDateTime FileStart)
{
    bool Known = false;
    const TDateTime Boundary = DurationBoundary(MonDays, FileStart, Known);
    return Known && DateTime::Now() >= Boundary;
}

TDataLogging::TDataLogging(QObject *parent)
    : QObject(parent), StartedWithParameters(QCoreApplication::arguments().size() > 1),
      MonitoringTimer(new TTimer(this))
{
    DeviceWindows = [] { return QList<IDeviceWindow *>(); };
    Connections = [this] {
        QList<TFormPModbus *> List;
        for (IDeviceWindow *Device : DeviceWindows())
            if (Device->Connection && !List.contains(Device->Connection))
                List << Device->Connection;
        return List;
    };
    BudgetFits = [](TFormPModbus *) { return true; };
    ConnectMonExcel = [] {
        Prompt::message(QStringLiteral("Error"), QStringLiteral("Microsoft Excel not installed"),
                        PromptIcon::Error);
        return false;
    };
    DisconnectMonExcel = [] {};
    MonitoringTimer->setInterval(1000);
    MonitoringTimer->OnTimer = [this] { MonitoringTimerTimer(); };
}

TDataLogging::~TDataLogging() = default;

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

bool TDataLogging::OperateStopMonitorUpdate() const
{
    return AnyLoggingDeviceConnected() && LoggingActive;
}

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
            return false;
        }
    }
    return true;
}

void TDataLogging::FailToOpen(const QString &Message)
{
    StopLogging();
    Prompt::message(QStringLiteral("Error"),
                    QStringLiteral("Failed to open the template - ") + CrLf + Message,
                    PromptIcon::Error);
}

bool TDataLogging::OpenFilesAtStart()
{
    bool ExcelWarned = false;
    for (IDeviceWindow *Device : LoggingDevices()) {
        if (Device->LogFileFormat == 2) {
            if (!ConnectMonExcel())
                return false;
            if (!ExcelWarned) {
                ExcelWarned = true;
                Prompt::message(QStringLiteral("Warning"), ExcelWarning(), PromptIcon::Warning);
            }
        }
        try {
            Device->OpenLogFiles(true);
        } catch (...) {
            FailToOpen(CurrentErrorText());
            return false;
        }
        Device->ElapsedSeconds = -1;   // due at the first tick
    }
    return true;
}

void TDataLogging::OperateStartMonitorExecute()
{
    if (!CheckBudgets())
        return;
    if (!StartedWithParameters
        && !Prompt::confirm(QStringLiteral("Are you sure you want to start data logging?")))
        return;
    for (IDeviceWindow *Device : DeviceWindows())
        Device->ShowFirstReadingPage();
    if (!OpenFilesAtStart())
        return;
    SetLoggingActive(true);
    MonitoringTimer->start();
    MonitoringTimerTimer();
}

void TDataLogging::OperateStopMonitorExecute()
{
    if (Prompt::confirm(QStringLiteral("Are you sure you want to stop data logging?")))
        StopLogging();
}

void TDataLogging::StopLogging()
{
    // Logging counts as stopped however the closing ends.
    struct TStopped
    {
        TDataLogging *Logging;
        ~TStopped()
        {
            Logging->SetLoggingActive(false);
            if (Logging->DisconnectMonExcel)
                Logging->DisconnectMonExcel();
        }
    } Stopped{this};
    MonitoringTimer->stop();
    if (LogOptions.NoWindowRefresh)
        for (IDeviceWindow *Device : DeviceWindows())
            Device->DropQueuedReads();
    for (IDeviceWindow *Device : LoggingDevices()) {
        Device->EndLogCycle();
        Device->LostLastLog = 0;
        Device->ClearLogBuffers();
        Device->CloseLogWorkbook();
    }
}

void TDataLogging::SetMonitorParaExecute(QWidget *Parent)
{
    auto *Dialog = new TFormMonitorPara(this, Parent);
    MonitorPara = Dialog;
    Dialog->exec();
    MonitorPara = nullptr;
    delete Dialog;
}

void TDataLogging::WriteRow(IDeviceWindow *Device, int Row)
{
    try {
        Device->WriteLogRow(Row);
    } catch (...) {
        // The row's lines stay with the files and go out with the next row; until then the
        // device counts among the log failures.
        ++Device->LostLastLog;
    }
}

void TDataLogging::DailyClockSync()
{
    if (!LogOptions.AutoTime)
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

void TDataLogging::WriteLateRows(const QList<IDeviceWindow *> &Devices)
{
    for (IDeviceWindow *Device : Devices) {
        if ((Device->InLogCycle || !Device->RowWritten) && Device->ElapsedSeconds != 0
            && Device->LogDue) {
            Device->EndLogCycle();
            WriteRow(Device, Device->CurrentRow);
        }
    }
}

void TDataLogging::AdvanceLogRows()
{
    for (IDeviceWindow *Device : LoggingDevices())
        if (Device->LogDue)
            ++Device->CurrentRow;
}

bool TDataLogging::StartNewFiles(const QList<IDeviceWindow *> &Devices)
{
    for (IDeviceWindow *Device : Devices) {
        if (!Device->LogDue)
            continue;
        if (Device->CurrentRow <= Device->LogRowLimit() - 2
            && !(Device->LogFileDurationFlag
                 && LogFileDurationElapsed(Device->MonDays, Device->FileStart)))
            continue;
        try {
            Device->OpenLogFiles(false);
            ++Device->CurrentRow;
            Device->ElapsedSeconds = Device->LogIntervalSeconds();
        } catch (...) {
            FailToOpen(CurrentErrorText());
            return false;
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
    WriteLateRows(Devices);
    AdvanceLogRows();
    if (!StartNewFiles(Devices))
        return;
    if (MonitorPara)
        MonitorPara->UpdateTimespan();
    for (IDeviceWindow *Device : Devices)
        if (!Device->InLogCycle && Device->LogDue)
            Device->StartLogCycle();
}

void TDataLogging::WMLogRowReady(int Row, IDeviceWindow *Device)
{
    if (!Device || !LoggingActive)
        return;
    WriteRow(Device, Row);
}
