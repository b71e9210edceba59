// The main window's actions: captions and shortcuts, menus and tool bar, and the enabling rules
// against the connections' and the logging's state.
#include "MainCommandsFixture.h"

#include "comm/poller/frmPModbus.h"
#include "logging/DataLogging.h"
#include "comm/poller/DeviceWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QEventLoop>
#include <QTimer>
#include <QToolButton>

namespace {

// Enabled() looks only at these names, so an action left out here can change state without any
// exact comparison noticing.
const QStringList AllActions = {
    "OperateStartComm", "OperateStopComm", "OperateStartMonitor", "OperateStopMonitor",
    "OperateAddDevice", "OperateDeleteDevice", "OperateExit", "SetPortManager", "SetMonitorPara",
    "SetOptions", "SetDeviceManager", "SetDeviceProperties", "SetConnSettings",
    "WindowExplorerBar", "ToolsExportDevicePara", "ToolsImportDevicePara", "ToolsDeviceAllPara",
    "ToolsFindDevice", "ToolsCalcConst", "WindowTileHorizontal", "WindowTileVertical",
    "WindowCascade", "WindowMinimizeAll", "HelpContents", "HelpAbout"};

// Offered even with no connection configured. HelpContents is left out because it depends on the
// manual being present, and the logging test takes OperateExit out again.
const QStringList AlwaysOn = {"OperateExit",     "SetPortManager", "SetOptions",
                              "ToolsFindDevice", "ToolsCalcConst", "HelpAbout"};

// Added to the expected set once a device window exists, whether or not its connection is polling.
const QStringList WithDevice = {
    "SetMonitorPara",        "SetDeviceManager",      "SetDeviceProperties",
    "WindowExplorerBar",     "ToolsExportDevicePara", "ToolsImportDevicePara",
    "WindowTileHorizontal",  "WindowTileVertical",    "WindowCascade",
    "WindowMinimizeAll"};

class MainActions : public MainCommandsTest
{
protected:
    // Runs the rules first, then collects what they left enabled, so the result does not show
    // whether the window updates by itself; EnablingFollowsTheChangesAsTheyHappen covers that.
    QStringList Enabled()
    {
        Main->UpdateActions();
        QStringList Names;
        for (const QString &Name : AllActions)
            if (Act(Name.toLatin1().constData())->isEnabled())
                Names << Name;
        // The text size menu and its tool button are not in AllActions. They must agree, and
        // together they count as the one name "TextSize".
        if (Main->MenuTextSize->isEnabled() != Main->ToolTextSize1->isEnabled())
            ADD_FAILURE() << "text size menu and button differ";
        if (Main->MenuTextSize->isEnabled())
            Names << "TextSize";
        // Lists compare element by element, so this side and the expected one, through Sorted(),
        // are both put in the same order.
        Names.sort();
        return Names;
    }
    static QStringList Sorted(QStringList Names)
    {
        Names.sort();
        return Names;
    }
};

}  // namespace

TEST_F(MainActions, CaptionsAndShortcuts)
{
    OpenWith(IniText(0, {}));
    const struct
    {
        const char *Name;
        const char *Caption;
        const char *Shortcut;
    } Rows[] = {
        {"OperateStartComm", "Connec&t", "F9"},
        {"OperateStopComm", "Di&sconnect", "Ctrl+F2"},
        {"OperateStartMonitor", "Start Data &Logging", "F10"},
        {"OperateStopMonitor", "Stop Data Lo&gging", "Ctrl+F3"},
        {"OperateAddDevice", "&Add Device", ""},
        {"SetMonitorPara", "Data &Log Settings...", "Ctrl+L"},
        {"SetDeviceManager", "&Device Manager", "Ctrl+D"},
        {"ToolsDeviceAllPara", "Import and &Update Device", ""},
        {"TextSize4", "Extra Large 1", ""},
    };
    for (const auto &Row : Rows) {
        SCOPED_TRACE(Row.Name);
        QAction *Action = Act(Row.Name);
        ASSERT_TRUE(Action);
        EXPECT_EQ(Action->text(), Row.Caption);
        EXPECT_EQ(Action->shortcut().toString(), Row.Shortcut);
    }
    // The status tip is the caption without its "&" mnemonic mark.
    EXPECT_EQ(Act("OperateStartMonitor")->statusTip(), "Start Data Logging");
    QStringList Menus;
    for (QAction *Menu : Main->menuBar()->actions())
        Menus << Menu->text();
    EXPECT_EQ(Menus, (QStringList{"&Operation", "&Settings", "&Tools", "&Window", "&Help"}));
    EXPECT_TRUE(Main->findChild<QMenu *>("MenuSettings")->actions().contains(
        Main->MenuTextSize->menuAction()));
    EXPECT_TRUE(Act("TextSize1")->isChecked());
    EXPECT_TRUE(Act("WindowExplorerBar")->isChecked());
    EXPECT_TRUE(Main->ToolBar1->widgetForAction(Act("OperateStartComm")));
    EXPECT_TRUE(Main->ToolBar1->widgetForAction(Act("HelpAbout")));
    EXPECT_FALSE(Main->ToolBar1->widgetForAction(Act("ToolsExportDevicePara")));
    EXPECT_EQ(Main->ToolTextSize1->popupMode(), QToolButton::MenuButtonPopup);
}

TEST_F(MainActions, WithoutConnectionsOnlyTheToolsAndDialogsAreOffered)
{
    OpenWith(IniText(0, {}));
    EXPECT_EQ(Enabled(), Sorted(AlwaysOn));
}

TEST_F(MainActions, AConnectionWithoutDevicesOffersAddDevice)
{
    OpenWith(IniText(1, {}));
    // Connect stays off here: a connection with no device on it has nothing to poll.
    EXPECT_EQ(Enabled(), Sorted(AlwaysOn + QStringList{"OperateAddDevice", "SetConnSettings"}));
}

TEST_F(MainActions, EnablingFollowsConnectAndLogging)
{
    // Two devices share one connection, and only the first is marked for logging.
    OpenWith(IniText(1, {{"LAN1", 3, "Main", true}, {"LAN1", 4, "Spare"}}));
    const QStringList Base = AlwaysOn + WithDevice + QStringList{"TextSize", "SetConnSettings"};
    SCOPED_TRACE("configured, not connected");
    EXPECT_EQ(Enabled(), Sorted(Base + QStringList{"OperateStartComm", "OperateAddDevice",
                                                   "OperateDeleteDevice"}));

    ASSERT_TRUE(ConnectAll());
    // Connecting went through the connection test dialog exactly once.
    EXPECT_EQ(TestDialogs, 1);
    {
        SCOPED_TRACE("connected");
        EXPECT_EQ(Enabled(), Sorted(Base + QStringList{"OperateStopComm", "ToolsDeviceAllPara",
                                                       "OperateStartMonitor"}));
    }
    ScriptedPrompt Script;
    // Queued before the command runs, since starting to log asks for confirmation.
    Script.reply(PromptYes);
    Run("OperateStartMonitor");
    ASSERT_TRUE(Main->Logging->LoggingActive);
    {
        SCOPED_TRACE("logging");
        // Disconnect and Exit would only refuse: Stop Data Logging comes first.
        QStringList Logging = Base;
        // Base contains OperateExit through AlwaysOn, so it has to be removed. OperateStopComm was
        // never part of Base and is simply not added.
        Logging.removeAll("OperateExit");
        EXPECT_EQ(Enabled(), Sorted(Logging + QStringList{"ToolsDeviceAllPara",
                                                          "OperateStopMonitor"}));
    }
    {
        SCOPED_TRACE("polling");
        // Polling answer after answer changes nothing the rules read: no action is touched.
        int Changes = 0;
        // Used as the context object of the connections below. Its destruction disconnects them,
        // so the lambdas cannot run after the local counters they capture by reference are gone.
        QObject Counting;   // the counting connections end with this scope
        for (QAction *Action : Main->findChildren<QAction *>())
            QObject::connect(Action, &QAction::changed, &Counting, [&] { ++Changes; });
        // Turns of both windows, whether or not they put a request on the line.
        int Turns = 0;
        // With two devices configured, the first and last windows are both of them.
        for (IDeviceWindow *Window : {Windows().first(), Windows().last()})
            QObject::connect(Window, &IDeviceWindow::DeviceRowChanged, &Counting, [&] { ++Turns; });
        // The ten turns are counted over both windows together, which proves that polling really
        // went on while Changes was being counted.
        ASSERT_TRUE(WaitFor([&] { return Turns >= 10; }));
        QEventLoop Loop;
        // Runs the event loop 50 ms longer, so an update that was queued or delayed by the last
        // turns still gets counted.
        QTimer::singleShot(50, &Loop, &QEventLoop::quit);
        Loop.exec();
        EXPECT_EQ(Changes, 0);
    }
    {
        SCOPED_TRACE("connections changing");
        // Every predicate over the connections answers false meanwhile.
        // Logging still runs: it can be stopped, and nothing can be deleted or left.
        Connections.SetChanging(true);
        // Compared with the logging state, SetConnSettings and ToolsDeviceAllPara drop out as
        // well, because their rules ask the connections. OperateStopMonitor stays, as it depends
        // on the logging alone.
        QStringList Changing = AlwaysOn + WithDevice + QStringList{"TextSize", "OperateStopMonitor"};
        Changing.removeAll("OperateExit");
        EXPECT_EQ(Enabled(), Sorted(Changing));
        // Switched back before the stop commands below, which need the connections to answer
        // normally again.
        Connections.SetChanging(false);
    }
    Script.reply(PromptYes);
    Run("OperateStopMonitor");
    EXPECT_FALSE(Main->Logging->LoggingActive);
    Run("OperateStopComm");
    // Waits until no connection counts as started, because Connect, Add Device and Delete Device
    // are expected back only then.
    ASSERT_TRUE(WaitFor([this] { return !Connections.AnyStarted(); }));
    SCOPED_TRACE("disconnected");
    EXPECT_EQ(Enabled(), Sorted(Base + QStringList{"OperateStartComm", "OperateAddDevice",
                                                   "OperateDeleteDevice"}));
}

// The actions follow what their rules read as it changes, unasked: the connections polling and
// stopping, logging, the device windows coming and going.
TEST_F(MainActions, EnablingFollowsTheChangesAsTheyHappen)
{
    OpenWith(IniText(1, {{"LAN1", 3, "Main", true}}));
    // Polls the actions as they stand and, unlike Enabled(), never calls UpdateActions(). It
    // passes only if the window refreshed them by itself before the wait ran out. Names in neither
    // list are not checked.
    const auto Shows = [this](const QStringList &On, const QStringList &Off) {
        return WaitFor([&] {
            for (const QString &Name : On)
                if (!Act(Name.toLatin1().constData())->isEnabled())
                    return false;
            for (const QString &Name : Off)
                if (Act(Name.toLatin1().constData())->isEnabled())
                    return false;
            return true;
        });
    };
    ASSERT_TRUE(ConnectAll());
    EXPECT_TRUE(Shows({"OperateStopComm", "ToolsDeviceAllPara", "OperateStartMonitor"},
                      {"OperateStartComm", "OperateAddDevice", "OperateDeleteDevice"}));
    ScriptedPrompt Script;
    Script.reply(PromptYes);
    // Triggered on the action itself; the state that follows must come from the logging's own
    // change.
    Act("OperateStartMonitor")->trigger();
    EXPECT_TRUE(Shows({"OperateStopMonitor"}, {"OperateStartMonitor"}));
    Script.reply(PromptYes);
    Act("OperateStopMonitor")->trigger();
    EXPECT_TRUE(Shows({"OperateStartMonitor"}, {"OperateStopMonitor"}));
    // Stops the connection directly instead of through OperateStopComm, so no command handler is
    // there to refresh the actions.
    Connections.first()->StopPolling();
    EXPECT_TRUE(Shows({"OperateStartComm", "OperateAddDevice", "OperateDeleteDevice"},
                      {"OperateStopComm", "ToolsDeviceAllPara", "OperateStartMonitor"}));
    // Deletes the only device window without the command or its question, so the rules must notice
    // the window going away.
    delete Main->MdiArea->subWindowList().first();
    // The connection is still there but has no device left, so Connect goes off along with the
    // device commands.
    EXPECT_TRUE(Shows({}, {"OperateStartComm", "OperateDeleteDevice", "SetDeviceManager"}));
    EXPECT_FALSE(Main->ToolTextSize1->isEnabled());
}

TEST_F(MainActions, HelpFollowsTheManualAtTheFirstShowing)
{
    // An empty file is enough, since only its presence matters here. It has to exist before
    // OpenWith() shows the window, when the manual is looked for.
    QFile Manual(AppPath + "Zorletta.pdf");
    ASSERT_TRUE(Manual.open(QIODevice::WriteOnly));
    Manual.close();
    OpenWith(IniText(0, {}));
    EXPECT_TRUE(Enabled().contains("HelpContents"));
    // Gone later: the command stays, and says so when used.
    ASSERT_TRUE(QFile::remove(AppPath + "Zorletta.pdf"));
    // Enabled() runs the rules again, so this shows that they do not look for the file a second
    // time.
    EXPECT_TRUE(Enabled().contains("HelpContents"));
}

TEST_F(MainActions, WithoutTemplatesTheLoggingCommandsAreHidden)
{
    // The folder must be gone before OpenWith(), so that the window is built without templates.
    ASSERT_TRUE(QDir(AppPath + "TMPL").removeRecursively());
    OpenWith(IniText(1, {{"LAN1", 3, "Main"}}));
    // The tool bar separator is looked up by name like the commands, and must vanish with them.
    // SetPortManager is hidden too, although it is otherwise in AlwaysOn.
    for (const char *Name : {"OperateStartMonitor", "OperateStopMonitor", "SetPortManager",
                             "SetMonitorPara", "ToolSeparatorLogging"}) {
        SCOPED_TRACE(Name);
        EXPECT_FALSE(Act(Name)->isVisible());
    }
    // Counter-check: commands outside the logging group stay visible, so the window did not simply
    // hide everything.
    EXPECT_TRUE(Act("OperateStartComm")->isVisible());
    EXPECT_TRUE(Act("SetOptions")->isVisible());
}
