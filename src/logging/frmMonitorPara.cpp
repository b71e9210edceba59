/*
 * Edits the settings through working copies: a change in a control goes to the selected row's
 * entry in Rows and to the matching column of the list, and OK writes the entries to the device
 * windows. The constructor builds the controls and then wires their signals, and the first show
 * fills the list. The option handlers find their target through SelectedRow and leave Rows alone
 * when it gives -1. Many of them also run when code sets a control, so loading a row or correcting
 * a text passes through the same handlers as typing.
 */
#include "logging/frmMonitorPara.h"

#include "comm/poller/ConnectionStates.h"
#include "comm/poller/frmPModbus.h"
#include "comm/protocol/glbMain.h"
#include "logging/DataLogging.h"
#include "logging/LogOptions.h"
#include "platform/Prompt.h"
#include "platform/TextConvert.h"
#include "platform/UpDown.h"
#include "comm/poller/DeviceWindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <utility>

namespace {

// RefusedKey looks typed characters up here. A name refuses both separators and the colon, while a
// path needs "/" and ":" and so allows them.
const QString RefusedInName = QStringLiteral("\"*/:<>?[\\]|");
// "/" separates the folders of a path here; the other separator is refused instead.
const QString RefusedInPath = QStringLiteral("\"*\\<>?|");

// No separator is added, so AppPath has to end with one for MonData to be a folder inside it.
QString DefaultLogFolder()
{
    return AppPath + QStringLiteral("MonData");
}

// Gives Default when the text does not parse. The range is not checked here; a caller that needs
// one clamps the result.
int TextToInt(const QString &Text, int Default)
{
    int Value = 0;
    return TextConvert::TryStrToInt(Text, Value) ? Value : Default;
}

}  // namespace

// Shared by all dialogs because it is static. The Qt folder dialog returns an empty string when
// the user cancels.
std::function<QString(QWidget *, const QString &)> TFormMonitorPara::FolderChooser =
    [](QWidget *Parent, const QString &Title) {
        return QFileDialog::getExistingDirectory(Parent, Title, QString(), QFileDialog::ShowDirsOnly);
    };

// The order is fixed: ConnectHandlers uses the widget pointers that BuildControls sets. Rows stays
// empty until the first show.
TFormMonitorPara::TFormMonitorPara(TDataLogging *ALogging, QWidget *parent)
    : QDialog(parent), FLogging(ALogging)
{
    setObjectName(QStringLiteral("FormMonitorPara"));
    BuildControls();
    ConnectHandlers();
}

TFormMonitorPara::~TFormMonitorPara() = default;

// The choice of signal matters. Combo boxes use activated, which only a user's choice sends, so
// LoadSelectedRow can set them without a handler running. textChanged and toggled also fire when
// code changes the control, and the corrections made in the exit handlers rely on that to reach
// Rows.
void TFormMonitorPara::ConnectHandlers()
{
    // Choice is captured by value, so each box keeps its own index after the loop has moved on.
    for (int Choice = 0; Choice < MonChoiceCount; ++Choice)
        connect(ItemChecks[Choice], &QCheckBox::toggled, this, [this, Choice] { ItemCheckClick(Choice); });
    // Without a selection Row is -1 and the handler gets false, which switches the item boxes and
    // options off.
    connect(ListViewMeters, &QTreeWidget::itemSelectionChanged, this, [this] {
        const int Row = SelectedRow();
        ListViewMetersSelectItem(Row, Row >= 0);
    });
    // itemChanged reports text and colour changes as well as a click on the check box. The methods
    // that write to the list therefore block its signals, and only the caption column, which holds
    // the check box, is handled here.
    connect(ListViewMeters, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *Item, int Column) {
        const int Row = ListViewMeters->indexOfTopLevelItem(Item);
        if (Column != colCaption || Row < 0 || Logging())
            return;
        Rows[Row].Checked = Item->checkState(colCaption) == Qt::Checked;
        ListViewMetersMouseDown();
    });
    // A change of choice makes both radio buttons send toggled; only the one that went on may act.
    connect(RBLogFileFull, &QRadioButton::toggled, this, [this](bool On) { if (On) RBLogFileFullClick(); });
    connect(RBLogFileDuration, &QRadioButton::toggled, this, [this](bool On) { if (On) RBLogFileDurationClick(); });
    connect(ComboDays, &QComboBox::activated, this, [this] { ComboDaysChange(); });
    connect(FileFormatButtons, &QButtonGroup::idToggled, this, [this](int, bool On) { if (On) RadioGroupFileFormatClick(); });
    connect(ComboPulse, &QComboBox::activated, this, [this] { ComboPulseChange(); });
    connect(EditFilename, &QLineEdit::textChanged, this, [this] { EditFilenameChange(); });
    connect(EditFilePath, &QLineEdit::textChanged, this, [this] { EditFilePathChange(); });
    connect(EditRecordInterval, &QLineEdit::textChanged, this, [this] { EditRecordIntervalChange(); });
    // Interval and unit share one list column and one calculation, so a new unit takes the same
    // path as a new number.
    connect(ComboIUnit, &QComboBox::activated, this, [this] { EditRecordIntervalChange(); });
    connect(ButtonBrower, &QPushButton::clicked, this, [this] { ButtonBrowerClick(); });
    connect(ButtonDefault, &QPushButton::clicked, this, [this] { ButtonDefaultClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit *Edit : {EditFilename, EditFilePath, EditRecordInterval})
        Edit->installEventFilter(this);
}

bool TFormMonitorPara::Logging() const
{
    return FLogging && FLogging->LoggingActive;
}

// The result also indexes Rows, because AddRow appends to the list and to Rows together. Sorting
// or removing list items alone would break that match.
int TFormMonitorPara::SelectedRow() const
{
    const QList<QTreeWidgetItem *> Items = ListViewMeters->selectedItems();
    return Items.isEmpty() ? -1 : ListViewMeters->indexOfTopLevelItem(Items.first());
}

void TFormMonitorPara::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // A window can be shown again, for example after being minimised. FormShow clears Rows, so
    // running it a second time would throw away the user's edits.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

// Tests only keys that produce exactly one character. For example ":" is refused in the name but
// passes in the path, so "D:/Logs" can be typed there, while "\" is refused in both.
bool TFormMonitorPara::RefusedKey(QObject *Edit, const QString &Text) const
{
    if (Text.size() != 1 || Text.at(0).isNull() || Text.at(0).category() == QChar::Other_Control)
        return false;   // control keys pass
    return (Edit == EditFilename ? RefusedInName : RefusedInPath).contains(Text.at(0));
}

bool TFormMonitorPara::OtherWindowFocus(Qt::FocusReason Reason)
{
    return Reason == Qt::ActiveWindowFocusReason || Reason == Qt::PopupFocusReason;
}

// Returns true only for a refused key, which keeps that key from reaching the edit. Focus events
// are noted here and then passed on, since the edit needs them itself.
bool TFormMonitorPara::eventFilter(QObject *Watched, QEvent *Event)
{
    auto *Edit = qobject_cast<QLineEdit *>(Watched);
    if (!Edit)
        return QDialog::eventFilter(Watched, Event);
    // An edit is entered and left within the dialog: the focus going to another window (such
    // as the message box the exit handler shows) and coming back is neither.
    if ((Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut)
        && OtherWindowFocus(static_cast<QFocusEvent *>(Event)->reason()))
        return QDialog::eventFilter(Watched, Event);
    if (Event->type() == QEvent::FocusIn) {
        FTextAtEntry[Edit] = Edit->text();
    } else if (Event->type() == QEvent::FocusOut) {
        if (Edit == EditRecordInterval)
            EditRecordIntervalExit();
        else
            EditFilenameExit(Edit);
    } else if (Event->type() == QEvent::KeyPress && Edit != EditRecordInterval
               && RefusedKey(Edit, static_cast<QKeyEvent *>(Event)->text())) {
        QApplication::beep();
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

// Switches all options alike, including ComboPulse and the two time labels. Those three have
// conditions of their own, so ListViewMetersSelectItem sets them again after this call.
void TFormMonitorPara::EnableOptions(bool Enabled)
{
    const QList<QWidget *> Options{EditRecordInterval, UpDownInterval, ComboIUnit, ComboDays,
                                   EditFilename, EditFilePath, RBLogFileFull, RBLogFileDuration,
                                   RadioGroupFileFormat, ButtonDefault, ButtonBrower, ComboPulse,
                                   LabelUsingTime, LabelRemainTime};
    for (QWidget *Option : Options)
        Option->setEnabled(Enabled);
}

// Only the flag and the column change. The days code stays in RowTexts, so going back to a
// duration finds the earlier period.
void TFormMonitorPara::RBLogFileFullClick()
{
    const int Row = SelectedRow();
    if (Row < 0)
        return;
    Rows[Row].DurationFlag = false;
    SetRowColumn(Row, colDuration, QString());
}

void TFormMonitorPara::RBLogFileDurationClick()
{
    const int Row = SelectedRow();
    if (Row < 0)
        return;
    Rows[Row].DurationFlag = true;
    ComboDaysChange();
}

void TFormMonitorPara::ComboDaysChange()
{
    const int Row = SelectedRow();
    const int Index = ComboDays->currentIndex();
    if (Row < 0 || Index < 0)
        return;
    // The combo index is itself the days code, as the items were added in code order. It is stored
    // even while the other mode is chosen, but the column shows it only in duration mode.
    Rows[Row].RowTexts[rtMonDays] = QString::number(Index);
    if (RBLogFileDuration->isChecked())
        SetRowColumn(Row, colDuration, MonDaysText(Index));
}

void TFormMonitorPara::RadioGroupFileFormatClick()
{
    const int Row = SelectedRow();
    if (Row < 0)
        return;
    Rows[Row].Format = FileFormatButtons->checkedId();
    SetRowColumn(Row, colFormat, LogFileFormatText(Rows[Row].Format));
}

void TFormMonitorPara::ComboPulseChange()
{
    const int Row = SelectedRow();
    if (Row < 0)
        return;
    Rows[Row].ColumnNaming = ComboPulse->currentIndex();
    SetRowColumn(Row, colNaming, LogColumnNameText(Rows[Row].ColumnNaming));
}

void TFormMonitorPara::EditFilenameChange()
{
    const int Row = SelectedRow();
    if (Row < 0)
        return;
    // The row gets the cleaned name while the edit keeps what was typed until the focus leaves it.
    // Calling setText during typing would move the cursor to the end.
    Rows[Row].RowTexts[rtFileName] = CleanFileName(EditFilename->text());
    SetRowColumn(Row, colName, Rows[Row].RowTexts[rtFileName]);
}

void TFormMonitorPara::EditFilePathChange()
{
    const int Row = SelectedRow();
    if (Row < 0)
        return;
    Rows[Row].RowTexts[rtFilePath] = EditFilePath->text().trimmed();
    SetRowColumn(Row, colPath, Rows[Row].RowTexts[rtFilePath]);
}

// Corrects the text first and then looks for duplicates. The order matters: setText sends
// textChanged, which brings the row up to date before the comparison. An empty name asks for the
// default name, and a folder that is empty or does not exist becomes the default folder.
void TFormMonitorPara::EditFilenameExit(QLineEdit *Edit)
{
    if (Edit == EditFilename) {
        Edit->setText(CleanFileName(Edit->text()));
        if (Edit->text().isEmpty())
            ButtonDefaultClick();
    } else {
        const QString Folder = Edit->text().trimmed();
        Edit->setText(Folder.isEmpty() || !QFileInfo(Folder).isDir() ? DefaultLogFolder() : Folder);
    }
    const int Row = SelectedRow();
    if (Row < 0)
        return;
    // Two rows clash only when name and folder are both equal; the same name in two folders is
    // accepted.
    for (int Other = 0; Other < Rows.size(); ++Other) {
        if (Other != Row && Rows[Other].RowTexts[rtFileName] == Rows[Row].RowTexts[rtFileName]
            && Rows[Other].RowTexts[rtFilePath] == Rows[Row].RowTexts[rtFilePath]) {
            Prompt::message(QStringLiteral("Prompt"), QStringLiteral("The file already exists!"),
                            PromptIcon::None, PromptOK);
            // Restoring the text also restores the row, again through textChanged.
            Edit->setText(FTextAtEntry.value(Edit));   // undo the change
            Edit->setFocus();
            return;
        }
    }
    FTextAtEntry[Edit] = Edit->text();
}

// Text that is no number from 1 to 1440 leaves the row at its last valid interval, so an edit that
// is briefly empty during typing does no harm.
void TFormMonitorPara::EditRecordIntervalChange()
{
    const int Row = SelectedRow();
    int Interval = 0;
    if (Row < 0 || !TextConvert::TryStrToInt(EditRecordInterval->text(), Interval) || Interval < 1
        || Interval > 1440)
        return;
    Rows[Row].RowTexts[rtInterval] = EditRecordInterval->text();
    Rows[Row].Unit = ComboIUnit->currentIndex();
    SetRowColumn(Row, colInterval, EditRecordInterval->text() + QLatin1Char(' ') + ComboIUnit->currentText());
    UpdateTimespan();
}

void TFormMonitorPara::EditRecordIntervalExit()
{
    // Unreadable text becomes 15 and other values go to the nearest limit: "0" gives 1 and "2000"
    // gives 1440.
    const int Interval = std::clamp(TextToInt(EditRecordInterval->text(), 15), 1, 1440);
    EditRecordInterval->setText(QString::number(Interval));
    EditRecordIntervalChange();
}

QString TFormMonitorPara::BrowseForFolder(const QString &Title)
{
    return FolderChooser ? FolderChooser(this, Title) : QString();
}

void TFormMonitorPara::ButtonBrowerClick()
{
    EditFilePath->setText(BrowseForFolder(QStringLiteral("Choose the destination folder")));
    // With the focus in the edit, leaving it later runs EditFilenameExit, so a chosen folder gets
    // the same check as a typed one.
    EditFilePath->setFocus();
}

void TFormMonitorPara::ButtonDefaultClick()
{
    const int Row = SelectedRow();
    if (Row >= 0 && Rows[Row].Window->Connection)
        EditFilename->setText(DefaultLogFileName(Rows[Row].Window));
    EditFilename->setFocus();
}

// The estimate is interval times rows left. With 15 min, a limit of 1000 and current row 100 it is
// 15 * 898 = 13470 min; with 15 sec the division by 60 gives 224 min, the fraction being dropped.
// Before logging starts, the current row is the one before the first data row and the time used is
// 0.
void TFormMonitorPara::UpdateTimespan()
{
    const int Row = SelectedRow();
    if (Row < 0)
        return;
    const IDeviceWindow *Window = Rows[Row].Window;
    const TLogOptions &Options = Window->Context.LogOptions;
    qint64 Elapsed = 0, Current = Options.MonDataStartRow - 1, Limit = Options.MaxLogRows;
    if (Logging()) {
        Elapsed = Window->ElapsedSeconds;
        Current = Window->CurrentRow;
        Limit = Window->LogRowLimit();
    }
    LabelUsingTime->setText(QString::number(Elapsed / 60) + QStringLiteral(" min"));
    qint64 Remain = qint64(TextToInt(Rows[Row].RowTexts[rtInterval], 0)) * (Limit - Current - 2);
    if (Rows[Row].Unit == 1)
        Remain /= 60;
    LabelRemainTime->setText(QString::number(Remain) + QStringLiteral(" min"));
}

void TFormMonitorPara::ApplyRow(const TRow &Row)
{
    IDeviceWindow *Window = Row.Window;
    // exchange stores the new value and returns the old one, so the change is announced only when
    // there was one.
    if (std::exchange(Window->MonEnabled, Row.Checked) != Row.Checked)
        TConnectionStates::Changed();
    Window->SetMonItemChoice(Row.RowItemFlags);
    // If the text does not parse, the device keeps the interval it has.
    Window->MonIntervalMin = TextToInt(Row.RowTexts[rtInterval], Window->MonIntervalMin);
    Window->MonUnitIsSec = Row.Unit != 0;
    Window->LogFileDurationFlag = Row.DurationFlag;
    Window->MonDays = TextToInt(Row.RowTexts[rtMonDays], Window->MonDays);
    Window->LogFileFormat = Row.Format;
    Window->LogColumnName = Row.ColumnNaming;
    const QString Default = DefaultLogFileName(Window);
    const QString Name = CleanFileName(Row.RowTexts[rtFileName]);
    Window->LogFileName = Name.isEmpty() ? Default : Name;
    // The default is stored beside the name in use. AddRow compares the two to tell a default
    // name, which it works out afresh, from one the user chose.
    Window->LogFileNameDefault = Default;
    QString Folder = Row.RowTexts[rtFilePath];
    if (Folder.isEmpty() || !QFileInfo(Folder).isDir()) {
        Folder = DefaultLogFolder();
    } else {
        // "/data/logs//" becomes "/data/logs"; the size test keeps a lone "/" from becoming empty.
        while (Folder.size() > 1 && Folder.endsWith(QLatin1Char('/')))
            Folder.chop(1);
    }
    Window->LogFilePath = Folder;
    if (FLogging && FLogging->AnyConnectionStarted())
        Window->CaptionDirty = true;   // rebuilt after the window's current transaction
    else
        Window->setWindowTitle(Window->BuildCaption(Window->windowTitle()));
}

// Every row is applied before the first budget is checked. The first connection that does not fit
// ends the loop with one message and leaves the dialog open. While logging is active nothing is
// written and OK just closes the dialog.
void TFormMonitorPara::ButtonOkClick()
{
    if (!Logging()) {
        for (const TRow &Row : Rows)
            ApplyRow(Row);
        emit SettingsApplied();
        for (TFormPModbus *Connection : FLogging ? FLogging->Connections() : QList<TFormPModbus *>()) {
            if (!FLogging->BudgetFits(Connection)) {
                Prompt::message(QStringLiteral("Error"), LogBudgetMessage(Connection->ConnectionName),
                                PromptIcon::Error);
                return;
            }
        }
    }
    accept();
}
