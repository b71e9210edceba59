#pragma once

#include "comm/poller/PollerHost.h"
#include "shell/device/DeviceWindowHost.h"
#include "shell/device/MeterSections.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class IDeviceWindow;
class QAction;
class QActionGroup;
class QDialog;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class QToolButton;
class QUrl;
class TConnectRetry;
class TDeviceCloseGuard;
class TDataLogging;
class TFormCalcConst;
class TFormCommPara;
class TFormDevice;
class TFormDeviceManager;
class TFormPortManager;
class TFormTestConnect;
class TInstanceSlotStore;
class TMemIniFile;
class TStatusPanelTexts;
class TTimer;
struct TProgramOptions;

// When a command of the main window is enabled (re-evaluated when what it reads changes). The
// same rules answer the paths that reach a command without its action: a device window's own
// close asks the DeleteDevice rule, the main window's close the Exit rule. While logging runs
// nothing is offered that could only refuse, and Stop Data Logging always is.
enum class TActionRule {
    Always,
    Connect,         // devices attached, nothing started
    Disconnect,      // devices attached, something started, logging not running
    StartMonitor,    // a polling connection with a logging device, logging not running
    StopMonitor,     // logging running, whatever became of its devices and connections
    AddDevice,       // connections, nothing started, logging not running, room for a window
    DeleteDevice,    // a device window; nothing started, logging not running, no dialog open
    Exit,            // logging not running
    HasDevice,       // a device window exists
    HasConnection,   // a connection exists
    Polling,         // some connection polls
    HelpFile,        // the manual existed at the first showing
};

// What the enabling rules read: the actions are re-evaluated only when it changes.
struct TActionState
{
    bool HasConnections = false;
    bool AnyStarted = false;
    bool AnyHasDevices = false;
    bool AnyPolling = false;
    bool AnyLoggingDevice = false;
    bool LoggingActive = false;
    int DeviceWindows = 0;
    bool HelpFileExists = false;
    bool DialogOpen = false;   // a command or the start-up automation waits for a dialog

    bool operator==(const TActionState &) const = default;
};

// What the open and save dialogs of the device settings commands are asked.
struct TFileDialogRequest
{
    bool Save = false;
    QString FileName;   // the name the dialog proposes
};

// The program's main window: the device windows as MDI children, the connections and device
// windows restored from "Zorletta.ini" and saved back as the set-up changes and at close, the
// start-up automation, the status bar and the services the connections and the device factory
// ask of it.
//
// Created through Create<T>() so that FormCreate runs on the complete object (tests put their
// own dialogs in through NewCommPara and the Exec hooks). Parts live in their own files:
// frmMainSettings.cpp (the settings file), frmMainStartup.cpp (the start-up automation),
// frmMainClose.cpp (closing), frmMainOperate.cpp (the commands those run), frmMainStatus.cpp
// (the status bar), frmMainActions.cpp (actions, menus, tool bar and their enabling),
// frmMainCommands.cpp (the other commands), frmMainWindows.cpp (the device windows' arrangement,
// the open-window limit, explorer bar and text size).
class TFormZorletta : public QMainWindow, public IPollerHost, public IDeviceWindowHost
{
    Q_OBJECT
public:
    // Context: the program's options and logging state, which the window keeps up to date and
    // hands on to the connections, device windows and logger; it outlives the window.
    // Slots: the instance slot store (nullptr: no slot is taken). Parameters: the command line
    // after the program's name.
    TFormZorletta(TProgramContext &Context, TInstanceSlotStore *Slots,
                  const QStringList &Parameters, QWidget *parent = nullptr);
    ~TFormZorletta() override;

    template <class TWindow = TFormZorletta>
    static TWindow *Create(TProgramContext &Context, TInstanceSlotStore *Slots,
                           const QStringList &Parameters)
    {
        std::unique_ptr<TWindow> Window(new TWindow(Context, Slots, Parameters));
        Window->FormCreate();
        return Window.release();
    }

    // The options and the logging state, set here and read by the parts handed it.
    TProgramContext &Context;
    // The settings file, loaded when the window is created and written at every change of the
    // set-up and at every close request, and its text as loaded or last written.
    TMemIniFile *SettingsIniFile = nullptr;
    QStringList SettingsSnapshot;
    // The most device windows that stay open unminimised (1..20).
    int MaxMDIChildCount = 12;

    // Controls.
    QMdiArea *MdiArea;
    std::array<QLabel *, 3> StatusPanels;   // panel 0 (hints), 1 and 2 (traffic)
    TStatusPanelTexts *PanelTexts = nullptr;   // what panels 0-2 say, shown a few times a second
    QLabel *LabelError;                     // panel 3: the failure summary
    TTimer *TimerShowDialog;
    QToolBar *ToolBar1;
    QMenu *MenuWindow;
    QMenu *MenuTextSize;
    QToolButton *ToolTextSize1;

    // Actions, named after their handlers; frmMainActions.cpp lists them with captions, shortcuts,
    // enabling rules, menus and tool-bar groups.
    QAction *OperateStartComm, *OperateStopComm, *OperateStartMonitor, *OperateStopMonitor,
        *OperateAddDevice, *OperateDeleteDevice, *OperateExit;
    QAction *SetPortManager, *SetMonitorPara, *SetOptions, *SetDeviceManager,
        *SetDeviceProperties, *SetConnSettings, *WindowExplorerBar;
    QAction *ToolsExportDevicePara, *ToolsImportDevicePara, *ToolsDeviceAllPara,
        *ToolsFindDevice, *ToolsCalcConst;
    QAction *WindowTileHorizontal, *WindowTileVertical, *WindowCascade, *WindowMinimizeAll;
    QAction *HelpContents, *HelpAbout;
    std::array<QAction *, 6> TextSizeActions;   // "Normal" .. "Extra Large 3"
    QActionGroup *TextSizeGroup;

    // Kept for the whole run.
    TFormCommPara *CommPara = nullptr;
    TFormPortManager *PortManager = nullptr;
    TDataLogging *Logging;
    QPointer<TFormDeviceManager> DeviceManager;   // while the Device Manager is shown
    TFormCalcConst *CalcConst = nullptr;            // the pulse-constant calculator
    TConnectRetry *ConnectRetry = nullptr;          // connections an unattended Connect waits for
    TDeviceCloseGuard *CloseGuard = nullptr;        // the device windows' own close

    // State.
    const QStringList Parameters;
    // Started with a command-line parameter ("/L"): nobody may be there to answer a box or mend
    // a fault, so each fault costs only what it touches and no start-up dialog waits.
    bool Unattended() const override { return !Parameters.isEmpty(); }
    QString HelpFile;
    bool HelpFileExists = false;   // at the first showing
    bool DeviceAllSaved = false;
    QStringList PulseCategories;
    QStringList PulseUnits;
    QStringList AnalogCategories;
    QStringList AnalogUnits;
    int TextSize = 1;
    int NextTextSize = 2;
    TStatusCounters StatusCounters;
    // Counts again what windows other than the one answering changed in its turn.
    TTimer *StatusCountersDue = nullptr;
    TMeterSections MeterSections;   // sections of devices that got no window

    // Form events.
    void FormCreate();
    void FormShow();
    void FormCloseQuery(bool &CanClose);
    // The program is asked to end from outside (a shutdown, a logout, Ctrl+C in a terminal):
    // what a close does, without asking anything and also while logging runs, which stops first
    // so that every log file and workbook is written whole.
    void CloseAtTermination();
    void FormDestroy();
    void TimerShowDialogTimer();

    // Commands that the start-up automation and closing run.
    void OperateStartCommExecute();
    void OperateStopCommExecute();
    void OperateAddDeviceExecute();
    void OperateStartMonitorExecute();
    void OperateStopMonitorExecute();

    // The other commands (frmMainCommands.cpp).
    void OperateDeleteDeviceExecute();
    // A device window's own close: refused with the reason while the DeleteDevice rule does
    // not hold, else Delete's question for that window.
    void DeviceCloseAsked(IDeviceWindow *Device);
    void SetPortManagerExecute();
    void SetMonitorParaExecute();
    void SetOptionsExecute();
    void SetDeviceManagerExecute();
    void SetDevicePropertiesExecute();
    void SetConnSettingsExecute();
    void ToolsExportDeviceParaExecute();
    void ToolsImportDeviceParaExecute();
    void ToolsDeviceAllParaExecute();
    void ToolsFindDeviceExecute();
    void ToolsCalcConstExecute();
    void HelpContentsExecute();
    void HelpAboutExecute();
    // The options as the Options dialog edits them, and taking its result.
    TProgramOptions CurrentOptions() const;
    void ApplyOptions(const TProgramOptions &Options);

    // The device windows and their views (frmMainWindows.cpp).
    void WindowExplorerBarExecute();
    void WindowCascadeExecute();
    void WindowMinimizeAllExecute();
    void WindowTileHorizontalExecute();
    void WindowTileVerticalExecute();
    void TextSizeExecute(int Size);
    void ToolTextSize1Click();
    void LimitOpenWindows(IDeviceWindow *Form);

    // Enabling (frmMainActions.cpp): the rules, and their evaluation over every action.
    bool ActionAllowed(TActionRule Rule) const;
    void UpdateActions();
    // Something the rules read changed: UpdateActions follows from the event loop.
    void ActionsDue();
    TActionState CurrentActionState() const;
    static bool RuleHolds(TActionRule Rule, const TActionState &State);
    // Why a rule does not hold where a refusal can say so (DeleteDevice for the window Caption,
    // Exit, Disconnect); empty when it holds or nothing is to be said.
    static QString RuleRefusal(TActionRule Rule, const TActionState &State,
                               const QString &Caption = QString());

    // How the modal dialogs of those commands are shown; tests put scripted stand-ins here.
    std::function<int(TFormDevice &Dialog)> ExecDeviceDialog;
    std::function<int(TFormTestConnect &Dialog)> ExecTestConnect;
    // Options, About, Device Manager, Find Device, Connection Manager, Data Log Settings.
    std::function<int(QDialog &Dialog)> ExecDialog;
    // The open and save dialogs: the chosen file, or an empty text on Cancel.
    std::function<QString(const TFileDialogRequest &Request)> ExecFileDialog;
    // Opens the manual: QDesktopServices::openUrl unless replaced.
    std::function<bool(const QUrl &Url)> OpenUrl;

    // The device windows in child order: the most recently active (the topmost) first.
    QList<IDeviceWindow *> DeviceWindows() const;
    int DeviceWindowCount() const;

    // IPollerHost.
    IDeviceWindow *ActiveDeviceWindow() const override;
    QString StatusPanelText(int Panel) const override;
    void SetStatusPanelText(int Panel, const QString &Text) override;
    TTrafficText StatusPanelTraffic(int Panel) const override;
    void SetStatusPanelTraffic(int Panel, const TTrafficText &Traffic) override;
    void SetStatusPanelTrafficBeforeAnswer(int Panel, const TTrafficText &Traffic) override;
    void UpdateStatusCounters() override;
    void UpdateStatusCountersAfter(IDeviceWindow *Device) override;

    // IDeviceWindowHost.
    QMdiArea *DeviceArea() const override { return MdiArea; }
    bool TemplatesMissing() const override { return FTemplatesMissing; }
    void DeviceWindowAdded(IDeviceWindow *Device) override;
    void SetUpChanged() override;
    int RunDialog(QDialog &Dialog) override;
    std::optional<TInputNameLists> InputNameLists(bool Pulse) override;

    // Steps 1 to 8 of closing without the device settings files: "Zorletta.ini" as a close at
    // this moment writes it, written when its text changed. Closing and every change of the
    // set-up the user confirms call it.
    void SaveSettingsFile();

protected:
    virtual TFormCommPara *NewCommPara(const TMemIniFile &Ini);
    void showEvent(QShowEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void BuildStatusBar();
    void LayoutStatusPanels();
    void WireLogging();
    // frmMainActions.cpp
    void BuildActions();
    void BuildMenus();
    void BuildToolBar();
    void FillWindowList();
    void RunCommand(void (TFormZorletta::*Handler)());
    void HideLoggingCommands();
    // frmMainOperate.cpp
    void ReportConnectionsNotStarted(const QStringList &Names);
    void StartLoggingWhenWanted();
    // frmMainStartup.cpp
    void RunStartupStage(int Stage);
    void ReportNothingToStart();
    // frmMainCommands.cpp
    bool ImportDeviceSettings(IDeviceWindow *Device);
    void DeleteDeviceWindow(IDeviceWindow *Device);
    QString RunFileDialog(const TFileDialogRequest &Request);
    // frmMainWindows.cpp
    void TileDeviceWindows(Qt::Orientation Orientation);
    // frmMainSettings.cpp
    static TMemIniFile *LoadSettingsFile();
    void ReadOptionsAtCreation();
    void ReadOptionsAtFirstShowing();
    void RestoreDeviceWindows(int MonCount);
    void PrepareDeviceWindows();
    void WriteSettings();
    QList<IDeviceWindow *> SavedDeviceWindows() const;
    QStringList ExportDeviceSettingsFiles();
    const QList<QPointer<IDeviceWindow>> &KeptDeviceWindows() const;
    void WriteSettingsFile();

    TInstanceSlotStore *const FSlots;
    std::optional<TActionState> FActionState;   // what the actions were last enabled for
    bool FActionsDue = false;                     // UpdateActions is queued
    int FDialogDepth = 0;                         // commands waiting for their dialogs
    // The device windows in activation order, kept until a sub-window comes, goes or is
    // activated (eventFilter); none: to be listed again.
    mutable std::optional<QList<QPointer<IDeviceWindow>>> FDeviceWindows;
    bool FLimiting = false;                       // LimitOpenWindows is at work
    bool FTemplatesMissing = false;
    bool FShown = false;
    bool FLoggingWanted = false;   // the unattended start waits for a polling connection to log
};

// The most device windows.
constexpr int MaxDeviceWindows = 128;
