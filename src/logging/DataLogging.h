#pragma once

#include "comm/poller/ProgramContext.h"
#include "logging/LoggingTexts.h"
#include "logging/PellixFiles.h"
#include "platform/DateTime.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class IDeviceWindow;
class QDialog;
class QWidget;
class TFormMonitorPara;
class TFormPModbus;
class TTimer;

// True when files started at FileStart have run their duration (MonDays: 0 one week, ending
// on the next Monday; 1 one month; 2..46 one to 45 days, ending at a midnight).
bool LogFileDurationElapsed(int MonDays, TDateTime FileStart);

// The logging parts of the main window: Start and Stop Data Logging, the one-second monitoring
// timer and the rows the devices report ready. The main window owns one, tells it its device
// windows and connections, and calls the commands and predicates below.
class TDataLogging : public QObject
{
    Q_OBJECT
public:
    // Context: the program's options, which the main window keeps and which outlive this.
    explicit TDataLogging(const TProgramContext &Context, QObject *parent = nullptr);
    ~TDataLogging() override;

    const TProgramContext &Context;

    // What the main window provides. Device windows in MDI child order, the active one first
    // (default: none); connections in Connection Manager order (default: those of the device
    // windows); the logging-capacity check of one connection (default: it fits); opening and
    // closing the workbook layer for logging workbooks (default: OpenMonExcel).
    std::function<QList<IDeviceWindow *>()> DeviceWindows;
    std::function<QList<TFormPModbus *>()> Connections;
    std::function<bool(TFormPModbus *)> BudgetFits;
    // The shortest logging interval in seconds that one connection carries (default: its own
    // reckoning).
    std::function<int(TFormPModbus *)> LeastLogInterval;
    std::function<bool()> ConnectMonExcel;
    std::function<void()> DisconnectMonExcel;
    // The program has a command-line parameter: no confirmation, and the workbook warning waits
    // for nobody. Nobody may be there to mend a fault either: a connection over its budget logs
    // at the least interval it carries, and a device whose files cannot be opened loses only
    // its own rows while the others log, its files tried again whenever it is due.
    bool StartedWithParameters;

    // Run state.
    bool LoggingActive = false;
    bool ClockSyncDone = false;
    TTimer *MonitoringTimer;
    QPointer<TFormMonitorPara> MonitorPara;   // the Data Log Settings dialog while it is shown
    TPellixFiles Pellix;                      // the summary files of the run's group

    // The main window calls this once for every device window it creates: the window's
    // row-ready signal is handled here.
    void AttachDevice(IDeviceWindow *Device);

    // Actions "Start Data &Logging" and "Stop Data Lo&gging" and their enabled states.
    bool OperateStartMonitorUpdate() const;
    bool OperateStopMonitorUpdate() const;
    void OperateStartMonitorExecute();
    void OperateStopMonitorExecute();
    void StopLogging();

    // Action "Data &Log Settings...": the dialog shown modally, by Exec when given.
    void SetMonitorParaExecute(QWidget *Parent,
                               const std::function<int(QDialog &)> &Exec = nullptr);

    void MonitoringTimerTimer();
    void WMLogRowReady(int Row, IDeviceWindow *Device);
    void AdvanceLogRows();

    // The logging workbooks are read and written in this process by the workbook layer; opening
    // it checks that it can make a workbook and shows "Microsoft Excel not installed" if not.
    static bool OpenMonExcel();

    // Some polling connection has a logging device / some connection is started.
    bool AnyLoggingDeviceConnected() const;
    bool AnyConnectionStarted() const;
    // The device windows that log: logging enabled and attached to a connection.
    QList<IDeviceWindow *> LoggingDevices() const;
    // Whether a logging device's files are open (false while they wait to be tried again).
    bool FilesOpen(const IDeviceWindow *Device) const;

signals:
    // The main window passes it on into the program's context, where the others read it.
    void LoggingActiveChanged(bool Active);
    // The user confirmed a change of the set-up: Data Log Settings took their rows, or data
    // logging was started or stopped.
    void SetUpChanged();

private:
    bool CheckBudgets();
    bool FitBudget(TFormPModbus *Connection);
    void RestoreChosenLogIntervals();
    void FilesFailed(IDeviceWindow *Device, const QString &Message);
    void ReopenFailedFiles(const QList<IDeviceWindow *> &Devices);
    void ShowExcelWarning() const;
    bool OpenFilesAtStart(int &MaxMemberRow);
    void AlignPellixRows(int MaxMemberRow);
    void DailyClockSync();
    void WriteLateRows(const QList<IDeviceWindow *> &Devices);
    bool StartNewFiles(const QList<IDeviceWindow *> &Devices);
    void FailToOpen(const QString &Message);
    void SetLoggingActive(bool Active);
    void WriteRow(IDeviceWindow *Device, int Row);
    void WritePellixRowWhenReported(int Row);
    void StartCycles(const QList<IDeviceWindow *> &Devices);

    QList<QPointer<IDeviceWindow>> FFilesFailed;   // their files wait to be tried again
};
