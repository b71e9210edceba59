#include "series/varnik/frmVarnikForm.h"


#include "comm/poller/frmPModbus.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "series/varnik/VarnikIdentification.h"
#include "series/varnik/VarnikRegisterBlocks.h"
#include "series/varnik/frmVarnik.h"
#include "shell/settingsfile/MeterIdentification.h"

namespace {

// Lengths of the logging value arrays, in log-item order.
const TLogItemArray<int> VarnikLogValueCounts = {32, 6, 24, 25, 28, 28, 4, 29, 90, 90, 96, 96, 6};

const int PulseInputCount = 28;
const int AnalogInputCount = 4;

const QString IdentificationProbe = TMeterIdentification::Probe();

// Reads of the General settings, their two companions and the I/O module settings, queued
// after every known identification.
const char *const SettingsReadsAfterIdentification[] = {
    "01,03,10,00,00,1D", "01,03,10,1D,00,01", "01,03,10,2E,00,0A", "01,03,10,9E,00,28"};

}  // namespace

TFormVarnikForm::TFormVarnikForm(const TProgramContext &Context, int ASubType,
                                 TViewClass AViewClass, QWidget *parent)
    : TFormDeviceLogic(Context, ASubType, AViewClass, parent)
{
    setWindowTitle(QStringLiteral("(Varnik Series)"));
}

TFormVarnikForm *TFormVarnikForm::New(const TProgramContext &Context, int ASubType,
                                      QWidget *parent)
{
    return CreateModel<TFormVarnikForm, TFormVarnik>(
        Context, ASubType, VarnikFirstDeviceType + ASubType, VarnikModelName(ASubType), parent);
}

void TFormVarnikForm::FormCreate()
{
    TFormDeviceLogic::FormCreate();   // the view first: it finds the fields below still zero
    FirmwareBelow210 = false;
    PTRatio = 1.0;
    CTRatio = 1.0;
    LogTemplateName = QStringLiteral("Mon_Varnik");
    for (int Item = 0; Item < LogItemCount; ++Item)
        LogValues[Item] = QVector<double>(VarnikLogValueCounts[Item], 0.0);
    CounterIsCounter = QVector<bool>(PulseInputCount, true);
    CounterInputState = QVector<bool>(PulseInputCount, false);

    PulseInputChannels.resize(PulseInputCount);
    for (int I = 0; I < PulseInputCount; ++I) {
        Settings.SetFloat(VarnikPulseInputNames().at(I) + QStringLiteral("_Ratio"), 1.0);
        PulseInputChannels[I].Ratio = QStringLiteral("1");
    }
    AnalogInputChannels.resize(AnalogInputCount);
    for (int I = 0; I < AnalogInputCount; ++I) {
        Settings.SetFloat(VarnikAnalogInputNames().at(I) + QStringLiteral("_Ratio"), 1.0);
        AnalogInputChannels[I].Ratio = QStringLiteral("1");
        AnalogInputChannels[I].Offset = QStringLiteral("0");
    }
    for (QStringList &List : DataLogRegisterLists)
        List.clear();
}

bool TFormVarnikForm::QueueInitialQueries()
{
    PriorityQueue << IdentificationProbe;
    return TFormDeviceLogic::QueueInitialQueries();
}

// A data-log window or status read, or an event-log window, given up after its retries or at
// once because the meter is given up, ends the reading that waits for it, which tells the user
// itself.
bool TFormVarnikForm::CommandGivenUp(const QString &Query)
{
    return DataLogQueryGivenUp(Query) || EventWindowGivenUp(Query);
}

// The base passes the block on to the view and follows a model or firmware change; it runs
// after the capture on every path, also when the capture raises (which then goes on to the
// caller), so the view always sees what the capture stored.
void TFormVarnikForm::CaptureRegisters(quint16 StartAddr, const QVector<quint16> &Values)
{
    int RunIndex = 0;
    const TVarnikRegisterBlock *Row = FindVarnikRegisterBlock(StartAddr, RunIndex);
    if (Row && Row->Capture && VarnikBlockLengthFits(*Row, RunIndex, int(Values.size())))
        Row->Capture(*this, StartAddr, Values);
}

void TFormVarnikForm::CaptureIdentification(quint16, const QVector<quint16> &Values)
{
    const QString Text = TVarnikIdentification::FromRegisters(Values);
    TakeIdentText(Text);
    VarnikIdentText = Text;
    FirmwareBelow210 = FirmwareBelow("2.10");
    DetectedSubType = VarnikModelOfIdent(Text);
    if (DetectedSubType == imUnknown)
        ReportUnknownModel(IdentificationProbe);
    else
        IdentifiedKnownModel();
}

void TFormVarnikForm::IdentifiedKnownModel()
{
    EndUnknownModel();
    // Below 2.10 the Net Module 2 group is written with a private function code that only
    // serial links carry.
    const bool OnTcp = Connection && Connection->IsTcp;
    Settings.SetBool(u"NetModule2WriteEnabled", !FirmwareBelow210 || !OnTcp);
    Settings.SetBool(u"Baudrate2Enabled", FirmwareAtLeast("2.01"));
    if (FirmwareAtLeast("3.01")) {
        PriorityQueue << QStringLiteral("01,03,F1,F0,00,02") << QStringLiteral("01,03,F1,12,00,01");
    } else {
        CurrentInputKind = 0;
        FrequencyResolution = 0;
    }
    for (const char *Read : SettingsReadsAfterIdentification)
        PriorityQueue << QString::fromLatin1(Read);
}

void TFormVarnikForm::CaptureNetModuleMAC(quint16, const QVector<quint16> &Values)
{
    Settings.SetStr(u"NetModuleMACText", VarnikMacText(Values));
    Settings.SetBool(u"NetModuleMACLabelVisible", true);
    Settings.SetBool(u"NetModuleMACTextVisible", true);
}

void TFormVarnikForm::CaptureFrequencyResolution(quint16, const QVector<quint16> &Values)
{
    FrequencyResolution = Values.at(0);
}

void TFormVarnikForm::CaptureCurrentInputKind(quint16, const QVector<quint16> &Values)
{
    CurrentInputKind = Values.at(0);
}

// ---- request scheduling ----

TVarnikScheduleState TFormVarnikForm::ScheduleState() const
{
    return {FirmwareText, SubType, FirmwareBelow210, Connection && Connection->IsTcp};
}

// A pending clock synchronisation goes before the page's next block; the rotation then goes on
// where it was.
void TFormVarnikForm::GetPollQuery(QString &FmtData)
{
    if (ClockSyncPending) {
        FmtData = VarnikClockSetQuery(Clock::current().now(), VarnikClockIsShort(ScheduleState()));
        ClockSyncPending = false;
        return;
    }
    FmtData = NextPollBlock(VarnikPollBlocks(View ? View->CurrentPageIndex : -1, ScheduleState()));
}

bool TFormVarnikForm::QueuePageQueries()
{
    if (!TFormDeviceLogic::QueuePageQueries())
        return false;
    CommandQueue << VarnikPageQueries(View ? View->CurrentPageIndex : -1, ScheduleState());
    return true;
}

// The link state was shown before the read was given up: the event page's controls follow.
void TFormVarnikForm::PollingStopped()
{
    EventToRead = 0;
    EventStop = false;
    AbandonDataLogReading(QStringLiteral("polling stopped"));
    TFormDeviceLogic::PollingStopped();
    NotifyViewLinkState();
}

TVarnikEventState TFormVarnikForm::EventState() const
{
    return {EventNewest, EventStart, EventToRead, EventRead, EventStop};
}

void TFormVarnikForm::SetEventState(const TVarnikEventState &State)
{
    EventNewest = State.Newest;
    EventStart = State.Start;
    EventToRead = State.ToRead;
    EventRead = State.Read;
    EventStop = State.Stop;
}

// No answer will take the read on to its next window: it ends, told. The windows live mode reads
// on its own are nobody's command: they end without a word.
bool TFormVarnikForm::EventWindowGivenUp(const QString &Query)
{
    if (!VarnikEventLog::IsWindowRequest(Query))
        return false;
    EndEventRead(true);
    return true;
}

void TFormVarnikForm::EndEventRead(bool Failed)
{
    if (EventToRead <= 0)
        return;
    EndRequestsOf(&VarnikEventLog::IsWindowRequest);
    EventToRead = 0;
    EventStop = false;
    NotifyViewLinkState();
    if (Failed)
        Prompt::postMessage(QStringLiteral("Error"),
                            QStringLiteral("Reading the event log failed: the meter does not answer."),
                            PromptIcon::Error);
}

TVarnikWaveformState TFormVarnikForm::WaveformState() const
{
    return {WaveformNewest,     WaveformTarget,       WaveformText,
            WaveformBlocksLeft, WaveformPacket,       WaveformWindowSize,
            WaveformPacketsTotal, WaveformPacketsDone, WaveformReading,
            WaveformStop,       WaveformRows};
}

void TFormVarnikForm::SetWaveformState(const TVarnikWaveformState &State)
{
    WaveformNewest = State.Newest;
    WaveformTarget = State.Target;
    WaveformText = State.Text;
    WaveformBlocksLeft = State.BlocksLeft;
    WaveformPacket = State.Packet;
    WaveformWindowSize = State.WindowSize;
    WaveformPacketsTotal = State.PacketsTotal;
    WaveformPacketsDone = State.PacketsDone;
    WaveformReading = State.Reading;
    WaveformStop = State.Stop;
    WaveformRows = State.Rows;
}

// Whichever request a retrieval waits for (the waveform retrieval may wait for the page's
// periodic read, a data-log reading for a status read the page asks too, which the device keeps
// while the meter is given up), it ends here, told.
void TFormVarnikForm::EndRetrievals()
{
    EndWaveformRetrieval(true);
    EndDataLogOnSilence();
    EndEventRead(true);
}

void TFormVarnikForm::EndWaveformRetrieval(bool Failed)
{
    if (!VarnikWaveform::Retrieving(WaveformState()))
        return;
    TVarnikDisplay Display;
    VarnikWaveform::Abandon(WaveformState(), Display);
    if (Failed)
        Display.Messages << TVarnikMessage{QStringLiteral("Error"),
                                           QStringLiteral("Failed to retrieve Waveform Log")};
    EndRequestsOf(&VarnikWaveform::IsLogRequest);
    if (auto *Pages = qobject_cast<TFormVarnik *>(View)) {
        Pages->ShowDisplay(Display);
        return;
    }
    SetWaveformState(*Display.WaveformState);
    for (const TVarnikMessage &Message : Display.Messages)
        Prompt::postMessage(Message.Caption, Message.Text, PromptIcon::Error);
}

VarnikWaveSamples::TScaling TFormVarnikForm::WaveformScaling() const
{
    return {FirmwareAtLeast("3.01"), FirmwareText, CurrentInputKind, CT2Raw, PTRatio, CTRatio};
}

// ---- logging cycle ----

TVarnikLogState TFormVarnikForm::LogState() const
{
    return {LogItemFlags, FirmwareText, SubType, Context.LogOptions.OnlyLogTHD};
}

void TFormVarnikForm::DeriveLogSpectrum32()
{
    LogItemFlags.LogSpectrum32 =
        VarnikLogsHarmonics32(LogItemFlags.LogSpectrum, FirmwareText, DetectedSubType);
}

bool TFormVarnikForm::StartLogCycle()
{
    DeriveLogSpectrum32();
    if (!OpenLogCycle(VarnikLogQueries(LogState())))
        return false;
    // THD positions 8..28 come from the spectrum blocks, which a cycle may not read.
    LogValues[liTHD].fill(0.0);
    LogPartReceived.fill(false);
    return true;
}

// The logger asks before it opens its files, and which files it opens follows the derived
// 32-harmonics switch: deriving it here is part of the answer.
int TFormVarnikForm::LogQueryCount() const
{
    const_cast<TFormVarnikForm *>(this)->DeriveLogSpectrum32();
    return int(VarnikLogQueries(LogState()).size());
}

void TFormVarnikForm::CaptureInputStates(const QVector<bool> &Values)
{
    TVarnikReadingCapture::CaptureInputStates(Values);
}

// ---- writes and the device settings file ----

// A group that is refused or fails leaves the view on its page, and nothing of any group queued.
bool TFormVarnikForm::SendAllSettings()
{
    return SendAllVarnikSettings();
}

void TFormVarnikForm::HandleWriteRegisters(quint16 StartAddr, quint16 DataCount)
{
    try {
        AcknowledgeWrite(StartAddr);
    } catch (...) {
        TFormDeviceLogic::HandleWriteRegisters(StartAddr, DataCount);
        throw;
    }
    TFormDeviceLogic::HandleWriteRegisters(StartAddr, DataCount);
}

bool TFormVarnikForm::ImportSettingsFile(const QString &FileName, TSettingsImport &Import)
{
    return ImportVarnikSettings(FileName, Import) && TFormDeviceLogic::ImportSettingsFile(FileName, Import);
}

void TFormVarnikForm::ExportSettings(const QString &FileName, bool Interactive)
{
    if (!StoreShownPageForExport(Interactive))
        return;
    ExportVarnikSettings(FileName);
}

// A header read on its way leaves its log's register total unknown until the header comes.
bool TFormVarnikForm::NextLogQuery(QString &FmtData)
{
    const bool Given = TFormDeviceLogic::NextLogQuery(FmtData);
    if (Given)
        DataLogQueryAsked(FmtData);
    return Given;
}

void TFormVarnikForm::NextDisplayQuery(QString &FmtData)
{
    TFormDeviceLogic::NextDisplayQuery(FmtData);
    DataLogQueryAsked(FmtData);
}
