/*
 * Keeps the table of connections and the pollers behind it in step. The rows of the tree widget
 * hold the settings as text: ReadConnections() fills them, WriteConnections() saves them, and
 * ApplyRow() copies a row into its poller. Loading makes rows only; a row gets its poller when
 * CreateConnection() runs for it. Row and poller find each other by connection name, so a rename
 * has to reach the poller before the next lookup. A test sets the status to "Testing" and ends in
 * FinishTest(), called directly or, for a network connect still under way, through TcpOpenDone().
 */
#include "comm/ui/frmPortManager.h"

#include "platform/ListSizing.h"
#include "comm/poller/ConnectionStates.h"
#include "comm/poller/PollerGuard.h"
#include "comm/protocol/QvModbus.h"
#include "comm/protocol/QvModbusTcp.h"
#include "comm/protocol/QvSerialPort.h"
#include "comm/ui/frmCommPara.h"
#include "comm/poller/frmPModbus.h"
#include "comm/protocol/glbMain.h"
#include "platform/IniNumber.h"
#include "platform/MemIniFile.h"
#include "platform/Prompt.h"
#include "comm/poller/DeviceWindow.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString CommSection = QStringLiteral("Comm");
const int ColumnCount = 7;   // the name and six sub-items
const int ListRowsShown = 8;  // rows the list shows at the opening size

// Caption and opening width of one column of the list.
struct TColumnLayout
{
    const char *Caption;
    int Width;   // 0: hidden
};

// In the order of TConnColumn, moved up by one for the name: ccStatus is 1, so "Status" is entry
// 2. The hidden columns still carry the settings that ApplyRow() and WriteConnections() read.
const TColumnLayout Columns[ColumnCount] = {
    {"Name", 160},   {"Type", 64},           {"Status", 64},
    {"Com Port / IP Address", 0}, {"Baud Rate / Modbus Port", 0}, {"Scan Interval", 0},
    {"Parity", 0},
};

// Sections count from 0, so three connections use "Port_0" to "Port_2".
QString PortSection(int Index)
{
    return QStringLiteral("Port_%1").arg(Index);
}

// Parity and stop bits from the parity text of a row: "None 1", "None 2", "Odd"; anything else
// is Even. Data bits stay 8.
void ApplyParityText(TQvModbus *Master, const QString &Text)
{
    // A blank means no parity, and the character after it gives the stop bits: in "None 2" the
    // blank is at 4 and the "2" at 5, so two stop bits are set. Anything but "1" there also gives
    // two.
    const int Blank = Text.indexOf(QLatin1Char(' '));
    if (Blank >= 0) {
        Master->SetParity(TParity::None);
        Master->SetStopBits(Text.mid(Blank + 1, 1) == QLatin1String("1") ? TStopBits::_1
                                                                          : TStopBits::_2);
    } else {
        // With 8 data bits, a parity bit and one stop bit make the same 11-bit character, start
        // bit included, as "None 2".
        Master->SetParity(Text == QLatin1String("Odd") ? TParity::Odd : TParity::Even);
        Master->SetStopBits(TStopBits::_1);
    }
}

}  // namespace

// These texts are also the state of a test: UpdateButtons() and TcpOpenDone() compare the status
// cell with StatusTesting, so a cell must be set from these constants.
const QString TFormPortManager::StatusTesting = QStringLiteral("Testing");
const QString TFormPortManager::StatusAvailable = QStringLiteral("Available");
const QString TFormPortManager::StatusNotAvailable = QStringLiteral("Not Available");

TFormPortManager::TFormPortManager(const TProgramContext &Context, TConnectionList &Connections,
                                   const TMemIniFile &Ini, TFormCommPara *CommPara,
                                   QWidget *parent)
    : QDialog(parent), Context(Context), Connections(Connections), CommPara(CommPara)
{
    setObjectName(QStringLiteral("FormPortManager"));
    setWindowTitle(QStringLiteral("Connection Manager"));
    // The connection dialog is made first and handed in, so its pointer back to this manager can
    // only be set here.
    if (CommPara)
        CommPara->PortManager = this;
    // The controls come first because the rows live in ListViewPorts, and selecting a row while
    // loading already runs UpdateButtons(), which needs the buttons.
    BuildControls();
    ReadConnections(Ini);
}

void TFormPortManager::BuildControls()
{
    ListViewPorts = new QTreeWidget(this);
    ListViewPorts->setObjectName(QStringLiteral("ListViewPorts"));
    ListViewPorts->setColumnCount(ColumnCount);
    ListViewPorts->setRootIsDecorated(false);
    ListViewPorts->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewPorts->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewPorts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList Captions;
    for (const TColumnLayout &Column : Columns)
        Captions << QLatin1String(Column.Caption);
    ListViewPorts->setHeaderLabels(Captions);
    QVector<int> Widths;
    for (const TColumnLayout &Column : Columns)
        Widths << Column.Width;
    // The status column shows its longest text whole.
    QStringList Widest(ColumnCount);
    // Index 2 is ccStatus plus one for the name column.
    Widest[2] = StatusNotAvailable;
    TListSizing::setColumnWidths(ListViewPorts, Widths, Widest);
    auto NewButton = [this](const char *Name, const QString &Caption) {
        auto *Button = new QPushButton(Caption, this);
        Button->setObjectName(QLatin1String(Name));
        return Button;
    };
    ButtonNew = NewButton("ButtonNew", QStringLiteral("New..."));
    ButtonDelete = NewButton("ButtonDelete", QStringLiteral("Delete"));
    ButtonEdit = NewButton("ButtonEdit", QStringLiteral("Edit"));
    ButtonClose = NewButton("ButtonClose", QStringLiteral("Close"));

    auto *Buttons = new QVBoxLayout;
    for (QPushButton *Button : {ButtonNew, ButtonDelete, ButtonEdit})
        Buttons->addWidget(Button);
    Buttons->addStretch();
    Buttons->addWidget(ButtonClose);
    auto *Layout = new QHBoxLayout(this);
    Layout->addWidget(ListViewPorts, 1);
    Layout->addLayout(Buttons);
    TListSizing::fitWindow(this, ListViewPorts, ListRowsShown);

    // Fires for selections made by code as well, such as those of AddRow() and SelectRow(), so it
    // is connected after the buttons exist.
    connect(ListViewPorts, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(ButtonNew, &QPushButton::clicked, this, [this] { ButtonNewClick(); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { ButtonDeleteClick(); });
    connect(ButtonEdit, &QPushButton::clicked, this, [this] { ButtonEditClick(); });
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
}

// Sections that are missing are skipped, so the rows are numbered again when written.
void TFormPortManager::ReadConnections(const TMemIniFile &Ini)
{
    // The count limits the sections looked at, not the rows made. With "ComCount" 3 and no
    // "Port_1", sections 0 and 2 become rows 0 and 1 and are next written as "Port_0" and
    // "Port_1".
    const int Count = ReadIniCount(Ini, CommSection, QStringLiteral("ComCount"), MaxConnections);
    for (int I = 0; I < Count; ++I) {
        const QString S = PortSection(I);
        if (!Ini.SectionExists(S))
            continue;
        const int Row = AddRow();
        SetRowName(Row, CleanConnectionName(Ini.ReadString(S, QStringLiteral("Name"), QString())));
        const int Interval = Ini.ReadInteger(S, QStringLiteral("QueryInterval"), 200);
        // Kept within 0 to 60000 ms: -5 becomes 0 and 90000 becomes 60000.
        SetRowText(Row, ccInterval, QString::number(std::clamp(Interval, 0, 60000)));
        // A missing type counts as serial; every number other than 0 is a network connection.
        if (Ini.ReadInteger(S, QStringLiteral("Type"), 0) == 0) {
            const int PortNum = Ini.ReadInteger(S, QStringLiteral("PortNum"), 4);
            // A rate no serial port is set to would fail only when the port opens: told now.
            const int Baudrate = ReadIniNumberOf(
                Ini, S, QStringLiteral("Baudrate"), 19200, TQvSerialPort::BaudRates(),
                QStringLiteral("a baud rate a serial port takes (50..4000000, such as 9600 or 19200)"));
            SetRowText(Row, ccType, QStringLiteral("Serial"));
            // Only the number is stored, without "COM", and it is kept in the range of the Com
            // Port list: 0 becomes 1 and 200 becomes 128.
            SetRowText(Row, ccAddress, QString::number(std::clamp(PortNum, 1, 128)));
            SetRowText(Row, ccPort, QString::number(Baudrate));
            // Kept as text here; ApplyParityText() turns it into parity and stop bits when the row
            // is applied.
            SetRowText(Row, ccParity,
                       Ini.ReadString(S, QStringLiteral("Parity"), QStringLiteral("None 1")));
        } else {
            // A port beyond the TCP range would wrap to another port: told, the default taken.
            const int Port = ReadIniNumber(Ini, S, QStringLiteral("Port"), 502, 0, 65535);
            SetRowText(Row, ccType, QStringLiteral("Network"));
            SetRowText(Row, ccAddress, CleanHostName(Ini.ReadString(S, QStringLiteral("Host"),
                                                                    QStringLiteral("127.0.0.1"))));
            SetRowText(Row, ccPort, QString::number(Port));
        }
    }
    // AddRow() has left the last row selected; the dialog starts on the first. With no rows this
    // does nothing.
    SelectRow(0);
}

// Sections are numbered by row position, which closes the gaps left by deleted rows. The status is
// not saved, so rows read from the file start with an empty one.
void TFormPortManager::WriteConnections(TMemIniFile &Ini) const
{
    for (int Row = 0; Row < RowCount(); ++Row) {
        const QString S = PortSection(Row);
        const bool Serial = RowText(Row, ccType) == QLatin1String("Serial");
        Ini.WriteString(S, QStringLiteral("Name"), RowName(Row));
        Ini.WriteInteger(S, QStringLiteral("Type"), Serial ? 0 : 1);
        // The address and port columns mean different things by type, so the key follows the type:
        // "PortNum" and "Baudrate" or "Host" and "Port". Keys of the other type are not touched
        // here; ReadConnections() goes by "Type" to choose which to read.
        Ini.WriteString(S, Serial ? QStringLiteral("PortNum") : QStringLiteral("Host"),
                        RowText(Row, ccAddress));
        Ini.WriteString(S, Serial ? QStringLiteral("Baudrate") : QStringLiteral("Port"),
                        RowText(Row, ccPort));
        Ini.WriteString(S, QStringLiteral("QueryInterval"), RowText(Row, ccInterval));
        if (Serial)
            Ini.WriteString(S, QStringLiteral("Parity"), RowText(Row, ccParity));
    }
    Ini.WriteInteger(CommSection, QStringLiteral("ComCount"), RowCount());
}

// The range check the row accessors rely on: for an index such as -1, reading gives an empty text
// and writing does nothing.
QTreeWidgetItem *TFormPortManager::Row(int Index) const
{
    return Index >= 0 && Index < RowCount() ? ListViewPorts->topLevelItem(Index) : nullptr;
}

int TFormPortManager::RowCount() const
{
    return ListViewPorts->topLevelItemCount();
}

int TFormPortManager::SelectedIndex() const
{
    const QList<QTreeWidgetItem *> Selected = ListViewPorts->selectedItems();
    return Selected.isEmpty() ? -1 : ListViewPorts->indexOfTopLevelItem(Selected.first());
}

void TFormPortManager::SelectRow(int Index)
{
    if (QTreeWidgetItem *Item = Row(Index)) {
        // Qt keeps the current item and the selection apart. SelectedIndex() reads the selection,
        // so both are set.
        ListViewPorts->setCurrentItem(Item);
        Item->setSelected(true);
    }
}

QString TFormPortManager::RowName(int Index) const
{
    const QTreeWidgetItem *Item = Row(Index);
    return Item ? Item->text(0) : QString();
}

QString TFormPortManager::RowText(int Index, TConnColumn Column) const
{
    const QTreeWidgetItem *Item = Row(Index);
    // Column 0 holds the name, so ccType, which is 0, is found in column 1.
    return Item ? Item->text(int(Column) + 1) : QString();
}

void TFormPortManager::SetRowText(int Index, TConnColumn Column, const QString &Text)
{
    if (QTreeWidgetItem *Item = Row(Index))
        Item->setText(int(Column) + 1, Text);
}

void TFormPortManager::SetRowName(int Index, const QString &Name)
{
    if (QTreeWidgetItem *Item = Row(Index))
        Item->setText(0, Name);
}

int TFormPortManager::AddRow()
{
    // Constructing the item with the list as parent appends it and gives the list ownership. The
    // seven empty texts leave the status empty, meaning not tested yet.
    new QTreeWidgetItem(ListViewPorts, QStringList(ColumnCount, QString()));
    SelectRow(RowCount() - 1);
    return RowCount() - 1;
}

// Matches by name, so when two rows share a name the upper one is returned.
int TFormPortManager::RowOf(const TFormPModbus *Poller) const
{
    for (int Index = 0; Index < RowCount(); ++Index) {
        if (RowName(Index) == Poller->ConnectionName)
            return Index;
    }
    return -1;
}

void TFormPortManager::showEvent(QShowEvent *Event)
{
    // Connections may have started or finished a test while the dialog was hidden, so the buttons
    // are set again at each showing.
    FormShow();
    QDialog::showEvent(Event);
}

void TFormPortManager::FormShow()
{
    UpdateButtons();
}

void TFormPortManager::UpdateButtons()
{
    // While any connection is started, none can be added or deleted, but a row can still be
    // edited. A row under test can be neither edited nor deleted, because the result of a network
    // test finds its row by name and "Testing" status.
    const bool Started = Connections.AnyStarted();
    const int Selected = SelectedIndex();
    const bool Testing = Selected >= 0 && RowText(Selected, ccStatus) == StatusTesting;
    ButtonNew->setEnabled(!Started && RowCount() < MaxConnections);
    ButtonDelete->setEnabled(!Started && Selected >= 0 && !Testing);
    ButtonEdit->setEnabled(Selected >= 0 && !Testing);
}

void TFormPortManager::ButtonNewClick()
{
    // Set before the dialog opens, since the mode decides whether it adds a row or edits the
    // selected one.
    CommPara->NewMode = true;
    if (CommPara->ShowModal() != QDialog::Accepted)
        return;
    // Read after the dialog has closed: AddRow() selects the row it makes, so the selected row is
    // the new one.
    const int Index = SelectedIndex();
    CreateConnection(Index);
    UpdateButtons();
    // Saved before the test, whose failure box may wait for somebody.
    emit ConnectionsEdited();
    TestConnection(Index);
}

void TFormPortManager::ButtonEditClick()
{
    const int Index = SelectedIndex();
    if (Index < 0)
        return;
    // Taken before the dialog can rename the row. The poller keeps the old name until ApplyRow()
    // runs, so after a change from "A" to "B" it is still found as "A".
    const QString OldName = RowName(Index);
    CommPara->NewMode = false;
    if (CommPara->ShowModal() != QDialog::Accepted)
        return;
    // Has to come before the test, which looks the poller up by the row's new name.
    ApplyConnection(Index, OldName);
    emit ConnectionsEdited();
    TestConnection(Index);
}

void TFormPortManager::ButtonDeleteClick()
{
    const int Index = SelectedIndex();
    if (Index < 0 || !Prompt::confirm(QStringLiteral("Are you sure you want to delete the connection?")))
        return;
    // The poller goes before its row, because DeleteConnection() finds it by the row's name.
    // takeTopLevelItem() then passes the item to the caller, who must delete it.
    DeleteConnection(Index);
    delete ListViewPorts->takeTopLevelItem(Index);
    // Selects the row that moved up, or the new last one: deleting row 2 of three gives min(2, 1)
    // = 1. Deleting the only row gives -1, which SelectRow() ignores.
    SelectRow(std::min(Index, RowCount() - 1));
    UpdateButtons();
    emit ConnectionsEdited();
}

void TFormPortManager::CreateConnection(int Index)
{
    if (!Row(Index))
        return;
    TFormPModbus *Poller = nullptr;
    {
        // The list is marked as changing only while the poller is made and added. The guard clears
        // the mark at the end of this block, before the settings are applied.
        Connections.SetChanging(true);
        const auto Done = qScopeGuard([this] { Connections.SetChanging(false); });
        Poller = new TFormPModbus(Context, QCoreApplication::instance());
        Poller->ConnectionName = RowName(Index);
        Connections.Add(Poller);
    }
    // Brings the result of a network connect that ends later. The poller is captured because the
    // signal itself carries only the outcome.
    connect(Poller, &TFormPModbus::OpenDone, this,
            [this, Poller](bool Opened) { TcpOpenDone(Poller, Opened); });
    // The new poller itself, not the first of that name: a file may repeat a name.
    ApplyRow(Index, Poller);
    // Told last, when the poller already has its name and settings.
    TConnectionStates::Changed();
}

void TFormPortManager::ApplyConnection(int Index, const QString &OldName)
{
    // Looked up by the old name, which the poller bears until ApplyRow() gives it the new one.
    TFormPModbus *Poller = Connections.Find(OldName);
    if (Row(Index) && Poller)
        ApplyRow(Index, Poller);
    TConnectionStates::Changed();
}

void TFormPortManager::ApplyRow(int Index, TFormPModbus *Poller)
{
    Poller->ConnectionName = RowName(Index);
    Poller->RefreshCaptions();
    const int Interval = RowText(Index, ccInterval).toInt();
    if (RowText(Index, ccType) == QLatin1String("Network")) {
        // When the kind of link changes, the master in use is closed before IsTcp turns, since
        // TestConnection() opens only the master that IsTcp points to. If the kind stays the same,
        // nothing is closed here.
        if (!Poller->IsTcp) {
            Poller->ModbusRtu->Close();
            Poller->IsTcp = true;
        }
        Poller->ModbusTcp->SetHost(RowText(Index, ccAddress));
        Poller->ModbusTcp->SetPort(RowText(Index, ccPort).toInt());
        Poller->ModbusTcp->QueryInterval = Interval;
    } else {
        if (Poller->IsTcp) {
            Poller->ModbusTcp->Close();
            Poller->IsTcp = false;
        }
        Poller->ModbusRtu->SetPortNum(quint16(RowText(Index, ccAddress).toInt()));
        Poller->ModbusRtu->SetBaudrate(RowText(Index, ccPort).toInt());
        Poller->ModbusRtu->QueryInterval = Interval;
        ApplyParityText(Poller->ModbusRtu, RowText(Index, ccParity));
    }
    // Runs over a copy of the list, so a device that joins or leaves the poller during the call
    // does not upset the loop.
    for (IDeviceWindow *Device : QVector<IDeviceWindow *>(Poller->Devices))
        PollerGuarded("page for the link", [Device] { Device->NotifyViewPageCreated(); });
}

// A network test ends when its connect does; the row says "Testing" until then.
void TFormPortManager::TestConnection(int Index, bool Report)
{
    // A row without a poller, or one whose poller is started, is left untested and keeps its
    // status.
    TFormPModbus *Poller = Row(Index) ? Connections.Find(RowName(Index)) : nullptr;
    if (!Poller || Poller->Started)
        return;
    // Set before opening, because TcpOpenDone() drops any result for a row that is not "Testing".
    SetRowText(Index, ccStatus, StatusTesting);
    UpdateButtons();
    // The mark must be in place before the open, as FinishTest() may run within this call. A
    // reporting test clears a mark left by an earlier quiet one.
    if (!Report)
        FQuietTests.insert(Poller);
    else
        FQuietTests.remove(Poller);
    // A serial open gives its result at once. For a network connection, true ends the test here,
    // while false leaves the row "Testing" until OpenDone arrives.
    if (!Poller->IsTcp)
        FinishTest(Index, Poller->ModbusRtu->Open());
    else if (Poller->ModbusTcp->Open())
        FinishTest(Index, true);
}

bool TFormPortManager::NeedsTest(int Index) const
{
    const TFormPModbus *Poller = Row(Index) ? Connections.Find(RowName(Index)) : nullptr;
    return Poller && !Poller->IsOpen();
}

QString TFormPortManager::OpenFailureText(int Index) const
{
    // Gives, for example, "Cannot open the serial port 'COM4'". Host and port go into a single
    // arg() call, so a "%2" inside the host text is not taken for a place marker.
    if (RowText(Index, ccType) == QLatin1String("Network"))
        return QStringLiteral("Cannot connect the host '%1' at %2")
            .arg(RowText(Index, ccAddress), RowText(Index, ccPort));
    return QStringLiteral("Cannot open the serial port '%1'")
        .arg(QStringLiteral("COM") + RowText(Index, ccAddress));
}

void TFormPortManager::TcpOpenDone(TFormPModbus *Poller, bool Opened)
{
    // Results count only for a row still under test. One that arrives after the row is gone, or
    // after its test has ended, is dropped.
    const int Index = RowOf(Poller);
    if (Index >= 0 && RowText(Index, ccStatus) == StatusTesting)
        FinishTest(Index, Opened, true);
}

// A result that arrives from the socket shows its box once the socket's handler has returned.
void TFormPortManager::FinishTest(int Index, bool Opened, bool Posted)
{
    // The status changes before any box is shown, so the row no longer counts as under test while
    // the box waits.
    SetRowText(Index, ccStatus, Opened ? StatusAvailable : StatusNotAvailable);
    const TFormPModbus *Poller = Connections.Find(RowName(Index));
    // Read before the mark is removed. The mark serves one test only, so the next test of this
    // connection reports unless it is quiet too.
    const bool Report = !FQuietTests.contains(Poller);
    FQuietTests.remove(Poller);
    if (!Opened && Report) {
        if (Posted)
            Prompt::postMessage(QStringLiteral("Error"), OpenFailureText(Index), PromptIcon::Error);
        else
            Prompt::message(QStringLiteral("Error"), OpenFailureText(Index), PromptIcon::Error);
    }
    UpdateButtons();
}

void TFormPortManager::DeleteConnection(int Index)
{
    TFormPModbus *Poller = Row(Index) ? Connections.Find(RowName(Index)) : nullptr;
    if (!Poller)
        return;
    // Both masters are closed, whichever of them IsTcp selects.
    Poller->ModbusRtu->Close();
    Poller->ModbusTcp->Close();
    Connections.SetChanging(true);
    // Runs when the method returns, after the delete, so the list stays marked as changing until
    // the poller is gone.
    const auto Done = qScopeGuard([this] { Connections.SetChanging(false); });
    // Devices and list let go of the poller before it is deleted, so neither keeps a pointer to
    // it. The quiet mark goes too, since a later poller could get the same address.
    Poller->DetachAllDevices();
    Connections.Remove(Poller);
    FQuietTests.remove(Poller);
    delete Poller;
}
