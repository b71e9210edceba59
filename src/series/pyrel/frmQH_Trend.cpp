/*
 * Shows the retrieved trending log as a graph and saves it to a file. A click on the retrieve
 * button locks both buttons, hides the graph and starts the retrieval, which reports back through
 * TrendRetrieved or EnableRead. The records, their interval and the newest time stay in the device
 * form, from which both the graph and the saved file are made. Without a Pyrel form the clicks and
 * ShowTrend do nothing.
 */
#include "series/pyrel/frmQH_Trend.h"

#include "series/pyrel/PyrelLogRetrieval.h"
#include "series/pyrel/PyrelTrendFile.h"
#include "series/pyrel/PyrelTrendRecords.h"
#include "series/pyrel/frmPyrelForm.h"
#include "shell/controls/PageLayout.h"
#include "shell/charts/QvTrend.h"
#include "shell/device/SaveRule.h"
#include "shell/device/WaveCaptureSave.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The graph's slots: 336 records, and the view's own copy of the newest one.
constexpr int PyrelTrendSlots = 337;
constexpr int PyrelTrendPixelsPerRecord = 15;

}  // namespace

TFrameQH_Trend::TFrameQH_Trend(TFormDeviceUI *AView)
    : TPageFrame(AView), FForm(qobject_cast<TFormPyrelForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQH_Trend"));
    AddButtons();
    AddGraphPanel();
    PageLayout::AddPanelButtom(this);
    FinishCreate({"Panel1", "Panel2"});

    // ShowTrend writes by slot index, so the capacity has to cover as many slots as BySlot
    // returns.
    FTrend->SetCapacity(PyrelTrendSlots);
    FTrend->SetPosition(PyrelTrendSlots - 1);
    FTrend->ChannelVisible.fill(true);
    for (QToolButton *Button : FTrend->ToolButtons)
        Button->setChecked(true);
    FTrend->PanelBack->setFrameStyle(QFrame::NoFrame);
    // Saving stays off until a retrieval started from this page completes.
    FSave->setEnabled(false);
    ShowGraph(false);
}

void TFrameQH_Trend::AddButtons()
{
    QFrame *Panel1 = PageLayout::AddPanel(this, "Panel1");
    const int Row = PageLayout::FirstRow(Panel1);
    FRead = PageLayout::AddButton(Panel1, Row, 0, "ButtonReadTrend", QStringLiteral("Retrieve Trending"));
    FSave = PageLayout::AddButton(Panel1, Row, 1, "ButtonSaveTrend", QStringLiteral("Save to File"));
    connect(FRead, &QPushButton::clicked, this, &TFrameQH_Trend::ButtonReadTrendClick);
    connect(FSave, &QPushButton::clicked, this, &TFrameQH_Trend::ButtonSaveTrendClick);
}

void TFrameQH_Trend::AddGraphPanel()
{
    FTrend = new TQvTrend;
    FTrend->setObjectName(QStringLiteral("QvTrend1"));
    FCaption = PageLayout::AddGraphPanel(this, "LabelTrendCaption", FTrend);
}

void TFrameQH_Trend::ShowGraph(bool Shown)
{
    FCaption->setVisible(Shown);
    // The parent is the panel around the graph. The graph is created without one, so AddGraphPanel
    // has to run before this.
    FTrend->parentWidget()->setVisible(Shown);
    FTrend->setVisible(Shown);
}

void TFrameQH_Trend::ButtonReadTrendClick()
{
    if (!FForm)
        return;
    // Both buttons stay off during the retrieval, so it cannot be started twice or its records
    // saved halfway. The start comes last, so that a failure reported at once can still enable the
    // button again.
    FRead->setEnabled(false);
    FSave->setEnabled(false);
    ShowGraph(false);
    TPyrelLogRetrieval::StartTrend(*FForm);
}

void TFrameQH_Trend::TrendRetrieved()
{
    FRead->setEnabled(true);
    FSave->setEnabled(true);
    ShowGraph(true);
    ShowTrend();
}

void TFrameQH_Trend::EnableRead()
{
    // Saving and the graph stay off after a failure, as the click left them.
    FRead->setEnabled(true);
}

void TFrameQH_Trend::ShowTrend()
{
    if (!FForm)
        return;
    // Full scale is a third above the primary nominal value: 300 with a ratio of 10 gives 300 * 10
    // * 4 / 3 = 4000.
    FTrend->VoltScale = FForm->Pt2Nominal * FForm->PTRatio * 4 / 3;
    FTrend->CurrentScale = FForm->Ct2Nominal * FForm->CTRatio * 4 / 3;
    // Field 0 of a record is no channel, so channel 0 takes field 1 and channel 5 field 6.
    const QVector<TPyrelTrendRecord> Slots = TPyrelTrendRecords::BySlot(FForm->TrendData);
    // A record's values by channel: Volts A, B, C, then I A, B, C.
    for (int Slot = 0; Slot < int(Slots.size()); ++Slot)
        for (int Channel = 0; Channel < TTrendGeometry::ChannelCount; ++Channel)
            FTrend->ChannelValues[std::size_t(Channel)][Slot] =
                TPyrelTrendRecords::FieldValue(Slots.at(Slot).at(std::size_t(Channel + 1)));
    FTrend->InfoCaption.clear();
    // Minutes become a fraction of a day: 15 gives 900 / 86400.0, about 0.0104. The floating-point
    // divisor keeps the fraction.
    const double Interval = FForm->TrendInterval * 60 / 86400.0;
    const int Newest = int(Slots.size()) - 1;
    // There is one interval fewer than slots: 337 slots at 15 minutes span 336 intervals, or 3.5
    // days.
    FTrend->TimeSpan = Newest * Interval;
    FTrend->TimePerPixel = Interval / PyrelTrendPixelsPerRecord;
    FTrend->EndTime = FForm->TrendNewestTime;
    // Times count back from the newest: the last slot gets that time itself, slot 0 the whole span
    // earlier.
    for (int Slot = 0; Slot <= Newest; ++Slot)
        FTrend->SampleTimes[Slot] = FForm->TrendNewestTime - (Newest - Slot) * Interval;
    FCaption->setText(QStringLiteral("Trending Graph  [%1]")
                          .arg(TPyrelTrendFile::IntervalText(FForm->TrendInterval)));
    FTrend->Redraw();
}

void TFrameQH_Trend::ButtonSaveTrendClick()
{
    if (!FForm)
        return;
    const std::optional<TExportFile> File = AskExportFile();
    // The order matters: File is looked into only if a choice was made, and Excel is connected
    // only for a workbook.
    if (!File || (File->Format == TExportFormat::Excel && !FForm->ConnectExcel()))
        return;
    SaveWaveCapture(*File, TPyrelTrendFile::Rows(FForm->TrendData, FForm->TrendInterval,
                                                 FForm->TrendNewestTime));
}
