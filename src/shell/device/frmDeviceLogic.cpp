#include "shell/device/frmDeviceLogic.h"

#include "comm/poller/frmPModbus.h"
#include "logging/DataLogging.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "platform/TableExport.h"
#include "logging/LogWorkbook.h"
#include "platform/Workbook.h"
#include "shell/device/FirmwareGate.h"
#include "shell/settingsfile/MeterIdentification.h"
#include "shell/device/frmDevice.h"

#include <QEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Show runs whether Capture succeeds or throws; a capture error then goes on.
template <class Capture, class Show>
void CaptureThenShow(Capture &&CaptureAnswer, Show &&ShowAnswer)
{
    try {
        CaptureAnswer();
    } catch (...) {
        ShowAnswer();
        throw;
    }
    ShowAnswer();
}

// A hex digit's value; -1 for any other character.
int HexDigit(QChar C)
{
    const char16_t U = C.unicode();
    if (U >= u'0' && U <= u'9')
        return U - u'0';
    if (U >= u'a' && U <= u'f')
        return U - u'a' + 10;
    if (U >= u'A' && U <= u'F')
        return U - u'A' + 10;
    return -1;
}

// The unit a request text addresses: its first pair as hex; -1 when it does not start with one.
// Asked of every request the poller sends, twice: read digit by digit.
int UnitOf(const QString &FmtData)
{
    if (FmtData.size() < 2)
        return -1;
    const int High = HexDigit(FmtData.at(0));
    const int Low = HexDigit(FmtData.at(1));
    return High < 0 || Low < 0 ? -1 : High * 16 + Low;
}

// Units 1..247 are the device's own address; 0 is a broadcast, 248..255 are special units.
bool IsDeviceUnit(int Unit)
{
    return Unit >= 1 && Unit <= 247;
}

// The identification probe's marker pair.
bool IsProbeText(const QString &FmtData)
{
    return FmtData.startsWith(QLatin1String("99"));
}

// The function code of a request text: its second byte pair; -1 when it has none.
// Asked of every request the poller sends: read without splitting the text.
int FunctionCodeOf(const QString &FmtData)
{
    const qsizetype First = FmtData.indexOf(QLatin1Char(','));
    if (First < 0)
        return -1;
    const qsizetype Second = FmtData.indexOf(QLatin1Char(','), First + 1);
    const QStringView Pair =
        QStringView(FmtData).mid(First + 1, Second < 0 ? -1 : Second - First - 1);
    if (Pair.size() == 2) {
        const int High = HexDigit(Pair.at(0));
        const int Low = HexDigit(Pair.at(1));
        if (High >= 0 && Low >= 0)
            return High * 16 + Low;
    }
    bool Ok = false;
    const int Code = Pair.trimmed().toInt(&Ok, 16);
    return Ok ? Code : -1;
}

}  // namespace

TFormDeviceLogic::TFormDeviceLogic(const TProgramContext &Context, int ASubType,
                                   TViewClass AViewClass, QWidget *parent)
    : IDeviceWindow(Context, parent), SubType(ASubType), ViewClass(AViewClass),
      DetectedSubType(ASubType)
{
    setObjectName(QStringLiteral("FormDeviceLogic"));
    auto *Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    EditFocus = new QLineEdit(this);
    EditFocus->setObjectName(QStringLiteral("EditFocus"));
    EditFocus->setFrame(false);
    EditFocus->setReadOnly(true);
    EditFocus->setAutoFillBackground(false);
    EditFocus->setStyleSheet(QStringLiteral("background: transparent"));
    EditFocus->installEventFilter(this);
}

TFormDeviceLogic::~TFormDeviceLogic()
{
    EditFocus->removeEventFilter(this);
    FreeView();
}

bool TFormDeviceLogic::FirmwareAtLeast(const char *Literal) const
{
    return FirmwareGate::AtLeast(FirmwareText, Literal);
}

bool TFormDeviceLogic::FirmwareBelow(const char *Literal) const
{
    return FirmwareGate::Below(FirmwareText, Literal);
}

bool TFormDeviceLogic::FirmwareInRange(const char *From, const char *To) const
{
    return FirmwareGate::InRange(FirmwareText, From, To);
}

void TFormDeviceLogic::HoldPolling(int Milliseconds)
{
    PollingHoldUntil = Clock::current().ticks() + Milliseconds;
}

bool TFormDeviceLogic::PollingHeld() const
{
    return PollingHoldUntil >= 0 && Clock::current().ticks() < PollingHoldUntil;
}

void TFormDeviceLogic::ParkProbe(const QString &Probe)
{
    ParkedProbe = Probe;
    ProbeDueAt = Clock::current().ticks() + ProbeRepeatMilliseconds;
}

TLinkScheduler &TFormDeviceLogic::Schedule()
{
    TLinkScheduler &Rules = Connection ? Connection->Scheduler : m_ownSchedule;
    Rules.Attach(this);
    return Rules;
}

const TLinkScheduler &TFormDeviceLogic::Schedule() const
{
    return Connection ? Connection->Scheduler : m_ownSchedule;
}

bool TFormDeviceLogic::GivenUp() const
{
    return Schedule().InFailure(this);
}

// The unknown model's probe waits out its interval; a device in Failure asks when the link lets it.
bool TFormDeviceLogic::ProbeDue() const
{
    if (GivenUp())
        return Schedule().ProbeDue(this, Clock::current().ticks());
    return ProbeParked() && Clock::current().ticks() >= ProbeDueAt;
}

bool TFormDeviceLogic::QueuePageReads()
{
    const qsizetype From = CommandQueue.size();
    const bool Queued = QueuePageQueries();
    for (qsizetype I = From; I < CommandQueue.size(); ++I)
        PageEntryReads.insert(SubstituteAddress(CommandQueue.at(I), DevAddr));
    return Queued;
}

// A request of the command queue is a page's entry read or a periodic read being retried (they
// may wait), or a command.
TLinkRequest TFormDeviceLogic::RequestOf(const QString &FmtData, bool FromCommandQueue) const
{
    const int Function = FunctionCodeOf(FmtData);
    if (!FromCommandQueue)
        return {TRequestKind::Poll, Function};
    const QString Text = SubstituteAddress(FmtData, DevAddr);
    const bool PageRead = IsReadRequest(FmtData)
        && (PageEntryReads.contains(Text) || (!LastPollRead.isEmpty() && Text == LastPollRead));
    return {PageRead ? TRequestKind::PageRead : TRequestKind::Command, Function};
}

// A page's entry read taken is one no more, unless another copy of it still waits (a page shown
// twice queues its reads twice, with the address mark or with the device's address).
void TFormDeviceLogic::ForgetPageEntryRead(const QString &Text)
{
    if (!PageEntryReads.contains(Text))
        return;
    for (const QString &Queued : std::as_const(CommandQueue))
        if (SubstituteAddress(Queued, DevAddr) == Text)
            return;
    PageEntryReads.remove(Text);
}

void TFormDeviceLogic::DropStaleRequests()
{
    if (GivenUp())
        FailCommandsGivenUp();
}

// What a device in Failure holds and may not send: its commands fail and count as lost, its
// logging reads are lost (the row is written without their values), an identification probe
// queued again is the parked probe's to make. Every command the user gave ends here: what of it
// waits is not sent.
void TFormDeviceLogic::FailCommandsGivenUp()
{
    QStringList Failed;
    QStringList Kept;
    const qint64 Now = Clock::current().ticks();
    for (const QString &Text : std::as_const(CommandQueue)) {
        const bool Fails =
            Schedule().Take(this, RequestOf(Text, true), Now) == TTakeVerdict::Fail;
        (Fails ? Failed : Kept) << Text;
    }
    const bool ClockWrite = ClockSyncPending;
    const bool ClockByHand = ClockWrite && ClockSyncByHand;
    ClockSyncPending = false;
    ClockSyncByHand = false;
    DropPriorityWhileParked();
    CommandLedger.FailAllWaiting();
    if (!Failed.isEmpty() || ClockWrite) {
        CommandQueue = Kept;
        LostCount += int(Failed.size()) + (ClockWrite ? 1 : 0);
        emit DeviceRowChanged();
        for (const QString &Text : std::as_const(Failed))
            CommandGivenUp(SubstituteAddress(Text, DevAddr));
    }
    if (ClockByHand)
        TellCommandEnd({0, QString(), TCommandLedger::TEnd::Nothing, {}, {}});
    TellCommandEnds();
}

void TFormDeviceLogic::QueueCommand(const QStringList &Requests, const QString &Name)
{
    if (Requests.isEmpty())
        return;
    QVector<TCommandLedger::TPart> Parts;
    for (const QString &Text : Requests) {
        TCommandLedger::TPart Part;
        Part.Key = SubstituteAddress(Text, DevAddr);
        Part.Label = TCommandLedger::PartLabel(Part.Key);
        Part.Write = !IsReadRequest(Text);
        Parts << Part;
    }
    CommandLedger.Open(Name, Parts);
    CommandQueue << Requests;
}

// The commands that ended with something not sent; one that was sent whole is not told.
void TFormDeviceLogic::TellCommandEnds()
{
    for (const TCommandLedger::TOutcome &Outcome : CommandLedger.TakeEnded())
        if (Outcome.End != TCommandLedger::TEnd::Whole)
            TellCommandEnd(Outcome);
}

// Said where the user looks, once per command given, also in a run started unattended (the box
// then waits for nobody and the run's message file keeps it).
void TFormDeviceLogic::TellCommandEnd(const TCommandLedger::TOutcome &Outcome)
{
    const QString Caption = windowTitle();
    const int Close = Caption.indexOf(QLatin1Char(')'));
    const QString Device = Close >= 0 ? Caption.left(Close + 1) : BuildCaption(QString());
    Prompt::postMessage(QStringLiteral("Prompt"),
                        TCommandLedger::EndText(Device.trimmed(), Outcome),
                        PromptIcon::Warning);
}

// The read a device in Failure asks with: an identification probe out, else its periodic read,
// else the request given up when that is a read of its own (another unit, such as 254, may be
// answered by another meter on the line). A write is never sent again as a probe.
QString TFormDeviceLogic::FailureProbeText()
{
    if (ProbeOut)
        return LastQuery;
    if (!LastPollRead.isEmpty())
        return LastPollRead;
    return IsOwnRead(LastQuery) ? LastQuery : QString();
}

void TFormDeviceLogic::ParkFailureProbe()
{
    const QString Probe = FailureProbeText();
    if (!Probe.isEmpty())
        ParkedProbe = Probe;
}

bool TFormDeviceLogic::TakeFailureProbe(QString &FmtData)
{
    if (ParkedProbe.isEmpty()) {
        QString Poll;
        GetPollQuery(Poll);
        Poll = SubstituteAddress(Poll, DevAddr);
        if (IsOwnRead(Poll))
            ParkedProbe = Poll;
    }
    const TLinkRequest Probe{TRequestKind::Probe, FunctionCodeOf(ParkedProbe)};
    if (ParkedProbe.isEmpty()
        || Schedule().Take(this, Probe, Clock::current().ticks()) != TTakeVerdict::Send)
        return false;
    FmtData = ParkedProbe;
    QueryKind = 2;
    ProbeOut = IsProbeText(FmtData) || ProbeOut;
    m_request = Probe;
    LastQuery = FmtData;
    emit DeviceRowChanged();
    return true;
}

// The parked probe once its interval is over: sent alone, as a probe.
bool TFormDeviceLogic::TakeParkedProbe(QString &FmtData)
{
    if (!ProbeDue())
        return false;
    FmtData = SubstituteAddress(ParkedProbe, DevAddr);
    ParkedProbe.clear();
    QueryKind = 2;
    ProbeOut = true;
    m_request = {TRequestKind::Probe, FunctionCodeOf(FmtData)};
    LastQuery = FmtData;
    emit DeviceRowChanged();
    return true;
}

// A device waiting for its probe sends no logging request: the cycle's reads are given up at
// once, so that its row is written (without their values) as for any lost read. A probe queued
// again meanwhile is the parked one's to make: dropped, not lost.
void TFormDeviceLogic::DropPriorityWhileParked()
{
    const int Lost = int(std::count_if(PriorityQueue.cbegin(), PriorityQueue.cend(),
                                       [](const QString &Text) { return !IsProbeText(Text); }));
    PriorityQueue.clear();
    if (InLogCycle)
        CycleLost += Lost;
    LostCount += Lost;
    if (Lost > 0)
        emit DeviceRowChanged();
}

void TFormDeviceLogic::PassHeldTurn(QString &FmtData)
{
    QueryKind = 0;
    QueryFailed = false;
    m_commandOut = false;
    AnswerDropped = false;
    FmtData.clear();
    LastQuery.clear();
}

void TFormDeviceLogic::TakeIdentText(const QString &Text)
{
    // Another model code or firmware needs other pages and trees.
    const TIdentTextLayout Layout = IdentTextLayout();
    if (Layout.ModelPart(Text) != Layout.ModelPart(IdentText)
        || Layout.FirmwarePart(Text) != Layout.FirmwarePart(IdentText))
        ViewRebuildPending = true;
    IdentText = Text;
    FirmwareText = Layout.FirmwarePart(Text);
}

void TFormDeviceLogic::ReportUnknownModel(const QString &Probe)
{
    if (!ModelUnknown) {
        ModelUnknown = true;
        CaptionDirty = true;
        if (View) {
            const QString Caption = windowTitle();
            const int Close = Caption.indexOf(QLatin1Char(')'));
            // Shown once the response has been handled, never inside the poller's call.
            Prompt::postMessage(Close >= 0 ? Caption.left(Close + 1) : QString(),
                                TMeterIdentification::UnknownDeviceText(IdentText,
                                                                        IdentTextLayout()),
                                PromptIcon::Error);
        }
    }
    if (!Probe.isEmpty())
        ParkProbe(Probe);
}

void TFormDeviceLogic::EndUnknownModel()
{
    if (ModelUnknown) {
        ModelUnknown = false;
        CaptionDirty = true;
    }
}

void TFormDeviceLogic::FormCreate()
{
    CreateView();
}

void TFormDeviceLogic::FormActivate()
{
    IDeviceWindow::FormActivate();
    if (!View) {
        EditFocus->setFocus();
        EditFocusEnter();
    }
}

bool TFormDeviceLogic::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == EditFocus && Event->type() == QEvent::FocusIn)
        EditFocusEnter();
    return IDeviceWindow::eventFilter(Watched, Event);
}

void TFormDeviceLogic::EditFocusEnter()
{
    CreateView();
}

void TFormDeviceLogic::CreateView()
{
    if (View || (ModelUnknown && !ViewWhileModelUnknown) || !ViewClass)
        return;
    EditFocus->hide();
    try {
        View = ViewClass(this);
    } catch (...) {
        View = nullptr;
        EditFocus->show();
        throw;
    }
    layout()->addWidget(View);
    View->show();
}

void TFormDeviceLogic::FreeView()
{
    if (View) {
        TFormDeviceUI *Old = View;
        View = nullptr;
        delete Old;
    }
    EditFocus->show();
}

void TFormDeviceLogic::ShowExplorerBar(bool Visible)
{
    if (View)
        View->ShowExplorerBar(Visible);
}

void TFormDeviceLogic::PageControlIndexChange()
{
    if (View)
        View->PageControlIndexChange();
}

void TFormDeviceLogic::ApplyTextSizeToPage()
{
    if (View)
        View->ApplyTextSizeToPage(TextSize());
}

QString TFormDeviceLogic::BuildCaption(const QString &OldCaption) const
{
    // Keep what followed the address and the marks of the old caption.
    QString Rest = OldCaption;
    for (QChar Mark : {QLatin1Char(')'), QLatin1Char('*'), QLatin1Char('?')}) {
        const int At = Rest.indexOf(Mark);
        if (At >= 0)
            Rest.remove(0, At + 1);
    }
    // A device given up by its meter says so where the user looks, until the meter answers.
    const QString FailureMark = QStringLiteral(" - ") + CommStateText(csFailure);
    if (Rest.startsWith(FailureMark))
        Rest.remove(0, FailureMark.size());
    if (CommState == csFailure)
        Rest.prepend(FailureMark);
    if (ModelUnknown)
        Rest.prepend(QLatin1Char('?'));
    if (MonEnabled)
        Rest.prepend(QLatin1Char('*'));
    if (ModelUnknown || MonEnabled)
        Rest.prepend(QLatin1Char(' '));
    QString Link = Connection ? Connection->ConnectionName + QLatin1Char(',') : QString();
    return DevMemo + QStringLiteral(" (") + Link + QString::number(DevAddr) + QLatin1Char(')')
        + Rest;
}

void TFormDeviceLogic::NotifyViewPageCreated()
{
    if (View)
        View->PageCreated();
}

void TFormDeviceLogic::NotifyViewLinkState()
{
    if (View)
        View->UpdateLinkState();
}

bool TFormDeviceLogic::CheckPassword()
{
    if (!Connection || !Connection->IsTcp || PasswordGatePassed())
        return true;
    bool Result = PasswordGiven;
    if (!PasswordGiven) {
        QString Typed;
        if (Prompt::password(QStringLiteral("Password"), QStringLiteral("Input device password:"),
                             Typed, 4, QStringLiteral("Range: 0000~9999"))) {
            // Until the meter's password has been read nothing typed can match it.
            Result = !DevicePassword.isEmpty() && Typed == DevicePassword;
            if (Result)
                PasswordGiven = true;
            else
                ShowWrongPassword();
        }
    }
    if (Context.PasswordAlways)
        PasswordGiven = false;
    return Result;
}

void TFormDeviceLogic::ShowWrongPassword()
{
    Prompt::message(QStringLiteral("Prompt"),
                    QStringLiteral("Password is wrong. Can't send the parameters to the device!"),
                    PromptIcon::Information);
}

bool TFormDeviceLogic::IsReadRequest(const QString &FmtData)
{
    const int Code = FunctionCodeOf(FmtData);
    return Code >= 1 && Code <= 4;
}

// What a given-up device may ask with: a read of its own unit (another unit, such as 254, may
// be answered by another meter on the line).
bool TFormDeviceLogic::IsOwnRead(const QString &FmtData)
{
    return IsReadRequest(FmtData) && IsDeviceUnit(UnitOf(FmtData));
}

QString TFormDeviceLogic::SubstituteAddress(const QString &FmtData, quint8 Address)
{
    if (!IsDeviceUnit(UnitOf(FmtData)))
        return FmtData;
    static constexpr char Hex[] = "0123456789ABCDEF";
    const QLatin1Char High(Hex[Address >> 4]);
    const QLatin1Char Low(Hex[Address & 0x0F]);
    if (FmtData.at(0) == High && FmtData.at(1) == Low)
        return FmtData;   // shared, not copied: a poll's texts mostly carry the address already
    QString Text = FmtData;
    Text[0] = High;
    Text[1] = Low;
    return Text;
}

bool TFormDeviceLogic::NextLogQuery(QString &FmtData)
{
    if (PollingHeld()) {
        PassHeldTurn(FmtData);
        return false;
    }
    QueryKind = 0;
    QueryFailed = false;
    m_commandPart = {};
    m_commandOut = false;
    AnswerDropped = false;
    if (GivenUp()) {
        FailCommandsGivenUp();
        if (TakeFailureProbe(FmtData))
            return true;
    } else if (ProbeParked()) {
        if (TakeParkedProbe(FmtData))
            return true;
        DropPriorityWhileParked();
    }
    if (!PriorityQueue.isEmpty()) {
        FmtData = PriorityQueue.takeFirst();
        QueryKind = 2;
        const QString Marked = FmtData;
        FmtData = SubstituteAddress(FmtData, DevAddr);
        // A probe retried comes back with the device's address in place of its mark.
        const bool Probe = IsProbeText(Marked) || (ProbeOut && FmtData == LastQuery);
        if (Probe)
            ProbeOut = true;
        m_request = {Probe ? TRequestKind::Probe : TRequestKind::Log, FunctionCodeOf(FmtData)};
        LastQuery = FmtData;
        emit DeviceRowChanged();
        return true;
    }
    if (InLogCycle) {
        LostLastLog = CycleLost;
        InLogCycle = false;
        PostLogRowReady(CurrentRow);
    }
    return false;
}

void TFormDeviceLogic::NextDisplayQuery(QString &FmtData)
{
    if (PollingHeld()) {
        PassHeldTurn(FmtData);
        return;
    }
    QueryKind = 0;
    QueryFailed = false;
    m_commandPart = {};
    m_commandOut = false;
    AnswerDropped = false;
    if (!CommandQueue.isEmpty()) {
        FmtData = CommandQueue.takeFirst();
        QueryKind = 1;
        m_commandOut = true;
        m_request = RequestOf(FmtData, true);
        const QString Text = SubstituteAddress(FmtData, DevAddr);
        ForgetPageEntryRead(Text);
        m_commandPart = CommandLedger.Take(Text);
    } else {
        const int Page = View ? View->CurrentPageIndex : -1;
        if (Page != PolledPage) {
            PolledPage = Page;
            PollStep = 0;
        }
        GetPollQuery(FmtData);
        m_request = RequestOf(FmtData, false);
        if (!ClockSyncPending)
            ClockSyncByHand = false;
    }
    FmtData = SubstituteAddress(FmtData, DevAddr);
    if (QueryKind == 0 && IsOwnRead(FmtData))
        LastPollRead = FmtData;
    LastQuery = FmtData;
    emit DeviceRowChanged();
}

void TFormDeviceLogic::HandleResponseError(bool NoResponse)
{
    QueryFailed = true;
    if (NoResponse)
        ++NoResponseCount;
    ++ErrorCount;
}

// The meter answered, so the device stays in its state; but a logging read it refused leaves
// its values out of the row, and that counts as lost data.
void TFormDeviceLogic::HandleExceptionResponse(quint8 FuncCode, int AExceptionCode)
{
    if (QueryKind == 2 && InLogCycle && !ProbeOut) {
        ++CycleLost;
        ++LostCount;
    }
    if (View)
        View->ShowExceptionResponse(FuncCode, AExceptionCode);
}

bool TFormDeviceLogic::ConnectExcel()
{
    // Workbooks are made by our own layer in this process: the same check as for the logging
    // workbooks, with its "Microsoft Excel not installed" when the layer cannot make one. The
    // exports report their own write failures.
    return TDataLogging::OpenMonExcel();
}

// The captions, then one row per item of the list.
QList<QStringList> TFormDeviceLogic::ListViewRows(const QTreeWidget *ListView)
{
    const int Columns = ListView->columnCount();
    QList<QStringList> Rows{{}};
    for (int C = 0; C < Columns; ++C)
        Rows.first() << ListView->headerItem()->text(C);
    for (int I = 0; I < ListView->topLevelItemCount(); ++I) {
        const QTreeWidgetItem *Item = ListView->topLevelItem(I);
        QStringList &Fields = Rows.emplace_back();
        for (int C = 0; C < Columns; ++C)
            Fields << Item->text(C);
    }
    return Rows;
}

bool TFormDeviceLogic::SaveListViewAsText(QTreeWidget *ListView, const QString &FileName)
{
    return TTableExport::SaveAsLines(ListViewRows(ListView), FileName, QLatin1Char('\t'));
}

bool TFormDeviceLogic::SaveListViewAsCsv(QTreeWidget *ListView, const QString &FileName)
{
    return TTableExport::SaveAsLines(ListViewRows(ListView), FileName, QLatin1Char(','));
}

bool TFormDeviceLogic::SaveListViewAsExcel(QTreeWidget *ListView, const QString &FileName)
{
    return ConnectExcel() && TTableExport::SaveAsWorkbook(ListViewRows(ListView), FileName);
}

void TFormDeviceLogic::GetPollQuery(QString &FmtData)
{
    FmtData.clear();
}

QString TFormDeviceLogic::NextPollBlock(const QStringList &Blocks)
{
    if (Blocks.isEmpty())
        return QString();
    int Step = PollStep;
    if (Step < 1 || Step >= Blocks.size()) {
        Step = 0;
        if (Blocks.size() > 1)
            PollStep = 0;
    }
    ++PollStep;
    return Blocks.at(Step);
}

bool TFormDeviceLogic::QueuePageQueries()
{
    return Connection && Connection->IsPolling();
}

bool TFormDeviceLogic::QueueInitialQueries()
{
    return QueuePageReads();
}

void TFormDeviceLogic::PollingStopped()
{
    CommandQueue.clear();
    PageEntryReads.clear();
    PriorityQueue.clear();
    ClockSyncPending = false;
    PasswordGiven = false;
    ProbeOut = false;
    ParkedProbe.clear();
    m_request = {};
    CommandLedger.Clear();
    m_commandPart = {};
    m_commandOut = false;
    AnswerDropped = false;
}

void TFormDeviceLogic::EndRequestsOf(const std::function<bool(const QString &)> &Owns)
{
    CommandQueue.removeIf(Owns);
    if (m_commandOut && Owns(LastQuery))
        AnswerDropped = true;
}

void TFormDeviceLogic::HandleReadCoils(quint16 StartAddr, const QVector<bool> &Values)
{
    if (View)
        View->ShowCoils(StartAddr, Values);
}

void TFormDeviceLogic::CaptureRegisters(quint16, const QVector<quint16> &)
{
}

void TFormDeviceLogic::CaptureInputStates(const QVector<bool> &)
{
}

void TFormDeviceLogic::HandleReadInputs(quint16 StartAddr, const QVector<bool> &Values)
{
    CaptureThenShow([&] { CaptureInputStates(Values); }, [&] {
        if (View)
            View->ShowInputs(StartAddr, Values);
    });
}

void TFormDeviceLogic::HandleReadRegisters(quint16 StartAddr, const QVector<quint16> &Values)
{
    CaptureThenShow([&] { CaptureRegisters(StartAddr, Values); },
                    [&] { ShowReadRegisters(StartAddr, Values); });
}

void TFormDeviceLogic::ShowReadRegisters(quint16 StartAddr, const QVector<quint16> &Values)
{
    if (View)
        View->ShowRegisters(StartAddr, Values);
    if (DetectedSubType != SubType) {
        TFormDevice::ChangeDeviceModel(this, DetectedSubType);
    } else if (ViewRebuildPending) {
        FreeView();
        ViewRebuildPending = false;
        CreateView();
    }
}

void TFormDeviceLogic::HandleWriteRegisters(quint16 StartAddr, quint16 DataCount)
{
    if (View)
        View->ShowWriteDone(StartAddr, DataCount);
}

void TFormDeviceLogic::DropLinkForRetry()
{
    if (Connection)
        Connection->DropTcpLink();
}

// A failed request goes back to the head of its queue, on a network link opened afresh; a
// device in Failure keeps its link: a closed link would not wake a meter that does not answer.
void TFormDeviceLogic::Retry(QStringList &Queue)
{
    ++RetryCount;
    if (AnswerDropped)
        return;   // what it belonged to has ended
    Queue.prepend(LastQuery);
    // A page's entry read being retried may still wait for its meter.
    if (m_request.Kind == TRequestKind::PageRead)
        PageEntryReads.insert(LastQuery);
    if (CommState != csFailure && RetryDropsLink)
        DropLinkForRetry();
}

// A request given up counts as lost (a logging read in its cycle too); a command the pages wait
// for ends their wait. A device entering Failure keeps a read of its own as its probe and fails
// what it holds.
void TFormDeviceLogic::GiveUp(const TJudgement &Verdict)
{
    RetryCount = 0;
    if (Verdict.Lost) {
        if (QueryKind == 2)
            ++CycleLost;
        ++LostCount;
        if (QueryKind == 1 && !AnswerDropped)
            CommandGivenUp(LastQuery);
    }
    if (!Verdict.EnteredFailure)
        return;
    SetCommState(csFailure);
    ParkFailureProbe();
    FailCommandsGivenUp();
    EndRetrievals();
}

// Failure shows in the caption: entering or leaving it rebuilds the caption after the turn.
void TFormDeviceLogic::SetCommState(TCommState State)
{
    if ((State == csFailure) != (CommState == csFailure))
        CaptionDirty = true;
    CommState = State;
}

// A turn in which nothing went out (nothing to ask, or a text refused before sending) leaves the
// state and the retries as they were, and is not counted as sent: a device given up stays in
// failure through idle turns.
void TFormDeviceLogic::AfterResponse()
{
    if (RequestSent) {
        ++SentCount;
        JudgeTurn();
        emit DeviceRowChanged();
    }
    m_commandOut = false;
    if (CaptionDirty) {
        setWindowTitle(BuildCaption(windowTitle()));
        CaptionDirty = false;
    }
}

void TFormDeviceLogic::JudgeTurn()
{
    const bool Unrepeated = UnrepeatedFunctions.contains(FunctionCodeOf(LastQuery));
    const TJudgement Verdict = Schedule().Judge(this, m_request, !QueryFailed, Unrepeated,
                                                Clock::current().ticks());
    const TCommandLedger::TRef Part = std::exchange(m_commandPart, {});
    if (!QueryFailed)
        CommandLedger.Answered(Part);
    else if (Verdict.Retry)
        CommandLedger.Requeued(Part);
    else
        CommandLedger.GivenUp(Part);
    if (!QueryFailed) {
        SetCommState(csNormal);
        RetryCount = 0;
        ProbeOut = false;
        if (Verdict.LeftFailure && ParkedProbe == LastQuery)
            ParkedProbe.clear();   // an unknown model's probe parked by the answer stays
    } else if (Verdict.Retry) {
        Retry(QueryKind == 2 ? PriorityQueue : CommandQueue);
    } else {
        GiveUp(Verdict);
    }
    TellCommandEnds();
}

bool TFormDeviceLogic::ImportSettingsFile(const QString &, TSettingsImport &)
{
    if (View)
        View->RefreshSettingsPage();
    return true;
}

void TFormDeviceLogic::ExportSettings(const QString &, bool Interactive)
{
    StoreShownPageForExport(Interactive);
}

bool TFormDeviceLogic::StoreShownPageForExport(bool Interactive)
{
    return !Interactive || !View || View->StoreSettingsPage();
}

// A series without settings groups has nothing to refuse; the series call this to show the
// page of the group they gave up at.
bool TFormDeviceLogic::SendAllSettings()
{
    if (!SettingsPath.isEmpty() && View)
        View->GoToSettingsPage(SettingsPath);
    return true;
}

int TFormDeviceLogic::LogQueryCount() const
{
    return 0;
}
