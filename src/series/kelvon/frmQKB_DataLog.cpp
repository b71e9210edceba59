/*
 * Shows the state of the meter's data log and reads its records into a grid that can be saved to a
 * file. The form holds the read itself: each stage of it returns a step, and Apply turns that step
 * into queued requests, grid rows and texts. ButtonReadClick applies the first step; later ones
 * follow from the answers that TFormKelvon passes to ShowDataLogBlock, until a step reports the
 * end. The form's DataLogReading flag decides which controls are usable, so UpdateReadControls has
 * to run whenever that flag or the link changes.
 */
#include "series/kelvon/frmQKB_DataLog.h"

#include "comm/protocol/QvModbus.h"
#include "comm/protocol/QvModbusTcp.h"
#include "comm/poller/frmPModbus.h"
#include "comm/protocol/glbMain.h"
#include "platform/DateTime.h"
#include "platform/Prompt.h"
#include "series/kelvon/frmKelvonForm.h"
#include "shell/device/ConfirmedCommand.h"
#include "shell/controls/DataLogGrid.h"
#include "shell/controls/PageDisplay.h"
#include "shell/controls/PageLayout.h"
#include "shell/device/SaveRule.h"
#include "shell/device/frmDeviceUI.h"
#include "shell/controls/ValueLabels.h"

#include <QBrush>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The grid's default cell size at 8 points, and its size before the first read.
constexpr int KelvonGridColumnWidth = 50;
constexpr int KelvonGridRowHeight = 18;
constexpr int KelvonGridColumns = 10;
constexpr int KelvonGridRows = 29;   // below the header row

// The order is part of the logic, since the index goes to StartRead and selects the kind of start
// entry. Entries 3 and 4 must stay two places after their record counterparts 1 and 2, because
// ButtonReadClick subtracts 2.
const char *const KelvonReadModes[] = {
    "Read newest 50 records", "Read 1000 records", "Read 64000 records",
    "Read 1000 records (Select Time)", "Read 64000 records (Select Time)",
};

// ShowStatus, FirstRecordTime and ButtonReadClick look the labels up by these names, so a name
// changed here must change there too.
const PageLayout::TReadingName KelvonStatusReadings[] = {
    {"Max Records", "LabelMaxRecords"},
    {"Used Records", "LabelUsedRecords"},
    {"First Record Number", "LabelFirstRecordNum"},
    {"Last Record Number", "LabelLastRecordNum"},
    {"First Record Time", "LabelFirstRecordTime"},
    {"Last Record Time", "LabelLastRecordTime"},
    {"Data Log Status", "LabelDataLogStatus"},
};

template <class T>
T *KelvonLogNamed(T *Control, const char *Name)
{
    Control->setObjectName(QLatin1String(Name));
    return Control;
}

// A number typed in the start edit; 0 when it does not read as one.
qint64 KelvonEditNumber(const QLineEdit *Edit)
{
    bool Ok = false;
    const qint64 Number = Edit->text().trimmed().toLongLong(&Ok);
    return Ok ? Number : 0;
}

}  // namespace

// The cast gives null when the device is not a Kelvon form, which is why the methods test FForm
// before they use it.
TFrameQKB_DataLog::TFrameQKB_DataLog(TFormDeviceUI *AView)
    : TPageFrame(AView), FForm(qobject_cast<TFormKelvonForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQKB_DataLog"));
    AddStatusPanel();
    AddReadPanel();
    AddGrid();
    PageLayout::AddPanelButtom(this);
    FinishCreate({"Panel6", "Panel2", "PanelGrid"});
    // Must come after the panels are made: it uses the buttons, the list, the progress bar and the
    // start row without testing them.
    UpdateReadControls();
}

void TFrameQKB_DataLog::AddStatusPanel()
{
    using namespace PageLayout;
    QFrame *Panel6 = AddPanel(this, "Panel6");
    for (const TReading &Reading : AddReadings(Panel6, KelvonStatusReadings, 4))
        ShowInBlue(Reading.Value);
    auto *Clear = AddButton(Panel6, FirstRow(Panel6) + 3, 2, "ButtonClearDataLog", QStringLiteral("Clear Data Log"));
    connect(Clear, &QPushButton::clicked, this, &TFrameQKB_DataLog::ButtonClearDataLogClick);
}

void TFrameQKB_DataLog::AddReadPanel()
{
    using namespace PageLayout;
    QFrame *Panel2 = AddPanel(this, "Panel2");
    QGridLayout *Grid = GridOf(Panel2);
    const int Row = FirstRow(Panel2);
    FCombo = KelvonLogNamed(new QComboBox(Panel2), "ComboReadRecordsCount");
    for (const char *Mode : KelvonReadModes)
        FCombo->addItem(QLatin1String(Mode));
    FCombo->setCurrentIndex(0);
    Grid->addWidget(FCombo, Row, 0, 1, 2);

    FStartRow.emplace(Panel2, Grid, Row,
                      TDataLogStartNames{"Start Record Number", "EditStartRecordNum", "Range: 1~2147483647"});

    FRead = AddButton(Panel2, Row + 1, 0, "ButtonRead", QStringLiteral("Read"));
    FStop = AddButton(Panel2, Row + 1, 1, "ButtonStop", QStringLiteral("Stop"));
    FSave = AddButton(Panel2, Row + 1, 2, "ButtonSaveToFile", QStringLiteral("Save to File"));
    FDescription = AddValue(Panel2, Row + 1, 3, "LabelDescription");
    FProgress = KelvonLogNamed(new QProgressBar(Panel2), "ProgressRead");
    FProgress->setRange(0, 100);
    FProgress->hide();
    Grid->addWidget(FProgress, Row + 2, 0, 1, 4);
    FRemaining = AddValue(Panel2, Row + 2, 4, "LabelRemainingTime");
    FRemaining->hide();

    // Connected only after the list is filled and the start row exists. Adding the first entry
    // already changes the current index, and the handler uses FStartRow.
    connect(FCombo, &QComboBox::currentIndexChanged, this, &TFrameQKB_DataLog::ComboReadRecordsCountChange);
    connect(FRead, &QPushButton::clicked, this, &TFrameQKB_DataLog::ButtonReadClick);
    connect(FStop, &QPushButton::clicked, this, &TFrameQKB_DataLog::ButtonStopClick);
    connect(FSave, &QPushButton::clicked, this, &TFrameQKB_DataLog::ButtonSaveToFileClick);
}

void TFrameQKB_DataLog::AddGrid()
{
    using namespace PageLayout;
    QFrame *PanelGrid = AddPanel(this, "PanelGrid");
    FGrid = KelvonLogNamed(new QTableWidget(KelvonGridRows, KelvonGridColumns, PanelGrid), "StringGridDataLog");
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    GridOf(PanelGrid)->addWidget(FGrid, FirstRow(PanelGrid), 0);
    PanelGrid->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

// The cells grow with the text size: none at 8 points.
void TFrameQKB_DataLog::FitToTextSize()
{
    // A font sized in pixels reports -1 points and counts as 8 here. At 8 points a column is 50 +
    // 48 - 48 = 50 wide, at 10 points 50 + 60 - 48 = 62.
    const int Points = qMax(8, font().pointSize());
    FGrid->horizontalHeader()->setDefaultSectionSize(KelvonGridColumnWidth + 6 * Points - 48);
    // The least row height is the grid's text and the header's margins: the hidden row header
    // would measure it in a font it may not have taken yet when the size changes in place.
    QHeaderView *Rows = FGrid->verticalHeader();
    const int Least = FGrid->fontMetrics().height()
                    + 2 * Rows->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, Rows);
    Rows->setMinimumSectionSize(Least);
    // At 10 points this asks for 18 + 10 - 8 = 20, unless the text and its margins need more.
    Rows->setDefaultSectionSize(qMax(KelvonGridRowHeight + Points - 8, Least));
}

bool TFrameQKB_DataLog::Polling() const
{
    return FForm && FForm->Connection && View() && View()->Polling();
}

// Brings the controls in line with the link and the read. Reading needs a polling link and no read
// under way, stopping needs both the link and a read, while saving works without a link because it
// uses only the grid. The description gives way to the progress bar and the remaining time during
// a read.
void TFrameQKB_DataLog::UpdateReadControls()
{
    const bool Reading = FForm && FForm->DataLogReading;
    const bool IsPolling = Polling();
    FRead->setEnabled(IsPolling && !Reading);
    FStop->setEnabled(IsPolling && Reading);
    FSave->setEnabled(!Reading);
    FCombo->setEnabled(!Reading);
    // Called directly because the index has not changed, so no signal would come, yet whether the
    // start may be edited also depends on the running read.
    ComboReadRecordsCountChange(FCombo->currentIndex());
    FDescription->setVisible(!Reading);
    FProgress->setVisible(Reading);
    FRemaining->setVisible(Reading);
}

// Taken from the settings image; 0 stands for no form or a text that does not read as a number.
int TFrameQKB_DataLog::LoggingInterval() const
{
    bool Ok = false;
    const int Interval = FForm ? FForm->Settings.Str(u"LoggingInterval").trimmed().toInt(&Ok) : 0;
    return Ok ? Interval : 0;
}

// Parsed back from the label, so it is the time last shown by ShowStatus. The matching record
// number comes from the form, which is given the same status answer.
TDateTime TFrameQKB_DataLog::FirstRecordTime() const
{
    return ParseTimeStamp(TValueLabels::TextOf(findChild<QLabel *>(QStringLiteral("LabelFirstRecordTime"))));
}

qint64 TFrameQKB_DataLog::FirstRecordNo() const
{
    return FForm ? FForm->FirstRecordNo : 0;
}

// Record modes show the start record, time modes the pickers; a switch carries the start over
// by the log's interval from its first record.
void TFrameQKB_DataLog::ComboReadRecordsCountChange(int Index)
{
    // Noted first, so that the start is converted only when the kind of entry really changes.
    // Going from mode 1 to 2 leaves the typed record number as it is.
    const bool PickersShown = FStartRow->TimeShown();
    if (Index == 0) {
        FStartRow->SetStartEditable(false);
        if (PickersShown)
            SwitchToRecordEntry();
    } else if (Index == 1 || Index == 2) {
        const bool Reading = FForm && FForm->DataLogReading;
        FStartRow->SetStartEditable(!Reading);
        if (!Reading && PickersShown)
            SwitchToRecordEntry();
    } else {
        // A running read needs no test here: ButtonReadClick has already moved a time mode to its
        // record mode, and the list is disabled while the read runs.
        FStartRow->SetStartEditable(true);
        if (FStartRow->RecordShown())
            SwitchToTimeEntry();
    }
}

void TFrameQKB_DataLog::SwitchToRecordEntry()
{
    FStartRow->ShowStartTime(false);
    FStartRow->CarryTimeToRecord(FirstRecordTime(), LoggingInterval(), FirstRecordNo());
}

void TFrameQKB_DataLog::SwitchToTimeEntry()
{
    FStartRow->ShowStartTime(true);
    FStartRow->CarryRecordToTime(KelvonEditNumber(FStartRow->Edit()), FirstRecordTime(), LoggingInterval(),
                                 FirstRecordNo(), TDataLogStartRow::TSeconds::Kept);
}

void TFrameQKB_DataLog::ButtonReadClick()
{
    if (!FForm || !Prompt::confirm(QStringLiteral("Are you sure you want to start reading it?")))
        return;
    // Mode 3 becomes 1 and mode 4 becomes 2. The change signal runs ComboReadRecordsCountChange at
    // once, which carries the picked time into the start edit, so this must come before the edit
    // is read for StartRead.
    if (FCombo->currentIndex() >= 3)
        FCombo->setCurrentIndex(FCombo->currentIndex() - 2);   // the picked time becomes a record
    FDescription->clear();
    FRemaining->clear();
    FProgress->setValue(0);
    FGrid->clearContents();
    bool Ok = false;
    // The count comes from the status label; while that holds no number, StartRead is given 0.
    const qint64 Used = TValueLabels::TextOf(findChild<QLabel *>(QStringLiteral("LabelUsedRecords"))).trimmed().toLongLong(&Ok);
    const TKelvonDataLogStep Step =
        FForm->StartRead(FCombo->currentIndex(), KelvonEditNumber(FStartRow->Edit()), Ok ? Used : 0);
    Apply(Step);
    // Apply refreshes the controls only for a step that ended the read, so a read that goes on
    // needs this call to enable Stop and lock the list.
    UpdateReadControls();
}

void TFrameQKB_DataLog::ButtonStopClick()
{
    // The form ends the outstanding requests and the read but does not refresh this page, hence
    // the call below. The rows already in the grid are not cleared here.
    if (FForm)
        FForm->StopDataLogRead();
    UpdateReadControls();
}

void TFrameQKB_DataLog::ButtonClearDataLogClick()
{
    if (FForm)
        RunConfirmedCommand(FForm, QStringLiteral("Are you sure you want to clear data log?"),
                            {QLatin1String(TKelvonDataLogRead::ClearCommand)});
}

void TFrameQKB_DataLog::ButtonSaveToFileClick()
{
    // Without a chosen file nothing is saved. Otherwise the chosen format alone picks the writer.
    const std::optional<TExportFile> File = AskExportFile(FDescription->text());
    if (!File)
        return;
    switch (File->Format) {
    case TExportFormat::Text: SaveGridAsText(File->FileName); break;
    case TExportFormat::Csv: SaveGridAsCsv(File->FileName); break;
    case TExportFormat::Excel: SaveGridAsExcel(File->FileName); break;
    }
}

bool TFrameQKB_DataLog::SaveGridAsText(const QString &FileName) const
{
    return DataLogGrid::SaveGridAsLines(FGrid, FileName, QLatin1Char('\t'));
}

bool TFrameQKB_DataLog::SaveGridAsCsv(const QString &FileName) const
{
    return DataLogGrid::SaveGridAsLines(FGrid, FileName, QLatin1Char(','));
}

bool TFrameQKB_DataLog::SaveGridAsExcel(const QString &FileName) const
{
    // The tests run left to right, so no workbook is attempted without a form or when Excel cannot
    // be connected.
    return FForm && FForm->ConnectExcel() && DataLogGrid::SaveGridAsWorkbook(FGrid, FileName);
}

// Receives the register answers that arrive while this page is on show, not just those of the log.
// Start address and word count must both match, and any other block is dropped here. A status only
// fills the labels, while a layout or a window of records moves the read on through Apply.
void TFrameQKB_DataLog::ShowDataLogBlock(quint16 StartAddr, const QVector<quint16> &Values)
{
    if (!FForm)
        return;
    if (StartAddr == 0x0700 && Values.size() == TKelvonDataLogRead::StatusWords)
        ShowStatus(Values);
    else if (StartAddr == 0x0500 && Values.size() == TKelvonDataLogRead::LayoutWords)
        Apply(FForm->Layout(Values));
    else if (StartAddr == 0x0600 && Values.size() == TKelvonDataLogRead::WindowWords)
        Apply(FForm->Window(Values, AnswerTime()));
}

void TFrameQKB_DataLog::ShowStatus(const QVector<quint16> &Values)
{
    // The form takes the status as well, since FirstRecordNo is read from there when a start is
    // converted between time and record. FForm was tested by ShowDataLogBlock.
    FForm->TakeStatus(Values);
    const TKelvonDataLogRead::TStatus Status = TKelvonDataLogRead::DecodeStatus(Values);
    const std::pair<const char *, QString> Texts[] = {
        {"LabelMaxRecords", QString::number(Status.MaxRecords)},
        {"LabelUsedRecords", QString::number(Status.UsedRecords)},
        {"LabelFirstRecordNum", QString::number(Status.FirstRecordNo)},
        {"LabelLastRecordNum", QString::number(Status.LastRecordNo)},
        {"LabelFirstRecordTime", Status.FirstRecordTime},
        {"LabelLastRecordTime", Status.LastRecordTime},
        {"LabelDataLogStatus", Status.Erasing ? QStringLiteral("Being erased") : QStringLiteral("Normal")},
    };
    for (const auto &[Name, Text] : Texts)
        findChild<QLabel *>(QLatin1String(Name))->setText(Text);
}

// Picks the query interval of the protocol in use and passes it on with the kind of link. Without
// a connection it works with an interval of 0 and the serial case.
int TFrameQKB_DataLog::AnswerTime() const
{
    const TFormPModbus *Link = FForm ? FForm->Connection : nullptr;
    if (!Link)
        return TKelvonDataLogRead::AnswerTime(0, false);
    const int Interval = Link->IsTcp ? Link->ModbusTcp->QueryInterval : Link->ModbusRtu->QueryInterval;
    return TKelvonDataLogRead::AnswerTime(Interval, Link->IsTcp);
}

void TFrameQKB_DataLog::SetHeader(const QStringList &Header)
{
    // Removes cells and headers but keeps the grid's size, so the counts are set separately. The
    // single empty row left here is what Apply recognises as the place for the first record.
    FGrid->clear();
    FGrid->setColumnCount(int(Header.size()));
    FGrid->setRowCount(1);
    FGrid->setHorizontalHeaderLabels(Header);
    // The widths follow the text size through the default section size. With 50 the record number
    // gets 50, the time 125 and each value column 75.
    const int Width = FGrid->horizontalHeader()->defaultSectionSize();
    FGrid->setColumnWidth(0, Width);
    FGrid->setColumnWidth(1, Width * 5 / 2);
    for (int C = 2; C < FGrid->columnCount(); ++C)
        FGrid->setColumnWidth(C, Width * 3 / 2);
}

// What a step of the read reports: its requests queued, its rows added below the last (the
// empty row the layout left is used first), the read's controls when it ended, then its box.
void TFrameQKB_DataLog::Apply(const TKelvonDataLogStep &Step)
{
    // Every caller has tested FForm before it gets here. A step without requests leaves the queue
    // unchanged.
    FForm->CommandQueue << Step.Requests;
    // Must precede the rows: it clears the grid and sets the column count that limits the cells
    // filled below.
    if (!Step.Header.isEmpty())
        SetHeader(Step.Header);
    if (!Step.Rows.isEmpty()) {
        const QTableWidgetItem *First = FGrid->rowCount() == 1 ? FGrid->item(0, 0) : nullptr;
        // After a new header the only row has no item, so ten records fill rows 0 to 9 and the
        // next block starts at row 10. If the first block held one record, that row has text and
        // the next block starts at row 1.
        int Row = FGrid->rowCount() == 1 && (!First || First->text().isEmpty()) ? 0 : FGrid->rowCount();
        FGrid->setRowCount(Row + int(Step.Rows.size()));
        for (const TKelvonDataLogRow &Record : Step.Rows) {
            QStringList Texts = {QString::number(Record.RecordNo), Record.Time};
            Texts << Record.Values;
            // Stops at the shorter of the two, so values beyond the header's columns are not shown
            // and missing ones leave their cells empty.
            for (int C = 0; C < Texts.size() && C < FGrid->columnCount(); ++C) {
                auto *Item = new QTableWidgetItem(Texts.at(C));
                Item->setForeground(QBrush(Qt::blue));
                // The grid takes ownership of the item.
                FGrid->setItem(Row, C, Item);
            }
            ++Row;
        }
    }
    // A negative number means the step reports no progress, whereas 0 is a real value. StartEdit
    // follows the same rule, and an empty text below leaves its label as it was.
    if (Step.Progress >= 0)
        FProgress->setValue(Step.Progress);
    if (!Step.Remaining.isEmpty())
        FRemaining->setText(Step.Remaining);
    if (!Step.Description.isEmpty())
        FDescription->setText(Step.Description);
    if (Step.StartEdit >= 0)
        FStartRow->Edit()->setText(QString::number(Step.StartEdit));
    if (Step.Ended)
        UpdateReadControls();
    if (!Step.Message.isEmpty())
        Prompt::message(Step.Caption, Step.Message, Step.Icon);
}
