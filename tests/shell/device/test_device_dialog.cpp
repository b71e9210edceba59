/*
 * Drives the device dialog through its real widgets in both of its roles, adding a device and
 * editing an existing one. A test places device windows on a serial-style and a network
 * connection, opens the dialog, fills in controls found by object name and presses OK, then checks
 * the dialog result, the prompts and the device windows. The connections, windows and logging flag
 * are shared with the base fixture. They must be in place before the dialog opens, because its
 * defaults and enabled controls are checked straight afterwards. An answer to an expected prompt
 * is queued before OK is pressed.
 */
#include "DeviceAreaFixture.h"
#include "ScriptedPrompt.h"

#include "comm/poller/frmPModbus.h"
#include "platform/UpDown.h"
#include "shell/device/frmDevice.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Holds two connections and at most one open dialog. COM1 is added before LAN1, and the tests rely
// on it being the one preselected when no device window is active.
class DeviceDialog : public DeviceAreaTest
{
protected:
    void SetUp() override
    {
        DeviceAreaTest::SetUp();
        Com1 = AddConnection(QStringLiteral("COM1"), false);
        Lan1 = AddConnection(QStringLiteral("LAN1"), true);
    }
    void TearDown() override
    {
        // The dialog was built on Connections and may point at a device window, so it is destroyed
        // before the base fixture tears down.
        Dialog.reset();
        DeviceAreaTest::TearDown();
    }

    // The dialog as the main window opens it: Add Device, or Properties of Target.
    TFormDevice &Open(IDeviceWindow *Target = nullptr)
    {
        // The new dialog is constructed before the assignment destroys the previous one. Widget
        // pointers taken from the earlier dialog are dangling after this line.
        Dialog = std::make_unique<TFormDevice>(Connections);
        // The target is set before the dialog is shown; null selects the Add Device form.
        Dialog->TargetWindow = Target;
        // show() returns at once, unlike exec(), so the test can work the controls itself and read
        // result() later.
        Dialog->show();
        return *Dialog;
    }
    template <class T> T *Control(const char *Name)
    {
        T *Found = Dialog->findChild<T *>(QString::fromLatin1(Name));
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void. A wrong name
        // or type is reported by name, but null still goes back to the caller.
        EXPECT_NE(Found, nullptr) << Name;
        return Found;
    }
    QString Text(const char *Name) { return Control<QLineEdit>(Name)->text(); }
    QString Combo(const char *Name) { return Control<QComboBox>(Name)->currentText(); }
    void SetText(const char *Name, const QString &Text) { Control<QLineEdit>(Name)->setText(Text); }
    void ChooseConnection(const QString &Name)
    {
        QComboBox *Box = Control<QComboBox>("ComboConn");
        // findText() gives -1 for a name not in the list, which leaves the combo with no selection
        // instead of failing here.
        Box->setCurrentIndex(Box->findText(Name));
    }
    void ClickOk() { Control<QPushButton>("ButtonOk")->click(); }

    // As members, both registrations are constructed before SetUp and destroyed after TearDown, so
    // they span the whole test.
    TTestFamilyRegistration Tesmo{dfTesmo};
    TTestFamilyRegistration Varnik{dfVarnik};
    // Non-owning pointers, set afresh in SetUp for comparing against a device's Connection.
    TTestConnection *Com1 = nullptr;
    TTestConnection *Lan1 = nullptr;
    std::unique_ptr<TFormDevice> Dialog;
};

}  // namespace

TEST_F(DeviceDialog, AddDeviceDefaultsWithoutActiveWindow)
{
    Open();
    EXPECT_EQ(Dialog->windowTitle(), "Add Device");
    QComboBox *Types = Control<QComboBox>("ComboDevice");
    // ASSERT, because the last entry is read by index below: 16 types give indexes 0 to 15.
    ASSERT_EQ(Types->count(), 16);
    EXPECT_EQ(Types->itemText(0), "Pyrel A");
    EXPECT_EQ(Types->itemText(15), "Kelvon B");
    EXPECT_EQ(Combo("ComboDevice"), "Varnik");
    EXPECT_EQ(Text("EditMemo"), "Varnik");
    EXPECT_EQ(Text("EditDevAddr"), "1");
    EXPECT_EQ(Control<QLineEdit>("EditDevAddr")->toolTip(), "Range: 1~247");
    EXPECT_EQ(Control<QLineEdit>("EditMemo")->maxLength(), 100);
    QComboBox *Conns = Control<QComboBox>("ComboConn");
    EXPECT_EQ(Conns->count(), 2);
    EXPECT_EQ(Combo("ComboConn"), "COM1");
    EXPECT_TRUE(Control<QPushButton>("ButtonOk")->isEnabled());
    EXPECT_TRUE(Types->isEnabled());

    // With every connection removed, a fresh dialog has nothing to attach a device to, so OK is
    // disabled. The old dialog goes first, since it was built on the same list.
    Dialog.reset();
    for (const auto &Link : Links)
        Connections.Remove(Link.get());
    Open();
    EXPECT_EQ(Control<QComboBox>("ComboConn")->count(), 0);
    EXPECT_FALSE(Control<QPushButton>("ButtonOk")->isEnabled());
}

TEST_F(DeviceDialog, AddressProposalAfterTheActiveWindow)
{
    struct Case
    {
        const char *Connection;
        int DevTypeIndex;
        quint8 Addr;
        const char *Proposed;
    };
    // On COM1 the proposal is the active window's address plus one: 10 gives 11, while 247 would
    // give 248 and so returns to 1.
    const Case Cases[] = {
        {"COM1", 9, 10, "11"},
        {"COM1", 9, 247, "1"},   // wraps within 1..247 as the up-down does
        {"LAN1", 5, 10, "1"},   // a network connection starts from 1
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Proposed);
        // Devices from earlier rounds stay, so the last round runs with COM1 at 10 and 247 and
        // LAN1 at 10. The proposal must follow the active window rather than the others.
        IDeviceWindow *Active = NewDevice(C.DevTypeIndex, QString::fromLatin1(C.Connection),
                                          C.Addr, QStringLiteral("Feeder"));
        ASSERT_NE(Active, nullptr);
        Activate(Active);
        Open();
        EXPECT_EQ(Combo("ComboDevice"), DeviceTypeName(C.DevTypeIndex));
        EXPECT_EQ(Combo("ComboConn"), QString::fromLatin1(C.Connection));
        EXPECT_EQ(Text("EditDevAddr"), QString::fromLatin1(C.Proposed));
        // The description comes from the type name; the active window's own "Feeder" is not
        // copied.
        EXPECT_EQ(Text("EditMemo"), DeviceTypeName(C.DevTypeIndex));
    }
}

TEST_F(DeviceDialog, AnInvalidAddressKeepsTheDialogOpenWithWhatWasTyped)
{
    IDeviceWindow *Active = NewDevice(9, QStringLiteral("COM1"), 247, QStringLiteral("Feeder"));
    Activate(Active);
    Open();
    ASSERT_EQ(Text("EditDevAddr"), "1");
    ScriptedPrompt Prompts;
    // Covers text that is not a number, an empty field, a negative number and both neighbours of
    // the range, 0 and 248.
    for (const char *Bad : {"abc", "300", "0", "", "-5", "248"}) {
        SCOPED_TRACE(Bad);
        // Every field is set again each round to something other than its default, so the checks
        // after OK show that a refusal resets none of them.
        Control<QComboBox>("ComboDevice")->setCurrentIndex(5);
        SetText("EditMemo", QStringLiteral("Feeder 7"));
        ChooseConnection(QStringLiteral("LAN1"));
        SetText("EditDevAddr", QString::fromLatin1(Bad));
        Prompts.reply(PromptOK);
        ClickOk();
        // Guards the last() calls below. Prompts accumulate over the rounds, so the newest one is
        // the one to check.
        ASSERT_FALSE(Prompts.asked().isEmpty());
        EXPECT_EQ(Prompts.asked().last().caption, "Prompt");
        EXPECT_EQ(Prompts.asked().last().text,
                  "Invalid device address. The address must be within 1..247.");
        EXPECT_EQ(Prompts.asked().last().icon, PromptIcon::Information);
        EXPECT_TRUE(Dialog->isVisible());
        EXPECT_EQ(Combo("ComboDevice"), "Tesmo B");
        EXPECT_EQ(Text("EditMemo"), "Feeder 7");
        EXPECT_EQ(Combo("ComboConn"), "LAN1");
        EXPECT_EQ(Text("EditDevAddr"), QString::fromLatin1(Bad));
        EXPECT_EQ(Windows().size(), 1);
    }
    // Mended, the same dialog adds the device.
    SetText("EditDevAddr", QStringLiteral("12"));
    // Type, description and connection are still those of the last refused round; only the address
    // has changed.
    ClickOk();
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    ASSERT_EQ(Windows().size(), 2);
}

TEST_F(DeviceDialog, ANewDeviceWindowIsActivated)
{
    IDeviceWindow *Old = NewDevice(9, QStringLiteral("COM1"), 3, QStringLiteral("Feeder"));
    Activate(Old);
    Open();
    SetText("EditDevAddr", QStringLiteral("4"));
    ClickOk();
    ASSERT_EQ(Windows().size(), 2);
    // Picks whichever window is not the old one, so the test does not depend on the order of
    // Windows().
    IDeviceWindow *Added = Windows().at(0) == Old ? Windows().at(1) : Windows().at(0);
    EXPECT_EQ(ActiveDeviceWindow(Area.get()), Added);
}

TEST_F(DeviceDialog, AddressUpDownWrapsAround)
{
    Open();
    TUpDown *UpDown = Control<TUpDown>("UpDownAddr");
    SetText("EditDevAddr", QStringLiteral("247"));
    UpDown->stepUp();
    EXPECT_EQ(Text("EditDevAddr"), "1");
    UpDown->stepDown();
    EXPECT_EQ(Text("EditDevAddr"), "247");
    // Text set directly can lie outside the range. One step down from 248 lands on 247, back
    // within it.
    SetText("EditDevAddr", QStringLiteral("248"));
    UpDown->stepDown();
    EXPECT_EQ(Text("EditDevAddr"), "247");
}

TEST_F(DeviceDialog, DescriptionFollowsTheTypeUntilEdited)
{
    IDeviceWindow *Active = NewDevice(9, QStringLiteral("COM1"), 3, QStringLiteral("Feeder"));
    Activate(Active);
    Open();
    ASSERT_EQ(Text("EditMemo"), "Varnik A");
    QComboBox *Types = Control<QComboBox>("ComboDevice");
    Types->setCurrentIndex(5);
    EXPECT_EQ(Text("EditMemo"), "Tesmo B");
    Types->setCurrentIndex(14);
    EXPECT_EQ(Text("EditMemo"), "Kelvon A");
    // This differs from the selected type's name, which breaks the link: the next type change
    // leaves the description alone.
    SetText("EditMemo", QStringLiteral("Feeder 3"));
    Types->setCurrentIndex(4);
    EXPECT_EQ(Text("EditMemo"), "Feeder 3");
    // Back to the type's name by hand: it follows again from the next change.
    SetText("EditMemo", QStringLiteral("Tesmo A"));
    // Index 4 is still selected, so the text typed above equals its name again and this change
    // replaces it.
    Types->setCurrentIndex(6);
    EXPECT_EQ(Text("EditMemo"), "Tesmo C");
}

TEST_F(DeviceDialog, DescriptionRefusesCaptionCharactersAndIsCleaned)
{
    Open();
    QLineEdit *Memo = Control<QLineEdit>("EditMemo");
    // Emptied first, because the field opens with the type name and the typed keys would be added
    // to it.
    Memo->clear();
    // Sends real key events, so each character is filtered as it is typed. The brackets, slashes
    // and other punctuation are dropped, while letters, digits and spaces stay.
    QTest::keyClicks(Memo, QStringLiteral("Feeder (3)* /A:B<C>D?[E]\\F|G\"H"));
    EXPECT_EQ(Memo->text(), "Feeder 3 ABCDEFGH");
    QTest::keyClick(Memo, Qt::Key_Backspace);   // control keys pass
    EXPECT_EQ(Memo->text(), "Feeder 3 ABCDEFG");

    // Pasted text is cleaned when the device is added.
    Memo->setText(QStringLiteral("  Feeder (3)  "));
    SetText("EditDevAddr", QStringLiteral("12"));
    ChooseConnection(QStringLiteral("LAN1"));
    // Changing the type after the description is harmless here, since the text is not a type name
    // and therefore stays.
    Control<QComboBox>("ComboDevice")->setCurrentIndex(4);
    ClickOk();
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    ASSERT_EQ(Windows().size(), 1);
    IDeviceWindow *Added = Windows().at(0);
    // Both the outer spaces and the parentheses are gone: "  Feeder (3)  " becomes "Feeder 3". The
    // caption adds parentheses of its own around connection and address.
    EXPECT_EQ(Added->DevMemo, "Feeder 3");
    EXPECT_EQ(Added->DevTypeIndex, 4);
    EXPECT_EQ(Added->DevTypeName, "Tesmo A");
    EXPECT_EQ(Added->DevAddr, 12);
    EXPECT_EQ(Added->Connection, Lan1);
    EXPECT_EQ(Added->windowTitle(), "Feeder 3 (LAN1,12)");
    // The Add Device defaults.
    EXPECT_FALSE(Added->MonEnabled);
    EXPECT_EQ(Added->MonIntervalMin, 15);
    EXPECT_EQ(Added->MonDays, 1);
    EXPECT_EQ(Added->LogFileFormat, 0);
    EXPECT_EQ(Added->LogColumnName, 1);
}

TEST_F(DeviceDialog, DuplicateAddressKeepsTheDialogOpen)
{
    NewDevice(5, QStringLiteral("COM1"), 5, QStringLiteral("Feeder"));
    // Uses 7 so that address 5 stays free on LAN1 for the second half of the test.
    NewDevice(5, QStringLiteral("LAN1"), 7, QStringLiteral("Feeder"));
    Open();
    ChooseConnection(QStringLiteral("COM1"));
    SetText("EditDevAddr", QStringLiteral("5"));
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    ClickOk();
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().at(0).caption, "Error");
    EXPECT_EQ(Prompts.asked().at(0).text, "Device address in 'COM1' does not allow duplicates");
    EXPECT_EQ(Prompts.asked().at(0).icon, PromptIcon::Error);
    EXPECT_TRUE(Dialog->isVisible());
    // Focus returns to the address field, ready for correction.
    EXPECT_EQ(Dialog->focusWidget(), Control<QLineEdit>("EditDevAddr"));
    EXPECT_EQ(Windows().size(), 2);

    // The same address on another connection is free.
    ChooseConnection(QStringLiteral("LAN1"));
    // The address is still 5. Duplicates are judged per connection, so no prompt is queued this
    // time.
    ClickOk();
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Windows().size(), 3);
    EXPECT_EQ(Windows().last()->Connection, Lan1);
}

TEST_F(DeviceDialog, PropertiesShowTheWindowAndKeepItsOwnAddress)
{
    IDeviceWindow *Device = NewDevice(6, QStringLiteral("LAN1"), 9, QStringLiteral("Feeder 3"));
    NewDevice(6, QStringLiteral("LAN1"), 10, QStringLiteral("Other"));
    Open(Device);
    EXPECT_EQ(Dialog->windowTitle(), "Device Properties");
    EXPECT_EQ(Combo("ComboDevice"), "Tesmo C");
    // The type of an existing device cannot be changed.
    EXPECT_FALSE(Control<QComboBox>("ComboDevice")->isEnabled());
    EXPECT_EQ(Combo("ComboConn"), "LAN1");
    EXPECT_EQ(Dialog->OriginalConnection, "LAN1");
    EXPECT_EQ(Text("EditDevAddr"), "9");
    EXPECT_EQ(Text("EditMemo"), "Feeder 3");
    EXPECT_TRUE(Control<QLineEdit>("EditDevAddr")->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>("EditMemo")->isEnabled());

    SetText("EditMemo", QStringLiteral("Feeder 4"));
    ClickOk();   // its own address is no duplicate
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Device->DevMemo, "Feeder 4");
    EXPECT_EQ(Device->windowTitle(), "Feeder 4 (LAN1,9)");
}

TEST_F(DeviceDialog, PropertiesMoveTheDeviceToAnotherConnection)
{
    IDeviceWindow *Device = NewDevice(6, QStringLiteral("COM1"), 5, QStringLiteral("Feeder 3"));
    // Occupies address 5 on LAN1, so moving the device there with its address unchanged must
    // collide.
    NewDevice(6, QStringLiteral("LAN1"), 5, QStringLiteral("Other"));
    Open(Device);
    ChooseConnection(QStringLiteral("LAN1"));
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    ClickOk();
    EXPECT_EQ(Prompts.texts(), QStringList({"Device address in 'LAN1' does not allow duplicates"}));
    // The check runs against the chosen connection, and a refused move leaves the device where it
    // was.
    EXPECT_EQ(Device->Connection, Com1);

    SetText("EditDevAddr", QStringLiteral("6"));
    ClickOk();
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Device->Connection, Lan1);
    // A move must update three things together: the device's Connection, the old connection's list
    // and the new one's.
    EXPECT_FALSE(Com1->Devices.contains(Device));
    EXPECT_TRUE(Lan1->Devices.contains(Device));
    EXPECT_EQ(Device->DevAddr, 6);
    EXPECT_EQ(Device->windowTitle(), "Feeder 3 (LAN1,6)");
}

TEST_F(DeviceDialog, PropertiesWhileConnectedOrLogging)
{
    IDeviceWindow *Device = NewDevice(6, QStringLiteral("COM1"), 5, QStringLiteral("Feeder 3"));
    // The started connection is LAN1, although the device sits on COM1.
    Lan1->Started = true;
    Context.LoggingActive = true;
    Open(Device);
    EXPECT_FALSE(Control<QComboBox>("ComboConn")->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>("EditDevAddr")->isEnabled());
    EXPECT_FALSE(Control<TUpDown>("UpDownAddr")->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>("EditMemo")->isEnabled());
    // Logging ends while the dialog is open, leaving only the started connection in effect for the
    // OK below.
    Context.LoggingActive = false;

    // Nothing moves while connected; the caption follows after the next transaction.
    ChooseConnection(QStringLiteral("LAN1"));
    // Disabled widgets still accept changes made from code, so the test can offer values the user
    // could not enter.
    SetText("EditDevAddr", QStringLiteral("8"));
    ClickOk();
    EXPECT_EQ(Device->Connection, Com1);
    // The address is taken over although the connection is not. The title keeps the old 5, and
    // CaptionDirty marks it as out of date.
    EXPECT_EQ(Device->DevAddr, 8);
    EXPECT_TRUE(Device->CaptionDirty);
    EXPECT_EQ(Device->windowTitle(), "Feeder 3 (COM1,5)");
}

TEST_F(DeviceDialog, PropertiesOfADetachedDeviceAndOfALongDescription)
{
    IDeviceWindow *Device = NewDevice(6, QStringLiteral("COM1"), 5, QStringLiteral("Feeder 3"));
    Com1->DetachDevice(Device);
    const QString Long = QString(120, QLatin1Char('x'));
    // Assigned directly to the window, which gets past the 100-character limit seen in the Add
    // Device field.
    Device->DevMemo = Long;
    Open(Device);
    EXPECT_EQ(Combo("ComboConn"), QString());
    EXPECT_EQ(Dialog->OriginalConnection, QString());
    EXPECT_EQ(Text("EditMemo"), Long);   // shown whole, not cut to 100 characters
    // OK is accepted with no connection selected: the device stays detached and its 120-character
    // description survives the round trip.
    ClickOk();
    EXPECT_EQ(Device->DevMemo, Long);
    EXPECT_EQ(Device->Connection, nullptr);

    // Choosing a connection attaches it.
    Open(Device);
    ChooseConnection(QStringLiteral("COM1"));
    ClickOk();
    EXPECT_EQ(Device->Connection, Com1);
    EXPECT_EQ(Device->windowTitle(), Long + " (COM1,5)");
}
