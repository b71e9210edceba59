#pragma once

#include "comm/poller/LogItems.h"
#include "logging/TextLogFile.h"
#include "comm/poller/DeviceWindow.h"
#include "comm/protocol/CommandLedger.h"
#include "comm/protocol/LinkScheduler.h"
#include "shell/settingsfile/MeterIdentification.h"
#include "shell/device/frmDeviceUI.h"

#include <QSet>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QLineEdit;
class QTreeWidget;
class TLogWorkbook;
class TSettingsImage;

// The device window of every series: identity, link to one connection, the two request queues,
// retries and counters, the password gate, and the device view it owns. The series fill in the
// virtual slots, and set the few rules below where their meters differ (a family's retry rule,
// its view while the model is unknown, its wrong-password message). Created through Create<T>()
// so that the series' FormCreate runs once the object is complete.
class TFormDeviceLogic : public IDeviceWindow
{
    Q_OBJECT
public:
    TFormDeviceLogic(const TProgramContext &Context, int ASubType, TViewClass AViewClass,
                     QWidget *parent = nullptr);
    ~TFormDeviceLogic() override;

    template <class TDevice>
    static TDevice *Create(const TProgramContext &Context, int ASubType, TViewClass AViewClass,
                           QWidget *parent = nullptr)
    {
        std::unique_ptr<TDevice> Device(new TDevice(Context, ASubType, AViewClass, parent));
        Device->FormCreate();
        return Device.release();
    }

    // A window of a family's model: the family's view, the device type DevType in the program's
    // list of types and the model's name.
    template <class TDevice, class TView>
    static TDevice *CreateModel(const TProgramContext &Context, int ASubType, int DevType,
                                const QString &ModelName, QWidget *parent = nullptr)
    {
        TDevice *Device = Create<TDevice>(Context, ASubType, &NewView<TView>, parent);
        Device->DevTypeIndex = DevType;
        Device->DevTypeName = ModelName;
        return Device;
    }

    QLineEdit *EditFocus;   // the only focusable control while the window has no view

    // Fields in the order of their meaning: the request out, its retries, the model.
    QString LastQuery;          // the request taken last, after address substitution
    int QueryKind = 0;          // 0 poll request, 1 command queue, 2 priority queue
    int PolledPage = 0;         // the view page the poll steps belong to
    bool QueryFailed = false;
    int RetryCount = 0;         // consecutive failures, 0..3
    // The family's retry rule; the defaults serve most families. A failed request whose function
    // code is listed counts as lost at once and is never repeated (a write that may have been
    // carried out must not be carried out twice). RetryDropsLink: on Modbus TCP the link is
    // dropped before a retry, so that the retry goes out on a link opened afresh.
    QVector<int> UnrepeatedFunctions{0x05};
    bool RetryDropsLink = true;
    bool ModelUnknown = false;  // caption mark "?"; no view while set (see ViewWhileModelUnknown)
    // The family's view rule: true keeps (and makes) the view while ModelUnknown is set.
    bool ViewWhileModelUnknown = false;
    // The family's logging rule: true opens logging cycles while ModelUnknown is set (a family
    // whose logging reads are the same for every model).
    bool LogWhileModelUnknown = false;
    int PollStep = 0;           // rotated by GetPollQuery; 0 after a page change
    QString SettingsPath;       // settings-tree path of the group SendAllSettings is writing
    int SubType = 0;            // the configured model within the family
    TViewClass ViewClass;
    QString IdentText;
    QString FirmwareText;
    int DetectedSubType = 0;    // the meter's model; -1 when the series knows none
    bool ViewRebuildPending = false;
    TFormDeviceUI *View = nullptr;
    QStringList CommandQueue;   // page entry reads, writes with read-backs, retried polls
    QStringList PriorityQueue;  // the identification probe and the logging requests
    // Where the settings writers put their requests: the command queue, or while a send-all
    // gathers its groups, the list (SendAllGathered) it queues once all of them are through. A
    // question a writer asks runs the event loop, and the poller must not send what is gathered
    // before then.
    QStringList *SendAllGathered = nullptr;
    QStringList &WriteQueue() { return SendAllGathered ? *SendAllGathered : CommandQueue; }
    bool ClockSyncPending = false;
    bool ProbeOut = false;      // the request out is the identification probe
    QString DevicePassword;     // as read from the meter; never logged
    bool PasswordGiven = false;

    // Logging items of the series.
    TLogItemFlags LogItemFlags;
    TLogItemArray<QVector<double>> LogValues;
    TLogItemArray<bool> LogValid{};
    QVector<bool> CounterIsCounter;
    QVector<bool> CounterInputState;
    QVector<TPulseInputChannel> PulseInputChannels;
    QVector<TAnalogInputChannel> AnalogInputChannels;
    TLogItemArray<TTextLogFile> LogBuffers;   // the text or CSV file of each item
    // The family's workbook rule: empty, an item's worksheet is the one of its name; else the
    // family's items in the order of their worksheets, which are then taken by position, and a
    // log workbook gets sheets added after its last one until it has one per listed item.
    QVector<LogItem> LogSheetItems;
    std::unique_ptr<TLogWorkbook> LogWorkbook;   // the open log workbook; none when not logging

    // Firmware gates on FirmwareText, compared as text (FirmwareGate.h); every gate of a series
    // goes through these.
    bool FirmwareAtLeast(const char *Literal) const;
    bool FirmwareBelow(const char *Literal) const;
    bool FirmwareInRange(const char *From, const char *To) const;   // [From, To)

    // While the meter applies a write it needs time for (a new address), the device leaves it
    // alone: its turns pass without a request, and a logging cycle stays open until the hold
    // ends. PollingHoldUntil is the tick count the hold lasts to (-1: no hold).
    static constexpr int SettleMilliseconds = 2000;
    qint64 PollingHoldUntil = -1;
    void HoldPolling(int Milliseconds);
    bool PollingHeld() const;

    // A device whose meter answered with a model the series does not know keeps its probe
    // parked: it goes out again in the device's own turn no sooner than ProbeRepeatMilliseconds
    // after the last try, alone and without retries, and the device sends nothing else meanwhile.
    // A device in Failure (its meter did not answer a request through its retries) parks a read
    // of its own the same way, but when it goes out is the link's rule (TLinkScheduler): in every
    // turn while no other device answers, else once per recovery period. Meanwhile its logging
    // reads are lost at once, so that its rows are written on time, and so are its commands (see
    // FailCommandsGivenUp).
    static constexpr int ProbeRepeatMilliseconds = 30000;
    QString ParkedProbe;        // the probe waiting for its next try; empty when none waits
    qint64 ProbeDueAt = -1;     // the tick count from which the unknown model's probe may go out
    // The periodic read taken last (after address substitution): what a device in Failure asks
    // with, since a page's periodic read is safe to send at any time.
    QString LastPollRead;
    void ParkProbe(const QString &Probe);
    bool ProbeParked() const { return !ParkedProbe.isEmpty(); }
    bool ProbeDue() const;
    // The link's rules for this device: its connection's, or its own while it has none.
    TLinkScheduler &Schedule();
    const TLinkScheduler &Schedule() const;
    // Its meter did not answer through the retries, and has not answered since.
    bool GivenUp() const;

    // The reads the pages queued when they were shown and that still wait (after address
    // substitution): a device in Failure keeps them for when its meter answers again. Every
    // other request it holds (writes, their read-backs, reads a button asked for, the clock-set
    // write) fails at once and counts as lost: it is never sent later, when nobody expects it
    // any more. The user is told of the commands he gave, each as it ended (see CommandLedger).
    QSet<QString> PageEntryReads;
    // The shown page's one-shot reads (QueuePageQueries), remembered as page-entry reads.
    bool QueuePageReads();
    void FailCommandsGivenUp();
    // The commands the user gave that the device holds, each as one unit: which of their
    // requests went out and which the meter answered. Only what QueueCommand queued is one.
    TCommandLedger CommandLedger;
    // Queues Requests as one command the user gave (a press of a button), named Name (empty for
    // "the command"); when its meter stops answering the user is told how far it went.
    void QueueCommand(const QStringList &Requests, const QString &Name = QString());
    void DropStaleRequests() override;
    // The clock-set write pending was asked for by the user (not by the logging's daily setting).
    bool ClockSyncByHand = false;
    bool WantsDisplayTurn() const override { return !ProbeParked() && !GivenUp(); }

    // Identification steps of the series that read an identification text. TakeIdentText keeps
    // the text and its firmware version, and asks for a new view when the model code or the
    // firmware changed, each where IdentTextLayout says it stands (by default model 1-4,
    // firmware 9-12). ReportUnknownModel queues the probe again (parked, see ParkProbe) and, the
    // first time in an episode, marks the caption and (only while there is a view) shows the
    // message with the model part once the response has been handled; EndUnknownModel ends the
    // episode. A family that takes no probe passes an empty Probe: nothing is parked, and the
    // device goes on with its other requests.
    virtual TIdentTextLayout IdentTextLayout() const { return {}; }
    void TakeIdentText(const QString &Text);
    void ReportUnknownModel(const QString &Probe);
    void EndUnknownModel();

    virtual void FormCreate();
    void EditFocusEnter();
    void CreateView();
    void FreeView() override;
    bool HasView() const override { return View != nullptr; }
    void ShowExplorerBar(bool Visible) override;
    // The shown page made anew through its tree node, as after its node's text changed.
    void PageControlIndexChange();
    void ApplyTextSizeToPage() override;
    QString BuildCaption(const QString &OldCaption) const override;
    void NotifyViewPageCreated() override;
    void NotifyViewLinkState() override;
    bool CheckPassword() override;
    // What CheckPassword tells the user when the typed password is not the meter's; a family
    // with a text of its own overrides it.
    virtual void ShowWrongPassword();
    bool NextLogQuery(QString &FmtData) override;
    void NextDisplayQuery(QString &FmtData) override;
    void HandleResponseError(bool NoResponse) override;
    void HandleExceptionResponse(quint8 FuncCode, int AExceptionCode) override;
    bool ConnectExcel();

    // List exports of the log and record pages (a report-style list).
    bool SaveListViewAsText(QTreeWidget *ListView, const QString &FileName);
    bool SaveListViewAsCsv(QTreeWidget *ListView, const QString &FileName);
    bool SaveListViewAsExcel(QTreeWidget *ListView, const QString &FileName);

    // Virtual slots; the base behaviour serves the series as their overrides describe.
    virtual void GetPollQuery(QString &FmtData);
    // The step rule the series' GetPollQuery shares: the request of the poll step among the
    // cyclic reads Blocks of the page on show, moving the rotation on. A step outside the list
    // starts it over at the first read (a list of one read keeps counting); with nothing to
    // read, an empty text and the step unchanged.
    QString NextPollBlock(const QStringList &Blocks);
    // The series' one-shot reads of the page just shown; the views call it through
    // QueuePageReads, which remembers them as page-entry reads.
    virtual bool QueuePageQueries();
    bool QueueInitialQueries() override;
    void PollingStopped() override;
    void HandleReadCoils(quint16 StartAddr, const QVector<bool> &Values) override;
    void HandleReadInputs(quint16 StartAddr, const QVector<bool> &Values) override;
    void HandleReadRegisters(quint16 StartAddr, const QVector<quint16> &Values) override;
    // A request of the command queue given up after its retries, or failed at once because the
    // device is given up; a series whose pages wait for such a request ends the wait here, with
    // the wait's own failure message. True: the request belonged to such a wait.
    virtual bool CommandGivenUp(const QString &Query) { Q_UNUSED(Query); return false; }
    // The device has just been given up by its meter: a retrieval the series runs ends here at
    // once, with its failure message, whichever of its requests was out or waiting, so that
    // nothing of it goes out once the meter answers again.
    virtual void EndRetrievals() {}
    // The one end of a retrieval, whether the user stopped it or its meter stopped answering:
    // its requests still queued (those Owns tells, with any address) are dropped, and its request
    // out, if any, is neither taken when answered nor tried again nor told as given up. Nothing
    // of it goes out or comes in afterwards, whether the meter answers or not.
    void EndRequestsOf(const std::function<bool(const QString &)> &Owns);
    // What the series keeps of a read answer in the device's state, before the view shows it.
    // The view shows the answer, and the model or firmware change is carried out, even when the
    // capture fails; its error then goes on to the caller.
    virtual void CaptureRegisters(quint16 StartAddr, const QVector<quint16> &Values);
    virtual void CaptureInputStates(const QVector<bool> &Values);
    void HandleWriteRegisters(quint16 StartAddr, quint16 DataCount) override;
    void AfterResponse() override;
    bool ImportSettingsFile(const QString &FileName, TSettingsImport &Import) override;
    void ExportSettings(const QString &FileName, bool Interactive) override;
    bool SendAllSettings() override;
    // The series' settings image; none for a series without one.
    virtual TSettingsImage *SettingsImage() { return nullptr; }
    bool StartLogCycle() override;
    void EndLogCycle() override;
    int LogQueryCount() const override;
    // The opening the series' StartLogCycle shares: a cycle that reads Reads, their requests for
    // the items they log. With nothing to read, or with the model unknown (unless the family
    // logs while it is, LogWhileModelUnknown), none opens, and the valid flags of the last cycle
    // stay.
    bool OpenLogCycle(const QStringList &Reads);

    // Log files.
    void OpenLogFiles(bool Resume) override;
    void OpenTextLogFiles(bool Resume);
    void WriteLogRow(int Row) override;
    void WriteTextLogRow(int Row);
    virtual void OpenLogWorkbook(bool Resume);
    virtual void WriteExcelLogRow(int Row);
    void CloseLogWorkbook() override;
    void ClearLogBuffers() override;
    int LogRowsWaiting() const override;
    std::array<bool, 10> MonItemChoice() const override;
    void SetMonItemChoice(const std::array<bool, 10> &Choice) override;
    void RequestClockSync() override;
    void DropQueuedReads() override;
    void ShowFirstReadingPage() override;
    bool LogsItem(LogItem Item) const override;
    bool LogItemValid(LogItem Item) const override;
    QVector<double> LogItemValues(LogItem Item) const override;
    QString MeterFirmwareText() const override;

    // Replaces a leading address pair of 1..247 with Address; "00", "F8".."FF" and texts that do
    // not start with a hex pair stay as they are.
    static QString SubstituteAddress(const QString &FmtData, quint8 Address);
    // Reads (functions 01 to 04) are display requests; anything else is a write.
    static bool IsReadRequest(const QString &FmtData);
    static bool IsOwnRead(const QString &FmtData);

protected:
    // An interactive export stores the page on show first, so that the file holds what it shows;
    // false when the page refused what it holds (a ratio that is no number): nothing is written.
    bool StoreShownPageForExport(bool Interactive);

    void FormActivate() override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    // The read registers on the view, then the model or firmware change they brought.
    void ShowReadRegisters(quint16 StartAddr, const QVector<quint16> &Values);
    void FinishTextLogFiles();
    void JudgeTurn();
    void SetCommState(TCommState State);
    void Retry(QStringList &Queue);
    void GiveUp(const TJudgement &Verdict);
    void ParkFailureProbe();
    bool TakeFailureProbe(QString &FmtData);
    QString FailureProbeText();
    TLinkRequest RequestOf(const QString &FmtData, bool FromCommandQueue) const;
    void TellCommandEnds();
    void TellCommandEnd(const TCommandLedger::TOutcome &Outcome);
    TCommandLedger::TRef m_commandPart;   // the request out, as a part of a command
    bool m_commandOut = false;            // a request of the command queue is out
    void ForgetPageEntryRead(const QString &Text);
    void PassHeldTurn(QString &FmtData);
    bool TakeParkedProbe(QString &FmtData);
    TLinkRequest m_request;          // the request out, as the link's rules see it
    TLinkScheduler m_ownSchedule;    // the rules while the device has no connection
    void DropPriorityWhileParked();
    void DropLinkForRetry();
    static QList<QStringList> ListViewRows(const QTreeWidget *ListView);
};
