#include "PollerFakes.h"
#include "ScriptedPrompt.h"
#include "comm/protocol/QvModbus.h"
#include "comm/protocol/QvModbusTcp.h"
#include "comm/poller/frmPModbus.h"

#include <QEvent>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// The poller's choice of requests and its routing, driven through its event handlers with fake
// devices; no master runs unless a test opens one.

namespace {

const QString NullText = QString(QChar(0));

class Poller : public ::testing::Test
{
protected:
    void SetUp() override
    {
        A = std::make_unique<TFakeDevice>(QStringLiteral("A"), 1, &Journal, Context);
        B = std::make_unique<TFakeDevice>(QStringLiteral("B"), 2, &Journal, Context);
        Connection.AttachDevice(A.get());
        Connection.AttachDevice(B.get());
    }

    // One turn: the request chosen, then the after-response; returns the text sent.
    QString Turn()
    {
        QString FmtData;
        Connection.ModbusRtuQueryData(nullptr, FmtData);
        Connection.ModbusRtuAfterResponse(nullptr);
        return FmtData;
    }
    QStringList Turns(int Count)
    {
        Journal.clear();
        for (int I = 0; I < Count; ++I)
            Turn();
        return Journal;
    }
    // A network link up to a local listener, so that the connection counts as open.
    void OpenOnLoopback()
    {
        ASSERT_TRUE(Server.listen(QHostAddress::LocalHost));
        Connection.IsTcp = true;
        Connection.ModbusTcp->SetPort(Server.serverPort());
        bool Done = Connection.ModbusTcp->Open();
        QObject::connect(&Connection, &TFormPModbus::OpenDone, [&](bool) { Done = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return Done; }, 5000));
        ASSERT_TRUE(Connection.IsOpen());
    }

    QStringList Journal;
    TProgramContext Context;   // the options the connection reads, as each test sets them
    TConnectionList &Connections = Context.Connections;   // the list the test reads and fills
    TFormPModbus Connection{Context};
    std::unique_ptr<TFakeDevice> A, B;
    QTcpServer Server;
};

TEST_F(Poller, TurnsAlternateBetweenDevices)
{
    EXPECT_EQ(Turns(4), (QStringList{"A display", "B display", "A display", "B display"}));
}

TEST_F(Poller, PriorityRequestWinsTheNextTurnWhateverTheOrder)
{
    EXPECT_EQ(Turns(1), QStringList{"A display"});
    B->Priority << QStringLiteral("02,03,F0,00,00,09");
    EXPECT_EQ(Turns(1), QStringList{"B log"});
    EXPECT_EQ(Turns(1), QStringList{"A display"});
    A->Priority << QStringLiteral("01,03,F0,00,00,09");   // A was served last
    EXPECT_EQ(Turns(1), QStringList{"A log"});
    EXPECT_EQ(Turns(2), (QStringList{"B display", "A display"}));
}

TEST_F(Poller, WithoutMultiwindowRefreshOnlyTheActiveDeviceIsDisplayed)
{
    Context.MultiwindowRefresh = false;
    ASSERT_EQ(Connection.ActiveDevice, B.get());   // attached last
    EXPECT_EQ(Turns(3), (QStringList{"B display", "B display", "B display"}));
    A->Priority << QStringLiteral("01,03,F0,00,00,09");
    EXPECT_EQ(Turns(2), (QStringList{"A log", "B display"}));
    A->Activate();
    EXPECT_EQ(Connection.ActiveDevice, A.get());
    EXPECT_EQ(Turns(2), (QStringList{"A display", "A display"}));
}

TEST_F(Poller, LoggingWithNoWindowRefreshSendsNoDisplayRequests)
{
    OpenOnLoopback();
    Connection.Started = true;   // counted as polling; the master itself stays idle
    A->MonEnabled = true;
    Context.LoggingActive = true;
    Context.NoWindowRefresh = true;
    Journal.clear();
    EXPECT_EQ(Turn(), NullText);
    EXPECT_EQ(Turn(), NullText);
    EXPECT_TRUE(Journal.isEmpty()) << Journal.join(QLatin1Char('|')).toStdString();
    A->Priority << QStringLiteral("01,03,40,00,00,02");
    EXPECT_EQ(Turn(), QStringLiteral("01,03,40,00,00,02"));
    Context.LoggingActive = false;
    EXPECT_EQ(Turns(1).size(), 1);   // a display request again
    Connection.Started = false;
}

TEST_F(Poller, Unit254AnswersReachOnlyDevicesThatTakeThem)
{
    A->Unit254 = true;
    const QVector<quint16> Words(3, 0);
    Journal.clear();
    QString FmtData;
    Connection.ModbusRtuQueryData(nullptr, FmtData);
    ASSERT_EQ(Connection.CurrentDevice, A.get());
    Connection.ModbusRtuF03Response(nullptr, 254, 0xF060, Words);
    Connection.ModbusRtuF01Response(nullptr, 254, 0, QVector<bool>(8));   // only function 03
    Connection.ModbusRtuF03Response(nullptr, 2, 0xF060, Words);           // another device's
    Connection.ModbusRtuAfterResponse(nullptr);
    Connection.ModbusRtuQueryData(nullptr, FmtData);
    ASSERT_EQ(Connection.CurrentDevice, B.get());
    Connection.ModbusRtuF03Response(nullptr, 254, 0xF060, Words);
    Connection.ModbusRtuF03Response(nullptr, 2, 0x4000, Words);
    Connection.ModbusRtuAfterResponse(nullptr);
    EXPECT_EQ(Journal, (QStringList{"A display", "A f03 61536 3", "B display", "B f03 16384 3"}));
    EXPECT_EQ(A->AfterCount, 1);
    EXPECT_EQ(B->AfterCount, 1);
}

TEST_F(Poller, ExceptionsAndErrorsGoToTheAskingDevice)
{
    Journal.clear();
    QString FmtData;
    Connection.ModbusRtuQueryData(nullptr, FmtData);
    Connection.ModbusRtuFExResponse(nullptr, 2, 3, 2);   // foreign address: dropped
    Connection.ModbusRtuFExResponse(nullptr, 1, 3, 2);
    Connection.ModbusRtuResponseError(nullptr);          // no address test
    EXPECT_EQ(Journal, (QStringList{"A display", "A exception 3 2", "A error 0"}));
}

TEST_F(Poller, ThrowingDeviceEndsOnlyItsOwnTurn)
{
    A->ThrowOnDisplay = true;
    QString FmtData;
    Connection.ModbusRtuQueryData(nullptr, FmtData);
    EXPECT_EQ(FmtData, NullText);
    EXPECT_EQ(Connection.CurrentDevice, A.get());
    Connection.ModbusRtuAfterResponse(nullptr);
    EXPECT_EQ(A->AfterCount, 1);
    EXPECT_EQ(Turns(1), QStringList{"B display"});
}

TEST_F(Poller, ThrowingAfterResponseStillUpdatesTheCounters)
{
    TFakeHost Host;
    A->ThrowOnAfter = true;
    Turn();
    EXPECT_EQ(A->AfterCount, 1);
    EXPECT_EQ(Host.CounterUpdates, 1);
    EXPECT_EQ(Turns(1), QStringList{"B display"});
}

TEST_F(Poller, DropTcpLinkReconnectsAtTheNextQuery)
{
    Connection.DropTcpLink();   // serial: nothing to drop
    EXPECT_FALSE(Connection.ModbusTcp->ReconnectPending());
    OpenOnLoopback();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Server.hasPendingConnections(); }, 5000));
    QTcpSocket *Peer = Server.nextPendingConnection();
    ASSERT_NE(Peer, nullptr);
    Connection.DropTcpLink();
    EXPECT_TRUE(Connection.ModbusTcp->ReconnectPending());
    EXPECT_TRUE(Connection.IsOpen());   // the master stays open and connects again
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Peer->state() == QAbstractSocket::UnconnectedState; }, 5000));
}

struct DialectCase
{
    const char *Text;
    TProtocolVersion Version;
};

TEST_F(Poller, SerialDialectFollowsTheFunctionCode)
{
    const DialectCase Cases[] = {
        {"01,03,40,00,00,02", pvGB19582_2008},
        {"01,B0,00,00,00,10", pvOldFormat},
        {"01,7F,00,00", pvGB19582_2008},
        {"01,80,00,00", pvOldFormat},
        {"", pvGB19582_2008},   // the null turn has no function code
    };
    for (const DialectCase &C : Cases) {
        SCOPED_TRACE(C.Text);
        Connection.ModbusRtu->SetProtocolVersion(C.Version == pvOldFormat ? pvGB19582_2008
                                                                          : pvOldFormat);
        A->Display = B->Display = QString::fromLatin1(C.Text);
        Turn();
        EXPECT_EQ(Connection.ModbusRtu->ProtocolVersion(), C.Version);
    }
    Connection.IsTcp = true;
    A->Display = B->Display = QStringLiteral("01,B0,00,00,00,10");
    Turn();
    EXPECT_EQ(Connection.ModbusTcp->ProtocolVersion(), pvGB19582_2008);
}

TEST_F(Poller, LogBudget)
{
    Connection.ModbusRtu->QueryInterval = 100;
    EXPECT_TRUE(Connection.LogBudgetFits());   // nothing logs
    A->MonEnabled = true;
    A->MonUnitIsSec = true;
    A->MonIntervalMin = 1;
    A->LogQueries = 6;
    EXPECT_FALSE(Connection.LogBudgetFits());   // 325 * 7 = 2275 > 1000
    A->MonIntervalMin = 3;
    EXPECT_TRUE(Connection.LogBudgetFits());    // 3000 >= 2275
    A->MonIntervalMin = 2;
    Context.NoWindowRefresh = true;
    EXPECT_TRUE(Connection.LogBudgetFits());    // 325 * 6 = 1950 <= 2000
    Connection.IsTcp = true;
    Connection.ModbusTcp->QueryInterval = 100;
    EXPECT_FALSE(Connection.LogBudgetFits());   // 625 * 6 = 3750 > 2000
    EXPECT_EQ(Connection.LeastLogIntervalSeconds(), 4);
    A->MonIntervalMin = 4;
    EXPECT_TRUE(Connection.LogBudgetFits());
    Context.NoWindowRefresh = false;
    EXPECT_EQ(Connection.LeastLogIntervalSeconds(), 5);   // 625 * 7 = 4375
    A->MonEnabled = false;
    EXPECT_EQ(Connection.LeastLogIntervalSeconds(), 1);
}

// Nobody may be there to mend two devices at one address: only they are kept out of polling,
// each with a note that says why, and the same message names their connection; the next Connect
// after the mend polls them again.
TEST_F(Poller, DevicesSharingAnAddressAreKeptOutOfPollingWhenNobodyCanMendThem)
{
    TFakeDevice C(QStringLiteral("C"), 2, &Journal);
    Connection.ConnectionName = QStringLiteral("LAN1");
    Connection.AttachDevice(&C);
    Connections.Add(&Connection);
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK).reply(PromptOK);
    Connections.HoldOutDuplicateAddresses();
    EXPECT_EQ(Prompts.texts(),
              QStringList{QStringLiteral("Device address in 'LAN1' does not allow duplicates")});
    EXPECT_FALSE(Connections.CheckAddresses());   // attended, Connect still stops at them
    EXPECT_FALSE(A->Unpolled);
    EXPECT_TRUE(B->Unpolled);
    EXPECT_TRUE(C.Unpolled);
    EXPECT_EQ(C.TroubleText(),
              QStringLiteral("Not polled: its address 2 is used by another device of 'LAN1'"));
    EXPECT_EQ(A->TroubleText(), QString());
    C.Priority << QStringLiteral("02,03,F0,00,00,09");
    EXPECT_EQ(Turns(3), (QStringList{"A display", "A display", "A display"}));

    C.DevAddr = 3;
    Connections.HoldOutDuplicateAddresses();
    Connections.Remove(&Connection);
    EXPECT_EQ(Prompts.asked().size(), 2);
    EXPECT_FALSE(C.Unpolled);
    EXPECT_EQ(C.TroubleText(), QString());
    EXPECT_EQ(Turns(3), (QStringList{"C log", "A display", "B display"}));
}

TEST_F(Poller, DetachMovesTheActiveDevice)
{
    TFakeDevice C(QStringLiteral("C"), 3, &Journal);
    Connection.AttachDevice(&C);
    EXPECT_EQ(C.windowTitle(), QStringLiteral("C (linked)"));
    EXPECT_EQ(C.Connection, &Connection);
    B->Activate();
    Connection.DetachDevice(B.get());
    EXPECT_EQ(B->Connection, nullptr);
    EXPECT_EQ(B->windowTitle(), QStringLiteral("B (free)"));
    EXPECT_EQ(Connection.ActiveDevice, &C);   // moved into B's place
    Connection.DetachDevice(B.get());          // not attached any more: nothing happens
    Connection.DetachDevice(&C);
    EXPECT_EQ(Connection.ActiveDevice, A.get());
    Connection.DetachDevice(A.get());
    EXPECT_EQ(Connection.ActiveDevice, nullptr);
    EXPECT_TRUE(Connection.Devices.isEmpty());
    B->Activate();
    EXPECT_EQ(Connection.ActiveDevice, nullptr);
}

TEST_F(Poller, AttachingElsewhereDetachesFirst)
{
    TFormPModbus Other{Context};
    Other.AttachDevice(A.get());
    EXPECT_EQ(A->Connection, &Other);
    EXPECT_EQ(Connection.Devices, QVector<IDeviceWindow *>{B.get()});
    EXPECT_EQ(Turns(2), (QStringList{"B display", "B display"}));
}

TEST_F(Poller, DestroyedDeviceIsForgotten)
{
    QString FmtData;
    Connection.ModbusRtuQueryData(nullptr, FmtData);
    ASSERT_EQ(Connection.CurrentDevice, A.get());
    A.reset();
    EXPECT_EQ(Connection.Devices, QVector<IDeviceWindow *>{B.get()});
    EXPECT_EQ(Connection.CurrentDevice, nullptr);
    Connection.ModbusRtuAfterResponse(nullptr);   // its transaction ends without it
    EXPECT_EQ(Turns(1), QStringList{"B display"});
}

TEST_F(Poller, AddressChecks)
{
    EXPECT_TRUE(Connection.AllAddressesDistinct());
    EXPECT_FALSE(Connection.IsAddressFree(2, nullptr));
    EXPECT_TRUE(Connection.IsAddressFree(2, B.get()));
    EXPECT_TRUE(Connection.IsAddressFree(3, nullptr));
    B->DevAddr = 1;
    EXPECT_FALSE(Connection.AllAddressesDistinct());
}

TEST_F(Poller, ConnectIsRefusedWhenTwoDevicesShareAnAddress)
{
    TFormPModbus Other{Context};
    Other.ConnectionName = QStringLiteral("LAN2");
    Connection.ConnectionName = QStringLiteral("COM4");
    Connections.Add(&Connection);
    Connections.Add(&Other);
    TFakeDevice C(QStringLiteral("C"), 5, &Journal), D(QStringLiteral("D"), 5, &Journal);
    Other.AttachDevice(&C);
    Other.AttachDevice(&D);
    ScriptedPrompt Script;
    Script.reply(PromptOK);
    EXPECT_FALSE(Connections.CheckAddresses());
    ASSERT_EQ(Script.asked().size(), 1);
    EXPECT_EQ(Script.asked().at(0).caption, QStringLiteral("Error"));
    EXPECT_EQ(Script.asked().at(0).text,
              QStringLiteral("Device address in 'LAN2' does not allow duplicates"));
    D.DevAddr = 6;
    EXPECT_TRUE(Connections.CheckAddresses());
}

TEST_F(Poller, StatusBarShowsTheActiveDevicesTraffic)
{
    TFakeHost Host;
    const QByteArray Frame(20, '\x11');
    Connection.ModbusRtuSendData(nullptr, Frame);
    EXPECT_TRUE(Host.Panels[1].isEmpty());   // B is active here, but not the MDI child
    Host.Active = B.get();
    Connection.ModbusRtuSendData(nullptr, Frame);
    EXPECT_EQ(Host.Panels[1], QStringLiteral("TXD:  11 11 11 11 11 11 11 11 ..."));
    EXPECT_EQ(Host.Panels[2], QStringLiteral("RXD:  "));
    Connection.ModbusRtuRecvData(nullptr, QByteArray::fromHex("0103060000"));
    EXPECT_EQ(Host.Panels[2], QStringLiteral("RXD:  01 03 06 00 00 "));
    Connection.ModbusRtuRecvData(nullptr, QByteArray::fromHex("0001020304"));
    EXPECT_EQ(Host.Panels[2], QStringLiteral("RXD:  01 03 06 00 00 00 01 02 ..."));
    Connection.ModbusRtuRecvData(nullptr, QByteArray::fromHex("05"));
    EXPECT_EQ(Host.Panels[2], QStringLiteral("RXD:  01 03 06 00 00 00 01 02 ..."));

    Connection.IsTcp = true;
    Connection.ModbusRtuSendData(nullptr, QByteArray(12, '\x22'));
    EXPECT_EQ(Host.Panels[1], QStringLiteral("TXD:  ") + QStringLiteral("22 ").repeated(12));
    B->Display.clear();
    A->Display.clear();
    Turn();   // a null turn clears the panels of the shown connection
    EXPECT_TRUE(Host.Panels[1].isEmpty());
    EXPECT_TRUE(Host.Panels[2].isEmpty());
}

TEST_F(Poller, QueryFinishEndsTheStopAndResetsTheDevices)
{
    TFakeHost Host;
    QString FmtData;
    Connection.ModbusRtuQueryData(nullptr, FmtData);
    A->setWindowTitle(QStringLiteral("changed outside"));
    A->CommState = csFailure;
    B->LostLastLog = 3;
    Connection.Started = true;
    Connection.StopRequested = true;
    Host.Panels[1] = QStringLiteral("TXD:  01 ");
    Connection.ModbusRtuQueryFinish(nullptr);
    EXPECT_FALSE(Connection.Started);
    EXPECT_EQ(Connection.CurrentDevice, nullptr);
    EXPECT_EQ(A->windowTitle(), QStringLiteral("A (linked)"));   // the caption kept here
    EXPECT_EQ(A->CommState, csUnknown);
    EXPECT_EQ(B->LostLastLog, 0);
    EXPECT_TRUE(Host.Panels[1].isEmpty());   // no connection is started any more
    EXPECT_EQ(Host.CounterUpdates, 1);
}

TEST_F(Poller, CaptionChangesWaitForTheEndOfTheTransaction)
{
    QString FmtData;
    Connection.ModbusRtuQueryData(nullptr, FmtData);
    EXPECT_EQ(Connection.SavedCaption, QStringLiteral("A (linked)"));
    A->Name = QStringLiteral("A2");
    A->CaptionDirty = true;
    Connection.ModbusRtuAfterResponse(nullptr);
    EXPECT_EQ(Connection.SavedCaption, QStringLiteral("A2 (linked)"));
    Connection.ModbusRtuQueryData(nullptr, FmtData);   // on to B: A keeps the new caption
    EXPECT_EQ(A->windowTitle(), QStringLiteral("A2 (linked)"));
    EXPECT_EQ(Connection.SavedCaption, QStringLiteral("B (linked)"));
}

// Counts the caption changes a window takes.
class TCaptionWrites : public QObject
{
public:
    explicit TCaptionWrites(QWidget *Window) { Window->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject *, QEvent *Event) override
    {
        if (Event->type() == QEvent::WindowTitleChange)
            ++Count;
        return false;
    }
};

// The connection keeps the caption of the device whose turn it is and gives it back at the next
// turn; it writes a caption only when the window shows another text, so turns that change
// nothing write none, over any number of windows.
TEST_F(Poller, CaptionsAreWrittenOnlyWhenTheirTextChanges)
{
    TCaptionWrites WritesA(A.get()), WritesB(B.get());
    Turns(6);
    EXPECT_EQ(WritesA.Count, 0);
    EXPECT_EQ(WritesB.Count, 0);

    // A rebuilt caption: written once, at A's next turn, and kept.
    ASSERT_EQ(Turns(1), QStringList{"A display"});
    A->Name = QStringLiteral("A2");
    A->CaptionDirty = true;
    Turns(5);
    EXPECT_EQ(A->windowTitle(), QStringLiteral("A2 (linked)"));
    EXPECT_EQ(WritesA.Count, 1);
    EXPECT_EQ(WritesB.Count, 0);

    // A caption set on the window behind the connection's back during the device's turn is
    // given back the kept one when the turn passes on.
    QString FmtData;
    Connection.ModbusRtuQueryData(nullptr, FmtData);
    IDeviceWindow *Current = Connection.CurrentDevice;
    ASSERT_NE(Current, nullptr);
    Connection.ModbusRtuAfterResponse(nullptr);
    const QString Kept = Current->windowTitle();
    Current->setWindowTitle(QStringLiteral("elsewhere"));
    Turns(1);
    EXPECT_EQ(Current->windowTitle(), Kept);
    const int Before = WritesA.Count + WritesB.Count;
    Turns(4);
    EXPECT_EQ(WritesA.Count + WritesB.Count, Before);
    // The caption each window keeps for its connection is the one it shows.
    EXPECT_EQ(A->Caption, A->windowTitle());
    EXPECT_EQ(B->Caption, B->windowTitle());
}

TEST_F(Poller, StateRulesOfStartAndStop)
{
    EXPECT_FALSE(Connection.StartPolling());   // not open
    EXPECT_FALSE(Connection.StopPolling());    // not started
    OpenOnLoopback();
    EXPECT_TRUE(Connection.CanPoll());
    Connection.ModbusTcp->QueryTimeout = 100;
    Connection.ModbusTcp->QueryInterval = 10;
    ASSERT_TRUE(Connection.StartPolling());
    EXPECT_FALSE(Connection.StartPolling());
    EXPECT_TRUE(Connection.IsPolling());
    EXPECT_TRUE(Connection.IsCommunicating());
    EXPECT_FALSE(Connection.IsLogging());
    A->MonEnabled = true;
    EXPECT_TRUE(Connection.IsLogging());
    // Every device leaves while polling: the connection stops by itself.
    Connection.DetachAllDevices();
    EXPECT_FALSE(Connection.CanPoll());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Connection.Started; }, 5000));
    EXPECT_FALSE(Connection.ModbusTcp->Active());
}

}  // namespace
