#pragma once

#include "MeterSimulator.h"

#include "comm/poller/DeviceWindow.h"
#include "comm/poller/frmPModbus.h"
#include "platform/Timer.h"
#include "shell/device/DeviceWindowHost.h"

#include <QMdiArea>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

class TFormDeviceLogic;
class TFormVarnikForm;
class TQvPortMap;

// The kind of connection the windows hang on.
enum class TVarnikLinkKind { Tcp, Rtu };

// The blocks the Real-Time Metering page (the first page a new view shows) polls.
inline const QString VarnikRealTimePageBlocks =
    QStringLiteral("hr 0x4000 = 0*72\nhr 0x4600 = 0*6\nhr 0x4381 = 0*24\n");

// "CB 2HW103.01230415": model code CB (Varnik A), firmware 3.01, at unit 5, with the blocks its
// identification reads and those of the first page.
inline const QString VarnikA301Image = QStringLiteral(
    "unit 5\n"
    "hr 0xF000 = 0x4342 0x2032 0x4857 0x3130 0x332E 0x3031 0x3233 0x3034 0x3135\n"
    "hr 0xF112 = 3\n"
    "hr 0xF1F0 = 100 0\n"
    "hr 0x1000 = 0*32\n"
    "hr 0x102E = 0*10\n"
    "hr 0x109E = 0*40\n") + VarnikRealTimePageBlocks;

// Varnik windows made by the device factory in an MDI area of their own, attached to a real
// connection that talks to the meter simulator, on the system clock: the network connection
// "LAN1", or the serial connection "COM78" on one end of a pty pair (through a port map of the
// test's own).
class VarnikLinkTest : public ::testing::Test, public IDeviceWindowHost
{
protected:
    explicit VarnikLinkTest(const QString &Image, TVarnikLinkKind Kind = TVarnikLinkKind::Tcp);
    ~VarnikLinkTest() override;

    void SetUp() override;
    void TearDown() override;

    QMdiArea *DeviceArea() const override { return Area.get(); }

    // A saved device of the type on the connection, as the main window restores it.
    IDeviceWindow *CreateSavedDevice(int DevTypeIndex, quint8 Addr, const QString &Memo);
    // The same as a window of the family's class, once it has shown its first pages (a restored
    // window has shown them long before Connect); nullptr, and a failure, when it is not one.
    template <class TForm>
    TForm *AddDevice(int DevTypeIndex, quint8 Addr, const QString &Memo)
    {
        auto *Form = qobject_cast<TForm *>(CreateSavedDevice(DevTypeIndex, Addr, Memo));
        EXPECT_TRUE(Form && WaitFor([&] {
                        return Form->View && !Form->View->TimerOnShow->isEnabled();
                    }));
        return Form;
    }
    TFormVarnikForm *AddVarnik(int DevTypeIndex, quint8 Addr, const QString &Memo);
    // The unit and the rest of every request frame the simulator received since Mark (without
    // the header of a network frame or the CRC of a serial one).
    QStringList Requests(int Mark = 0) const;
    // Waits until the predicate holds; false after the deadline. The deadline is generous: a
    // loaded machine running many link tests at once can take seconds for one page rotation.
    static bool WaitFor(const std::function<bool()> &Condition, int Ms = 20000);
    // Waits until none of the windows has a command queued or out: its command queue is empty
    // and one of its requests was answered (or failed) after that. A window has one request
    // out at a time, so the command it took last has then ended; an empty queue alone only says
    // that the last command was taken. False after the deadline.
    static bool WaitForCommandsDone(std::initializer_list<const TFormDeviceLogic *> Forms, int Ms = 20000);

    MeterSimulator Sim;
    TProgramContext Context;   // the connection's and so its windows'
    TConnectionList &Connections = Context.Connections;   // the list the test reads and fills
    TFormPModbus Link{Context};
    std::unique_ptr<QMdiArea> Area;

private:
    bool OpenTcp();
    bool OpenRtu();

    TVarnikLinkKind FKind;
    QTemporaryDir FAppDir;
    QString FSavedAppPath;
    std::unique_ptr<TQvPortMap> FPortMap;
};
