/*
 * Drives the main window through its own actions while its connections talk to a loopback meter. A
 * test builds the settings with IniText, hands them to OpenWith, and may then call ConnectAll to
 * start polling. Waiting goes through WaitFor where the fake clock has to move as well.
 */
#include "MainCommandsFixture.h"

#include "comm/poller/frmPModbus.h"
#include "comm/ui/frmPortManager.h"
#include "comm/ui/frmTestConnect.h"
#include "comm/poller/DeviceWindow.h"
#include "platform/Timer.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

void MainCommandsTest::SetUp()
{
    MainWindowTest::SetUp();
    // No port is given, so the system picks a free one. IniText writes that number into the
    // settings and therefore needs the server listening first.
    ASSERT_TRUE(Zero.Server.listen(QHostAddress::LocalHost));
}

QString MainCommandsTest::IniText(int Connections, const QList<TMeterRow> &Meters,
                                  const QString &CommKeys) const
{
    // CommKeys follow ComCount directly to stay in [Comm], and each key needs its own line end.
    // Sections count from 0 but names from 1: [Port_0] is LAN1, the name a meter row gives as its
    // connection.
    QString Text = QStringLiteral("[Comm]\nComCount=%1\n").arg(Connections) + CommKeys;
    for (int i = 0; i < Connections; ++i)
        Text += QStringLiteral("[Port_%1]\nName=LAN%2\nType=1\nHost=127.0.0.1\nPort=%3\n"
                               "QueryInterval=20\n")
                    .arg(i)
                    .arg(i + 1)
                    .arg(Zero.Server.serverPort());
    Text += QStringLiteral("[Monitoring]\nMonCount=%1\n").arg(Meters.size());
    for (int i = 0; i < Meters.size(); ++i) {
        const TMeterRow &M = Meters.at(i);
        Text += QStringLiteral("[Meter_%1]\nPortID=%2\nDevTypeIndex=8\nDevAddr=%3\nDevMemo=%4\n"
                               "MonEnabled=%5\nMonIntervalMin=1\n")
                    .arg(i)
                    .arg(M.Connection)
                    .arg(M.Address)
                    .arg(M.Memo)
                    .arg(M.Logging ? 1 : 0);
    }
    return Text;
}

void MainCommandsTest::OpenWith(const QString &Ini)
{
    WriteIni(Ini);
    Open();
    Main->TimerShowDialog->stop();
    Settle();
}

QAction *MainCommandsTest::Act(const char *Name) const
{
    auto *Action = Main->findChild<QAction *>(QLatin1String(Name));
    EXPECT_TRUE(Action) << Name;
    return Action;
}

void MainCommandsTest::Run(const char *Name)
{
    Main->UpdateActions();
    QAction *Action = Act(Name);
    ASSERT_TRUE(Action && Action->isEnabled()) << Name;
    Action->trigger();
}

void MainCommandsTest::Settle()
{
    // Handling an event can post another, hence the repeated rounds. Deferred deletions are asked
    // for by type, since plain delivery outside a running event loop can leave them waiting.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

bool MainCommandsTest::WaitFor(const std::function<bool()> &Done, int TimeoutMs)
{
    // Each try moves the fake clock by 20 ms and then asks Done, while TimeoutMs is real time.
    return QTest::qWaitFor([&] {
        Clock.advance(20);
        return Done();
    }, TimeoutMs);
}

bool MainCommandsTest::ConnectAll()
{
    // Replaces the dialog's own run: starts the test on each row, waits up to five real seconds
    // until no row shows StatusTesting, then accepts whatever the results are.
    Main->ExecTestConnect = [this](TFormTestConnect &Dialog) {
        ++TestDialogs;
        TFormPortManager *Manager = Main->PortManager;
        for (int Row = 0; Row < Manager->RowCount(); ++Row)
            Manager->TestConnection(Row);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            for (int Row = 0; Row < Manager->RowCount(); ++Row)
                if (Manager->RowText(Row, ccStatus) == TFormPortManager::StatusTesting)
                    return false;
            return true;
        }, 5000));
        Dialog.accept();
        return Dialog.result();
    };
    Main->UpdateActions();
    Act("OperateStartComm")->trigger();
    return WaitFor([this] {
        // A connection without devices does not hold up the wait.
        for (const TFormPModbus *Connection : std::as_const(Connections))
            if (!Connection->Devices.isEmpty() && !Connection->IsCommunicating())
                return false;
        return true;
    });
}

void MainCommandsTest::Activate(IDeviceWindow *Device)
{
    Main->MdiArea->setActiveSubWindow(SubWindowOf(Device));
    Settle();
}

bool MainCommandsTest::Minimized(IDeviceWindow *Device) const
{
    return SubWindowOf(Device)->isMinimized();
}
