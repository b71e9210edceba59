/*
 * Builds the waveform log page, starts and stops the retrieval of a capture, and plots or exports
 * the selected one. The firmware decides once, in the constructor, between the legacy and the
 * paged layout, and with it the segment length, the time scale and whether Stop is offered. The
 * captures live in the form's WaveformRows; the index of the selected list row is used directly as
 * the index there, so both must keep the same order. Selecting a row runs ListViewWaveSelectItem,
 * which plots the capture if it has samples, and EndRetrieval runs it again when new samples may
 * have come in.
 */
#include "series/varnik/frmQBV_Waveform.h"

#include "comm/protocol/glbMain.h"
#include "platform/Prompt.h"
#include "shell/device/WaveCaptureSave.h"
#include "series/varnik/frmVarnik.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/controls/CellColourDelegate.h"
#include "shell/device/ConfirmedCommand.h"
#include "shell/controls/PageDisplay.h"
#include "shell/controls/PageLayout.h"
#include "shell/charts/QvAlarmTrend.h"
#include "shell/device/SaveRule.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace PageLayout;
using namespace VarnikWaveSamples;

namespace {

// Sub-items in blue; the record number as the list draws it.
QColor WaveCellColour(int Column, const QString &)
{
    return Column == 0 ? QColor() : QColor(Qt::blue);
}

// The legacy list is created with its rows numbered from 1 to LegacyRecords; the paged list is
// created without rows.
QStringList DesignedRowCaptions(bool Paged)
{
    QStringList Captions;
    if (!Paged)
        for (int Record = 1; Record <= VarnikWaveform::LegacyRecords; ++Record)
            Captions << QString::number(Record);
    return Captions;
}

}  // namespace

TFrameQBV_Waveform::TFrameQBV_Waveform(TFormDeviceUI *AView)
    : TPageFrame(AView), FForm(qobject_cast<TFormVarnikForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQBV_Waveform"));
    // Must be set before the list and the plot are built, as both depend on it. Without a form it
    // stays false and the legacy sizes apply.
    FPaged = FForm && FForm->FirmwareAtLeast("3.01");
    AddControls();
    FList = AddReportList(this, VarnikWaveform::List,
                          {{"No.", 36}, {"Time Stamp", 126}, {"ms", 48}, {"Reason", 258}, {"Data", 48}},
                          DesignedRowCaptions(FPaged));
    SetCellColours(FList, &WaveCellColour);
    // No row may be selected between this connection and AddPlotPanel, because the handler uses
    // FCaption and FTrend, which are still null here.
    connect(FList, &QTreeWidget::itemSelectionChanged, this,
            &TFrameQBV_Waveform::ListViewWaveSelectItem);
    AddPlotPanel();
    AddPanelButtom(this);
    // Unlike the other pages this one keeps its designed text size: the plot is drawn to size.
    FinishCreate({"Panel1", VarnikWaveform::List, "Panel2"}, false);
    SetupTrend();

    // Every visit rebuilds the list from the meter; a retrieval left running ends here.
    if (FForm) {
        // The state is replaced first and the rows are then drawn from it, so the list shows
        // nothing of an earlier visit.
        FForm->SetWaveformState(VarnikWaveform::Entered(FPaged));
        TPageDisplay Display;
        VarnikWaveform::ShowRows(FForm->WaveformState(), Display);
        ApplyPageDisplay(this, Display);
    }
    // Making the first row current also selects it and so runs the selection handler. The lines
    // below therefore come after it and put Save and the plot into their starting state, whatever
    // the handler did.
    if (FList->topLevelItemCount() > 0)
        FList->setCurrentItem(FList->topLevelItem(0));
    FSave->setEnabled(false);
    FStop->setEnabled(false);
    // ButtonReadWaveClick enables Stop for a paged retrieval alone, so the legacy page hides it.
    FStop->setVisible(FPaged);
    FProgress->hide();
    ShowPlot(false);
}

void TFrameQBV_Waveform::AddControls()
{
    QFrame *Panel1 = AddPanel(this, "Panel1");
    QGridLayout *Grid = GridOf(Panel1);
    const int Row = FirstRow(Panel1);
    auto *Caption = new QLabel(QStringLiteral("Newest Waveform Record No."), Panel1);
    Caption->setObjectName(QStringLiteral("Label548"));
    Grid->addWidget(Caption, Row, 0);
    QLabel *Pointer = AddValue(Panel1, Row, 1, "LabelWavePointer");
    Pointer->setFont(QFont(QStringLiteral("Tahoma")));
    QPalette Blue = Pointer->palette();
    Blue.setColor(QPalette::WindowText, Qt::blue);
    Pointer->setPalette(Blue);

    struct TButton
    {
        const char *Name;
        const char *Caption;
        void (TFrameQBV_Waveform::*Click)();
    };
    // The order of this table sets the grid columns, 0 to 4. The names are used again below to
    // fetch the buttons whose state changes later.
    const TButton Buttons[] = {
        {"ButtonReadWave", "Retrieve Waveform", &TFrameQBV_Waveform::ButtonReadWaveClick},
        {"ButtonStop", "Stop", &TFrameQBV_Waveform::ButtonStopClick},
        {"ButtonSaveWave", "Save", &TFrameQBV_Waveform::ButtonSaveWaveClick},
        {"ButtonRecCurWave", "Capture Waveform", &TFrameQBV_Waveform::ButtonRecCurWaveClick},
        {"ButtonClearLog", "Clear Log", &TFrameQBV_Waveform::ButtonClearLogClick},
    };
    int Column = 0;
    for (const TButton &B : Buttons) {
        QPushButton *Button = AddButton(Panel1, Row + 1, Column++, B.Name, QLatin1String(B.Caption));
        connect(Button, &QPushButton::clicked, this, B.Click);
    }
    FRead = findChild<QPushButton *>(QStringLiteral("ButtonReadWave"));
    FStop = findChild<QPushButton *>(QStringLiteral("ButtonStop"));
    FSave = findChild<QPushButton *>(QStringLiteral("ButtonSaveWave"));
    FSave->setToolTip(QStringLiteral("Save to File"));

    auto *Progress = new QProgressBar(Panel1);
    Progress->setObjectName(QStringLiteral("ProgressBar1"));
    Progress->setRange(0, 100);
    Progress->setTextVisible(false);
    Grid->addWidget(Progress, Row + 2, 0, 1, -1);
    // Kept as a plain QWidget, since through this pointer the class just shows and hides the bar.
    FProgress = Progress;
}

void TFrameQBV_Waveform::AddPlotPanel()
{
    // Created without a parent; AddGraphPanel has to place it in a panel, because ShowPlot
    // switches the visibility of its parent widget.
    FTrend = new TQvAlarmTrend;
    FTrend->setObjectName(QStringLiteral("QvAlarmTrend1"));
    FCaption = AddGraphPanel(this, "LabelWaveCaption", FTrend);
}

void TFrameQBV_Waveform::SetupTrend()
{
    // Each channel holds two segments. With N samples in a segment the indexes run from 0 to 2N -
    // 1, which is why the position is set to Samples - 1.
    const int Samples = 2 * SegmentSamples();
    FTrend->SetCapacity(Samples);
    FTrend->SetPosition(Samples - 1);
    FTrend->Bipolar = true;
    // All channels start visible, and the tool buttons are checked to agree with that.
    FTrend->ChannelVisible.fill(true);
    for (QToolButton *Button : FTrend->ToolButtons)
        Button->setChecked(true);
    FTrend->PanelBack->setFrameStyle(QFrame::NoFrame);
    FTrend->setFont(font());
}

int TFrameQBV_Waveform::SegmentSamples() const
{
    return FPaged ? PagedSegmentSamples : LegacySegmentSamples;
}

int TFrameQBV_Waveform::SelectedRow() const
{
    // The first selected item counts; its top-level index is also the index into WaveformRows.
    const QList<QTreeWidgetItem *> Selected = FList->selectedItems();
    return Selected.isEmpty() ? -1 : FList->indexOfTopLevelItem(Selected.first());
}

void TFrameQBV_Waveform::ShowPlot(bool Shown)
{
    // The widget that holds the plot is switched together with it, so that hiding the plot does
    // not leave its frame behind.
    FCaption->setVisible(Shown);
    FTrend->parentWidget()->setVisible(Shown);
    FTrend->setVisible(Shown);
}

void TFrameQBV_Waveform::ListViewWaveSelectItem()
{
    const int Row = SelectedRow();
    // The tests run from left to right: the form, then the range, and the row itself last. A
    // selection of -1 or a list longer than WaveformRows thus counts as having no data.
    const bool HasData = FForm && Row >= 0 && Row < FForm->WaveformRows.size()
        && !FForm->WaveformRows.at(Row).Data.isEmpty();
    FSave->setEnabled(HasData);
    ShowPlot(HasData);
    if (HasData)
        PlotWaveform();
}

void TFrameQBV_Waveform::ButtonReadWaveClick()
{
    if (!FForm)
        return;
    // A meter given up does not answer: the retrieval fails at once rather than go out once
    // the meter answers again, when nobody waits for it any more.
    if (FForm->GivenUp()) {
        Prompt::message(QStringLiteral("Error"), QStringLiteral("Failed to retrieve Waveform Log"),
                        PromptIcon::Error);
        return;
    }
    TVarnikDisplay Display;
    // A refused row leaves the page as it was, because the buttons and the plot change only after
    // Retrieve has accepted.
    if (!VarnikWaveform::Retrieve(FForm->WaveformState(), SelectedRow(), FPaged, Display)) {
        Prompt::message(QStringLiteral("Prompt"), QStringLiteral("Please select a valid record."),
                        PromptIcon::Information);
        return;
    }
    // Stays disabled until EnableRead is called, so a second retrieval cannot be started from the
    // button while one is running.
    FRead->setEnabled(false);
    FSave->setEnabled(false);
    ShowPlot(false);
    if (FPaged) {
        FProgress->show();
        FStop->setEnabled(true);
    }
    if (auto *Varnik = qobject_cast<TFormVarnik *>(View()))
        Varnik->ShowDisplay(Display);
}

// Ends the retrieval at once, whether the meter answers or not; a window still in flight is
// answered into nothing.
void TFrameQBV_Waveform::ButtonStopClick()
{
    if (FForm)
        FForm->EndWaveformRetrieval(false);
}

void TFrameQBV_Waveform::ButtonRecCurWaveClick()
{
    RunConfirmedCommand(FForm, QStringLiteral("Are you sure you want to capture waveforms now?"),
                        {QStringLiteral("01,10,80,00,00,01,02,00,AA")});
}

void TFrameQBV_Waveform::ButtonClearLogClick()
{
    RunConfirmedCommand(FForm,
                        QStringLiteral("Are you sure you want to clear all of the waveform record?"),
                        {QStringLiteral("01,10,80,0E,00,01,02,00,55")});
}

void TFrameQBV_Waveform::ButtonSaveWaveClick()
{
    const int Row = SelectedRow();
    if (!FForm || Row < 0 || Row >= FForm->WaveformRows.size()
        || FForm->WaveformRows.at(Row).Data.isEmpty())
        return;
    const std::optional<TExportFile> File = AskExportFile();
    // A cancelled dialog ends here. ConnectExcel is tried only for the Excel format, so text and
    // CSV exports do not depend on it.
    if (!File || (File->Format == TExportFormat::Excel && !FForm->ConnectExcel()))
        return;
    // The row as it was when the file was chosen.
    const TVarnikWaveRow Capture = FForm->WaveformRows.at(Row);
    SaveWaveCapture(*File, SaveRows(Capture.TimeStamp, Capture.Ms, Capture.Reason, Capture.Data,
                                    SegmentSamples()));
}

void TFrameQBV_Waveform::PlotWaveform()
{
    const int Row = SelectedRow();
    if (!FForm || Row < 0 || Row >= FForm->WaveformRows.size())
        return;
    const TVarnikWaveRow &Capture = FForm->WaveformRows.at(Row);
    // The leading 1.414 keeps the whole product in floating point, so the division by 3 keeps its
    // fraction: a PT2Value of 100 with a PTRatio of 1 gives 188.53. Written as (4 / 3) the factor
    // would be an integer 1 and the result 141.4.
    FTrend->VoltScale = 1.414 * FForm->PT2Value * FForm->PTRatio * 4 / 3;
    FTrend->CurrentScale = 1.414 * FForm->CT2Divisor * FForm->CTRatio * 4 / 3;

    const int N = SegmentSamples();
    const QVector<double> Values = CaptureValues(Capture.Data);
    // The samples come segment by segment: first one segment for each channel, then a second
    // round. Segment S goes to channel S % Channels, in half S / Channels. With S = Channels + 1
    // that is channel 1, indexes N to 2N - 1. The writes are by index, so the channel arrays must
    // already have the length set up in SetupTrend.
    for (int S = 0; S < Segments; ++S) {
        QVector<double> &Channel = FTrend->ChannelValues[std::size_t(S % Channels)];
        // Samples missing at the end of a short capture are written as 0; otherwise values of the
        // capture plotted before would remain.
        for (int I = 0; I < N; ++I)
            Channel[(S / Channels) * N + I] = S * N + I < Values.size() ? Values.at(S * N + I) : 0;
    }
    // The trigger lies at the first sample of the second segment, in the middle of the plot.
    FTrend->TriggerIndex = quint16(N);
    // The interval is given in milliseconds and converted to days. It belongs with PixelsPerSample
    // below: 0.3125 / 4 and 0.625 / 8 are both 0.078125 ms per pixel, so both layouts draw time at
    // the same scale.
    FTrend->SampleInterval = (FPaged ? 0.3125 : 0.625) * TTrendGeometry::MillisecondDays;
    FTrend->PixelsPerSample = FPaged ? 4 : 8;
    FTrend->InfoCaption = Capture.Caption;
    FTrend->InfoText = Capture.Reason;
    // Time is counted in days here, so the milliseconds are converted before they are added: "250"
    // adds 250 times MillisecondDays. A text that is not a number adds 0.
    FTrend->TriggerTime = ParseTimeStamp(Capture.TimeStamp)
        + Capture.Ms.toInt() * TTrendGeometry::MillisecondDays;
    // Follows the assignments above, since the axis depends on the trigger time and the sample
    // interval; the redraw comes last.
    FTrend->BuildTimeAxis();
    FCaption->setText(QStringLiteral("Waveform Graph  [%1]")
                          .arg(Capture.TimeStamp + QLatin1Char('.') + Capture.Ms
                               + QLatin1Char(' ') + Capture.Reason));
    FTrend->Redraw();
}

void TFrameQBV_Waveform::EndRetrieval()
{
    FProgress->hide();
    FStop->setEnabled(false);
    // New samples do not change the selection, so no signal comes from the list and the handler is
    // called directly. Retrieve is not enabled here; EnableRead does that separately.
    if (SelectedRow() >= 0)
        ListViewWaveSelectItem();
}

void TFrameQBV_Waveform::EnableRead()
{
    FRead->setEnabled(true);
}
