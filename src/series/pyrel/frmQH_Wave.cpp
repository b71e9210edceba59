/*
 * Lists the meter's waveform captures, retrieves the samples of the selected one and draws or
 * saves them. The samples live in the row itself, under a data role of its "Data" cell, and that
 * cell decides whether the graph and the save button are available. A retrieval empties the cell,
 * starts the request and later comes back through WaveRetrieved or, on failure, EnableRead. Each
 * path that changes the selected row's samples ends with the graph shown or hidden to match,
 * mostly by running ListViewWaveSelectItem again.
 */
#include "series/pyrel/frmQH_Wave.h"

#include "comm/protocol/glbMain.h"
#include "series/pyrel/PyrelLogRetrieval.h"
#include "series/pyrel/PyrelWaveformFile.h"
#include "series/pyrel/PyrelWaveformSamples.h"
#include "series/pyrel/frmPyrelForm.h"
#include "shell/controls/CellColourDelegate.h"
#include "shell/device/ConfirmedCommand.h"
#include "shell/controls/PageLayout.h"
#include "shell/charts/QvAlarmTrend.h"
#include "shell/device/SaveRule.h"
#include "shell/device/WaveCaptureSave.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Every sub-item in blue; the record number as the list draws it.
QColor PyrelWaveCellColour(int Column, const QString &)
{
    return Column == 0 ? QColor() : QColor(Qt::blue);
}

constexpr int PyrelWavePixelsPerSample = 15;

}  // namespace

// FForm is null when the device view is not a TFormPyrelForm, because qobject_cast then gives
// null. Reading, drawing and saving test it before they use the form.
TFrameQH_Wave::TFrameQH_Wave(TFormDeviceUI *AView)
    : TPageFrame(AView), FForm(qobject_cast<TFormPyrelForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQH_Wave"));
    FList = PageLayout::AddReportList(
        this, "ListViewWave",
        {{"No.", 36}, {"Time Stamp", 126}, {"ms", 48}, {"Reason", 258}, {"Data", 48}},
        PageLayout::NumberedCaptions(TPyrelWaveformSamples::Records));
    FList->setFixedHeight(120);
    SetCellColours(FList, &PyrelWaveCellColour);
    connect(FList, &QTreeWidget::itemSelectionChanged, this, &TFrameQH_Wave::ListViewWaveSelectItem);
    connect(FList, &QTreeWidget::itemChanged, this, &TFrameQH_Wave::ListViewWaveItemChanged);
    AddButtons();
    AddGraphPanel();
    PageLayout::AddPanelButtom(this);
    FinishCreate({"Panel1", "Panel2"});

    // The position starts on the last sample of a block, the highest index the capacity allows.
    FTrend->SetCapacity(TPyrelWaveformSamples::BlockSamples);
    FTrend->SetPosition(TPyrelWaveformSamples::BlockSamples - 1);
    FTrend->Bipolar = true;
    FTrend->ChannelVisible.fill(true);
    for (QToolButton *Button : FTrend->ToolButtons)
        Button->setChecked(true);
    FTrend->PanelBack->setFrameStyle(QFrame::NoFrame);
    // Selecting the first row emits itemSelectionChanged, so ListViewWaveSelectItem runs here at
    // once. It uses FSave, FCaption and FTrend, so the buttons and the graph panel must exist
    // before this line.
    FList->setCurrentItem(FList->topLevelItem(0));
    FSave->setEnabled(false);
    ShowGraph(false);
}

void TFrameQH_Wave::AddButtons()
{
    QFrame *Panel1 = PageLayout::AddPanel(this, "Panel1");
    const int Row = PageLayout::FirstRow(Panel1);
    FRead = PageLayout::AddButton(Panel1, Row, 0, "ButtonReadWave", QStringLiteral("Retrieve Waveform"));
    FSave = PageLayout::AddButton(Panel1, Row, 1, "ButtonSaveWave", QStringLiteral("Save to File"));
    QPushButton *Capture =
        PageLayout::AddButton(Panel1, Row, 2, "ButtonRecCurWave", QStringLiteral("Capture Waveform"));
    connect(FRead, &QPushButton::clicked, this, &TFrameQH_Wave::ButtonReadWaveClick);
    connect(FSave, &QPushButton::clicked, this, &TFrameQH_Wave::ButtonSaveWaveClick);
    connect(Capture, &QPushButton::clicked, this, &TFrameQH_Wave::ButtonRecCurWaveClick);
}

void TFrameQH_Wave::AddGraphPanel()
{
    FTrend = new TQvAlarmTrend;
    FTrend->setObjectName(QStringLiteral("QvAlarmTrend1"));
    FCaption = PageLayout::AddGraphPanel(this, "LabelWaveCaption", FTrend);
}

// The trend's parent is hidden along with it, so no empty frame stays on the page. The parent is
// used without a test, so this may run only after AddGraphPanel has placed the trend.
void TFrameQH_Wave::ShowGraph(bool Shown)
{
    FCaption->setVisible(Shown);
    FTrend->parentWidget()->setVisible(Shown);
    FTrend->setVisible(Shown);
}

int TFrameQH_Wave::SelectedRow() const
{
    const QList<QTreeWidgetItem *> Selected = FList->selectedItems();
    return Selected.isEmpty() ? -1 : FList->indexOfTopLevelItem(Selected.first());
}

QString TFrameQH_Wave::Samples(const QTreeWidgetItem *Item)
{
    return Item->data(ColumnData, SamplesRole).toString();
}

// The "Data" cell keeps the row's samples and shows only that it holds them: the sample text
// would be cut by the column, or widen it far past the page.
void TFrameQH_Wave::SetSamples(QTreeWidgetItem *Item, const QString &Samples)
{
    // Both calls emit itemChanged for the "Data" column. ListViewWaveItemChanged ignores that
    // column, which is what keeps storing samples from clearing them again.
    Item->setData(ColumnData, SamplesRole, Samples);
    Item->setText(ColumnData, Samples.isEmpty() ? QString() : QStringLiteral("Yes"));
}

// A new time or new milliseconds in a row's header is a new capture: the samples retrieved
// for the old one go.
void TFrameQH_Wave::ListViewWaveItemChanged(QTreeWidgetItem *Item, int Column)
{
    // A changed reason alone keeps the samples. Rows without samples return here too, so polling
    // the headers costs nothing until a waveform has been retrieved.
    if ((Column != ColumnTime && Column != ColumnMs) || Samples(Item).isEmpty())
        return;
    // The samples go first: ListViewWaveSelectItem looks at the cell, finds it empty, and so
    // disables Save and hides the graph.
    SetSamples(Item, QString());
    if (FList->indexOfTopLevelItem(Item) == SelectedRow())
        ListViewWaveSelectItem();
}

void TFrameQH_Wave::ListViewWaveSelectItem()
{
    const int Row = SelectedRow();
    // The row is tested first because -1 has no item to ask for samples.
    const bool HasData = Row >= 0 && !Samples(FList->topLevelItem(Row)).isEmpty();
    FSave->setEnabled(HasData);
    ShowGraph(HasData);
    if (HasData)
        ShowWave();
}

void TFrameQH_Wave::ButtonReadWaveClick()
{
    const int Row = SelectedRow();
    if (!FForm || Row < 0)
        return;
    // The button stays disabled while the request runs, so a second retrieval cannot be started
    // from it. WaveRetrieved and EnableRead enable it again.
    FRead->setEnabled(false);
    // The old samples are dropped before the request, so a failed retrieval leaves the row empty
    // rather than with its former waveform.
    SetSamples(FList->topLevelItem(Row), QString());
    FSave->setEnabled(false);
    ShowGraph(false);
    TPyrelLogRetrieval::StartWaveform(*FForm, Row);
}

void TFrameQH_Wave::WaveRetrieved(int Slot, const QString &Data)
{
    QTreeWidgetItem *Item = FList->topLevelItem(Slot);
    if (!Item)
        return;
    // The samples go to the row they were requested for, even if another row has been selected in
    // the meantime. The graph is refreshed only when that row is still the selected one.
    SetSamples(Item, Data);
    FRead->setEnabled(true);
    if (SelectedRow() == Slot)
        ListViewWaveSelectItem();
}

void TFrameQH_Wave::EnableRead()
{
    FRead->setEnabled(true);
}

// A row whose header has not been read yet has no time and no milliseconds: its samples are
// drawn around the trigger at 1899-12-30 00:00:00.000, and the caption names the reason only.
void TFrameQH_Wave::ShowWave()
{
    const int Row = SelectedRow();
    if (!FForm || Row < 0)
        return;
    const QTreeWidgetItem *Item = FList->topLevelItem(Row);
    const QString Time = Item->text(ColumnTime);
    const QString Ms = Item->text(ColumnMs);
    const QString Reason = Item->text(ColumnReason);
    // The full scale follows the nominal secondary value and the transformer ratio: Pt2Nominal 120
    // with PTRatio 1 gives 120 * 1.414 * 4 / 3 = 226.24. The product is already floating point
    // when it reaches 4 / 3, so no integer division takes place.
    FTrend->VoltScale = FForm->Pt2Nominal * 1.414 * FForm->PTRatio * 4 / 3;
    FTrend->CurrentScale = FForm->Ct2Nominal * 1.414 * FForm->CTRatio * 4 / 3;
    // The text's blocks are Volts A, I A, Volts B, I B, Volts C, I C; the channels Volts A, B, C,
    // then I A, B, C.
    static const int ChannelOfBlock[TPyrelWaveformSamples::Blocks] = {0, 3, 1, 4, 2, 5};
    const auto Blocks = TPyrelWaveformSamples::BlockValues(Samples(Item));
    // Block 2 of the text, Volts B, goes to channel 1, and block 1, I A, to channel 3.
    for (int B = 0; B < TPyrelWaveformSamples::Blocks; ++B)
        FTrend->ChannelValues[std::size_t(ChannelOfBlock[B])] = Blocks[std::size_t(B)];
    FTrend->InfoCaption = Item->text(0);
    FTrend->InfoText = Reason;
    // An empty or non-numeric cell leaves MsNumber false, and the milliseconds then count as 0.
    bool MsNumber = false;
    const int Milliseconds = Ms.toInt(&MsNumber);
    // Times are in days, so the milliseconds are converted before they are added to the time
    // stamp.
    FTrend->TriggerTime = (Time.isEmpty() ? 0.0 : ParseTimeStamp(Time))
        + (MsNumber ? Milliseconds : 0) * TTrendGeometry::MillisecondDays;
    FTrend->TriggerIndex = TPyrelWaveformSamples::TriggerSample;
    FTrend->SampleInterval = TPyrelWaveformSamples::SampleMilliseconds * TTrendGeometry::MillisecondDays;
    FTrend->PixelsPerSample = PyrelWavePixelsPerSample;
    FTrend->BuildTimeAxis();
    const QString Trigger = TPyrelWaveformFile::TriggerText(Time, Ms);
    FCaption->setText(QStringLiteral("Waveform Graph  [%1]")
                          .arg(Trigger.isEmpty() ? Reason : Trigger + QLatin1Char(' ') + Reason));
    FTrend->Redraw();
}

// Works without a selected row and leaves the list alone; the samples of a new capture still have
// to be retrieved.
void TFrameQH_Wave::ButtonRecCurWaveClick()
{
    RunConfirmedCommand(FForm, QStringLiteral("Are you sure you want to capture waveforms now?"),
                        {QStringLiteral("01,10,10,26,00,01,02,00,01")});
}

void TFrameQH_Wave::ButtonSaveWaveClick()
{
    // The row is taken before the file dialog opens, so the capture written is the one selected at
    // the click.
    const int Row = SelectedRow();
    if (!FForm || Row < 0 || Samples(FList->topLevelItem(Row)).isEmpty())
        return;
    const std::optional<TExportFile> File = AskExportFile();
    // Excel is connected only when the workbook format was chosen. A cancelled dialog or a failed
    // connection ends here, before anything is written.
    if (!File || (File->Format == TExportFormat::Excel && !FForm->ConnectExcel()))
        return;
    // The row as it was when the file was chosen.
    const QTreeWidgetItem *Item = FList->topLevelItem(Row);
    SaveWaveCapture(*File, TPyrelWaveformFile::Rows(Item->text(ColumnTime), Item->text(ColumnMs),
                                                    Item->text(ColumnReason), Samples(Item)));
}
