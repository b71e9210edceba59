/*
 * Runs one dialog in two modes, chosen by TargetWindow, which must be set before the dialog is
 * shown. The controls are built once in the constructor; the show event fills them, either from
 * the edited window or with a proposal based on the active device window. While the dialog is
 * open, the description follows the chosen type as long as the user has not written another. OK
 * checks the address first, then either hands the values to the device factory or writes them back
 * to the edited window, and only then closes.
 */
#include "shell/device/frmDevice.h"

#include "comm/poller/ConnectionList.h"
#include "comm/poller/frmPModbus.h"
#include "comm/protocol/glbMain.h"
#include "platform/Prompt.h"
#include "platform/UpDown.h"
#include "comm/poller/DeviceWindow.h"
#include "shell/device/DeviceWindowHost.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const int MemoMaxLength = 100;

// Characters a description may not hold: they would break the caption and the file names made
// from it.
const QString RefusedMemoChars = QStringLiteral("()*/:<>?[\\]|\"");

// Empty when there is no device or no connection. Callers that search the combo test Connection
// first and use index -1 for a device without one.
QString ConnectionNameOf(const IDeviceWindow *Device)
{
    return Device && Device->Connection ? Device->Connection->ConnectionName : QString();
}

}  // namespace

// The list is held by reference, not copied, so it must outlive the dialog.
TFormDevice::TFormDevice(const TConnectionList &Connections, QWidget *parent)
    : QDialog(parent), Connections(Connections)
{
    setObjectName(QStringLiteral("FormDevice"));
    setWindowTitle(QStringLiteral("Add Device"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    BuildControls();
}

void TFormDevice::BuildControls()
{
    LabelNote = new QLabel(QStringLiteral("Note: Device Address must match meter's device address."),
                           this);
    LabelNote->setObjectName(QStringLiteral("LabelNote"));
    GroupDevice = new QGroupBox(this);
    GroupDevice->setObjectName(QStringLiteral("GroupDevice"));
    ComboDevice = new QComboBox(GroupDevice);
    ComboDevice->setObjectName(QStringLiteral("ComboDevice"));
    EditDevAddr = new QLineEdit(QStringLiteral("1"), GroupDevice);
    EditDevAddr->setObjectName(QStringLiteral("EditDevAddr"));
    EditDevAddr->setToolTip(QStringLiteral("Range: 1~247"));
    UpDownAddr = new TUpDown(GroupDevice);
    UpDownAddr->setObjectName(QStringLiteral("UpDownAddr"));
    UpDownAddr->setRange(MinAddress, MaxAddress);
    UpDownAddr->setWrap(true);
    UpDownAddr->setAssociate(EditDevAddr);
    EditMemo = new QLineEdit(GroupDevice);
    EditMemo->setObjectName(QStringLiteral("EditMemo"));
    EditMemo->setMaxLength(MemoMaxLength);
    EditMemo->installEventFilter(this);
    ComboConn = new QComboBox(GroupDevice);
    ComboConn->setObjectName(QStringLiteral("ComboConn"));

    auto *Grid = new QGridLayout(GroupDevice);
    auto *Address = new QHBoxLayout;
    Address->setSpacing(0);
    Address->addWidget(EditDevAddr);
    Address->addWidget(UpDownAddr);
    Grid->addWidget(new QLabel(QStringLiteral("Device Type:"), GroupDevice), 0, 0);
    Grid->addWidget(ComboDevice, 0, 1);
    Grid->addWidget(new QLabel(QStringLiteral("Device Address:"), GroupDevice), 1, 0);
    Grid->addLayout(Address, 1, 1);
    Grid->addWidget(new QLabel(QStringLiteral("Description:"), GroupDevice), 2, 0);
    Grid->addWidget(EditMemo, 2, 1);
    Grid->addWidget(new QLabel(QStringLiteral("Connection:"), GroupDevice), 3, 0);
    Grid->addWidget(ComboConn, 3, 1);

    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    auto *Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(ButtonOk);
    Buttons->addWidget(ButtonCancel);

    auto *Layout = new QVBoxLayout(this);
    Layout->addWidget(LabelNote);
    Layout->addWidget(GroupDevice);
    Layout->addLayout(Buttons);
    // The dialog keeps the size its contents ask for; the user cannot resize it.
    Layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ComboDevice, &QComboBox::currentIndexChanged, this, &TFormDevice::ComboDeviceChange);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormDevice::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Spontaneous show events come from the window system, for example when a minimized window is
// restored. Filling the controls again then would discard what the user has typed.
void TFormDevice::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    if (!Event->spontaneous())
        FormShow();
}

void TFormDevice::FormShow()
{
    // The block lasts until this method returns, so it also covers ShowProperties and
    // ShowAddProposal. ComboDeviceChange does not run while the type is set from code, which is
    // why EditMemo and PrevTypeName are set by hand here.
    const QSignalBlocker Blocker(ComboDevice);
    ComboDevice->clear();
    for (int Index = 0; Index < DeviceModelCount; ++Index)
        ComboDevice->addItem(DeviceTypeName(Index));
    ComboDevice->setCurrentIndex(DefaultDevTypeIndex);
    EditMemo->setText(ComboDevice->currentText());
    PrevTypeName = ComboDevice->currentText();

    ComboConn->clear();
    for (const TFormPModbus *Connection : Connections)
        if (Connection)
            ComboConn->addItem(Connection->ConnectionName);
    ComboConn->setCurrentIndex(ComboConn->count() > 0 ? 0 : -1);

    if (TargetWindow)
        ShowProperties(TargetWindow);
    else
        ShowAddProposal();
}

void TFormDevice::ShowProperties(IDeviceWindow *Device)
{
    setWindowTitle(QStringLiteral("Device Properties"));
    ComboDevice->setCurrentIndex(Device->DevTypeIndex);
    // A connection name missing from the combo gives -1 as well, so nothing is selected.
    ComboConn->setCurrentIndex(Device->Connection ? ComboConn->findText(ConnectionNameOf(Device))
                                                  : -1);
    EditDevAddr->setText(QString::number(Device->DevAddr));
    // A longer description from the settings file is shown whole, not cut to the limit.
    EditMemo->setMaxLength(qMax(MemoMaxLength, int(Device->DevMemo.size())));
    EditMemo->setText(Device->DevMemo);
    PrevTypeName = Device->DevTypeName;
    // Taken from the combo rather than the device, so that OK compares like with like: it differs
    // later only if the user picked another entry, and a device without a connection compares
    // empty with empty.
    OriginalConnection = ComboConn->currentText();
    ComboDevice->setEnabled(false);
    // Once any connection is started, the connection and the address are locked, not just those of
    // this device's own connection. The description depends on logging alone.
    const bool Started = Connections.AnyStarted();
    ComboConn->setEnabled(!Started);
    EditDevAddr->setEnabled(!Started);
    UpDownAddr->setEnabled(!Started);
    EditMemo->setEnabled(!Device->Context.LoggingActive);
}

// Add Device beside an active device window proposes the next device on its connection.
void TFormDevice::ShowAddProposal()
{
    // A new device needs a connection to be put on, so without one the dialog can only be
    // cancelled.
    ButtonOk->setEnabled(ComboConn->count() > 0);
    const IDeviceWindow *Active = ActiveDeviceWindow(DeviceArea());
    if (!Active)
        return;
    // A type index outside the model table leaves the default type selected.
    if (Active->DevTypeIndex >= 0 && Active->DevTypeIndex < DeviceModelCount)
        ComboDevice->setCurrentIndex(Active->DevTypeIndex);
    // The active device's own connection is preferred; if it has none or it is not listed, the
    // first entry is taken.
    const int Own = Active->Connection ? ComboConn->findText(ConnectionNameOf(Active)) : -1;
    ComboConn->setCurrentIndex(Own >= 0 ? Own : (ComboConn->count() > 0 ? 0 : -1));
    const bool Network = Active->Connection && Active->Connection->IsTcp;
    // The next address, wrapping within the range as the up-down does.
    const int Next = Active->DevAddr >= MaxAddress ? MinAddress : Active->DevAddr + 1;
    // On a serial connection address 12 proposes 13, and 247 proposes 1. On a TCP connection the
    // proposal is 1 whatever the active device's address is.
    EditDevAddr->setText(QString::number(Network ? MinAddress : Next));
    EditMemo->setText(ComboDevice->currentText());
    // The description follows later type changes from this type on.
    PrevTypeName = ComboDevice->currentText();
}

void TFormDevice::ComboDeviceChange()
{
    const QString TypeName = ComboDevice->currentText();
    // Only a description that still equals the previous type name is replaced; one the user wrote
    // stays. PrevTypeName moves on in both cases, so a description typed to match the current type
    // name follows again at the next change.
    if (EditMemo->text() == PrevTypeName)
        EditMemo->setText(TypeName);
    PrevTypeName = TypeName;
}

// Returning true swallows the key before EditMemo sees it. Only key presses that yield exactly one
// character are tested; pasted text does not come through here character by character and is
// handled by CleanDeviceMemo at OK.
bool TFormDevice::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == EditMemo && Event->type() == QEvent::KeyPress) {
        const QString Text = static_cast<QKeyEvent *>(Event)->text();
        if (Text.size() == 1 && !EditMemoKeyPress(Text.at(0)))
            return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

// False (with a beep) for a character a description may not hold; control keys pass.
bool TFormDevice::EditMemoKeyPress(QChar Key)
{
    if (!RefusedMemoChars.contains(Key))
        return true;
    QApplication::beep();
    return false;
}

void TFormDevice::ButtonOkClick()
{
    bool Ok = false;
    int Address = EditDevAddr->text().trimmed().toInt(&Ok);
    // Text that is no number becomes -1, so the one range test below refuses it together with 0
    // and 300, while " 12 " is trimmed and accepted. Past that test the address is 1 to 247, and
    // the quint8 conversions further down lose nothing.
    if (!Ok)
        Address = -1;
    if (Address < MinAddress || Address > MaxAddress) {
        // The dialog stays open with what was typed, so only the address needs mending.
        Prompt::message(QStringLiteral("Prompt"),
                        QStringLiteral("Invalid device address. The address must be within %1..%2.")
                            .arg(MinAddress)
                            .arg(MaxAddress),
                        PromptIcon::Information);
        EditDevAddr->setFocus();
        EditDevAddr->selectAll();
        return;
    }
    const QString Memo = CleanDeviceMemo(EditMemo->text());
    const QString ConnName = ComboConn->currentText();
    // Without a chosen connection there is nothing to check for duplicates, and the check is
    // skipped. TargetWindow goes along as the device being edited; it is null for a new one.
    const TFormPModbus *Chosen = ConnName.isEmpty() ? nullptr : Connections.Find(ConnName);
    if (Chosen && !Chosen->IsAddressFree(Address, TargetWindow)) {
        Prompt::message(QStringLiteral("Error"),
                        QStringLiteral("Device address in '%1' does not allow duplicates")
                            .arg(ConnName),
                        PromptIcon::Error);
        EditDevAddr->setFocus();
        return;
    }
    if (!TargetWindow) {
        TDeviceWindowParams Params;
        Params.PortID = ConnName;
        Params.DevTypeIndex = ComboDevice->currentIndex();
        Params.DevTypeName = ComboDevice->currentText();
        Params.DevAddr = quint8(Address);
        Params.DevMemo = Memo;
        // The new window is the one the user works with next.
        if (QMdiSubWindow *Sub = SubWindowOf(CreateDeviceWindow(Connections, Params));
            Sub && Sub->mdiArea())
            Sub->mdiArea()->setActiveSubWindow(Sub);
        NotifySetUpChanged();
        accept();
        return;
    }
    IDeviceWindow *Device = TargetWindow;
    const bool Started = Connections.AnyStarted();
    // The move comes before the caption is built, because BuildCaption puts the connection's name
    // and the address into it. While a connection is started the device stays where it is.
    if (!Started && ConnName != OriginalConnection)
        MoveToConnection();
    Device->DevAddr = quint8(Address);
    Device->DevMemo = Memo;
    // TFormDeviceLogic rebuilds a dirty caption in AfterResponse and clears the flag there.
    if (Started)
        Device->CaptionDirty = true;   // the caption changes after the next transaction
    else
        Device->setWindowTitle(Device->BuildCaption(Device->windowTitle()));
    NotifySetUpChanged();
    accept();
}

// Detaches from the old connection before attaching to the new one. Either side may be missing: an
// empty name or one no longer in the list skips that step, so a device that had no connection is
// just attached.
void TFormDevice::MoveToConnection()
{
    IDeviceWindow *Device = TargetWindow;
    if (!Device)
        return;
    if (TFormPModbus *Old = OriginalConnection.isEmpty() ? nullptr
                                                         : Connections.Find(OriginalConnection))
        Old->DetachDevice(Device);
    const QString ConnName = ComboConn->currentText();
    if (TFormPModbus *New = ConnName.isEmpty() ? nullptr : Connections.Find(ConnName))
        New->AttachDevice(Device);
}
