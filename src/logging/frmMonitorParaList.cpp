// The device list of the Data Log Settings dialog and the item check boxes of its selected row.
#include "logging/frmMonitorPara.h"

#include "comm/poller/frmPModbus.h"
#include "logging/DataLogging.h"
#include "logging/LogOptions.h"
#include "platform/TextConvert.h"
#include "comm/poller/DeviceWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

int TextToInt(const QString &Text, int Default)
{
    int Value = 0;
    return TextConvert::TryStrToInt(Text, Value) ? Value : Default;
}

}  // namespace

// Starts with everything disabled, which is also how the dialog stays when there are no devices.
// Selecting the last row at the end sends itemSelectionChanged, and that loads the row and enables
// what it offers.
void TFormMonitorPara::FormShow()
{
    for (QCheckBox *Box : ItemChecks)
        Box->setEnabled(false);
    EnableOptions(false);
    Rows.clear();
    ListViewMeters->clear();
    const QList<IDeviceWindow *> Windows = FLogging ? FLogging->DeviceWindows() : QList<IDeviceWindow *>();
    for (qsizetype i = Windows.size() - 1; i >= 0; --i)   // back to front: the active one last
        AddRow(Windows[i]);
    if (!Rows.isEmpty())
        ListViewMeters->setCurrentItem(ListViewMeters->topLevelItem(int(Rows.size()) - 1));
}

void TFormMonitorPara::AddRow(IDeviceWindow *Window)
{
    TRow Row;
    Row.Window = Window;
    Row.Checked = Window->MonEnabled;
    Row.RowItemFlags = Window->MonItemChoice();
    // A name equal to the stored default was not chosen by the user, so the default is worked out
    // again; any other name is kept.
    const QString Name = Window->LogFileName == Window->LogFileNameDefault
        ? DefaultLogFileName(Window) : Window->LogFileName;
    Row.RowTexts = {QString::number(Window->MonIntervalMin), QString::number(Window->MonDays), Name,
                    Window->LogFilePath};
    Row.Unit = Window->MonUnitIsSec ? 1 : 0;
    Row.DurationFlag = Window->LogFileDurationFlag;
    Row.Format = Window->LogFileFormat;
    Row.ColumnNaming = Window->LogColumnName;
    // Has to come before UpdateRowCaption, which reads the new entry from Rows.
    Rows << Row;

    // Without this, filling the item would reach the itemChanged handler as if the user had
    // clicked the check box.
    const QSignalBlocker Block(ListViewMeters);
    auto *Item = new QTreeWidgetItem(ListViewMeters);
    const QStringList Texts{
        QString(), Window->DevTypeName,
        Window->Connection ? Window->Connection->ConnectionName : QString(),
        QString::number(Window->DevAddr), Window->DevMemo,
        MonIntervalText(Window->MonIntervalMin, Window->MonUnitIsSec),
        Window->LogFileDurationFlag ? MonDaysText(Window->MonDays) : QString(),
        LogFileFormatText(Window->LogFileFormat), Window->LogFilePath, Name,
        LogColumnNameText(Window->LogColumnName)};
    for (int Column = 0; Column < colCount; ++Column)
        Item->setText(Column, Texts[Column]);
    // An item without a check state shows no box, so rows cannot be switched on or off while
    // logging is active.
    if (!Logging())
        Item->setCheckState(colCaption, Row.Checked ? Qt::Checked : Qt::Unchecked);
    UpdateRowCaption(int(Rows.size()) - 1);
}

void TFormMonitorPara::SetRowColumn(int Row, int Column, const QString &Text)
{
    // UpdateRowCaption writes the very column the itemChanged handler watches; unblocked, each
    // write would call that handler again.
    const QSignalBlocker Block(ListViewMeters);
    ListViewMeters->topLevelItem(Row)->setText(Column, Text);
}

// A checked row shows one digit per item in TMonChoice order, so a caption starting "101" has the
// first and third items on. An unchecked row gets an empty caption. The colour is derived from
// this text and therefore set after it.
void TFormMonitorPara::UpdateRowCaption(int Row)
{
    QString Caption;
    if (Rows[Row].Checked)
        for (bool Flag : Rows[Row].RowItemFlags)
            Caption += Flag ? QLatin1Char('1') : QLatin1Char('0');
    SetRowColumn(Row, colCaption, Caption);
    ListViewMetersCustomDrawItem(Row);
}

bool TFormMonitorPara::IsPellixMemberRow(int Row) const
{
    return Rows[Row].Window->PellixMember;
}

// Gray marks a row that is unchecked or has no connection, red a caption of zeros only, and black
// a row with at least one item. Blue replaces black for member rows during logging. A red row
// keeps its type column black.
void TFormMonitorPara::ListViewMetersCustomDrawItem(int Row)
{
    QTreeWidgetItem *Item = ListViewMeters->topLevelItem(Row);
    const QString Caption = Item->text(colCaption);
    const bool Linked = Rows[Row].Window->Connection != nullptr;
    QColor Color = Qt::red;   // checked without any item
    if (Caption.isEmpty() || !Linked)
        Color = Qt::gray;
    else if (Caption.contains(QLatin1Char('1')))
        Color = IsPellixMemberRow(Row) && Logging() ? Qt::blue : Qt::black;
    const QSignalBlocker Block(ListViewMeters);
    for (int Column = 0; Column < colCount; ++Column)
        Item->setForeground(Column, Color);
    if (Color == Qt::red)
        Item->setForeground(colType, QColor(Qt::black));
}

void TFormMonitorPara::ListViewMetersMouseDown()
{
    for (int Row = 0; Row < Rows.size(); ++Row)
        UpdateRowCaption(Row);
}

void TFormMonitorPara::LoadSelectedRow(int Row)
{
    // Parents before the boxes they enable: THD before the spectrum, Pulse Input before DI Counter.
    for (int Choice = 0; Choice < MonChoiceCount; ++Choice)
        ItemChecks[Choice]->setChecked(Rows[Row].RowItemFlags[Choice]);
    // The setters below run handlers that write to Rows[Row], so the values are read from a copy.
    const TRow Copy = Rows[Row];
    // Must precede the radio buttons: checking the duration button runs ComboDaysChange, which
    // would otherwise store the previous row's period in this row.
    ComboDays->setCurrentIndex(TextToInt(Copy.RowTexts[rtMonDays], -1));
    (Copy.DurationFlag ? RBLogFileDuration : RBLogFileFull)->setChecked(true);
    // Must precede the interval text for the same reason, as EditRecordIntervalChange stores the
    // unit the combo shows at that moment.
    ComboIUnit->setCurrentIndex(Copy.Unit);
    EditRecordInterval->setText(Copy.RowTexts[rtInterval]);
    EditFilename->setText(Copy.RowTexts[rtFileName]);
    EditFilePath->setText(Copy.RowTexts[rtFilePath]);
    if (QAbstractButton *Format = FileFormatButtons->button(Copy.Format))
        Format->setChecked(true);
    ComboPulse->setCurrentIndex(Copy.ColumnNaming);
    // An undo in EditFilenameExit must bring back this row's text and not that of the row selected
    // before.
    for (QLineEdit *Edit : {EditFilename, EditFilePath, EditRecordInterval})
        FTextAtEntry[Edit] = Edit->text();
}

// The row is loaded first because enabling depends on which boxes are ticked. ComboPulse and the
// time labels come after EnableOptions, which would overwrite them.
void TFormMonitorPara::ListViewMetersSelectItem(int Row, bool Selected)
{
    if (Selected) {
        LoadSelectedRow(Row);
        UpdateTimespan();
    }
    if (Selected && !Logging()) {
        EnableItemChecks();
        EnableOptions(true);
        ComboPulse->setEnabled(CheckPulseInput->isChecked() || CheckAnalogInput->isChecked());
    } else {
        for (QCheckBox *Box : ItemChecks)
            Box->setEnabled(false);
        EnableOptions(false);
    }
    LabelUsingTime->setEnabled(Logging() && Selected);
    LabelRemainTime->setEnabled(Logging() && Selected);
}

void TFormMonitorPara::EnableItemChecks()
{
    const int Row = SelectedRow();
    if (Row < 0)
        return;
    const auto Offers = MonChoiceOffers(Rows[Row].Window->DevTypeIndex);
    for (int Choice = 0; Choice < MonChoiceCount; ++Choice) {
        const TChoiceOffer Offer = Offers[Choice];
        ItemChecks[Choice]->setEnabled(Offer == coOn
                                       || (Offer == coWithTHD && CheckTHD->isChecked())
                                       || (Offer == coWithPulseInput && CheckPulseInput->isChecked()));
    }
    // Unticking a box runs ItemCheckClick, so items that cannot be used here are also cleared from
    // the row's flags.
    for (QCheckBox *Box : ItemChecks)
        if (!Box->isEnabled())
            Box->setChecked(false);
}

// Records the item in the row and then updates what depends on it. Unticking THD also unticks the
// spectrum, and that sends toggled again, so a second call clears the spectrum's own flag; Pulse
// Input and DI Counter work alike.
void TFormMonitorPara::ItemCheckClick(int Choice)
{
    const bool On = ItemChecks[Choice]->isChecked();
    const int Row = SelectedRow();
    if (Row >= 0) {
        Rows[Row].RowItemFlags[Choice] = On;
        UpdateRowCaption(Row);
    }
    if (Choice == mcTHD || Choice == mcPulseInput) {
        QCheckBox *Child = Choice == mcTHD ? CheckHD_U_I : CheckDI;
        Child->setEnabled(On);
        if (!On)
            Child->setChecked(false);
    }
    if (Choice == mcPulseInput || Choice == mcAnalogInput)
        ComboPulse->setEnabled(CheckPulseInput->isChecked() || CheckAnalogInput->isChecked());
}

