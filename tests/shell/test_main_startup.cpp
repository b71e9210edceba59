// The start-up automation of the main window, on the fake clock: the dialogs that lead a first
// user to a working connection, and "/L" (connect after 2 s, logging 30 s later).
#include "MainWindowFixture.h"
#include "ZeroMeter.h"

#include "comm/frmPModbus.h"
#include "comm/frmPortManager.h"
#include "comm/frmTestConnect.h"
#include "logging/DataLogging.h"
#include "platform/Timer.h"
#include "comm/DeviceWindow.h"
#include "shell/frmDevice.h"

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

// Only the port varies, because the listening server gets a free one from the system at run time.
QString NetworkConnection(quint16 Port)
{
    return QStringLiteral("[Comm]\nComCount=1\n"
                          "[Port_0]\nName=LAN1\nType=1\nHost=127.0.0.1\nPort=%1\n")
        .arg(Port);
}

// PortID must equal the Name written by NetworkConnection, since that ties the device to its
// connection. The text opens with its own section header, so it can simply be appended to that
// one.
const QString LoggingMeter = QStringLiteral(
    "[Monitoring]\nMonCount=1\n"
    "[Meter_0]\nPortID=LAN1\nDevTypeIndex=8\nDevTypeName=Varnik\nDevAddr=3\nDevMemo=Main\n");

// Gives the start-up tests a local TCP listener to connect to, and a scripted answer to the
// connection test dialog that really tests the rows. The base fixture is set up first; tests read
// the listener's port only afterwards, when they write the settings or fill in the dialog.
class MainStartup : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(Meter.listen(QHostAddress::LocalHost));
    }
    // The connection test dialog as the user sees it: every row tested, then OK.
    void AnswerTestsByTesting(TTestMainWindow *Window)
    {
        // The handler keeps the plain Window pointer, so it must not be called after that window
        // is gone.
        Window->ExecTestConnect = [this, Window](TFormTestConnect &Dialog) {
            ++TestDialogs;
            TFormPortManager *Manager = Window->PortManager;
            // All rows are started first and awaited together. The wait runs the real event loop
            // for up to 5 seconds, because sockets don't follow the fake clock.
            for (int Row = 0; Row < Manager->RowCount(); ++Row)
                Manager->TestConnection(Row);
            const bool Done = QTest::qWaitFor([&] {
                for (int Row = 0; Row < Manager->RowCount(); ++Row)
                    if (Manager->RowText(Row, ccStatus) == TFormPortManager::StatusTesting)
                        return false;
                return true;
            }, 5000);
            EXPECT_TRUE(Done);
            Dialog.accept();
            return Dialog.result();
        };
    }

    QTcpServer Meter;
    int TestDialogs = 0;
};

}  // namespace

TEST_F(MainStartup, FirstStartLeadsThroughNewConnectionAddDeviceAndConnect)
{
    Open();
    TScriptedCommPara *Para = Main->ScriptedCommPara();
    // Records the dialogs in the order they open, so one list comparison checks both which
    // appeared and their sequence.
    QStringList Steps;
    Para->Fill = [&](TScriptedCommPara &D) {
        Steps << (D.NewMode ? "New Connection" : "Edit");
        D.RadioNet->click();
        D.EditHost->setText(QStringLiteral("127.0.0.1"));
        D.EditTcpPort->setText(QString::number(Meter.serverPort()));
        D.EditConnName->setText(QStringLiteral("LAN 1"));
        return true;
    };
    Main->ExecDeviceDialog = [&](TFormDevice &Dialog) {
        Steps << Dialog.windowTitle();
        // The user takes longer than the connection test.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return Main->PortManager->RowText(0, ccStatus) != TFormPortManager::StatusTesting; },
            5000));
        Dialog.show();
        Dialog.EditDevAddr->setText(QStringLiteral("5"));
        Dialog.ButtonOkClick();
        return Dialog.result();
    };
    // "Testing Connection" is missing from the expected steps, so opening this dialog fails the
    // test. The row was already tested while the device dialog was open.
    Main->ExecTestConnect = [&](TFormTestConnect &) {
        Steps << "Testing Connection";
        return int(QDialog::Rejected);
    };
    // Stops 1 ms short of the 100 ms start-up delay, to show that nothing opens early.
    Clock.advance(99);
    EXPECT_TRUE(Steps.isEmpty());
    Clock.advance(1);
    EXPECT_EQ(Steps, (QStringList{"New Connection", "Add Device"}));
    EXPECT_EQ(Main->PortManager->RowText(0, ccStatus), TFormPortManager::StatusAvailable);
    EXPECT_EQ(Captions(), QStringList{"Varnik (LAN 1,5)"});
    ASSERT_EQ(Connections.size(), 1);
    EXPECT_TRUE(Connections.first()->Started);
    EXPECT_FALSE(Main->TimerShowDialog->isEnabled());
}

TEST_F(MainStartup, OneConnectionWithoutDevicesOpensItsSettingsThenAddDevice)
{
    WriteIni(NetworkConnection(Meter.serverPort()));
    Open();
    QStringList Steps;
    // Returning false turns the settings down, yet Add Device is still expected next; no
    // connection gets started.
    Main->ScriptedCommPara()->Fill = [&](TScriptedCommPara &D) {
        Steps << (D.NewMode ? "New Connection" : "Edit " + D.EditConnName->text());
        return false;
    };
    Main->ExecDeviceDialog = [&](TFormDevice &Dialog) {
        Steps << Dialog.windowTitle();
        return int(QDialog::Rejected);
    };
    Clock.advance(100);
    EXPECT_EQ(Steps, (QStringList{"Edit LAN1", "Add Device"}));
    EXPECT_FALSE(Connections.first()->Started);
}

TEST_F(MainStartup, WithSeveralConnectionsOnlyAddDeviceIsOffered)
{
    WriteIni(QStringLiteral("[Comm]\nComCount=2\n[Port_0]\nName=A\nType=1\n[Port_1]\nName=B\nType=1\n"));
    Open();
    int DeviceDialogs = 0;
    // The comma operator counts the call and then yields Rejected as the handler's result.
    Main->ExecDeviceDialog = [&](TFormDevice &) { return ++DeviceDialogs, int(QDialog::Rejected); };
    Clock.advance(100);
    EXPECT_EQ(Main->ScriptedCommPara()->Shown, 0);
    EXPECT_EQ(DeviceDialogs, 1);
}

TEST_F(MainStartup, SlashLConnectsAfterTwoSecondsAndLogsThirtySecondsLater)
{
    TZeroMeter Zero;
    ASSERT_TRUE(Zero.Server.listen(QHostAddress::LocalHost));
    WriteIni(NetworkConnection(Zero.Server.serverPort()) + LoggingMeter);
    // Lower case on purpose: "/l" has to work like the "/L" used in the other tests.
    Open({QStringLiteral("/l")});
    AnswerTestsByTesting(Main.get());
    ASSERT_EQ(Windows().size(), 1);
    // One timer serves the whole sequence and is given a new interval at each stage: 100 ms, then
    // 2000, then 30000. Connecting thus falls at 2100 ms and logging at 32100 ms on the fake
    // clock.
    Clock.advance(100);
    EXPECT_EQ(Main->TimerShowDialog->interval(), 2000);
    EXPECT_TRUE(Main->TimerShowDialog->isEnabled());
    // Each delay is checked at its last millisecond and again 1 ms later, which catches a stage
    // that runs early as well as one that runs late.
    Clock.advance(1999);
    EXPECT_FALSE(AnyConnectionStarted());
    Clock.advance(1);
    EXPECT_EQ(TestDialogs, 1);
    EXPECT_TRUE(AnyConnectionStarted());
    EXPECT_EQ(Main->TimerShowDialog->interval(), 30000);
    Clock.advance(29999);
    EXPECT_FALSE(LoggingActive);
    // No confirmation: the strict prompt of the test run would fail on one.
    Clock.advance(1);
    EXPECT_TRUE(LoggingActive);
    EXPECT_TRUE(Main->Logging->LoggingActive);
    EXPECT_FALSE(Main->TimerShowDialog->isEnabled());
    // The device's row message reaches the logging: its row gets written.
    IDeviceWindow *Device = Windows().first();
    // Two kinds of time are needed here: qWaitFor runs the event loop for the socket traffic,
    // while each poll moves the fake clock 100 ms for the program's timers.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        Clock.advance(100);
        return Device->RowWritten;
    }, 5000));
}

// Without the templates "/L" cannot log: the user is told once instead of nothing happening.
TEST_F(MainStartup, SlashLWorksOnlyFirstAndWithTemplates)
{
    struct TCase
    {
        QStringList Parameters;
        bool RemoveTemplates;
    };
    // In turn: the switch in second place, the switch without the templates folder, no parameters,
    // and a longer word that merely begins with the switch.
    const TCase Cases[] = {
        {{"x", "/L"}, false},
        {{"/L"}, true},
        {{}, false},
        {{"/Lx"}, false},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Parameters.join(' ').toStdString() + (Case.RemoveTemplates ? " no TMPL" : ""));
        if (Case.RemoveTemplates)
            QDir(AppPath + "TMPL").removeRecursively();
        WriteIni(NetworkConnection(Meter.serverPort()) + LoggingMeter);
        ScriptedPrompt Script;
        // A reply is queued only for the case that expects the warning; in the others a prompt
        // would be a failure.
        if (Case.RemoveTemplates)
            Script.reply(PromptOK);
        Open(Case.Parameters);
        ASSERT_EQ(Windows().size(), 1);
        Clock.advance(100);
        EXPECT_FALSE(Main->TimerShowDialog->isEnabled());
        // 40000 ms is more than the 2000 and 30000 ms delays together, so a wrongly started
        // sequence would have run to its end.
        Clock.advance(40000);
        EXPECT_FALSE(AnyConnectionStarted());
        if (Case.RemoveTemplates) {
            ASSERT_EQ(Script.asked().size(), 1);
            EXPECT_EQ(Script.asked().first().caption, "Warning");
            EXPECT_EQ(Script.asked().first().text,
                      QStringLiteral("The logging templates folder \"%1TMPL\" does not exist: data "
                                     "logging is not started.").arg(AppPath));
        } else {
            EXPECT_TRUE(Script.asked().isEmpty());
        }
        // The window goes before the connections it works with. The loop walks a copy of the list,
        // so it doesn't depend on Connections staying unchanged during the deletes.
        Destroy();
        for (TFormPModbus *Connection : QVector<TFormPModbus *>(Connections))
            delete Connection;
        Connections.clear();
        // Puts back the folder for the next case; where it still exists, mkdir just returns false.
        QDir(AppPath).mkdir("TMPL");
    }
}

TEST_F(MainStartup, SlashLDoesNotLogWhenConnectingFailed)
{
    WriteIni(NetworkConnection(Meter.serverPort()) + LoggingMeter);
    Open({QStringLiteral("/L")});
    Main->ExecTestConnect = [](TFormTestConnect &) { return int(QDialog::Rejected); };
    // 100 ms of start-up delay plus the 2000 ms before connecting, so the dialog has been rejected
    // by now.
    Clock.advance(2100);
    EXPECT_FALSE(AnyConnectionStarted());
    // The logging stage is armed even after the rejection, so the decision not to log has to be
    // made when the timer fires 30 seconds later.
    EXPECT_EQ(Main->TimerShowDialog->interval(), 30000);
    Clock.advance(30000);
    EXPECT_FALSE(LoggingActive);
}
