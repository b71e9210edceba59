#include "series/ostrelin/frmOstrelinForm.h"

#include "comm/poller/frmPModbus.h"
#include "platform/Clock.h"
#include "series/ostrelin/frmOstrelin.h"

namespace {

// The logging arrays of the family.
struct TOstrelinLogSize
{
    LogItem Item;
    int Count;
};

const TOstrelinLogSize OstrelinLogSizes[] = {
    {liRealTime, 32}, {liDemand, 3}, {liEnergy, 8}, {liTHD, 29}, {liVHS, 90}, {liIHS, 90},
};

// The answers the form keeps something of: the start register and the exact count.
struct TOstrelinCapture
{
    quint16 Start;
    int Count;
    void (TFormOstrelinForm::*Capture)(quint16 StartAddr, const QVector<quint16> &Values);
};

using OstrelinCaptureForm = TFormOstrelinForm;

const TOstrelinCapture OstrelinCaptures[] = {
    {0x0100, 19, &OstrelinCaptureForm::CaptureGeneralBlock},
    {0x0113, 1, &OstrelinCaptureForm::CaptureDemandWindow},
    {0x0130, 36, &OstrelinCaptureForm::CaptureRealTime},
    {0x0156, 16, &OstrelinCaptureForm::CaptureEnergy},
    {0x0168, 8, &OstrelinCaptureForm::CaptureTHD},
    {0x0170, 102, &OstrelinCaptureForm::CaptureVoltageHarmonics},
    {0x01D6, 99, &OstrelinCaptureForm::CaptureCurrentHarmonics},
    {0x0330, 31, &OstrelinCaptureForm::CaptureAlarmBlock},
    {OstrelinIdentRegister, OstrelinIdentRegisterCount, &OstrelinCaptureForm::CaptureIdentification},
};

}  // namespace

TFormOstrelinForm::TFormOstrelinForm(const TProgramContext &Context, int ASubType,
                                     TViewClass AViewClass, QWidget *parent)
    : TFormDeviceLogic(Context, ASubType, AViewClass, parent)
{
    setWindowTitle(QStringLiteral("(Ostrelin Series)"));
}

TFormOstrelinForm *TFormOstrelinForm::New(const TProgramContext &Context, int ASubType,
                                          QWidget *parent)
{
    return CreateModel<TFormOstrelinForm, TFormOstrelin>(
        Context, ASubType, OstrelinFirstDeviceType + ASubType, OstrelinModelName(ASubType), parent);
}

void TFormOstrelinForm::FormCreate()
{
    TFormDeviceLogic::FormCreate();
    PTRatio = 1.0;
    CTRatio = 1.0;
    LogTemplateName = QStringLiteral("Mon_Ostrelin");
    for (const TOstrelinLogSize &Size : OstrelinLogSizes)
        LogValues[Size.Item] = QVector<double>(Size.Count, 0.0);
}

// Firmware in characters 1-4, the model code and its variant in 5-8.
TIdentTextLayout TFormOstrelinForm::IdentTextLayout() const
{
    TIdentTextLayout Layout;
    Layout.ModelAt = 4;
    Layout.FirmwareAt = 0;
    return Layout;
}

// ---- request scheduling ----

int TFormOstrelinForm::ShownPage() const
{
    return View && View->CurrentPage ? View->CurrentPageIndex : -1;
}

// The clock write goes first, whatever the page, and leaves the rotation where it was; a page
// without cyclic reads gives nothing and keeps its step.
void TFormOstrelinForm::GetPollQuery(QString &FmtData)
{
    FmtData.clear();
    if (ClockSyncPending) {
        FmtData = OstrelinClockSetQuery(Clock::current().now());
        ClockSyncPending = false;
        return;
    }
    FmtData = NextPollBlock(OstrelinPollBlocks(ShownPage()));
}

bool TFormOstrelinForm::QueuePageQueries()
{
    if (!TFormDeviceLogic::QueuePageQueries())
        return false;
    CommandQueue << OstrelinPageQueries(ShownPage());
    return true;
}

bool TFormOstrelinForm::QueueInitialQueries()
{
    PriorityQueue << OstrelinIdentificationProbe;
    return TFormDeviceLogic::QueueInitialQueries();
}

// ---- captures ----

// The base shows the block and follows a model change after the capture, also when it raises.
void TFormOstrelinForm::CaptureRegisters(quint16 StartAddr, const QVector<quint16> &Values)
{
    for (const TOstrelinCapture &Row : OstrelinCaptures)
        if (Row.Start == StartAddr && Row.Count == int(Values.size())) {
            (this->*Row.Capture)(StartAddr, Values);
            return;
        }
}

void TFormOstrelinForm::CaptureIdentification(quint16, const QVector<quint16> &Values)
{
    TakeIdentText(OstrelinIdentTextOf(Values.constData(), OstrelinIdentTextLength));
    DetectedSubType = OstrelinModelOfIdent(IdentText);
    Ct2Nominal = OstrelinOneAmpereInput(IdentText) ? 1.0 : 5.0;
    if (DetectedSubType == omUnknown) {
        ReportUnknownModel(OstrelinIdentificationProbe);
        return;
    }
    EndUnknownModel();
    // The General block brings both ratios.
    PriorityQueue << OstrelinGeneralRead;
}

// An acknowledged write of the General block moves the device to the pending address; the
// meter is then left alone while it takes it. Only an address a meter can answer at is adopted.
void TFormOstrelinForm::HandleWriteRegisters(quint16 StartAddr, quint16 DataCount)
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

TOstrelinLogState TFormOstrelinForm::LogState() const
{
    return {LogItemFlags, Context.LogOptions.OnlyLogTHD};
}

// The THD details stay 0 in a cycle that reads no harmonic blocks.
bool TFormOstrelinForm::StartLogCycle()
{
    if (!OpenLogCycle(OstrelinLogQueries(LogState())))
        return false;
    LogValues[liTHD].fill(0.0);
    return true;
}

int TFormOstrelinForm::LogQueryCount() const
{
    return int(OstrelinLogQueries(LogState()).size());
}

// ---- the device settings file and send-all ----

bool TFormOstrelinForm::ImportSettingsFile(const QString &FileName, TSettingsImport &Import)
{
    return ImportOstrelinSettings(FileName, Import) && TFormDeviceLogic::ImportSettingsFile(FileName, Import);
}

void TFormOstrelinForm::ExportSettings(const QString &FileName, bool Interactive)
{
    if (!StoreShownPageForExport(Interactive))
        return;
    ExportOstrelinSettings(FileName);
}

bool TFormOstrelinForm::SendAllSettings()
{
    return SendAllOstrelinSettings();
}
