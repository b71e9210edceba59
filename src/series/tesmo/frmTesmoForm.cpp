#include "series/tesmo/frmTesmoForm.h"

#include "comm/poller/frmPModbus.h"
#include "platform/Clock.h"
#include "platform/TextConvert.h"
#include "series/tesmo/TesmoRegisterBlocks.h"
#include "series/tesmo/frmTesmo.h"
#include "shell/settingsfile/MeterIdentification.h"

namespace {

// Models a row applies to, one bit each.
constexpr unsigned ModelA = 1u << lmA, ModelB = 1u << lmB, ModelC = 1u << lmC, ModelD = 1u << lmD;
constexpr unsigned AnyModel = ModelA | ModelB | ModelC | ModelD;

// The settings reads that set the ratios, by register map and model, then the digital-input
// type read that names the pulse channels.
struct TFollowUpRead
{
    TTesmoFirmwareGen Gen;
    unsigned Models;
    const char *Read;
};

const TFollowUpRead FollowUpReadTable[] = {
    {fgBefore201, ModelA | ModelB, "01,03,01,00,00,0D"},
    {fgBefore201, ModelC, "01,03,01,00,00,14"},
    {fgBefore201, ModelD, "01,03,01,00,00,13"},
    {fgFrom201, AnyModel, "01,03,F0,80,00,06"},
    {fgFrom201, AnyModel, "01,03,01,00,00,14"},
    {fgFrom301, AnyModel, "01,03,F0,C0,00,06"},
    {fgFrom301, AnyModel, "01,03,10,00,00,2D"},
    {fgBefore201, ModelC, "01,03,03,D0,00,02"},
    {fgFrom201, ModelB | ModelC, "01,03,03,D0,00,02"},
    {fgFrom301, AnyModel, "01,03,19,00,00,11"},
};

}  // namespace

const QString TFormTesmoForm::IdentificationProbe = TMeterIdentification::Probe();

TFormTesmoForm::TFormTesmoForm(const TProgramContext &Context, int ASubType,
                               TViewClass AViewClass, QWidget *parent)
    : TFormDeviceLogic(Context, ASubType, AViewClass, parent)
{
    setWindowTitle(QStringLiteral("(Tesmo Series)"));
}

TFormTesmoForm *TFormTesmoForm::New(const TProgramContext &Context, int ASubType,
                                    QWidget *parent)
{
    return CreateModel<TFormTesmoForm, TFormTesmo>(
        Context, ASubType, TesmoFirstDeviceType + ASubType, TesmoModelName(ASubType), parent);
}

void TFormTesmoForm::FormCreate()
{
    TFormDeviceLogic::FormCreate();   // the view first: it finds the fields below still zero
    PTRatio = 1.0;
    CTRatio = 1.0;
    I4Ratio = 1.0;
    AdoptLogLayout(fgBefore201);
    CounterIsCounter = QVector<bool>(TesmoPulseInputCount, true);
    CounterInputState = QVector<bool>(TesmoPulseInputCount, false);
    PulseInputChannels.resize(TesmoPulseInputCount);
    for (int I = 1; I <= TesmoPulseInputCount; ++I) {
        Settings.SetFloat(TesmoPulseInputKey(I, "Ratio"), 1.0);
        PulseInputChannels[I - 1].Ratio = QStringLiteral("1");
    }
}

// The template and the array lengths of the map; values already collected stay where an array
// keeps its length.
void TFormTesmoForm::AdoptLogLayout(TTesmoFirmwareGen Gen)
{
    const TTesmoLogLayout &Layout = TesmoLogLayout(Gen);
    LogTemplateName = QLatin1String(Layout.TemplateName);
    for (int Item = 0; Item < LogItemCount; ++Item)
        LogValues[Item].resize(Layout.Counts[Item]);
}

// ---- request scheduling ----

int TFormTesmoForm::ShownPage() const
{
    return View && View->CurrentPage ? View->CurrentPageIndex : -1;
}

TTesmoScheduleState TFormTesmoForm::ScheduleState() const
{
    return {FirmwareGen(), SubType, Connection && Connection->IsTcp};
}

// The clock write goes first, whatever the page; a page without cyclic reads gives nothing
// and keeps its step. The step runs on after every read; past the rotation's end it starts
// again from the first read.
void TFormTesmoForm::GetPollQuery(QString &FmtData)
{
    FmtData.clear();
    if (ClockSyncPending) {
        FmtData = TesmoClockSetQuery(Clock::current().now(), ScheduleState());
        ClockSyncPending = false;
        return;
    }
    FmtData = NextPollBlock(TesmoPollBlocks(ShownPage(), ScheduleState()));
}

bool TFormTesmoForm::QueuePageQueries()
{
    if (!TFormDeviceLogic::QueuePageQueries())
        return false;
    CommandQueue << TesmoPageQueries(ShownPage(), ScheduleState());
    return true;
}

bool TFormTesmoForm::QueueInitialQueries()
{
    PriorityQueue << IdentificationProbe;
    return TFormDeviceLogic::QueueInitialQueries();
}

// The base passes the block on to the view and follows a model or firmware change; it runs
// after the capture on every path, also when the capture raises (which then goes on to the
// caller).
void TFormTesmoForm::CaptureRegisters(quint16 StartAddr, const QVector<quint16> &Values)
{
    int RunIndex = 0;
    const TTesmoRegisterBlock *Row = FindTesmoRegisterBlock(StartAddr, RunIndex);
    if (Row && int(Values.size()) == TesmoBlockLength(*Row, RunIndex, FirmwareGen(), SubType))
        (this->*Row->Capture)(StartAddr, Values);
}

void TFormTesmoForm::CaptureIdentification(quint16, const QVector<quint16> &Values)
{
    TakeIdentText(TMeterIdentification::FromRegisters(Values));
    DetectedSubType = TesmoModelOfIdent(IdentText);
    if (DetectedSubType == lmUnknown)
        ReportUnknownModel(IdentificationProbe);
    else
        IdentifiedKnownModel();
}

void TFormTesmoForm::IdentifiedKnownModel()
{
    EndUnknownModel();
    if (ViewRebuildPending)
        AdoptLogLayout(FirmwareGen());
    if (FirmwareGen() == fgBefore201)
        CT2Type = 0;   // these meters report no CT secondary type
    PriorityQueue << FollowUpReads();
}

QStringList TFormTesmoForm::FollowUpReads() const
{
    const TTesmoFirmwareGen Gen = FirmwareGen();
    QStringList Reads;
    for (const TFollowUpRead &Row : FollowUpReadTable)
        if (Row.Gen == Gen && DetectedSubType >= 0 && (Row.Models >> DetectedSubType & 1))
            Reads << QString::fromLatin1(Row.Read);
    return Reads;
}

// The sixth word is the type; the General block then forces the secondaries of a low-signal
// input to 1.
void TFormTesmoForm::CaptureCT2Type(quint16, const QVector<quint16> &Values)
{
    CT2Type = Values.at(5);
}

// An acknowledged write of the address register (the General block of either map, or the
// Digital I/O block that carries it below "3.01") moves the device to the pending address;
// the meter is then left alone while it takes the new address. Only an address a meter can
// answer at is adopted.
void TFormTesmoForm::HandleWriteRegisters(quint16 StartAddr, quint16 DataCount)
{
    if (StartAddr == 0x0100 || StartAddr == 0x03CD || StartAddr == 0x1000) {
        if (PendingAddress >= 1 && PendingAddress <= 247)
            DevAddr = PendingAddress;
        HoldPolling(SettleMilliseconds);
        CaptionDirty = true;
    }
    TFormDeviceLogic::HandleWriteRegisters(StartAddr, DataCount);
}

// ---- logging cycle ----

TTesmoLogState TFormTesmoForm::LogState() const
{
    return {LogItemFlags, FirmwareGen(), SubType};
}

void TFormTesmoForm::DeriveLogSpectrum32()
{
    LogItemFlags.LogSpectrum32 =
        TesmoLogsSpectrum32(LogItemFlags.LogSpectrum, FirmwareGen(), DetectedSubType);
}

// Without a known model, or with nothing to read for the enabled items, no cycle opens and the
// valid flags of the last one stay.
bool TFormTesmoForm::StartLogCycle()
{
    DeriveLogSpectrum32();
    if (!OpenLogCycle(TesmoLogQueries(LogState())))
        return false;
    LogPartsReceived.fill(false);
    return true;
}

// The logger asks before it opens its files, and which files it opens follows the derived
// switch of the orders 32 to 63: deriving it here is part of the answer.
int TFormTesmoForm::LogQueryCount() const
{
    const_cast<TFormTesmoForm *>(this)->DeriveLogSpectrum32();
    return int(TesmoLogQueries(LogState()).size());
}

void TFormTesmoForm::CaptureInputStates(const QVector<bool> &Values)
{
    TTesmoReadingCapture::CaptureInputStates(Values);
}

void TFormTesmoForm::RebuildPulseInputChannels()
{
    PulseInputChannels.resize(TesmoPulseInputCount);
    for (int I = 1; I <= TesmoPulseInputCount; ++I) {
        TPulseInputChannel &Channel = PulseInputChannels[I - 1];
        Channel.Name = Settings.Str(TesmoPulseInputKey(I, "Name"));
        Channel.Category = Settings.Str(TesmoPulseInputKey(I, "Category"));
        Channel.Ratio = TextConvert::FloatToStr(Settings.Float(TesmoPulseInputKey(I, "Ratio")));
        Channel.Unit = Settings.Str(TesmoPulseInputKey(I, "Unit"));
        if (Settings.Int(TesmoInputTypeKey(I)) == 0)
            Channel.Name.clear();   // a state input counts nothing
    }
}

// ---- the device settings file ----

bool TFormTesmoForm::ImportSettingsFile(const QString &FileName, TSettingsImport &Import)
{
    return ImportTesmoSettings(FileName, Import) && TFormDeviceLogic::ImportSettingsFile(FileName, Import);
}

void TFormTesmoForm::ExportSettings(const QString &FileName, bool Interactive)
{
    if (!StoreShownPageForExport(Interactive))
        return;
    ExportTesmoSettings(FileName);
}

// A group that is refused or fails leaves the view on its page and nothing of any group queued;
// an error goes on to the command's error box.
bool TFormTesmoForm::SendAllSettings()
{
    return SendAllTesmoSettings();
}
