#include "series/kelvon/frmKelvonForm.h"

#include "comm/poller/frmPModbus.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "series/kelvon/frmKelvon.h"
#include "shell/settingsfile/MeterIdentification.h"
#include "shell/settingsfile/ValueRules.h"

#include <algorithm>
#include <initializer_list>

namespace {

using TKelvonCapture = void (TFormKelvonForm::*)(quint16 StartAddr, const QVector<quint16> &Values);

constexpr unsigned KelvonLineA = 1u << kmA, KelvonLineB = 1u << kmB;
constexpr unsigned KelvonAnyLine = KelvonLineA | KelvonLineB;

// The blocks the form keeps something of, by start register, exact length and the configured
// line; any other block only reaches the view.
struct TKelvonCaptureBlock
{
    quint16 Start;
    std::initializer_list<int> Counts;
    unsigned Lines;
    TKelvonCapture Capture;
};

using F = TFormKelvonForm;

const TKelvonCaptureBlock KelvonBlockTable[] = {
    {0x0100, {34}, KelvonLineB, &F::CaptureGeneral},
    {0x0100, {21}, KelvonLineA, &F::CaptureGeneral},
    {0x0115, {2}, KelvonAnyLine, &F::CaptureEnergyA},
    {0x0117, {2}, KelvonAnyLine, &F::CaptureVSensor},
    {0x0125, {1}, KelvonAnyLine, &F::CaptureInputTypes},
    {0x0200, {10, 14}, KelvonLineB, &F::CaptureRealTime},
    {0x0200, {8}, KelvonLineA, &F::CaptureRealTime},
    {0x0300, {8, 16}, KelvonAnyLine, &F::CaptureEnergies},
    {0x0500, {37}, KelvonAnyLine, &F::CaptureDataLogSettings},
    {0xF000, {9}, KelvonAnyLine, &F::CaptureIdentification},
    {0xF200, {9, 10}, KelvonLineB, &F::CaptureModelOptions},
    {0xF200, {6}, KelvonLineA, &F::CaptureModelOptions},
};

const TKelvonCaptureBlock *FindKelvonCaptureBlock(quint16 Start, int Count, int Line)
{
    for (const TKelvonCaptureBlock &Block : KelvonBlockTable)
        if (Block.Start == Start && (Block.Lines >> Line & 1)
            && std::find(Block.Counts.begin(), Block.Counts.end(), Count) != Block.Counts.end())
            return &Block;
    return nullptr;
}

constexpr int KelvonRealTimeValues = 3;
constexpr int KelvonEnergyValues = 8;

}  // namespace

const QString TFormKelvonForm::IdentificationProbe = TMeterIdentification::Probe();

TFormKelvonForm::TFormKelvonForm(const TProgramContext &Context, int ASubType,
                                 TViewClass AViewClass, QWidget *parent)
    : TFormDeviceLogic(Context, ASubType, AViewClass, parent)
{
    setWindowTitle(QStringLiteral("(Kelvon Series)"));
}

TFormKelvonForm *TFormKelvonForm::New(const TProgramContext &Context, int ASubType,
                                      QWidget *parent)
{
    return CreateModel<TFormKelvonForm, TFormKelvon>(
        Context, ASubType, KelvonFirstDeviceType + ASubType, KelvonModelName(ASubType), parent);
}

void TFormKelvonForm::FormCreate()
{
    TFormDeviceLogic::FormCreate();
    DataLogPresent = false;
    LogTemplateName = QStringLiteral("Mon_Kelvon");
    LogValues[liRealTime].resize(KelvonRealTimeValues);
    LogValues[liEnergy].resize(KelvonEnergyValues);
}

int TFormKelvonForm::ShownPage() const
{
    return View && View->CurrentPage ? View->CurrentPageIndex : -1;
}

TKelvonScheduleState TFormKelvonForm::ScheduleState() const
{
    return {SubType, FirmwareAtLeast(KelvonNewFirmware)};
}

QString TFormKelvonForm::AnalogOutputText(double Value) const
{
    return AnalogOutputTextOf(Value, SubType, AOOutputType);
}

QString TFormKelvonForm::AnalogOutputRegText(quint16 Hi, quint16 Lo) const
{
    return AnalogOutputText(ValueRules::F32(Hi, Lo));
}

// ---- request scheduling ----

// The clock write goes first, in place of the page's read, which then comes next time. A meter
// without a clock is asked nothing: it would only refuse the write.
void TFormKelvonForm::GetPollQuery(QString &FmtData)
{
    if (ClockSyncPending) {
        ClockSyncPending = false;
        if (ScheduleState().HasClock()) {
            FmtData = KelvonClockSetQuery(Clock::current().now());
            return;
        }
    }
    FmtData = NextPollBlock(KelvonPollBlocks(ShownPage(), ScheduleState()));
}

bool TFormKelvonForm::QueuePageQueries()
{
    if (!TFormDeviceLogic::QueuePageQueries())
        return false;
    if (View)
        CommandQueue << KelvonPageQueries(ShownPage(), ScheduleState());
    return true;
}

bool TFormKelvonForm::QueueInitialQueries()
{
    PriorityQueue << IdentificationProbe;
    return TFormDeviceLogic::QueueInitialQueries();
}

// ---- answers ----

void TFormKelvonForm::CaptureRegisters(quint16 StartAddr, const QVector<quint16> &Values)
{
    if (const TKelvonCaptureBlock *Block = FindKelvonCaptureBlock(StartAddr, int(Values.size()), SubType))
        (this->*Block->Capture)(StartAddr, Values);
}

// A known line is followed by its model options and General settings (and the input types of a
// newer Kelvon B); an unknown one only by the probe again. The base then switches the window to
// the line the meter reported.
void TFormKelvonForm::CaptureIdentification(quint16, const QVector<quint16> &Values)
{
    TakeIdentText(TMeterIdentification::FromRegisters(Values));
    DetectedSubType = KelvonModelOfIdent(IdentText);
    if (DetectedSubType == kmUnknown) {
        ReportUnknownModel(IdentificationProbe);
        return;
    }
    EndUnknownModel();
    const TKelvonScheduleState Detected = {DetectedSubType, FirmwareAtLeast(KelvonNewFirmware)};
    if (DetectedSubType == kmB && !Detected.NewFirmware) {
        DI1IsCounter = 0;
        DI2IsCounter = 0;
    }
    PriorityQueue << KelvonFollowUpReads(Detected);
}

void TFormKelvonForm::CaptureModelOptions(quint16, const QVector<quint16> &Values)
{
    AOOutputType = Values.at(0);
    if (SubType == kmA) {
        DividerUnitCode = Values.at(5);
        return;
    }
    DividerUnitCode = Values.at(6);
    const bool Present = Values.size() == 10 && Values.at(9) == 1;
    if (Present != DataLogPresent) {
        DataLogPresent = Present;
        ViewRebuildPending = true;   // the trees gain or lose the data-log pages
    }
}

// An acknowledged write of the General block (or of the password) moves the device to the
// pending address; the meter is then left alone while it takes it. Only an address a meter can
// answer at is adopted.
void TFormKelvonForm::HandleWriteRegisters(quint16 StartAddr, quint16 DataCount)
{
    if (StartAddr == 0x0100) {
        if (PendingAddress >= 1 && PendingAddress <= 247)
            DevAddr = PendingAddress;
        HoldPolling(SettleMilliseconds);
        CaptionDirty = true;
    }
    TFormDeviceLogic::HandleWriteRegisters(StartAddr, DataCount);
}

// ---- logging cycle ----

bool TFormKelvonForm::StartLogCycle()
{
    return OpenLogCycle(KelvonLogQueries(LogItemFlags, ScheduleState()));
}

int TFormKelvonForm::LogQueryCount() const
{
    return int(KelvonLogQueries(LogItemFlags, ScheduleState()).size());
}

// ---- settings file and send-all ----

bool TFormKelvonForm::ImportSettingsFile(const QString &FileName, TSettingsImport &Import)
{
    return ImportKelvonSettings(FileName, Import) && TFormDeviceLogic::ImportSettingsFile(FileName, Import);
}

void TFormKelvonForm::ExportSettings(const QString &FileName, bool Interactive)
{
    if (!StoreShownPageForExport(Interactive))
        return;
    ExportKelvonSettings(FileName);
}

bool TFormKelvonForm::SendAllSettings()
{
    return SendAllKelvonSettings();
}

void TFormKelvonForm::StopDataLogRead()
{
    EndRequestsOf([this](const QString &Query) { return OwnsRequest(Query); });
    StopRead(CommandQueue);
}

// A data-log read whose request was given up ends here, told, with its buttons back: its meter
// will not answer the request that would have driven it on.
bool TFormKelvonForm::CommandGivenUp(const QString &Query)
{
    TKelvonDataLogStep Step;
    if (!RequestGivenUp(Query, CommandQueue, Step))
        return false;
    if (Step.Ended) {
        NotifyViewLinkState();
        Prompt::postMessage(Step.Caption, Step.Message, Step.Icon);
    }
    return true;
}
