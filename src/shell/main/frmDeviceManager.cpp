/*
 * Builds the device list dialog and keeps it in step with the device windows. Each showing by the
 * program rebuilds the rows from the windows in the device area, and row N of the list belongs to
 * entry N of FRowDevices; lookups in both directions rest on that pairing. Identity and logging
 * cells are written when the rows are built and after an accepted properties dialog, while status
 * and counter cells are also rewritten when a window signals DeviceRowChanged. The totals are a
 * separate step, run here on showing and after a counter reset.
 */
#include "shell/main/frmDeviceManager.h"

#include "comm/poller/PollerHost.h"
#include "comm/poller/frmPModbus.h"
#include "platform/ListSizing.h"
#include "platform/ListWidths.h"
#include "platform/Prompt.h"
#include "comm/poller/DeviceWindow.h"
#include "shell/device/DeviceWindowHost.h"
#include "shell/device/frmDevice.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>

namespace {

const int ListRowsShown = 8;   // rows the list shows at the opening size

struct TColumnLayout
{
    const char *Caption;
    int Width;
};

// The order must match TColumn, because captions and widths are applied by position while cells
// are written by enum value. One entry too many does not compile, but a missing one is merely
// zero-filled and gives an empty caption and width 0.
const std::array<TColumnLayout, TFormDeviceManager::ColumnCount> Columns = {{
    {"Device Type", 160},
    {"Connection", 160},
    {"Address", 64},
    {"Description", 160},
    {"Log Enabled", 80},
    {"Com Status", 80},
    {"Number of data sent", 120},
    {"Number of errors", 120},
    {"Number of no response", 120},
    {"Number of lost data", 120},
    {"Number of lost data (last log)", 150},
    {"Log Error", 240},   // the whole text in the cell's tip
}};

// The font colour of a cell: the status lime or red, lost data of the last log red.
QColor CellColour(int Column, const QString &Text)
{
    using M = TFormDeviceManager;
    // The colour is judged from the displayed text, so these words have to match what
    // CommStateText returns; another state falls through to black.
    if (Column == M::colComStatus) {
        if (Text == QLatin1String("Normal"))
            return QColor(0x00, 0xFF, 0x00);
        if (Text == QLatin1String("Failure"))
            return Qt::red;
    }
    // The count arrives as text: "0" stays black, "3" turns red.
    if (Column == M::colLostLastLog && Text != QLatin1String("0"))
        return Qt::red;
    if (Column == M::colLogError && !Text.isEmpty())
        return Qt::red;
    return Qt::black;
}

QLabel *NewLabel(const QString &Text, const char *Name, QWidget *Parent)
{
    auto *Label = new QLabel(Text, Parent);
    Label->setObjectName(QString::fromLatin1(Name));
    return Label;
}

QPushButton *NewButton(const QString &Text, const char *Name, QWidget *Parent)
{
    auto *Button = new QPushButton(Text, Parent);
    Button->setObjectName(QString::fromLatin1(Name));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one of them.
    Button->setAutoDefault(false);
    return Button;
}

void UpdateStatusCounters()
{
    // Without an installed host there are no counters to refresh, and the call does nothing.
    if (IPollerHost *Host = IPollerHost::Current())
        Host->UpdateStatusCounters();
}

}  // namespace

TFormDeviceManager::TFormDeviceManager(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDeviceManager"));
    setWindowTitle(QStringLiteral("Device Manager"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    ExecDeviceDialog = [](TFormDevice &Dialog) { return Dialog.exec(); };
    BuildControls();
}

void TFormDeviceManager::BuildControls()
{
    struct TTotal
    {
        const char *Caption;
        const char *Name;
        // Pointers to members let one loop create the label pairs and store each in its own public
        // field.
        QLabel *TFormDeviceManager::*Label;
        QLabel *TFormDeviceManager::*Number;
    };
    using M = TFormDeviceManager;
    const TTotal Totals[] = {
        {"Devices Total:", "LabelDevicesTotal", &M::LabelDevicesTotal, &M::LabelDevicesTotalNum},
        {"Log Enabled Total:", "LabelLogEnabledTotal", &M::LabelLogEnabledTotal,
         &M::LabelLogEnabledTotalNum},
        {"Com Normal Total:", "LabelComNormalTotal", &M::LabelComNormalTotal,
         &M::LabelComNormalTotalNum},
        {"Com Failure Total:", "LabelComFailureTotal", &M::LabelComFailureTotal,
         &M::LabelComFailureTotalNum},
        {"Log Failure Total:", "LabelLogFailureTotal", &M::LabelLogFailureTotal,
         &M::LabelLogFailureTotalNum},
    };
    auto *TotalsGrid = new QGridLayout;
    int Column = 0;
    for (const TTotal &Total : Totals) {
        QLabel *&Label = this->*Total.Label;
        QLabel *&Number = this->*Total.Number;
        Label = NewLabel(QString::fromLatin1(Total.Caption), Total.Name, this);
        Number = new QLabel(QStringLiteral("0"), this);
        // The number's object name derives from the caption's: LabelDevicesTotal gives
        // LabelDevicesTotalNum.
        Number->setObjectName(Label->objectName() + QLatin1String("Num"));
        TotalsGrid->addWidget(Label, 0, Column++);
        TotalsGrid->addWidget(Number, 0, Column++);
    }
    // The five pairs fill grid columns 0 to 9, so Column is now 10; stretching that empty column
    // keeps the totals together at the left.
    TotalsGrid->setColumnStretch(Column, 1);

    ListViewMeters = new QTreeWidget(this);
    ListViewMeters->setObjectName(QStringLiteral("ListViewMeters"));
    ListViewMeters->setRootIsDecorated(false);
    ListViewMeters->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewMeters->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewMeters->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewMeters->setColumnCount(ColumnCount);
    QStringList Captions;
    for (const TColumnLayout &Column : Columns)
        Captions << QString::fromLatin1(Column.Caption);
    ListViewMeters->setHeaderLabels(Captions);
    QVector<int> Widths;
    for (const TColumnLayout &Column : Columns)
        Widths << Column.Width;
    FColumnWidths = TListWidths::Install(ListViewMeters, Widths, {colLogError});

    ButtonReset = NewButton(QStringLiteral("Reset Counters"), "ButtonReset", this);
    ButtonProperties = NewButton(QStringLiteral("Properties"), "ButtonProperties", this);
    ButtonSelect = NewButton(QStringLiteral("Select Window"), "ButtonSelect", this);
    ButtonClose = NewButton(QStringLiteral("Close"), "ButtonClose", this);
    // Nothing is selected yet; from here on ListViewMetersSelectItem switches both buttons.
    ButtonProperties->setEnabled(false);
    ButtonSelect->setEnabled(false);
    auto *Buttons = new QHBoxLayout;
    Buttons->addWidget(ButtonReset);
    Buttons->addStretch();
    Buttons->addWidget(ButtonProperties);
    Buttons->addWidget(ButtonSelect);
    Buttons->addWidget(ButtonClose);

    auto *Layout = new QVBoxLayout(this);
    Layout->addLayout(TotalsGrid);
    Layout->addWidget(ListViewMeters, 1);
    Layout->addLayout(Buttons);
    TListSizing::fitWindow(this, ListViewMeters, ListRowsShown);

    connect(ButtonReset, &QPushButton::clicked, this, &TFormDeviceManager::ButtonResetClick);
    connect(ButtonProperties, &QPushButton::clicked, this,
            &TFormDeviceManager::ButtonPropertiesClick);
    connect(ButtonSelect, &QPushButton::clicked, this, &TFormDeviceManager::ButtonSelectClick);
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListViewMeters, &QTreeWidget::itemSelectionChanged, this,
            &TFormDeviceManager::ListViewMetersSelectItem);
    connect(ListViewMeters, &QTreeWidget::itemDoubleClicked, this,
            &TFormDeviceManager::ListViewMetersDblClick);
}

void TFormDeviceManager::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Spontaneous show events come from the window system, for example when the window is
    // restored. Refilling on those would throw away the user's selection.
    if (!Event->spontaneous())
        FormShow();
}

void TFormDeviceManager::FormShow()
{
    const IDeviceWindowHost *Host = DeviceWindowHost();
    // With no host the logging totals stay visible. Visibility is set in both directions, so a
    // later showing can bring the labels back.
    const bool NoLogging = Host && Host->TemplatesMissing();
    for (QLabel *Label : {LabelLogEnabledTotal, LabelLogEnabledTotalNum, LabelLogFailureTotal,
                          LabelLogFailureTotalNum})
        Label->setVisible(!NoLogging);
    FillRows();
    // On an empty list the index is -1, topLevelItem returns null and nothing is selected.
    // Otherwise this selects the topmost window's row, which also enables Properties and Select
    // Window.
    if (QTreeWidgetItem *Last = ListViewMeters->topLevelItem(ListViewMeters->topLevelItemCount() - 1))
        ListViewMeters->setCurrentItem(Last);
    UpdateStatusCounters();
    UpdateTotals();
    // FillDeviceRow fits the columns before its row has its counters, so one more fit is needed
    // after the last row is complete.
    FColumnWidths->Fit();
}

void TFormDeviceManager::FillRows()
{
    // The devices can outlive a filling of the list. Without disconnecting, each new showing would
    // add another connection per device and repeat every row update.
    for (const QMetaObject::Connection &Link : FRowLinks)
        disconnect(Link);
    FRowLinks.clear();
    FRowDevices.clear();
    ListViewMeters->clear();
    for (IDeviceWindow *Device : DeviceWindowsInStackingOrder(DeviceArea())) {
        auto *Row = new QTreeWidgetItem(ListViewMeters);
        Row->setText(colDeviceType, Device->DevTypeName);
        // The device must be listed before UpdateDeviceRow runs, since that finds the row through
        // FRowDevices and would otherwise skip it silently. The new item was appended to the tree
        // just above, so both indexes agree.
        FRowDevices << Device;
        FillDeviceRow(int(FRowDevices.size()) - 1, Device);
        UpdateDeviceRow(Device);
        QPointer<IDeviceWindow> Watched(Device);
        FRowLinks << connect(Device, &IDeviceWindow::DeviceRowChanged, this, [this, Watched] {
            if (Watched)
                UpdateDeviceRow(Watched);
        });
    }
}

QList<IDeviceWindow *> TFormDeviceManager::RowDevices() const
{
    QList<IDeviceWindow *> Devices;
    for (const QPointer<IDeviceWindow> &Device : FRowDevices)
        if (Device)
            Devices << Device;
    return Devices;
}

void TFormDeviceManager::UpdateTotals()
{
    // The device total counts rows, while the other totals count only devices that still exist:
    // with 5 rows and one window deleted since filling, it shows 5 and the rest are taken from 4.
    const TStatusCounters Counters = CountStatus(RowDevices());
    LabelDevicesTotalNum->setText(QString::number(ListViewMeters->topLevelItemCount()));
    LabelComNormalTotalNum->setText(QString::number(Counters.CommNormal));
    LabelComFailureTotalNum->setText(QString::number(Counters.CommFailure));
    LabelLogEnabledTotalNum->setText(QString::number(Counters.LogEnabled));
    LabelLogFailureTotalNum->setText(QString::number(Counters.LogFailure));
}

void TFormDeviceManager::SetCell(QTreeWidgetItem *Row, int Column, const QString &Text)
{
    // The colour depends only on column and text, so unchanged text needs no repaint. This keeps
    // the frequent updates cheap, as most cells often stay the same.
    if (Row->text(Column) == Text)
        return;
    Row->setText(Column, Text);
    Row->setForeground(Column, CellColour(Column, Text));
}

void TFormDeviceManager::UpdateDeviceRow(IDeviceWindow *Device)
{
    // A device without a row gives index -1 and therefore a null item, so callers may pass windows
    // that appeared after the list was filled.
    QTreeWidgetItem *Row = ListViewMeters->topLevelItem(RowOfDevice(Device));
    if (!Row)
        return;
    SetCell(Row, colComStatus, CommStateText(Device->CommState));
    SetCell(Row, colSent, QString::number(Device->SentCount));
    SetCell(Row, colErrors, QString::number(Device->ErrorCount));
    SetCell(Row, colNoResponse, QString::number(Device->NoResponseCount));
    SetCell(Row, colLost, QString::number(Device->LostCount));
    SetCell(Row, colLostLastLog, QString::number(Device->LostLastLog));
    SetCell(Row, colLogError, Device->TroubleText());
    Row->setToolTip(colLogError, Row->text(colLogError));
}

void TFormDeviceManager::FillDeviceRow(int Index, IDeviceWindow *Device)
{
    QTreeWidgetItem *Row = ListViewMeters->topLevelItem(Index);
    if (!Row || !Device)
        return;
    // Logging counts as enabled only when the device also has a connection; the switch alone shows
    // "No".
    const bool Logging = Device->MonEnabled && Device->Connection;
    SetCell(Row, colConnection, Device->Connection ? Device->Connection->ConnectionName : QString());
    SetCell(Row, colAddress, QString::number(Device->DevAddr));
    SetCell(Row, colDescription, Device->DevMemo);
    SetCell(Row, colLogEnabled, QLatin1String(Logging ? "Yes" : "No"));
    FColumnWidths->Fit();
}

IDeviceWindow *TFormDeviceManager::SelectedDevice() const
{
    const int Index = ListViewMeters->indexOfTopLevelItem(ListViewMeters->currentItem());
    // The current item can be unselected, as after a Ctrl+click on it, and then does not count.
    // The index test has to come first: with no current item the index is -1 and the pointer is
    // never dereferenced.
    if (Index < 0 || Index >= FRowDevices.size() || !ListViewMeters->currentItem()->isSelected())
        return nullptr;
    // The entry is a guarded pointer, so a row whose window has been deleted yields null.
    return FRowDevices.at(Index);
}

int TFormDeviceManager::RowOfDevice(const IDeviceWindow *Device) const
{
    // Entries of deleted windows are null. Without the test on Device, a null argument would match
    // the first of them instead of giving -1.
    for (int I = 0; I < FRowDevices.size(); ++I)
        if (Device && FRowDevices.at(I) == Device)
            return I;
    return -1;
}

void TFormDeviceManager::ButtonResetClick()
{
    if (!Prompt::confirm(QStringLiteral("Are you sure you want to reset all of the communication "
                                        "counter?")))
        return;
    // This goes through the windows in the device area, not the rows, so a window opened since the
    // list was filled is reset too. The totals follow after the loop, once all counters are reset.
    for (IDeviceWindow *Device : DeviceWindowsInStackingOrder(DeviceArea())) {
        Device->ResetCounters();
        UpdateDeviceRow(Device);
    }
    UpdateStatusCounters();
    UpdateTotals();
}

void TFormDeviceManager::ButtonPropertiesClick()
{
    IDeviceWindow *Device = SelectedDevice();
    if (!Device)
        return;
    // The row is looked up before the modal dialog opens, and its cells are rewritten only on
    // acceptance. DeviceRowChanged would not do this, as UpdateDeviceRow leaves connection,
    // address, description and the logging switch alone.
    const int Index = RowOfDevice(Device);
    TFormDevice Dialog(Device->Context.Connections, this);
    Dialog.TargetWindow = Device;
    if (ExecDeviceDialog(Dialog) == QDialog::Accepted)
        FillDeviceRow(Index, Device);
}

void TFormDeviceManager::ListViewMetersDblClick()
{
    // The button's state serves as the test for a selected row, so a double click obeys the same
    // condition as the button.
    if (ButtonProperties->isEnabled())
        ButtonPropertiesClick();
}

void TFormDeviceManager::ButtonSelectClick()
{
    // The choice is kept in a member so that the caller can still read it after the dialog has
    // closed; it turns null if that window is deleted meanwhile.
    ChosenWindow = SelectedDevice();
    BringToFront(ChosenWindow);
    accept();
}

void TFormDeviceManager::ListViewMetersSelectItem()
{
    const bool Selected = !ListViewMeters->selectedItems().isEmpty();
    ButtonProperties->setEnabled(Selected);
    ButtonSelect->setEnabled(Selected);
}
