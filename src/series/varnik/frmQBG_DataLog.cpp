/*
 * Reads the meter's data logs into a grid and leads a read from the user's choice to its end. The
 * Read button checks the logs' state, turns the chosen mode into a range of record offsets, sizes
 * the grid and has the form start the reading. Answers come in through ShowDataLogBlock: a window
 * fills the rows of its records, and the one asked for also queues a status read, whose answer
 * continues the range or ends it. Range, offsets and pending flags live in the form rather than
 * the page, so a new page resets the reading state first.
 */
#include "series/varnik/frmQBG_DataLog.h"

#include "comm/protocol/QvModbus.h"
#include "comm/protocol/QvModbusTcp.h"
#include "comm/poller/frmPModbus.h"
#include "comm/protocol/glbMain.h"
#include "platform/EConvertError.h"
#include "platform/Prompt.h"
#include "platform/TextConvert.h"
#include "series/varnik/VarnikDataLogDisplay.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/controls/DataLogGrid.h"
#include "shell/controls/PageDisplay.h"
#include "shell/controls/PageLayout.h"
#include "shell/device/SaveRule.h"
#include "shell/controls/ValueLabels.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

using namespace PageLayout;

namespace {

// The grid's default cell size at 8 points, as designed.
const int DesignColumnWidth = 64;
const int DesignRowHeight = 24;

// One read of 12 registers per log, at 0x6100, 0x6200 and 0x6300, indexed by the log number
// counted from 0.
const char *const StatusReads[3] = {"01,03,61,00,00,0C", "01,03,62,00,00,0C", "01,03,63,00,00,0C"};

// The value labels of a log's group, with their captions.
const std::pair<const char *, const char *> LogReadings[] = {
    {"Record Size", "LabelRecordSize"},
    {"First Record Time Stamp", "LabelFirstRecord"},
    {"Last Record Time Stamp", "LabelLastRecord"},
    {"Max Records", "LabelMaxRecords"},
    {"Used Records", "LabelUsedRecord"},
    {"Window Status", "LabelWindowStatus"},
};

// ButtonReadAllClick compares the window status labels with these two texts, so they must match
// what the labels are given letter for letter.
const QString ErasingText = QStringLiteral("Memory is being erased");
const QString SettingErrorText = QStringLiteral("Setting Error");

template <class T>
T *Named(T *Control, const char *Name)
{
    Control->setObjectName(QLatin1String(Name));
    return Control;
}

// Object names count the logs from 1 while the code counts from 0: "LabelUsedRecord" with LogIndex
// 0 gives "LabelUsedRecord1".
QString Numbered(const char *Name, int LogIndex)
{
    return QStringLiteral("%1%2").arg(QLatin1String(Name)).arg(LogIndex + 1);
}

// Rounding half to even, as the meter program's own arithmetic does.
qint64 RoundEven(double Value)
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return qint64(std::nearbyint(Value));
}

TDateTime Year2000()
{
    return DateTime::EncodeDate(2000, 1, 1);
}

}  // namespace

TFrameQBG_DataLog::TFrameQBG_DataLog(TFormDeviceUI *AView)
    : TPageFrame(AView), FForm(qobject_cast<TFormVarnikForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQBG_DataLog"));
    AddTopPanel();
    AddLogGroups();
    AddGrid();
    AddPanelButtom(this);
    FinishCreate({"Panel6", "Panel2", "PanelGrid"});
    FStop->setEnabled(false);
    if (!FForm)
        return;
    // A new page: the log settings are read again, and no read of an earlier page goes on.
    FForm->StopDataLogReading();
    FForm->DataLogHeadersRead = false;
    FForm->DataLogStatusPending.fill(false);
    FForm->DataLogReading.fill(false);
    // No record has offset -1, so ShowWindow takes no window for the requested one until a read
    // asks for it.
    FForm->DataLogRequestedOffset.fill(-1);
    // The callback holds this page's pointer, which is why the destructor clears it.
    FForm->OnDataLogReadingEnded = [this](int, const QString &Reason) { EndRead(Reason); };
}

void TFrameQBG_DataLog::FitToTextSize()
{
    // A column gains 6 pixels and a row 1 pixel for each point above 8: at 10 points 64 + 60 - 48
    // = 76 wide and 24 + 2 = 26 high. A font sized in pixels reports -1 points, which counts as 8.
    const int Points = qMax(8, font().pointSize());
    FGrid->horizontalHeader()->setDefaultSectionSize(DesignColumnWidth + 6 * Points - 48);
    FGrid->verticalHeader()->setDefaultSectionSize(DesignRowHeight + Points - 8);
}

TFrameQBG_DataLog::~TFrameQBG_DataLog()
{
    // The form can outlive the page, and a callback left in it would run on a destroyed object.
    if (FForm)
        FForm->OnDataLogReadingEnded = nullptr;
}

void TFrameQBG_DataLog::AddTopPanel()
{
    QFrame *Panel6 = AddPanel(this, "Panel6");
    QGridLayout *Grid = GridOf(Panel6);
    const int Row = FirstRow(Panel6);
    FLogCombo = Named(new QComboBox(Panel6), "ComboDataLog");
    FLogCombo->addItems({QStringLiteral("Data Log 1 "), QStringLiteral("Data Log 2 "), QStringLiteral("Data Log 3 ")});
    FLogCombo->setCurrentIndex(0);
    FCountCombo = Named(new QComboBox(Panel6), "ComboDataCount");
    // The item order is the mode number used by the other methods: 0 the newest records, 1 and 2
    // from a record number, 3 and 4 from a time. Modes 3 and 4 must stay two places after the mode
    // with the same count, since ButtonReadAllClick subtracts 2.
    FCountCombo->addItems({QStringLiteral("Read newest 50 records"), QStringLiteral("Read 1000 records"),
                           QStringLiteral("Read 64000 records"), QStringLiteral("Read 1000 records (Select Time)"),
                           QStringLiteral("Read 64000 records (Select Time)")});
    FCountCombo->setCurrentIndex(0);
    Grid->addWidget(FLogCombo, Row, 0);
    Grid->addWidget(FCountCombo, Row, 1);

    FStartRow.emplace(Panel6, Grid, Row, TDataLogStartNames{"Start Record Num", "EditStartRecord", "Range: 1~Used"});

    FRead = AddButton(Panel6, Row + 1, 0, "ButtonReadAll", QStringLiteral("Read"));
    FRead->setEnabled(false);
    FStop = AddButton(Panel6, Row + 1, 1, "ButtonStopReading", QStringLiteral("Stop"));
    AddButton(Panel6, Row + 1, 2, "ButtonSave", QStringLiteral("Save to File"));
    FDescription = AddValue(Panel6, Row + 1, 3, "LabelDescription");
    FProgress = Named(new QProgressBar(Panel6), "ProgressRead");
    FProgress->setRange(0, 100);
    FProgress->hide();
    Grid->addWidget(FProgress, Row + 2, 0, 1, 4);
    FRemaining = AddValue(Panel6, Row + 2, 4, "LabelRemainingTime");
    FRemaining->hide();

    // Connected only after the lists are filled and FStartRow exists: filling an empty combo box
    // already changes its index, and ComboDataCountChange uses FStartRow unchecked.
    connect(FCountCombo, &QComboBox::currentIndexChanged, this, &TFrameQBG_DataLog::ComboDataCountChange);
    connect(FRead, &QPushButton::clicked, this, &TFrameQBG_DataLog::ButtonReadAllClick);
    // True marks a stop by the user, who is asked to confirm; the code's own calls pass false and
    // skip the question.
    connect(FStop, &QPushButton::clicked, this, [this] { ButtonStopReadingClick(true); });
    connect(findChild<QPushButton *>(QStringLiteral("ButtonSave")), &QPushButton::clicked, this,
            &TFrameQBG_DataLog::ButtonSaveClick);
}

void TFrameQBG_DataLog::AddLogGroups()
{
    QFrame *Panel2 = AddPanel(this, "Panel2");
    QGridLayout *Grid = GridOf(Panel2);
    const int Row = FirstRow(Panel2);
    for (int L = 0; L < 3; ++L) {
        auto *Group = new QGroupBox(QStringLiteral("Data Log %1").arg(L + 1), Panel2);
        Group->setObjectName(Numbered("DataLog", L));
        auto *Readings = new QGridLayout(Group);
        int R = 0;
        for (const auto &[Caption, Name] : LogReadings) {
            Readings->addWidget(new QLabel(QLatin1String(Caption), Group), R, 0);
            auto *Value = new QLabel(Group);
            // LogLabelText finds the label again by this name, so the names in LogReadings and
            // those asked for elsewhere have to agree.
            Value->setObjectName(Numbered(Name, L));
            Readings->addWidget(Value, R++, 1);
        }
        Grid->addWidget(Group, Row, L);
    }
}

void TFrameQBG_DataLog::AddGrid()
{
    QFrame *PanelGrid = AddPanel(this, "PanelGrid");
    FGrid = Named(new QTableWidget(PanelGrid), "StringGridDataLog");
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    GridOf(PanelGrid)->addWidget(FGrid, FirstRow(PanelGrid), 0);
    PanelGrid->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

QString TFrameQBG_DataLog::LogLabelText(const char *Name, int LogIndex) const
{
    const auto *Label = findChild<QLabel *>(Numbered(Name, LogIndex));
    return TValueLabels::TextOf(Label);
}

int TFrameQBG_DataLog::ChosenLogInterval() const
{
    if (!FForm)
        return 0;
    // The first log's key is "Log1_Interval". Text that is no integer gives 0, the same as a page
    // without a form.
    bool Ok = false;
    const int Interval = FForm->Settings.Str(Numbered("Log", FLogCombo->currentIndex()) + QStringLiteral("_Interval"))
                             .trimmed()
                             .toInt(&Ok);
    return Ok ? Interval : 0;
}

qint64 TFrameQBG_DataLog::StartRecordOfTime(TDateTime T, TDateTime F, int Interval)
{
    return DataLogGrid::StartRecordOfTime(T, F, Interval, 1);
}

TDateTime TFrameQBG_DataLog::TimeOfStartRecord(const QString &StartText, TDateTime F, int Interval)
{
    int Start = 0;
    // Text that is no integer gives the start of 2000 instead of an error, so the switch to a time
    // mode still has a time to show.
    if (!TextConvert::TryStrToInt(StartText.trimmed(), Start))
        return Year2000();
    return DataLogGrid::TimeOfStartRecord(Start, F, Interval, 1);
}

// Between a record mode (0..2) and a time mode (3, 4) the start goes over by the log's interval
// and its first record's time stamp.
void TFrameQBG_DataLog::ComboDataCountChange(int Mode)
{
    FStartRow->SetStartEditable(Mode != 0);
    // A change within one kind, such as mode 1 to 2 or 3 to 4, needs no conversion and leaves the
    // start as entered.
    const bool TimeMode = Mode >= 3;
    if (TimeMode == FStartRow->TimeShown())
        return;
    const int Log = FLogCombo->currentIndex();
    const TDateTime First = ParseTimeStamp(LogLabelText("LabelFirstRecord", Log));
    const int Interval = ChosenLogInterval();
    if (!TimeMode)
        FStartRow->CarryTimeToRecord(First, Interval, 1);
    else
        FStartRow->SetPickedTime(TimeOfStartRecord(FStartRow->Edit()->text(), First, Interval),
                                 TDataLogStartRow::TSeconds::Dropped);
    FStartRow->ShowStartTime(TimeMode);
}

void TFrameQBG_DataLog::ReadRange(int Mode, qint64 Used, qint64 Start, qint64 &First, qint64 &Last)
{
    // When fewer than NewestRecords are stored, all of them are read, from 0 to Used - 1. An empty
    // log would give a last offset of -1, so ButtonReadAllClick does not ask for a range then.
    if (Mode == 0) {
        First = Used >= NewestRecords ? Used - NewestRecords : 0;
        Last = Used >= NewestRecords ? First + NewestRecords - 1 : Used - 1;
        return;
    }
    // Start counts from 1, offsets from 0, and both ends belong to the range. In mode 1 with Used
    // 1200, Start 101 gives 100 to 1099, the full 1000 records; Start 301 leaves only 900, so the
    // range ends at the last record, 300 to 1199.
    const qint64 Count = Mode == 1 ? 1000 : 64000;
    First = Start - 1;
    Last = Used - Start + 1 >= Count ? Start + Count - 2 : Used - 1;
}

// The start record must name a stored record: before the first or after the last there is no
// window to read.
bool TFrameQBG_DataLog::SetReadRange(int Mode)
{
    const int Log = FLogCombo->currentIndex();
    const qint64 Used = FForm->DataLogUsedRecords[std::size_t(Log)];
    // Mode 0 ignores the start, so whatever stands in the edit field is not parsed there.
    qint64 Start = 1;
    if (Mode != 0) {
        // Empty text fails here too. The exception is caught in ButtonReadAllClick, which shows it
        // and starts nothing; a number out of range gets its own message and a false result
        // instead.
        bool Ok = false;
        const QString Text = FStartRow->Edit()->text();
        Start = Text.trimmed().toLongLong(&Ok);
        if (!Ok)
            throw EConvertError::OfText(Text, QStringLiteral("is not a valid integer value"));
        if (Start < 1 || Start > Used) {
            Prompt::message(QStringLiteral("Prompt"), QStringLiteral("Range: 1~Used"), PromptIcon::Information);
            return false;
        }
    }
    ReadRange(Mode, Used, Start, FForm->DataLogFirstOffset, FForm->DataLogLastOffset);
    return true;
}

void TFrameQBG_DataLog::ButtonReadAllClick()
{
    if (!FForm)
        return;
    const int Log = FLogCombo->currentIndex();
    // An erase in one log blocks a read of any log, whereas the setting error below counts only
    // for the chosen one.
    for (int L = 0; L < 3; ++L)
        if (LogLabelText("LabelWindowStatus", L) == ErasingText) {
            Prompt::message(QStringLiteral("Prompt"), QStringLiteral("Memory is being erased, please wait and try later."),
                            PromptIcon::Information);
            return;
        }
    if (LogLabelText("LabelWindowStatus", Log) == SettingErrorText) {
        Prompt::message(QStringLiteral("Prompt"),
                        QStringLiteral("The value of Record Size is wrong. Please set Data Log %1 Settings again.")
                            .arg(Log + 1),
                        PromptIcon::Information);
        return;
    }
    if (!Prompt::confirm(QStringLiteral("Are you sure you want to read the data log?")))
        return;
    // The change of index runs ComboDataCountChange before the next statement, so the start field
    // holds a record number when SetReadRange reads it. The combo box stays in the record mode
    // afterwards.
    if (FCountCombo->currentIndex() >= 3)
        FCountCombo->setCurrentIndex(FCountCombo->currentIndex() - 2);   // converts the time
    // An empty log skips the range check but still goes through the steps below, so the old rows
    // are cleared before the read ends.
    const qint64 Used = FForm->DataLogUsedRecords[std::size_t(Log)];
    try {
        if (Used > 0 && !SetReadRange(FCountCombo->currentIndex()))
            return;
    } catch (const EConvertError &Error) {
        Prompt::message(QStringLiteral("Error"), Error.message(), PromptIcon::Error);
        return;
    }

    FDescription->setText(FLogCombo->currentText());
    FProgress->setValue(0);
    FRemaining->clear();
    FStop->setEnabled(true);
    // Log, count and start stay locked during a read: ShowWindow, for one, takes the caption of
    // the log from the combo box while windows arrive.
    for (QWidget *Control : std::initializer_list<QWidget *>{FRead, FLogCombo, FCountCombo, FStartRow->Edit()})
        Control->setEnabled(false);
    FGrid->clearContents();
    FForm->DataLogHeadersRead = false;
    FForm->DataLogRequestedOffset.fill(-1);
    // Nothing is stored, so no request is made; the stop path brings back the controls just
    // locked.
    if (Used == 0) {
        ButtonStopReadingClick(false);
        return;
    }
    FForm->DataLogRecordSize[std::size_t(Log)] = LogLabelText("LabelRecordSize", Log).trimmed().toInt();
    // Both ends count, hence the + 1: offsets 100 to 1099 make 1000 rows. The rows must exist
    // before the first window comes, because ShowWindow skips records beyond the row count.
    SetUpGrid(Log, FForm->DataLogLastOffset - FForm->DataLogFirstOffset + 1);
    FProgress->show();
    FRemaining->show();
    // When the form does not start the reading, the controls must come back here, or the page
    // would stay locked.
    if (!FForm->StartDataLogReading(Log, FForm->DataLogFirstOffset, FForm->DataLogLastOffset))
        ButtonStopReadingClick(false);
}

// One row per record of the range, not per record stored: the range is at most 64000 records.
void TFrameQBG_DataLog::SetUpGrid(int LogIndex, qint64 Rows)
{
    // Each log has its own register list, so titles and column count are set anew for each read.
    const QStringList Titles = TFormVarnikForm::DataLogGridTitles(FForm->DataLogRegisterLists[std::size_t(LogIndex)]);
    FGrid->clear();
    FGrid->setColumnCount(int(Titles.size()));
    FGrid->setHorizontalHeaderLabels(Titles);
    FGrid->setRowCount(int(qBound(qint64(0), Rows, qint64(64000))));
    const int Width = FGrid->horizontalHeader()->defaultSectionSize();
    // Whole-number arithmetic: a default width of 64 gives 160 for column 1 and 96 for the later
    // ones; column 0 is not widened.
    FGrid->setColumnWidth(1, Width * 5 / 2);
    for (int C = 2; C < FGrid->columnCount(); ++C)
        FGrid->setColumnWidth(C, Width * 3 / 2);
}

void TFrameQBG_DataLog::ButtonStopReadingClick(bool Clicked)
{
    // Declining leaves everything as it is, and the read goes on.
    if (Clicked && !Prompt::confirm(QStringLiteral("Are you sure you want to stop reading the data log?")))
        return;
    if (FForm)
        FForm->StopDataLogReading();
    RestoreControls();
}

// A read that ended without Stop: the controls as after Stop, and why it ended where the
// remaining time stood.
void TFrameQBG_DataLog::EndRead(const QString &Reason)
{
    if (FForm)
        FForm->DataLogStopped.fill(true);
    // RestoreControls hides the remaining time, so the reason has to be set and shown after it.
    // The next Read clears the text.
    RestoreControls();
    FRemaining->setText(QStringLiteral("Reading stopped: %1").arg(Reason));
    FRemaining->show();
}

void TFrameQBG_DataLog::RestoreControls()
{
    FStop->setEnabled(false);
    // The counterpart of the locking in ButtonReadAllClick: a control locked there must be listed
    // here too, or it stays disabled after the read.
    for (QWidget *Control : std::initializer_list<QWidget *>{FRead, FLogCombo, FCountCombo, FStartRow->Edit()})
        Control->setEnabled(true);
    FProgress->hide();
    FRemaining->hide();
}

void TFrameQBG_DataLog::ButtonSaveClick()
{
    if (!FForm)
        return;
    // An empty result means there is no file to write, and the grid stays untouched.
    const std::optional<TExportFile> File = AskExportFile(FDescription->text());
    if (!File)
        return;
    switch (File->Format) {
    case TExportFormat::Text: FForm->SaveDataLogGridToText(FGrid, File->FileName); break;
    case TExportFormat::Csv: FForm->SaveDataLogGridToCsv(FGrid, File->FileName); break;
    case TExportFormat::Excel: FForm->SaveDataLogGridToExcel(FGrid, File->FileName); break;
    }
}

void TFrameQBG_DataLog::ShowDataLogBlock(const TVarnikDataLogBlock &Block)
{
    if (!FForm)
        return;
    // StatusLog is the log number of a status block and negative for a window, so a block takes
    // exactly one of the two ways.
    if (Block.StatusLog >= 0)
        ShowStatus(Block);
    else
        ShowWindow(Block);
}

void TFrameQBG_DataLog::ShowWindow(const TVarnikDataLogBlock &Block)
{
    const TVarnikDataLogWindow &W = Block.Window;
    // Stored for all three logs before the block is judged, so a block with a memory state updates
    // the count too.
    FForm->DataLogWindowRecords.fill(W.RecordCount);
    if (Block.MemoryState) {
        // A meter in a memory state serves no further window: a running read ends here.
        const int Running = FForm->RunningDataLog();
        // A negative number means that no read runs, and there is nothing to abandon.
        if (Running >= 0)
            FForm->AbandonDataLogReading(VarnikDataLogWindowStatus(W.Status, Running));
        return;
    }
    FForm->DataLogNextOffset.fill(W.FirstOffset);
    const int L = W.LogIndex;
    // The log number indexes the form's three-element arrays below, so anything outside 0..2 must
    // end here.
    if (!Block.Records || L < 0 || L > 2)
        return;
    // This is the window the read asked for: its status read is queued and marked as pending,
    // which lets ShowStatus move the read on. A window at another offset can still fill rows but
    // does not advance the read.
    if (qint64(W.FirstOffset) == FForm->DataLogRequestedOffset[std::size_t(L)]) {
        FForm->CommandQueue << QLatin1String(StatusReads[L]);
        FForm->DataLogStatusPending[std::size_t(L)] = true;
    }
    // Kept for ShowStatus, which uses size and offset to decide whether the range goes on.
    FForm->DataLogWindowSize = W.RecordCount;
    FForm->DataLogWindowOffset = W.FirstOffset;
    const QStringList &List = FForm->DataLogRegisterLists[std::size_t(L)];
    FForm->DataLogListInUse = &FForm->DataLogRegisterLists[std::size_t(L)];
    int LastRow = -1;
    for (int J = 0; J < W.Records.size(); ++J) {
        // The row is the record's distance from the start of the range: with first offset 100, the
        // third record (J 2) of a window at 108 goes to row 10. Records before or after the range,
        // as in a last window reaching past its end, are skipped.
        const qint64 Row = qint64(W.FirstOffset) + J - FForm->DataLogFirstOffset;
        if (Row < 0 || Row >= FGrid->rowCount())
            continue;
        const QStringList Texts = FForm->DataLogRecordTexts(W.Records.at(J), List);
        // The table owns its items and deletes the one being replaced, so the same window may
        // arrive twice.
        for (int C = 0; C < Texts.size() && C < FGrid->columnCount(); ++C)
            FGrid->setItem(int(Row), C, new QTableWidgetItem(Texts.at(C)));
        LastRow = int(Row);
    }
    // With no record inside the range, description and progress keep what they showed.
    if (LastRow < 0)
        return;
    // Row 0 can still be empty if a later window comes first, so its item is tested before use.
    const QTableWidgetItem *FirstNumber = FGrid->item(0, 0);
    FDescription->setText(QStringLiteral("%1 (%2~%3)")
                              .arg(FLogCombo->currentText(), FirstNumber ? FirstNumber->text() : QString(),
                                   FGrid->item(LastRow, 0)->text()));
    ShowProgress(W.FirstOffset, W.RecordCount);
}

void TFrameQBG_DataLog::ShowProgress(qint64 Offset, int Window)
{
    const qint64 First = FForm->DataLogFirstOffset;
    // At least 1, so that the division below never has a zero divisor.
    const qint64 Total = qMax<qint64>(1, FForm->DataLogLastOffset - First + 1);
    // With the range 100 to 1099, a window of 50 at offset 300 gives (300 + 50 - 100) / 1000 * 100
    // = 25 percent. A window reaching past the end is held at 100.
    FProgress->setValue(int(qBound(qint64(0), RoundEven(double(Offset + Window - First) / Total * 100), qint64(100))));
    const TFormPModbus *Link = FForm->Connection;
    const bool Tcp = Link && Link->IsTcp;
    // Without a connection the estimate uses 1000 ms.
    const int Interval = !Link ? 1000 : Tcp ? Link->ModbusTcp->QueryInterval : Link->ModbusRtu->QueryInterval;
    FRemaining->setText(RemainingText(Total, First, Offset, Window, Interval, Tcp));
}

QString TFrameQBG_DataLog::RemainingText(qint64 Total, qint64 First, qint64 Offset, int Window,
                                         int QueryInterval, bool Tcp)
{
    // Estimated milliseconds per window: the query interval, raised to at least 425 over TCP or
    // 300 otherwise, times a factor. An interval of 1000 over TCP gives 2400.
    const double PerWindow = Tcp ? RoundEven(qMax(QueryInterval, 425) * 2.4) : RoundEven(qMax(QueryInterval, 300) * 2.5);
    // In the same example 1000 + 100 - 300 - 50 = 750 records are left, 15 windows of 50, so 15 *
    // 2400 / 1000 = 36 seconds, shown as "Remaining 00:00:36". A window size of 0 gives 0 instead
    // of a division by zero, and a window past the end cannot give a negative time.
    const qint64 Seconds = Window <= 0 ? 0
        : qMax<qint64>(0, RoundEven(double(Total + First - Offset - Window) / Window * PerWindow / 1000));
    return QStringLiteral("Remaining %1:%2:%3")
        .arg(Seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(Seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(Seconds % 60, 2, 10, QLatin1Char('0'));
}

// After the window the reading asked for, the log's status leads it on or ends it.
void TFrameQBG_DataLog::ShowStatus(const TVarnikDataLogBlock &Block)
{
    const auto L = std::size_t(Block.StatusLog);
    // Stored even when no read waits for this status, because the next Read takes its number of
    // used records from here.
    FForm->DataLogMaxRecords[L] = Block.MaxRecords;
    FForm->DataLogUsedRecords[L] = Block.UsedRecords;
    FForm->DataLogRecordSize[L] = Block.RecordSize;
    if (!FForm->DataLogStatusPending[L])
        return;
    // Cleared before the read moves on, so a further status for the same window cannot advance it
    // twice.
    FForm->DataLogStatusPending[L] = false;
    if (FForm->DataLogRangeContinues(FForm->DataLogWindowOffset, FForm->DataLogWindowSize)) {
        FForm->ContinueDataLogReading(Block.StatusLog, FForm->DataLogWindowCount[L]);
        return;
    }
    // The range is complete: the form ends the read and the controls come back without a question,
    // while the grid keeps its rows for saving.
    FForm->EndDataLogReading(Block.StatusLog);
    RestoreControls();
}
