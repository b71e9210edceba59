#include "series/pyrel/frmPyrelForm.h"

#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "series/pyrel/PyrelPollTables.h"
#include "series/pyrel/frmPyrel.h"

namespace {

// Values per item of a logging row.
struct TPyrelLogCount
{
    LogItem Item;
    int Count;
};

const TPyrelLogCount PyrelLogCounts[] = {
    {liRealTime, 32}, {liDemand, 26}, {liTHD, 29}, {liVHS, 90}, {liIHS, 90}, {liEnergy, 9},
};

}  // namespace

TFormPyrelForm::TFormPyrelForm(const TProgramContext &Context, int AModel,
                               TViewClass AViewClass, QWidget *parent)
    : TFormDeviceLogic(Context, AModel, AViewClass, parent)
{
    setWindowTitle(QStringLiteral("(Pyrel Series)"));
    // A write the meter may have carried out is not sent again, whatever its function.
    UnrepeatedFunctions = {0x05, 0x10};
    RetryDropsLink = false;
    // The Pyrel pages are the same for every model, so the view stays while the meter's model
    // is not the one configured.
    ViewWhileModelUnknown = true;
    // The logging reads are the same for every model: a window logs while its model is unknown.
    LogWhileModelUnknown = true;
}

TFormPyrelForm *TFormPyrelForm::New(const TProgramContext &Context, int AModel,
                                    QWidget *parent)
{
    return CreateModel<TFormPyrelForm, TFormPyrel>(
        Context, AModel, PyrelFirstDeviceType + AModel - xmA, PyrelModelName(AModel), parent);
}

void TFormPyrelForm::FormCreate()
{
    TFormDeviceLogic::FormCreate();
    LogTemplateName = QStringLiteral("Mon_Pyrel");
    for (const TPyrelLogCount &Row : PyrelLogCounts)
        LogValues[Row.Item] = QVector<double>(Row.Count, 0.0);
    LogSheetItems = PyrelLogSheetItems();
}

int TFormPyrelForm::ShownPage() const
{
    return View ? View->CurrentPageIndex : -1;
}

TFormPyrel *TFormPyrelForm::PyrelView() const
{
    return qobject_cast<TFormPyrel *>(View);
}

// The clock write waits behind every command but goes before the page's reads, and leaves the
// rotation where it was; a settings page polls nothing.
void TFormPyrelForm::GetPollQuery(QString &FmtData)
{
    if (ClockSyncPending) {
        FmtData = PyrelClockSetQuery(Clock::current().now());
        ClockSyncPending = false;
        return;
    }
    FmtData = NextPollBlock(PyrelPollBlocks(ShownPage()));
}

bool TFormPyrelForm::QueuePageQueries()
{
    if (!TFormDeviceLogic::QueuePageQueries())
        return false;
    CommandQueue << PyrelPageQueries(ShownPage());
    return true;
}

bool TFormPyrelForm::QueueInitialQueries()
{
    PriorityQueue << PyrelInitialQueries();
    return TFormDeviceLogic::QueueInitialQueries();
}

// A command (a write with its read-back, a page's entry reads) may have changed what the page
// shows: its rotation starts over from the first read.
void TFormPyrelForm::NextDisplayQuery(QString &FmtData)
{
    TFormDeviceLogic::NextDisplayQuery(FmtData);
    if (QueryKind == 1)
        PollStep = 0;
}

void TFormPyrelForm::PollingStopped()
{
    TFormDeviceLogic::PollingStopped();
    WaveformReadsPending = 0;
    TrendReadsPending = 0;
}

// The log pages learn after every transaction whether their retrieval has ended or failed, also
// when the base's rule raised.
void TFormPyrelForm::AfterResponse()
{
    try {
        TFormDeviceLogic::AfterResponse();
    } catch (...) {
        CheckLogRetrieval();
        throw;
    }
    CheckLogRetrieval();
}

// A retrieval whose read is given up ends at once, with its own message.
bool TFormPyrelForm::CommandGivenUp(const QString &Query)
{
    TFormPyrel *PyrelPages = PyrelView();
    return PyrelPages && PyrelPages->LogReadGivenUp(Query);
}

void TFormPyrelForm::CheckLogRetrieval()
{
    if (TFormPyrel *PyrelPages = PyrelView())
        PyrelPages->CheckLogRetrieval();
}

void TFormPyrelForm::ShowWrongPassword()
{
    Prompt::message(QStringLiteral("Confirm"),
                    QStringLiteral("Password is wrong. Can't send these parameters to the device!"),
                    PromptIcon::None, PromptOK);
}

TPyrelLogState TFormPyrelForm::LogState() const
{
    return {LogItemFlags, Context.LogOptions.OnlyLogTHD};
}

// With nothing to read for the enabled items no cycle opens and the valid flags of the last one
// stay.
bool TFormPyrelForm::StartLogCycle()
{
    if (!OpenLogCycle(PyrelLogQueries(LogState())))
        return false;
    // THD details come from the harmonic blocks, which a cycle may not read.
    LogValues[liTHD].fill(0.0);
    BeginLogCapture();
    return true;
}

int TFormPyrelForm::LogQueryCount() const
{
    return int(PyrelLogQueries(LogState()).size());
}

// The base shows the block on the view after the capture, also when the capture raises.
void TFormPyrelForm::CaptureRegisters(quint16 StartAddr, const QVector<quint16> &Values)
{
    CaptureResponse(StartAddr, Values);
}

// An acknowledged write of the General block moves the device to the address it sent; the
// meter is then left alone while it takes it. Only an address a meter can answer at is
// adopted. The view is not told of the acknowledgement.
void TFormPyrelForm::HandleWriteRegisters(quint16 StartAddr, quint16)
{
    if (StartAddr != 0x1000)
        return;
    if (PendingAddress >= 1 && PendingAddress <= 247)
        DevAddr = PendingAddress;
    HoldPolling(SettleMilliseconds);
    CaptionDirty = true;
}

// ---- the device settings file and send-all ----

bool TFormPyrelForm::ImportSettingsFile(const QString &FileName, TSettingsImport &Import)
{
    return ImportPyrelSettings(FileName, Import) && TFormDeviceLogic::ImportSettingsFile(FileName, Import);
}

void TFormPyrelForm::ExportSettings(const QString &FileName, bool Interactive)
{
    if (!StoreShownPageForExport(Interactive))
        return;
    ExportPyrelSettings(FileName);
}

bool TFormPyrelForm::SendAllSettings()
{
    return SendAllPyrelSettings();
}
