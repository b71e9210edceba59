#pragma once

#include "comm/poller/LogItems.h"
#include "comm/poller/ProgramContext.h"
#include "comm/poller/SettingsImport.h"
#include "platform/DateTime.h"

#include <QString>
#include <QVector>
#include <QWidget>

#include <array>
#include <optional>

class TFormPModbus;

// Communication state of a device window.
enum TCommState { csUnknown, csNormal, csFailure };

QString CommStateText(TCommState State);   // "Unknown", "Normal", "Failure"

// A device window as the poller, the Device Manager, the logger and the main window see it: the
// widget inside the window's MDI sub-window, its identity, link, counters and logging state, and
// the operations they call. TFormDeviceLogic (src/shell/device/) implements it for the windows of every
// family, so no caller needs to know which family a window belongs to.
class IDeviceWindow : public QWidget
{
    Q_OBJECT
public:
    // Context: the program's options and logging state; it outlives the window.
    explicit IDeviceWindow(const TProgramContext &Context, QWidget *parent = nullptr);
    ~IDeviceWindow() override;

    const TProgramContext &Context;

    // Identity and link.
    int DevTypeIndex = 0;
    QString DevTypeName;
    quint8 DevAddr = 1;
    QString DevMemo;
    TFormPModbus *Connection = nullptr;   // not owned; set and cleared by the poller
    bool CaptionDirty = false;            // rebuild the caption after the current transaction
    // The caption changed since its connection last took or gave it: the connection writes the
    // caption it keeps only when the window shows another.
    bool CaptionWritten = false;
    // The caption as last written (windowTitle()), kept with the window's other state: the
    // connection takes it at every turn, and the widget's own keeps it further away.
    QString Caption;
    // Set by the poller before AfterResponse: the turn put a request on the line. A turn that
    // sent nothing proves nothing about the meter and is not counted as sent.
    bool RequestSent = true;
    // Set by the device while its request is out: the request belongs to what has ended since
    // (a retrieval stopped or given up), so its answer is handed to nobody.
    bool AnswerDropped = false;

    // State and the five counters, kept together; Reset Counters zeroes all five.
    TCommState CommState = csUnknown;
    int SentCount = 0;
    int ErrorCount = 0;
    int NoResponseCount = 0;
    int LostCount = 0;
    int LostLastLog = 0;   // requests lost in the last closed logging cycle
    void ResetCounters();

    // What the device adds to the status bar's counters: its state, whether it logs over a
    // connection, whether its logging fails (requests lost in the last cycle, or log files
    // that cannot be written just now).
    struct TStatusShare
    {
        TCommState State = csUnknown;
        bool Logs = false;
        bool LogFails = false;

        bool operator==(const TStatusShare &) const = default;
    };
    TStatusShare StatusShare() const;
    // The share as the main window last counted it: a transaction that leaves the share as it
    // was needs no count of every window.
    TStatusShare CountedShare;

    // Logging settings.
    bool MonEnabled = false;
    int MonIntervalMin = 15;
    bool MonUnitIsSec = false;
    bool LogFileDurationFlag = false;
    int MonDays = 1;
    int LogFileFormat = 0;   // 0 text, 1 CSV, 2 workbook
    int LogColumnName = 1;
    QString LogFileName;
    QString LogFilePath;   // without trailing delimiter
    QString LogFileNameDefault;
    QString LogTemplateName;
    bool PellixMember = false;
    // A run that logs this device less often than the user chose (an unattended start over its
    // connection's logging budget) keeps the user's own interval here until the run stops; the
    // settings file is written from it.
    struct TLogInterval
    {
        int Min = 15;
        bool UnitIsSec = false;
    };
    std::optional<TLogInterval> OwnLogInterval;
    // The interval the user chose: the one saved in the settings file.
    TLogInterval ChosenLogInterval() const;
    // Logs at least every Seconds for this run only (nothing changes where the device logs as
    // seldom already), in its own unit where that holds it.
    void RaiseLogIntervalForRun(int Seconds);
    // The run is over: the device logs at the interval the user chose again.
    void RestoreChosenLogInterval();

    // Logging run state.
    bool InLogCycle = false;
    int CycleLost = 0;
    qint64 ElapsedSeconds = -1;
    quint32 LastDueTick = 0;
    bool LogDue = false;
    int CurrentRow = 0;
    bool RowWritten = false;
    TDateTime FileStart = 0;
    QString FileDate;
    TDateTime RowTime = 0;

    // Log file trouble, shown in the Device Manager and in the tip of the status bar's failure
    // panel: why the last log write failed (empty once one succeeded), and the rows dropped
    // since logging started because too many rows waited for their files.
    QString LogErrorText;
    int LogRowsLost = 0;
    // What an unattended start could not do for the device and why (its settings file refused,
    // not polled); shown with the log trouble until the cause is gone.
    QStringList DeviceNotes;
    void AddDeviceNote(const QString &Note);
    // Removes every note that begins with Start.
    void RemoveDeviceNotes(const QString &Start);
    // The device notes and the log trouble, as the Device Manager row and the status tip show
    // them.
    QString TroubleText() const;
    // Why the window's own device settings file must not be written over (it was refused at
    // start and could not be moved aside); while set, closing does not export into it.
    QString SettingsFileKept;
    // Kept out of polling: its address is used by another device of its connection.
    bool Unpolled = false;
    // Rows logged but not yet in their files: they wait for a save that succeeds.
    virtual int LogRowsWaiting() const { return 0; }
    // "<reason> (<n> rows waiting, <m> rows lost)"; the parts there are, empty without trouble.
    QString LogTroubleText() const;
    // The trouble may have changed: when its text did, the Device Manager's row and the status
    // counters are refreshed.
    void NotifyLogTrouble();

    // The logging interval in seconds, at least 1.
    int LogIntervalSeconds() const;
    // The row after the last one a log file may hold data in, plus one: rows up to
    // LogRowLimit() - 2 take data. A workbook's limit stays within its worksheets' rows.
    int LogRowLimit() const;
    // The due test of one monitoring tick.
    void UpdateLogDue();
    // Row acceptance of the row writers: true when Row is the current row, within the limit and
    // not written yet; the row then counts as written whatever the writing does.
    bool AcceptLogRow(int Row);

    // Requests and responses (the poller).
    virtual bool NextLogQuery(QString &FmtData) = 0;
    virtual void NextDisplayQuery(QString &FmtData) = 0;
    virtual void HandleResponseError(bool NoResponse) = 0;
    virtual void HandleExceptionResponse(quint8 FuncCode, int AExceptionCode) = 0;
    virtual void HandleReadCoils(quint16 StartAddr, const QVector<bool> &Values) = 0;
    virtual void HandleReadInputs(quint16 StartAddr, const QVector<bool> &Values) = 0;
    virtual void HandleReadRegisters(quint16 StartAddr, const QVector<quint16> &Values) = 0;
    virtual void HandleWriteRegisters(quint16 StartAddr, quint16 DataCount) = 0;
    virtual void AfterResponse() = 0;
    virtual bool QueueInitialQueries() = 0;
    virtual void PollingStopped() = 0;
    virtual void NotifyViewLinkState() = 0;
    // The connection changed its type: the shown page is created again to match it.
    virtual void NotifyViewPageCreated() {}
    // Whether the device takes part in the display pass: a device that waits to try its
    // parked probe again has nothing to send there, and its turn goes to the next device.
    virtual bool WantsDisplayTurn() const { return true; }
    // Asked of every device before each turn of its link: what the device holds and may no
    // longer send (its meter is given up) fails now, not in the device's own next turn.
    virtual void DropStaleRequests() {}
    // Function-03 answers from unit 254 belong to this device too.
    virtual bool AcceptsUnit254() const { return false; }

    // Caption, password gate, settings file, view (the main window, the Device Manager).
    virtual QString BuildCaption(const QString &OldCaption) const = 0;
    virtual bool CheckPassword() = 0;
    // A file the user chose: false when it was refused (the user was told why). The keys of the
    // window's model that the file lacked (they took their defaults) go into Missing when given.
    bool ImportSettings(const QString &FileName, QStringList *Missing = nullptr);
    // The window's own file, at start: whether it loaded, and what took its default.
    TSettingsImport ImportOwnSettings(const QString &FileName);
    virtual void ExportSettings(const QString &FileName, bool Interactive) = 0;
    // Every settings group of the window to the meter; false when a group was refused (and
    // nothing was queued).
    virtual bool SendAllSettings() = 0;
    virtual void FreeView() = 0;
    // The main window's services on the view: whether the window has one, and the page-index
    // pane shown or hidden. Nothing happens without a view.
    virtual bool HasView() const { return false; }
    virtual void ShowExplorerBar(bool Visible) { Q_UNUSED(Visible); }
    // The text size of the window's pages (1..6), given by the main window. The shown page takes
    // a new one in place (laid out anew, not built again: nothing is read, converted or asked
    // again); the pages made later are made at it.
    int TextSize() const { return FTextSize; }
    void SetTextSize(int Size) { FTextSize = Size; }
    virtual void ApplyTextSizeToPage() {}
    // Set while a command that has passed the password gate runs (Import and Update): the gate
    // then answers true without asking, so that one command asks the user at most once.
    bool PasswordGatePassed() const { return FPasswordGatePassed; }
    void SetPasswordGatePassed(bool Passed) { FPasswordGatePassed = Passed; }

    // Logging cycle (the monitoring timer, the connection's logging budget).
    virtual bool StartLogCycle() = 0;
    virtual void EndLogCycle() = 0;
    virtual int LogQueryCount() const = 0;

    // Log files (logging start and stop, the monitoring timer, the row message). OpenLogFiles
    // and WriteLogRow raise on failure.
    virtual void OpenLogFiles(bool Resume) = 0;
    virtual void WriteLogRow(int Row) = 0;
    virtual void CloseLogWorkbook() = 0;
    virtual void ClearLogBuffers() = 0;

    // The user's item switches in the Data Log Settings order: Real-Time, Demand, Energy,
    // Energy(TOU), PulseInput, Counter, AnalogInput, THD, spectrum, PhaseAngle.
    virtual std::array<bool, 10> MonItemChoice() const = 0;
    virtual void SetMonItemChoice(const std::array<bool, 10> &Choice) = 0;

    // What logging asks of every window: the next display poll sets the meter's clock; the
    // display reads still queued are dropped (writes stay); the first reading page is shown.
    virtual void RequestClockSync() = 0;
    virtual void DropQueuedReads() = 0;
    virtual void ShowFirstReadingPage() = 0;

    // What the summary files read of a logging device: whether it logs an item, the item's
    // values of the current cycle and whether they all arrived, and the meter's firmware version
    // (empty while unknown). A window without log items logs none.
    virtual bool LogsItem(LogItem Item) const;
    virtual bool LogItemValid(LogItem Item) const;
    virtual QVector<double> LogItemValues(LogItem Item) const;
    virtual QString MeterFirmwareText() const;

signals:
    // The priority queue ran dry during an open logging cycle: the row is ready to be written.
    // Delivered from the event loop after the request handling that raised it.
    void LogRowReady(int Row);
    // A request was taken: the Device Manager refreshes this device's row.
    void DeviceRowChanged();
    // The window's MDI sub-window became active / lost activation.
    void Activated();
    void Deactivated();

protected:
    // The series' import of a device settings file, told by Import whether it is the window's
    // own, putting into it what it defaulted.
    virtual bool ImportSettingsFile(const QString &FileName, TSettingsImport &Import) = 0;
    void PostLogRowReady(int Row);
    bool event(QEvent *Event) override;
    virtual void FormActivate();
    virtual void FormDeactivate();

private slots:
    void SubWindowStateChanged(Qt::WindowStates Old, Qt::WindowStates New);

private:
    void WatchSubWindow();

    QString FLogTroubleShown;
    int FTextSize = 1;
    bool FPasswordGatePassed = false;
};
