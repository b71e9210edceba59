// The start-up automation of the main window, on the fake clock: the dialogs that lead a first
// user to a working connection, and "/L" (connect after 2 s, logging 30 s later).
#include "MainWindowFixture.h"
#include "ZeroMeter.h"

#include "comm/poller/frmPModbus.h"
#include "comm/ui/frmPortManager.h"
#include "comm/ui/frmTestConnect.h"
#include "logging/DataLogging.h"
#include "platform/Timer.h"
#include "comm/poller/DeviceWindow.h"
#include "shell/device/ConnectRetry.h"
#include "shell/device/frmDevice.h"

#include <QLabel>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <optional>

namespace {

QString NetworkConnection(quint16 Port)
{
    return QStringLiteral("[Comm]\nComCount=1\n"
                          "[Port_0]\nName=LAN1\nType=1\nHost=127.0.0.1\nPort=%1\n")
        .arg(Port);
}

const QString LoggingMeter = QStringLiteral(
    "[Monitoring]\nMonCount=1\n"
    "[Meter_0]\nPortID=LAN1\nDevTypeIndex=8\nDevTypeName=Varnik\nDevAddr=3\nDevMemo=Main\n");

class MainStartup : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(Meter.listen(QHostAddress::LocalHost));
    }
    // The connection test dialog as the user sees it: every row tested (quietly: Connect names
    // the failures), then OK.
    void AnswerTestsByTesting(TTestMainWindow *Window)
    {
        Window->ExecTestConnect = [this, Window](TFormTestConnect &Dialog) {
            ++TestDialogs;
            TFormPortManager *Manager = Window->PortManager;
            for (int Row = 0; Row < Manager->RowCount(); ++Row)
                Manager->TestConnection(Row, false);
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

    // Takes the program down as the program's end does, so that a table can open it again.
    void CloseAll()
    {
        Main->Logging->StopLogging();
        Destroy();
        for (TFormPModbus *Connection : QVector<TFormPModbus *>(Connections.Items()))
            delete Connection;
    }
    // A port on loopback where nothing listens: connects are refused.
    static quint16 FreePort()
    {
        QTcpServer Probe;
        return Probe.listen(QHostAddress::LocalHost) ? Probe.serverPort() : 0;
    }

    QTcpServer Meter;
    int TestDialogs = 0;
};

QString TwoNetworkConnections(quint16 Port1, quint16 Port2)
{
    return QStringLiteral("[Comm]\nComCount=2\n"
                          "[Port_0]\nName=LAN1\nType=1\nHost=127.0.0.1\nPort=%1\n"
                          "[Port_1]\nName=LAN2\nType=1\nHost=127.0.0.1\nPort=%2\n")
        .arg(Port1)
        .arg(Port2);
}

// "Main" logs on LAN1, "Far" on LAN2.
const QString TwoLoggingMeters = QStringLiteral(
    "[Monitoring]\nMonCount=2\n"
    "[Meter_0]\nPortID=LAN1\nDevTypeIndex=8\nDevTypeName=Varnik\nDevAddr=3\nDevMemo=Main\n"
    "[Meter_1]\nPortID=LAN2\nDevTypeIndex=8\nDevTypeName=Varnik\nDevAddr=3\nDevMemo=Far\n");

}  // namespace

TEST_F(MainStartup, FirstStartLeadsThroughNewConnectionAddDeviceAndConnect)
{
    Open();
    TScriptedCommPara *Para = Main->ScriptedCommPara();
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
    Main->ExecTestConnect = [&](TFormTestConnect &) {
        Steps << "Testing Connection";
        return int(QDialog::Rejected);
    };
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
    Open({QStringLiteral("/l")});
    AnswerTestsByTesting(Main.get());
    ASSERT_EQ(Windows().size(), 1);
    Clock.advance(100);
    EXPECT_EQ(Main->TimerShowDialog->interval(), 2000);
    EXPECT_TRUE(Main->TimerShowDialog->isEnabled());
    Clock.advance(1999);
    EXPECT_FALSE(Connections.AnyStarted());
    Clock.advance(1);
    EXPECT_EQ(TestDialogs, 1);
    EXPECT_TRUE(Connections.AnyStarted());
    EXPECT_EQ(Main->TimerShowDialog->interval(), 30000);
    Clock.advance(29999);
    EXPECT_FALSE(Context.LoggingActive);
    // No confirmation: the strict prompt of the test run would fail on one.
    Clock.advance(1);
    EXPECT_TRUE(Context.LoggingActive);
    EXPECT_TRUE(Main->Logging->LoggingActive);
    EXPECT_FALSE(Main->TimerShowDialog->isEnabled());
    // The device's row message reaches the logging: its row gets written.
    IDeviceWindow *Device = Windows().first();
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
        if (Case.RemoveTemplates)
            Script.reply(PromptOK);
        Open(Case.Parameters);
        ASSERT_EQ(Windows().size(), 1);
        Clock.advance(100);
        EXPECT_FALSE(Main->TimerShowDialog->isEnabled());
        Clock.advance(40000);
        EXPECT_FALSE(Connections.AnyStarted());
        if (Case.RemoveTemplates) {
            ASSERT_EQ(Script.asked().size(), 1);
            EXPECT_EQ(Script.asked().first().caption, "Warning");
            EXPECT_EQ(Script.asked().first().text,
                      QStringLiteral("The logging templates folder \"%1TMPL\" does not exist: data "
                                     "logging is not started.").arg(AppPath));
        } else {
            EXPECT_TRUE(Script.asked().isEmpty());
        }
        Destroy();
        for (TFormPModbus *Connection : QVector<TFormPModbus *>(Connections.Items()))
            delete Connection;
        QDir(AppPath).mkdir("TMPL");
    }
}

TEST_F(MainStartup, SlashLDoesNotLogWhenConnectingFailed)
{
    WriteIni(NetworkConnection(Meter.serverPort()) + LoggingMeter);
    Open({QStringLiteral("/L")});
    Main->ExecTestConnect = [](TFormTestConnect &) { return int(QDialog::Rejected); };
    Clock.advance(2100);
    EXPECT_FALSE(Connections.AnyStarted());
    EXPECT_EQ(Main->TimerShowDialog->interval(), 30000);
    Clock.advance(30000);
    EXPECT_FALSE(Context.LoggingActive);
}

// Started with a parameter and nothing to restore, the dialogs of a first start would wait for
// nobody: the program says why nothing starts, and waits. A count it cannot use is told and
// ignored at once (one near the lowest integer once ran the restore for half an hour).
TEST_F(MainStartup, UnattendedWithNothingToRestoreTellsWhyAndOpensNoDialog)
{
    const QString Ini = AppPath + QStringLiteral("Zorletta.ini");
    const QString Nothing = QStringLiteral("The settings file \"%1\" %2: there is no device to "
                                           "connect or log.");
    const QString BadKey = QStringLiteral("The key \"MonCount=%1\" in section [Monitoring] of \"%2\" "
                                          "is not a whole number of 0 or more; it is ignored.");
    const QString Connection = NetworkConnection(Meter.serverPort());
    const QString Meter0 = QStringLiteral("[Meter_0]\nPortID=%1\nDevTypeIndex=8\nDevAddr=3\n"
                                          "DevMemo=Main\n");
    struct TCase
    {
        const char *Name;
        std::optional<QString> Settings;
        QStringList Told;
    };
    const TCase Cases[] = {
        {"no settings file", std::nullopt, {Nothing.arg(Ini, "does not exist")}},
        {"an empty settings file", QString(), {Nothing.arg(Ini, "is empty")}},
        {"no MonCount", Connection + Meter0.arg("LAN1"),
         {Nothing.arg(Ini, "restores no device window")}},
        {"MonCount at the lowest integer",
         Connection + "[Monitoring]\nMonCount=-2147483648\n" + Meter0.arg("LAN1"),
         {BadKey.arg("-2147483648", Ini), Nothing.arg(Ini, "restores no device window")}},
        {"MonCount no number", Connection + "[Monitoring]\nMonCount=lots\n" + Meter0.arg("LAN1"),
         {BadKey.arg("lots", Ini), Nothing.arg(Ini, "restores no device window")}},
        {"the only meter block unusable",
         Connection + "[Monitoring]\nMonCount=1\n" + Meter0.arg("Gone"),
         {QStringLiteral("The device \"Main\" (Gone, address 3) has no window: no connection is "
                         "named \"Gone\"."),
          Nothing.arg(Ini, "restores no device window")}},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        QFile::remove(Ini);
        if (Case.Settings)
            WriteIni(*Case.Settings);
        UnattendedPrompts Kept;
        ScriptedPrompt Script;   // fails the test on a box that waits
        Open({QStringLiteral("/L")});
        int DeviceDialogs = 0;
        Main->ExecDeviceDialog = [&](TFormDevice &) { return ++DeviceDialogs, int(QDialog::Rejected); };
        Clock.advance(100);
        QCoreApplication::processEvents();   // the messages posted while the file was read
        EXPECT_EQ(Main->ScriptedCommPara()->Shown, 0);
        EXPECT_EQ(DeviceDialogs, 0);
        EXPECT_FALSE(Main->TimerShowDialog->isEnabled());
        QStringList Told = Kept.texts();
        Told.sort();
        QStringList Expected = Case.Told;
        Expected.sort();
        EXPECT_EQ(Told, Expected);
        CloseAll();
    }
}

// Unattended, a connection that cannot start costs only its own devices: it is named once, its
// devices say why they are not polled, and it is tried again every 30 s while the other polls
// and logs; it polls as soon as its link opens.
TEST_F(MainStartup, UnattendedAConnectionThatCannotStartIsTriedAgainWhileTheOtherLogs)
{
    TZeroMeter Near, Far;
    ASSERT_TRUE(Near.Server.listen(QHostAddress::LocalHost));
    const quint16 FarPort = FreePort();
    WriteIni(TwoNetworkConnections(Near.Server.serverPort(), FarPort) + TwoLoggingMeters);
    UnattendedPrompts Kept;
    ScriptedPrompt Script;
    Open({QStringLiteral("/L")});
    AnswerTestsByTesting(Main.get());
    Clock.advance(2100);
    TFormPModbus *Lan1 = Connections.Find(QStringLiteral("LAN1"));
    TFormPModbus *Lan2 = Connections.Find(QStringLiteral("LAN2"));
    ASSERT_TRUE(Lan1 && Lan2);
    EXPECT_TRUE(Lan1->Started);
    EXPECT_FALSE(Lan2->Started);
    const QString Reason = QStringLiteral("Cannot connect the host '127.0.0.1' at %1").arg(FarPort);
    EXPECT_EQ(Kept.texts(), QStringList{QStringLiteral("These connections could not start and "
                                                       "are not polled:\n'LAN2': ") + Reason});
    ASSERT_EQ(Lan2->Devices.size(), 1);
    IDeviceWindow *FarDevice = Lan2->Devices.first();
    const QString Note = QStringLiteral("Not polled: the connection 'LAN2' could not start (%1); it "
                                        "is tried again every 30 seconds").arg(Reason);
    EXPECT_EQ(FarDevice->TroubleText(), Note);
    EXPECT_TRUE(Main->LabelError->toolTip().contains(Note));
    EXPECT_EQ(Lan1->Devices.first()->TroubleText(), QString());

    Clock.advance(30000);   // logging starts; LAN2 is tried again, and fails again
    EXPECT_TRUE(Main->Logging->LoggingActive);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return Main->PortManager->RowText(1, ccStatus) == TFormPortManager::StatusNotAvailable;
    }, 5000));
    EXPECT_FALSE(Lan2->Started);
    EXPECT_EQ(Kept.texts().size(), 1);   // told once

    ASSERT_TRUE(Far.Server.listen(QHostAddress::LocalHost, FarPort));
    Clock.advance(30000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lan2->Started; }, 5000));
    EXPECT_EQ(FarDevice->TroubleText(), QString());
    EXPECT_FALSE(Main->ConnectRetry->Timer->isEnabled());
    EXPECT_EQ(Kept.texts().last(),
              QStringLiteral("The connection 'LAN2' has started; its devices are polled now."));
    // Its device logs as soon as it polls.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        Clock.advance(100);
        return FarDevice->CommState == csNormal && FarDevice->RowWritten;
    }, 10000));
}

// Unattended, logging that finds no polling connection at its stage starts with the first
// connection that comes up.
TEST_F(MainStartup, UnattendedLoggingWaitsForTheFirstConnectionThatComesUp)
{
    TZeroMeter Late;
    const quint16 Port = FreePort();
    WriteIni(NetworkConnection(Port) + LoggingMeter);
    UnattendedPrompts Kept;
    ScriptedPrompt Script;
    Open({QStringLiteral("/L")});
    AnswerTestsByTesting(Main.get());
    Clock.advance(2100);
    EXPECT_FALSE(Connections.AnyStarted());
    Clock.advance(30000);
    EXPECT_FALSE(Main->Logging->LoggingActive);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return Main->PortManager->RowText(0, ccStatus) == TFormPortManager::StatusNotAvailable;
    }, 5000));
    ASSERT_TRUE(Late.Server.listen(QHostAddress::LocalHost, Port));
    Clock.advance(30000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Main->Logging->LoggingActive; }, 5000));
    // Disconnecting is the user's: nothing is tried again after it.
    Main->Logging->StopLogging();
    Main->OperateStopCommExecute();
    EXPECT_FALSE(Main->ConnectRetry->Timer->isEnabled());
}

// Unattended, two devices at one address are left out of polling, not the whole program.
TEST_F(MainStartup, UnattendedDuplicateAddressesLeaveOnlyThoseDevicesUnpolled)
{
    TZeroMeter Near, Dup;
    ASSERT_TRUE(Near.Server.listen(QHostAddress::LocalHost));
    ASSERT_TRUE(Dup.Server.listen(QHostAddress::LocalHost));
    WriteIni(TwoNetworkConnections(Near.Server.serverPort(), Dup.Server.serverPort())
             + QStringLiteral("[Monitoring]\nMonCount=3\n"
                              "[Meter_0]\nPortID=LAN1\nDevTypeIndex=8\nDevAddr=3\nDevMemo=Main\n"
                              "[Meter_1]\nPortID=LAN2\nDevTypeIndex=8\nDevAddr=4\nDevMemo=A\n"
                              "[Meter_2]\nPortID=LAN2\nDevTypeIndex=8\nDevAddr=4\nDevMemo=B\n"));
    UnattendedPrompts Kept;
    ScriptedPrompt Script;
    Open({QStringLiteral("/L")});
    AnswerTestsByTesting(Main.get());
    Clock.advance(2100);
    EXPECT_EQ(Kept.texts(),
              QStringList{QStringLiteral("Device address in 'LAN2' does not allow duplicates")});
    TFormPModbus *Lan2 = Connections.Find(QStringLiteral("LAN2"));
    EXPECT_TRUE(Connections.Find(QStringLiteral("LAN1"))->Started);
    EXPECT_TRUE(Lan2->Started);
    for (IDeviceWindow *Device : Lan2->Devices) {
        EXPECT_TRUE(Device->Unpolled);
        EXPECT_EQ(Device->TroubleText(),
                  QStringLiteral("Not polled: its address 4 is used by another device of 'LAN2'"));
    }
    Clock.advance(30000);
    EXPECT_TRUE(Main->Logging->LoggingActive);
    IDeviceWindow *MainDevice = Connections.Find(QStringLiteral("LAN1"))->Devices.first();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        Clock.advance(100);
        return MainDevice->CommState == csNormal;
    }, 5000));
    for (IDeviceWindow *Device : Lan2->Devices)
        EXPECT_EQ(Device->SentCount, 0);
}

namespace {

// The [Meter_0] section of a settings text: its header and its key lines.
QString MeterBlock(const QByteArray &Ini)
{
    const QString Text = QString::fromUtf8(Ini);
    const qsizetype Start = Text.indexOf(QStringLiteral("[Meter_0]"));
    if (Start < 0)
        return QString();
    const qsizetype Next = Text.indexOf(QStringLiteral("\n["), Start);
    return Text.mid(Start, Next < 0 ? -1 : Next + 1 - Start);
}

}  // namespace

// "/L" over the connection's logging budget (a meter logging every second on a link polled every
// two seconds): logging runs at the least interval the link carries, for that run only. The
// settings file written at a close keeps the meter's block byte for byte as the user left it,
// while logging runs and after it stopped, and the message says the interval is for this run.
TEST_F(MainStartup, SlashLOverTheLogBudgetLeavesTheSavedIntervalAsItWas)
{
    TZeroMeter Zero;
    ASSERT_TRUE(Zero.Server.listen(QHostAddress::LocalHost));
    WriteIni(QStringLiteral("[Comm]\nComCount=1\n[Port_0]\nName=LAN1\nType=1\nHost=127.0.0.1\n"
                            "Port=%1\nQueryInterval=2000\n")
                 .arg(Zero.Server.serverPort())
             + QStringLiteral("[Monitoring]\nMonCount=1\n[Meter_0]\nPortID=LAN1\nDevTypeIndex=8\n"
                              "DevTypeName=Varnik\nDevAddr=3\nDevMemo=Main\nMonEnabled=1\n"
                              "MonIntervalMin=1\nMonUnitIsSec=1\n"));
    // The settings file as an attended run leaves it.
    Open();
    Main->TimerShowDialog->stop();
    EXPECT_FALSE(CloseWith(PromptNo));
    const QString Before = MeterBlock(IniBytes());
    ASSERT_TRUE(Before.contains(QRegularExpression(QStringLiteral("\nMonIntervalMin=1\r?\n"))))
        << Before.toStdString();
    ASSERT_TRUE(Before.contains(QRegularExpression(QStringLiteral("\nMonUnitIsSec=1\r?\n"))))
        << Before.toStdString();
    CloseAll();

    UnattendedPrompts Kept;
    ScriptedPrompt Script;
    Script.setDefault(PromptOK);
    Open({QStringLiteral("/L")});
    AnswerTestsByTesting(Main.get());
    Clock.advance(2100);
    ASSERT_TRUE(Connections.AnyStarted());
    Clock.advance(30000);
    ASSERT_TRUE(Main->Logging->LoggingActive);
    IDeviceWindow *Device = Windows().first();
    EXPECT_EQ(Device->LogIntervalSeconds(), 3);   // 2000 ms + 125 ms per request, rounded up
    EXPECT_TRUE(Kept.texts().join(QLatin1Char('|'))
                    .contains(QStringLiteral("Data logging on 'LAN1' starts with a logging interval "
                                             "of at least 3 seconds, the shortest the connection "
                                             "can carry, for this run only; the settings keep the "
                                             "intervals chosen.")))
        << Kept.texts().join(QLatin1Char('|')).toStdString();

    // A close while logging writes the settings, then refuses.
    Main->close();
    EXPECT_TRUE(Main->Logging->LoggingActive);
    EXPECT_EQ(MeterBlock(IniBytes()), Before);
    Main->Logging->StopLogging();
    EXPECT_EQ(Device->LogIntervalSeconds(), 1);
    EXPECT_FALSE(CloseWith(PromptNo));
    EXPECT_EQ(MeterBlock(IniBytes()), Before);
}
