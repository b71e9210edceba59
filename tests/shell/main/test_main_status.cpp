// The failure summary in the last status-bar panel: its texts and colour against the device
// windows' communication state and lost logging data, while connected and after.
#include "MainCommandsFixture.h"

#include "comm/protocol/QvModbusTcp.h"
#include "comm/poller/frmPModbus.h"
#include "comm/poller/DeviceWindow.h"
#include "logging/DataLogging.h"
#include "shell/controls/StatusPanelTexts.h"
#include "shell/device/DeviceWindowHost.h"
#include "shell/device/frmDeviceLogic.h"

#include <QLabel>
#include <QRandomGenerator>
#include <QEvent>
#include <QStatusBar>

namespace {

class MainStatus : public MainCommandsTest
{
protected:
    bool Red() const
    {
        return Main->LabelError->palette().color(QPalette::WindowText) == QColor(Qt::red);
    }
};

}  // namespace

TEST_F(MainStatus, SummaryFollowsTheCountersWhileConnected)
{
    OpenWith(IniText(1, {{"LAN1", 1, "A", true}, {"LAN1", 2, "B"}}));
    Main->UpdateStatusCounters();
    EXPECT_EQ(Main->LabelError->text(), QString());   // nothing started
    EXPECT_EQ(Main->LabelError->toolTip(), "Click the Device Manager menu/button to view details");

    ASSERT_TRUE(ConnectAll());
    const QList<IDeviceWindow *> W = Windows();
    ASSERT_EQ(W.size(), 2);
    const struct
    {
        const char *Name;
        TCommState State[2];
        int Lost[2];
        const char *Text;
        bool Red;
        TStatusCounters Counters;   // CommNormal, CommFailure, LogEnabled, LogFailure
    } Cases[] = {
        {"all well", {csNormal, csNormal}, {0, 0}, "Com Failure= 0, Log Failure= 0", false,
         {2, 0, 1, 0}},
        {"two in failure", {csFailure, csFailure}, {0, 0}, "Com Failure= 2, Log Failure= 0", true,
         {0, 2, 1, 0}},
        {"lost data", {csNormal, csUnknown}, {0, 3}, "Com Failure= 0, Log Failure= 1", true,
         {1, 0, 1, 1}},
        {"both", {csFailure, csNormal}, {2, 1}, "Com Failure= 1, Log Failure= 2", true,
         {1, 1, 1, 2}},
        {"well again", {csNormal, csNormal}, {0, 0}, "Com Failure= 0, Log Failure= 0", false,
         {2, 0, 1, 0}},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        for (int i = 0; i < 2; ++i) {
            W[i]->CommState = C.State[i];
            W[i]->LostLastLog = C.Lost[i];
        }
        Main->UpdateStatusCounters();
        EXPECT_EQ(Main->LabelError->text(), QString::fromLatin1(C.Text));
        EXPECT_EQ(Red(), C.Red);
        const TStatusCounters &Got = Main->StatusCounters;
        EXPECT_EQ(Got.CommNormal, C.Counters.CommNormal);
        EXPECT_EQ(Got.CommFailure, C.Counters.CommFailure);
        EXPECT_EQ(Got.LogEnabled, C.Counters.LogEnabled);
        EXPECT_EQ(Got.LogFailure, C.Counters.LogFailure);
    }

    // The text is rewritten only when it changes, and the colour only with it.
    Main->LabelError->setStyleSheet(QStringLiteral("color: blue;"));
    Main->UpdateStatusCounters();
    EXPECT_EQ(Main->LabelError->styleSheet(), "color: blue;");
    W[0]->CommState = csFailure;
    Main->UpdateStatusCounters();
    EXPECT_EQ(Main->LabelError->text(), "Com Failure= 1, Log Failure= 0");
    EXPECT_TRUE(Red());

    // The connections clear it when their polling ends.
    Main->UpdateActions();
    Act("OperateStopComm")->trigger();
    ASSERT_TRUE(WaitFor([this] { return !Connections.AnyStarted(); }));
    EXPECT_EQ(Main->LabelError->text(), QString());
}

TEST_F(MainStatus, LogFilesThatCannotBeWrittenAreCountedAndToldInTheTip)
{
    OpenWith(IniText(1, {{"LAN1", 1, "A", true}, {"LAN1", 2, "B"}}));
    ASSERT_TRUE(ConnectAll());
    const QList<IDeviceWindow *> W = Windows();
    ASSERT_EQ(W.size(), 2);
    for (IDeviceWindow *Device : W)
        Device->CommState = csNormal;
    const QString Hint = QStringLiteral("Click the Device Manager menu/button to view details");
    const QString Reason = QStringLiteral("Cannot write file \"/logs/A.csv\". No space left on device");
    auto *Logic = qobject_cast<TFormDeviceLogic *>(W[0]);
    ASSERT_NE(Logic, nullptr);
    W[0]->LogErrorText = Reason;
    Logic->LogBuffers[liRealTime].AppendRow(QStringLiteral("row"));
    W[0]->NotifyLogTrouble();   // refreshes the counters by itself
    EXPECT_EQ(Main->LabelError->text(), "Com Failure= 0, Log Failure= 1");
    EXPECT_TRUE(Red());
    EXPECT_EQ(Main->LabelError->toolTip(),
              Hint + "\n" + W[0]->windowTitle() + ": " + Reason + " (1 row waiting)");

    W[0]->LogErrorText.clear();
    Logic->LogBuffers[liRealTime].Clear();
    W[0]->NotifyLogTrouble();
    EXPECT_EQ(Main->LabelError->text(), "Com Failure= 0, Log Failure= 0");
    EXPECT_EQ(Main->LabelError->toolTip(), Hint);
}

// After a transaction the connection reports the window that answered; every window is counted
// again only when that window's share of the counters changed, and a moment later for what
// other windows changed meanwhile. After any sequence of changes the counters are those a
// count of every window gives, and the label shows them.
TEST_F(MainStatus, TheCountersAreACountOfEveryWindowAfterAnySequenceOfChanges)
{
    QList<TMeterRow> Rows;
    for (int Address = 1; Address <= 5; ++Address)
        Rows.append({QStringLiteral("LAN1"), Address, QStringLiteral("M%1").arg(Address), Address % 2 == 1});
    OpenWith(IniText(1, Rows));
    const QList<IDeviceWindow *> W = Windows();
    ASSERT_EQ(W.size(), 5);
    // Counted as started; its polling stands still, so only the changes made here happen.
    TFormPModbus *Link = Connections.first();
    Link->Started = true;
    const auto Counted = [&] { return Main->StatusCounters == CountStatus(W); };
    const auto Shown = [&] {
        const TStatusCounters Count = CountStatus(W);
        return QStringLiteral("Com Failure= %1, Log Failure= %2").arg(Count.CommFailure).arg(Count.LogFailure);
    };
    const quint32 Seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE(testing::Message() << "seed " << Seed);
    QRandomGenerator Random(Seed);
    for (int Step = 0; Step < 150; ++Step) {
        SCOPED_TRACE(testing::Message() << "step " << Step);
        IDeviceWindow *Changed = W[Random.bounded(int(W.size()))];
        switch (Random.bounded(4)) {
        case 0: Changed->CommState = TCommState(Random.bounded(3)); break;
        case 1: Changed->LostLastLog = Random.bounded(2) ? 0 : Random.bounded(1, 4); break;
        case 2: Changed->LogErrorText = Random.bounded(2) ? QString() : QStringLiteral("Cannot write"); break;
        default: Changed->MonEnabled = !Changed->MonEnabled; break;
        }
        // The window that answered: mostly the one that changed, sometimes another.
        IDeviceWindow *Answered = Random.bounded(3) ? Changed : W[Random.bounded(int(W.size()))];
        Main->UpdateStatusCountersAfter(Answered);
        if (Answered == Changed)
            ASSERT_TRUE(Counted());
        else
            ASSERT_TRUE(WaitFor(Counted));
        ASSERT_EQ(Main->LabelError->text(), Shown());
    }
    Link->Started = false;
}

// A read the meter never answers goes out four times and is given up: the device is in failure.
// Logging runs without display reads; alone on its link the device is probed in each turn that
// follows, with its periodic read. The meter has fallen silent, so those turns prove nothing
// about it: the device stays in failure and in the summary, and a probe is never counted lost.
TEST_F(MainStatus, ADeviceGivenUpStaysInFailureThroughIdleTurns)
{
    OpenWith(IniText(1, {{"LAN1", 1, "A", true}}, QStringLiteral("NoWindowRefresh=1\n")));
    ASSERT_TRUE(ConnectAll());
    TFormPModbus *Link = Connections.first();
    Link->ModbusTcp->QueryTimeout = 300;
    IDeviceWindow *Window = Windows().first();
    auto *Device = qobject_cast<TTestDevice *>(Window);
    ASSERT_TRUE(Device);
    ASSERT_TRUE(WaitFor([&] { return Device->CommState == csNormal && Device->PriorityQueue.isEmpty(); }));
    int Turns = 0;
    const auto Previous = Link->ModbusTcp->OnAfterResponse;
    Link->ModbusTcp->OnAfterResponse = [&](QObject *Sender) {
        ++Turns;
        Previous(Sender);
    };
    ScriptedPrompt Script;
    Script.setDefault(PromptYes);
    Run("OperateStartMonitor");
    ASSERT_TRUE(Context.LoggingActive);
    // The first reading page shown anew asks the meter's identification once more.
    ASSERT_TRUE(WaitFor([&] { return Turns >= 20 && Device->PriorityQueue.isEmpty(); }));
    ASSERT_EQ(Device->CommState, csNormal);

    Zero.Silent << 0x4242 << 0x4000;   // a log read, and the periodic read that probes
    Device->PriorityQueue << QStringLiteral("01,03,42,42,00,02");
    ASSERT_TRUE(WaitFor([&] { return Device->LostCount == 1; }));
    EXPECT_EQ(Device->CommState, csFailure);
    EXPECT_EQ(Device->RetryCount, 0);

    Turns = 0;
    ASSERT_TRUE(WaitFor([&] { return Turns >= 20; }));
    EXPECT_EQ(Device->CommState, csFailure);
    EXPECT_EQ(Device->RetryCount, 0);
    EXPECT_EQ(Device->LostCount, 1);
    EXPECT_TRUE(Main->LabelError->text().startsWith("Com Failure= 1, "))
        << Main->LabelError->text().toStdString();
    EXPECT_TRUE(Red());
    Link->ModbusTcp->OnAfterResponse = Previous;
    Main->Logging->StopLogging();
}

// The traffic panels change with every frame; what they show is repainted at most every
// RepaintMs, and always ends with the latest text. Read back, a panel gives its latest text at once.
TEST(StatusPanelTexts, RepaintedAtMostEveryRepaintMsShowingTheLatest)
{
    FakeClock Clock;
    Clock.install();
    QLabel Tx, Rx;
    TStatusPanelTexts Panels({&Tx, &Rx});
    Panels.SetText(0, QStringLiteral("TXD:  00"));
    EXPECT_EQ(Tx.text(), "TXD:  00");   // the first change after a quiet spell shows at once
    int Repaints = 0;
    QString Shown = Tx.text();
    for (int Frame = 1; Frame <= 300; ++Frame) {   // a frame every 10 ms for three seconds
        Clock.advance(10);
        Panels.SetText(0, QStringLiteral("TXD:  %1").arg(Frame));
        Panels.SetText(1, QStringLiteral("RXD:  %1").arg(Frame));
        EXPECT_EQ(Panels.Text(0), QStringLiteral("TXD:  %1").arg(Frame));
        if (Tx.text() != Shown) {
            ++Repaints;
            Shown = Tx.text();
        }
    }
    EXPECT_LE(Repaints, 3000 / TStatusPanelTexts::RepaintMs + 1);
    EXPECT_GE(Repaints, 2);
    Clock.advance(TStatusPanelTexts::RepaintMs);
    EXPECT_EQ(Tx.text(), "TXD:  300");
    EXPECT_EQ(Rx.text(), "RXD:  300");
}

// A request's texts wait for its answer, so that one repaint shows the whole transaction (never
// a request beside an answer panel still empty for a second); a request that gets no answer is
// shown by the timer.
TEST(StatusPanelTexts, ARequestIsShownWithItsAnswer)
{
    FakeClock Clock;
    Clock.install();
    QLabel Tx, Rx;
    TStatusPanelTexts Panels({&Tx, &Rx});
    for (int Frame = 1; Frame <= 12; ++Frame) {   // a transaction every 200 ms
        Clock.advance(199);
        Panels.SetTextBeforeAnswer(0, QStringLiteral("TXD:  %1").arg(Frame));
        Panels.SetTextBeforeAnswer(1, QStringLiteral("RXD: "));
        EXPECT_NE(Rx.text(), "RXD: ") << Frame;
        Clock.advance(1);
        Panels.SetText(1, QStringLiteral("RXD:  %1").arg(Frame));
        EXPECT_EQ(Tx.text().mid(6), Rx.text().mid(6)) << Frame;   // a whole transaction shown
    }
    EXPECT_EQ(Tx.text(), "TXD:  11");   // at most every RepaintMs

    Clock.advance(TStatusPanelTexts::RepaintMs * 2);
    Panels.SetTextBeforeAnswer(0, QStringLiteral("TXD:  13"));
    Panels.SetTextBeforeAnswer(1, QStringLiteral("RXD: "));
    EXPECT_EQ(Tx.text(), "TXD:  12");
    Clock.advance(TStatusPanelTexts::RepaintMs + TStatusPanelTexts::RepaintMs / 2);   // none came
    EXPECT_EQ(Tx.text(), "TXD:  13");
    EXPECT_EQ(Rx.text(), "RXD: ");
}

// A new traffic text repaints its own panel only: the bar and the main window are not laid out
// again for it (their layout would move, and animate, every widget of the window per answer).
TEST_F(MainStatus, ATrafficTextLaysOutNeitherTheBarNorTheWindow)
{
    OpenWith(IniText(1, {{"LAN1", 1, "A", true}}));
    Main->resize(1280, 1024);   // panels wide enough for the texts, which are not elided then
    Main->show();
    Settle();
    struct TLayoutCount : QObject
    {
        int Layouts = 0;
        bool eventFilter(QObject *, QEvent *Event) override
        {
            Layouts += Event->type() == QEvent::LayoutRequest;
            return false;
        }
    } Count;
    Main->installEventFilter(&Count);
    Main->statusBar()->installEventFilter(&Count);
    for (int Frame = 1; Frame <= 3; ++Frame) {
        Main->PanelTexts->ShowNow();
        Main->SetStatusPanelText(1, QStringLiteral("TXD:  %1").arg(QString(Frame * 8, QLatin1Char('9'))));
        Main->PanelTexts->ShowNow();
        Settle();
    }
    EXPECT_EQ(Count.Layouts, 0);
    EXPECT_EQ(Main->findChild<QLabel *>(QStringLiteral("StatusPanel1"))->text(),
              "TXD:  " + QString(24, QLatin1Char('9')));
}
