// The actions of the main window: one table of names, captions, shortcuts, enabling rules and
// handlers, the menus and tool-bar groups that show them, and their enabling, re-evaluated
// when something the rules read changes (a connection's state, logging, the device windows, a
// command that ran) and when a menu opens.
#include "shell/main/frmMain.h"

#include "comm/poller/ConnectionStates.h"
#include "comm/poller/frmPModbus.h"
#include "logging/DataLogging.h"
#include "platform/EConvertError.h"
#include "platform/Prompt.h"
#include "comm/poller/DeviceWindow.h"
#include "shell/fit/TextSize.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <exception>
#include <utility>

namespace {

using TMember = QAction *TFormZorletta::*;
using THandler = void (TFormZorletta::*)();
using R = TActionRule;
using F = TFormZorletta;

// One row drives both BuildActions, which creates the action, and UpdateActions, which enables it.
// A new command needs a QAction member in the class and a row here; it appears in a menu or on the
// tool bar only if those tables list it too.
struct TActionRow
{
    TMember Member;
    const char *Name;
    const char *Caption;
    // An empty text makes an empty key sequence, which means no shortcut.
    const char *Shortcut;
    TActionRule Rule;
    // Null for an action that must not go through RunCommand; BuildActions then leaves its
    // connection to be made by hand, as for OperateExit.
    THandler Handler;
    QStyle::StandardPixmap Icon;
};

// The order of the rows does not set the order in the menus or the tool bar. A member that
// MenuRows or ToolBarItems names must have a row, because this table is what gives the member its
// action before they read it.
const TActionRow ActionRows[] = {
    {&F::OperateStartComm, "OperateStartComm", "Connec&t", "F9", R::Connect,
     &F::OperateStartCommExecute, QStyle::SP_MediaPlay},
    {&F::OperateStopComm, "OperateStopComm", "Di&sconnect", "Ctrl+F2", R::Disconnect,
     &F::OperateStopCommExecute, QStyle::SP_MediaStop},
    {&F::OperateStartMonitor, "OperateStartMonitor", "Start Data &Logging", "F10",
     R::StartMonitor, &F::OperateStartMonitorExecute, QStyle::SP_DriveHDIcon},
    {&F::OperateStopMonitor, "OperateStopMonitor", "Stop Data Lo&gging", "Ctrl+F3",
     R::StopMonitor, &F::OperateStopMonitorExecute, QStyle::SP_BrowserStop},
    {&F::OperateAddDevice, "OperateAddDevice", "&Add Device", "", R::AddDevice,
     &F::OperateAddDeviceExecute, QStyle::SP_FileDialogNewFolder},
    {&F::OperateDeleteDevice, "OperateDeleteDevice", "&Delete Current Device", "",
     R::DeleteDevice, &F::OperateDeleteDeviceExecute, QStyle::SP_TrashIcon},
    {&F::OperateExit, "OperateExit", "E&xit", "", R::Exit, nullptr,
     QStyle::SP_DialogCloseButton},
    {&F::SetPortManager, "SetPortManager", "&Connection Manager...", "", R::Always,
     &F::SetPortManagerExecute, QStyle::SP_DriveNetIcon},
    {&F::SetMonitorPara, "SetMonitorPara", "Data &Log Settings...", "Ctrl+L", R::HasDevice,
     &F::SetMonitorParaExecute, QStyle::SP_FileDialogDetailedView},
    {&F::SetOptions, "SetOptions", "&Options...", "", R::Always, &F::SetOptionsExecute,
     QStyle::SP_FileDialogInfoView},
    {&F::SetDeviceManager, "SetDeviceManager", "&Device Manager", "Ctrl+D", R::HasDevice,
     &F::SetDeviceManagerExecute, QStyle::SP_FileDialogListView},
    {&F::SetDeviceProperties, "SetDeviceProperties", "D&evice Properties...", "", R::HasDevice,
     &F::SetDevicePropertiesExecute, QStyle::SP_FileDialogContentsView},
    {&F::SetConnSettings, "SetConnSettings", "Co&nnection Settings...", "", R::HasConnection,
     &F::SetConnSettingsExecute, QStyle::SP_ComputerIcon},
    {&F::WindowExplorerBar, "WindowExplorerBar", "&Explorer Bar", "", R::HasDevice,
     &F::WindowExplorerBarExecute, QStyle::SP_DirIcon},
    {&F::ToolsExportDevicePara, "ToolsExportDevicePara", "&Export Device Settings...", "",
     R::HasDevice, &F::ToolsExportDeviceParaExecute, QStyle::SP_DialogSaveButton},
    {&F::ToolsImportDevicePara, "ToolsImportDevicePara", "&Import Device Settings...", "",
     R::HasDevice, &F::ToolsImportDeviceParaExecute, QStyle::SP_DialogOpenButton},
    {&F::ToolsDeviceAllPara, "ToolsDeviceAllPara", "Import and &Update Device", "", R::Polling,
     &F::ToolsDeviceAllParaExecute, QStyle::SP_ArrowUp},
    {&F::ToolsFindDevice, "ToolsFindDevice", "&Find Device...", "", R::Always,
     &F::ToolsFindDeviceExecute, QStyle::SP_FileDialogStart},
    {&F::ToolsCalcConst, "ToolsCalcConst", "&Calculate Pulse Constant", "", R::Always,
     &F::ToolsCalcConstExecute, QStyle::SP_FileIcon},
    {&F::WindowTileHorizontal, "WindowTileHorizontal", "Tile &Horizontally", "", R::HasDevice,
     &F::WindowTileHorizontalExecute, QStyle::SP_ToolBarVerticalExtensionButton},
    {&F::WindowTileVertical, "WindowTileVertical", "&Tile Vertically", "", R::HasDevice,
     &F::WindowTileVerticalExecute, QStyle::SP_ToolBarHorizontalExtensionButton},
    {&F::WindowCascade, "WindowCascade", "&Cascade", "", R::HasDevice,
     &F::WindowCascadeExecute, QStyle::SP_TitleBarNormalButton},
    {&F::WindowMinimizeAll, "WindowMinimizeAll", "Mi&nimize All", "", R::HasDevice,
     &F::WindowMinimizeAllExecute, QStyle::SP_TitleBarMinButton},
    {&F::HelpContents, "HelpContents", "&Help", "", R::HelpFile, &F::HelpContentsExecute,
     QStyle::SP_DialogHelpButton},
    {&F::HelpAbout, "HelpAbout", "&About...", "", R::Always, &F::HelpAboutExecute,
     QStyle::SP_MessageBoxInformation},
};

// Menus and tool-bar groups: nullptr separates.
struct TMenuRow
{
    // Becomes the menu's object name. BuildMenus finds "MenuWindow" and "MenuSettings" by these
    // texts, so renaming either row means changing the lookups there as well.
    const char *Name;
    const char *Caption;
    // The list only refers to its elements. They live as long as the table because the rows are
    // initialised in place with static lifetime; a row built from a temporary list at run time
    // would be left dangling.
    std::initializer_list<TMember> Items;
};

// The rows stand in menu bar order. The Text Size submenu and the list of open windows are missing
// here because BuildMenus and FillWindowList append them.
const TMenuRow MenuRows[] = {
    {"MenuOperation", "&Operation",
     {&F::OperateStartComm, &F::OperateStopComm, nullptr, &F::OperateStartMonitor,
      &F::OperateStopMonitor, nullptr, &F::OperateAddDevice, &F::OperateDeleteDevice, nullptr,
      &F::OperateExit}},
    {"MenuSettings", "&Settings",
     {&F::SetPortManager, &F::SetMonitorPara, &F::SetOptions, nullptr, &F::SetDeviceManager,
      &F::SetDeviceProperties, &F::SetConnSettings, nullptr, &F::WindowExplorerBar}},
    {"MenuTools", "&Tools",
     {&F::ToolsExportDevicePara, &F::ToolsImportDevicePara, &F::ToolsDeviceAllPara, nullptr,
      &F::ToolsFindDevice, &F::ToolsCalcConst}},
    {"MenuWindow", "&Window",
     {&F::WindowTileHorizontal, &F::WindowTileVertical, &F::WindowCascade,
      &F::WindowMinimizeAll}},
    {"MenuHelp", "&Help", {&F::HelpContents, &F::HelpAbout}},
};

// Separators are counted by BuildToolBar and the second one gets a name, so a separator inserted
// before it would shift which one is hidden with the logging commands. The text size button and
// the help actions follow this list and are added by hand.
const std::initializer_list<TMember> ToolBarItems = {
    &F::OperateStartComm, &F::OperateStopComm, nullptr,
    &F::OperateStartMonitor, &F::OperateStopMonitor, nullptr,   // the separator logging hides
    &F::OperateAddDevice, &F::OperateDeleteDevice, nullptr,
    &F::SetPortManager, &F::SetMonitorPara, &F::SetOptions, nullptr,
    &F::SetDeviceManager, &F::SetDeviceProperties, &F::SetConnSettings, nullptr,
    &F::WindowTileHorizontal, &F::WindowTileVertical, &F::WindowCascade, &F::WindowMinimizeAll,
    nullptr, &F::WindowExplorerBar};

// Marks the entries FillWindowList adds, so that the next filling removes those and leaves the
// fixed commands alone.
const char WindowListProperty[] = "DeviceWindowListEntry";

// Turns a menu caption into plain text for tips: "Data &Log Settings..." becomes "Data Log
// Settings". Each ampersand goes, so a doubled one meant as a literal "&" would vanish too.
QString Hint(const char *Caption)
{
    QString Text = QString::fromUtf8(Caption).remove(QLatin1Char('&'));
    if (Text.endsWith(QLatin1String("...")))
        Text.chop(3);
    return Text;
}

// A small and a large "A".
QIcon TextSizeIcon(const QColor &Colour)
{
    QPixmap Picture(24, 24);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn.
    Picture.fill(Qt::transparent);
    QPainter Painter(&Picture);
    Painter.setPen(Colour);
    QFont Font;
    Font.setBold(true);
    Font.setPixelSize(11);
    Painter.setFont(Font);
    // Both boxes end at the same bottom edge (8 + 16 and 0 + 24), and they overlap by two pixels
    // in width, as the small one ends at 10 and the large one starts at 8.
    Painter.drawText(QRect(0, 8, 10, 16), Qt::AlignCenter, QStringLiteral("A"));
    Font.setPixelSize(19);
    // The painter keeps its own copy of the font, so the new size counts only once it is set
    // again.
    Painter.setFont(Font);
    Painter.drawText(QRect(8, 0, 16, 24), Qt::AlignCenter, QStringLiteral("A"));
    return QIcon(Picture);
}

}  // namespace

// Logging must exist before this runs, because its signal is connected at the end. The actions
// come first, then the menus, then the tool bar: each step uses pointers the one before has set.
void TFormZorletta::BuildActions()
{
    for (const TActionRow &Row : ActionRows) {
        auto *Action = new QAction(style()->standardIcon(Row.Icon), QString::fromUtf8(Row.Caption),
                                   this);
        Action->setObjectName(QString::fromLatin1(Row.Name));
        Action->setShortcut(QKeySequence(QString::fromLatin1(Row.Shortcut)));
        Action->setStatusTip(Hint(Row.Caption));
        Action->setToolTip(Hint(Row.Caption));
        const THandler Handler = Row.Handler;
        if (Handler)
            connect(Action, &QAction::triggered, this, [this, Handler] { RunCommand(Handler); });
        this->*Row.Member = Action;
    }
    // Exit goes straight to close(), so closing is not counted in FDialogDepth as a waiting
    // command, and closeEvent handles it like any other close of the window.
    connect(OperateExit, &QAction::triggered, this, &QWidget::close);
    WindowExplorerBar->setCheckable(true);
    TextSizeGroup = new QActionGroup(this);
    TextSizeGroup->setExclusive(true);
    // Sizes count from 1 and the array from 0, so size 1 is stored at index 0. The array has six
    // places, which TextSizeCount must not exceed.
    for (int Size = 1; Size <= TextSizeCount; ++Size) {
        // An action created with a group as its parent joins that group by itself; BuildMenus
        // relies on this when it asks the group for its actions.
        auto *Action = new QAction(QString::fromUtf8(TextSizeCaption(Size)), TextSizeGroup);
        Action->setObjectName(QStringLiteral("TextSize%1").arg(Size));
        Action->setCheckable(true);
        Action->setStatusTip(Action->text());
        connect(Action, &QAction::triggered, this, [this, Size] { TextSizeExecute(Size); });
        TextSizeActions[Size - 1] = Action;
    }
    // Matches the initial TextSize of 1. setChecked does not emit triggered, so TextSizeExecute
    // does not run here.
    TextSizeActions[0]->setChecked(true);
    BuildMenus();
    BuildToolBar();
    connect(&TConnectionStates::Instance(), &TConnectionStates::StateChanged, this,
            &TFormZorletta::ActionsDue);
    connect(Logging, &TDataLogging::LoggingActiveChanged, this, &TFormZorletta::ActionsDue);
}

void TFormZorletta::BuildMenus()
{
    for (const TMenuRow &Row : MenuRows) {
        QMenu *Menu = menuBar()->addMenu(QString::fromUtf8(Row.Caption));
        Menu->setObjectName(QString::fromLatin1(Row.Name));
        for (TMember Item : Row.Items) {
            if (Item)
                Menu->addAction(this->*Item);
            else
                Menu->addSeparator();
        }
        // Updates at once instead of through ActionsDue, so the menu opens with the right commands
        // enabled even while a queued update is still pending.
        connect(Menu, &QMenu::aboutToShow, this, &TFormZorletta::UpdateActions);
        if (Menu->objectName() == QLatin1String("MenuWindow"))
            MenuWindow = Menu;
    }
    MenuTextSize = new QMenu(QStringLiteral("&Text Size"), this);
    MenuTextSize->setObjectName(QStringLiteral("MenuTextSize"));
    MenuTextSize->addActions(TextSizeGroup->actions());
    // Lands at the end of the Settings menu, after the Explorer Bar. The tool bar button shows
    // this same menu object.
    findChild<QMenu *>(QStringLiteral("MenuSettings"))->addMenu(MenuTextSize);
    // This separator does not carry the window list mark, so it stays when the entries below it
    // are rebuilt.
    MenuWindow->addSeparator();
    connect(MenuWindow, &QMenu::aboutToShow, this, &TFormZorletta::FillWindowList);
}

// Must follow BuildMenus, since the text size button takes over MenuTextSize.
void TFormZorletta::BuildToolBar()
{
    ToolBar1 = addToolBar(QStringLiteral("Tool Bar"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    // Counts only the null entries. The second closes the group with the two data logging
    // commands, and its object name is how HideLoggingCommands finds it.
    int Separators = 0;
    for (TMember Item : ToolBarItems) {
        if (Item) {
            ToolBar1->addAction(this->*Item);
        } else if (QAction *Separator = ToolBar1->addSeparator(); ++Separators == 2) {
            Separator->setObjectName(QStringLiteral("ToolSeparatorLogging"));
        }
    }
    ToolTextSize1 = new QToolButton(ToolBar1);
    ToolTextSize1->setObjectName(QStringLiteral("ToolTextSize1"));
    ToolTextSize1->setText(QStringLiteral("Text Size"));
    ToolTextSize1->setToolTip(QStringLiteral("Text Size"));
    ToolTextSize1->setStatusTip(QStringLiteral("Text Size"));
    ToolTextSize1->setIcon(TextSizeIcon(palette().color(QPalette::ButtonText)));
    ToolTextSize1->setMenu(MenuTextSize);
    // The button's face emits clicked and runs ToolTextSize1Click, while its arrow opens the menu
    // of sizes.
    ToolTextSize1->setPopupMode(QToolButton::MenuButtonPopup);
    connect(ToolTextSize1, &QToolButton::clicked, this, &TFormZorletta::ToolTextSize1Click);
    ToolBar1->addWidget(ToolTextSize1);
    ToolBar1->addSeparator();
    ToolBar1->addAction(HelpContents);
    ToolBar1->addAction(HelpAbout);
}

// Without templates nothing can be logged: the logging commands and their settings go.
void TFormZorletta::HideLoggingCommands()
{
    // Hiding an action removes it from the menus and the tool bar alike. UpdateActions changes
    // only the enabled state, so a later update does not bring these back.
    for (QAction *Action : {OperateStartMonitor, OperateStopMonitor, SetPortManager, SetMonitorPara})
        Action->setVisible(false);
    // With both logging commands gone, this separator would stand directly next to the one before
    // it.
    if (auto *Separator = findChild<QAction *>(QStringLiteral("ToolSeparatorLogging")))
        Separator->setVisible(false);
}

// The open device windows, the most recently active first, below the Window menu's commands.
void TFormZorletta::FillWindowList()
{
    // actions() returns a copy of the list, so entries can be deleted while looping; deleting an
    // action also takes it out of the menu. The fixed commands lack the property, which then reads
    // as false.
    for (QAction *Action : MenuWindow->actions())
        if (Action->property(WindowListProperty).toBool())
            delete Action;
    const QList<IDeviceWindow *> Windows = DeviceWindows();
    IDeviceWindow *Active = ActiveDeviceWindow();
    for (int i = 0; i < Windows.size(); ++i) {
        IDeviceWindow *Device = Windows.at(i);
        // The first nine entries get a digit as mnemonic, "&1 " to "&9 ". The tenth is a plain "10
        // ", as "&10" would claim the key 1 again.
        const QString Number = i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("%1 ").arg(i + 1);
        QAction *Action = MenuWindow->addAction(Number + Device->windowTitle());
        Action->setProperty(WindowListProperty, true);
        Action->setCheckable(true);
        Action->setChecked(Device == Active);
        // The entry can outlive its window until the menu is next filled. The guarded pointer then
        // turns null instead of dangling.
        connect(Action, &QAction::triggered, this,
                [Guard = QPointer<IDeviceWindow>(Device)] { BringToFront(Guard); });
    }
}

// A command that raises shows the error in the program's error box and ends there.
void TFormZorletta::RunCommand(void (TFormZorletta::*Handler)())
{
    try {
        // While the handler runs, DialogOpen is true, so the DeleteDevice rule does not hold, not
        // even for a check made by the handler itself. Nested commands count 1, 2 and so on, and
        // the old value returns on an exception too, before the error box is shown.
        const QScopedValueRollback<int> Waiting(FDialogDepth, FDialogDepth + 1);
        (this->*Handler)();
    } catch (const EConvertError &Error) {
        Prompt::message(QStringLiteral("Error"), Error.message(), PromptIcon::Error);
    } catch (const std::exception &Error) {
        Prompt::message(QStringLiteral("Error"), QString::fromUtf8(Error.what()), PromptIcon::Error);
    }
    // Also reached after an error. It is needed even if nothing else changed, because an update
    // made during a dialog has disabled Delete and the depth has now dropped again.
    ActionsDue();   // a command may change what any rule reads (options, settings, windows)
}

// A new field in TActionState must be filled here, or its rules will see the default. The
// defaulted comparison then includes it without further work.
TActionState TFormZorletta::CurrentActionState() const
{
    TActionState State;
    const TConnectionList &Connections = Context.Connections;
    State.HasConnections = Connections.HasConnections();
    State.AnyStarted = Connections.AnyStarted();
    State.AnyHasDevices = Connections.AnyHasDevices();
    State.AnyPolling = Connections.AnyPolling();
    State.AnyLoggingDevice = Connections.AnyLoggingDeviceConnected();
    State.LoggingActive = Logging->LoggingActive;
    State.DeviceWindows = DeviceWindowCount();
    State.HelpFileExists = HelpFileExists;
    State.DialogOpen = FDialogDepth > 0;
    return State;
}

bool TFormZorletta::ActionAllowed(TActionRule Rule) const
{
    // Reads the state afresh instead of using FActionState, so the answer is right even while a
    // queued update has yet to run.
    return RuleHolds(Rule, CurrentActionState());
}

// Depends on nothing but its arguments, so enabling, direct checks and refusal texts all get the
// same answer for the same state.
bool TFormZorletta::RuleHolds(TActionRule Rule, const TActionState &S)
{
    switch (Rule) {
    case R::Always:
        return true;
    case R::Connect:
        // Connect and Disconnect never hold together, and without devices neither does.
        return S.AnyHasDevices && !S.AnyStarted;
    case R::Disconnect:
        return S.AnyHasDevices && S.AnyStarted && !S.LoggingActive;
    case R::StartMonitor:
        return S.AnyLoggingDevice && !S.LoggingActive;
    case R::StopMonitor:
        return S.LoggingActive;
    case R::AddDevice:
        // With 127 windows one more may be added; with 128 the command is disabled.
        return S.HasConnections && !S.AnyStarted && !S.LoggingActive
            && S.DeviceWindows < MaxDeviceWindows;
    case R::DeleteDevice:
        return S.DeviceWindows > 0 && !S.AnyStarted && !S.LoggingActive && !S.DialogOpen;
    case R::Exit:
        return !S.LoggingActive;
    case R::HasDevice:
        return S.DeviceWindows > 0;
    case R::HasConnection:
        return S.HasConnections;
    case R::Polling:
        return S.AnyPolling;
    case R::HelpFile:
        return S.HelpFileExists;
    }
    // Each enumerator returns above, so only a value outside the enumeration gets here. Leaving
    // out a default case lets the compiler warn about a new rule that has none.
    return true;
}

QString TFormZorletta::RuleRefusal(TActionRule Rule, const TActionState &S,
                                   const QString &Caption)
{
    if (RuleHolds(Rule, S))
        return QString();
    switch (Rule) {
    case R::DeleteDevice:
        // Logging is tested first because its text names both steps; with logging and connections
        // active, the shorter text would leave one out.
        if (S.LoggingActive)
            return QStringLiteral("Please stop data logging and disconnect before deleting the "
                                  "device window '%1'.").arg(Caption);
        if (S.AnyStarted)
            return QStringLiteral("Please disconnect before deleting the device window '%1'.")
                .arg(Caption);
        // The remaining causes, no device window or an open dialog, are refused without a text.
        return QString();
    case R::Exit:
        // Running logging is the only thing that can break this rule, so no further test is
        // needed.
        return QStringLiteral("Please stop data logging before quitting the application.");
    case R::Disconnect:
        // Without logging, the rule fails because no devices are attached or nothing is started,
        // and then there is nothing to explain.
        return S.LoggingActive ? QStringLiteral("Please stop data logging before disconnecting.")
                               : QString();
    default:
        return QString();
    }
}

// Once for every burst of changes, after the change is complete (a connection list being
// resized, a device half detached are never read).
void TFormZorletta::ActionsDue()
{
    // Sets the flag and returns its old value: of three calls in a row, the first queues the
    // update and the other two return here.
    if (std::exchange(FActionsDue, true))
        return;
    QMetaObject::invokeMethod(this, [this] {
        // Cleared before the update, so that a change arising during it queues another one instead
        // of being lost.
        FActionsDue = false;
        UpdateActions();
    }, Qt::QueuedConnection);
}

// The actions are touched only when something their rules read has changed.
void TFormZorletta::UpdateActions()
{
    const TActionState State = CurrentActionState();
    // FActionState is empty until the first call, so that call always sets every action. Enabling
    // one of these actions elsewhere would last only until the state next changes.
    if (FActionState && *FActionState == State)
        return;
    FActionState = State;
    for (const TActionRow &Row : ActionRows)
        (this->*Row.Member)->setEnabled(RuleHolds(Row.Rule, State));
    const bool HasDevice = RuleHolds(R::HasDevice, State);
    // The submenu and its button have no row in ActionRows, so they follow the HasDevice rule
    // here.
    MenuTextSize->setEnabled(HasDevice);
    ToolTextSize1->setEnabled(HasDevice);
}
