#pragma once

#include "comm/PollerHost.h"
#include "shell/DeviceWindowHost.h"
#include "shell/MeterSections.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class IDeviceWindow;
class QLabel;
class QMdiArea;
class TDataLogging;
class TFormCommPara;
class TFormDevice;
class TFormDeviceManager;
class TFormPortManager;
class TFormTestConnect;
class TInstanceSlotStore;
class TMemIniFile;
class TTimer;

// The program's main window: the device windows as MDI children, the connections and device
// windows restored from "Zorletta.ini" and saved back at close, the start-up automation, the
// status bar and the services the connections and the device factory ask of it.
//
// Created through Create<T>() so that FormCreate runs on the complete object (tests put their
// own dialogs in through NewCommPara and the Exec hooks). Parts live in their own files:
// frmMainSettings.cpp (the settings file), frmMainStartup.cpp (the start-up automation),
// frmMainClose.cpp (closing), frmMainOperate.cpp (the commands those run), frmMainStatus.cpp
// (the status bar).
class TFormZorletta : public QMainWindow, public IPollerHost, public IDeviceWindowHost
{
    Q_OBJECT
public:
    // Slots: the instance slot store (nullptr: no slot is taken). Parameters: the command line
    // after the program's name.
    TFormZorletta(TInstanceSlotStore *Slots, const QStringList &Parameters,
                  QWidget *parent = nullptr);
    ~TFormZorletta() override;

    template <class TWindow = TFormZorletta>
    static TWindow *Create(TInstanceSlotStore *Slots, const QStringList &Parameters)
    {
        std::unique_ptr<TWindow> Window(new TWindow(Slots, Parameters));
        Window->FormCreate();
        return Window.release();
    }

    // Controls.
    QMdiArea *MdiArea;
    std::array<QLabel *, 3> StatusPanels;   // panel 0 (hints), 1 and 2 (traffic)
    QLabel *LabelError;                     // panel 3: the failure summary
    TTimer *TimerShowDialog;

    // Kept for the whole run.
    TFormCommPara *CommPara = nullptr;
    TFormPortManager *PortManager = nullptr;
    TDataLogging *Logging;
    QPointer<TFormDeviceManager> DeviceManager;   // while the Device Manager is shown

    // State.
    const QStringList Parameters;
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
    TMeterSections MeterSections;   // sections of devices that got no window

    // Form events.
    void FormCreate();
    void FormShow();
    void FormCloseQuery(bool &CanClose);
    void FormDestroy();
    void TimerShowDialogTimer();

    // Commands that the start-up automation and closing run.
    void OperateStartCommExecute();
    void OperateStopCommExecute();
    bool OperateStopCommUpdate() const;
    void OperateAddDeviceExecute();
    void OperateStartMonitorExecute();
    void OperateStopMonitorExecute();

    // How the modal dialogs of those commands are shown; tests put scripted stand-ins here.
    std::function<int(TFormDevice &Dialog)> ExecDeviceDialog;
    std::function<int(TFormTestConnect &Dialog)> ExecTestConnect;

    // The device windows in child order, the topmost first.
    QList<IDeviceWindow *> DeviceWindows() const;

    // IPollerHost.
    IDeviceWindow *ActiveDeviceWindow() const override;
    QString StatusPanelText(int Panel) const override;
    void SetStatusPanelText(int Panel, const QString &Text) override;
    void UpdateStatusCounters() override;

    // IDeviceWindowHost.
    QMdiArea *DeviceArea() const override { return MdiArea; }
    bool TemplatesMissing() const override { return FTemplatesMissing; }
    void DeviceWindowAdded(IDeviceWindow *Device) override;

protected:
    virtual TFormCommPara *NewCommPara(const TMemIniFile &Ini);
    void showEvent(QShowEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;

private:
    void BuildStatusBar();
    void WireLogging();
    // frmMainSettings.cpp
    void ReadOptionsAtCreation();
    void ReadOptionsAtFirstShowing();
    void RestoreDeviceWindows(int MonCount);
    void PrepareDeviceWindows();
    void WriteSettings();
    void SaveDeviceWindows();
    void WriteSettingsFile();

    TInstanceSlotStore *const FSlots;
    bool FTemplatesMissing = false;
    bool FShown = false;
};

// The main window while it exists.
extern TFormZorletta *FormZorletta;

// The settings file, loaded when the main window is created and written only when it closes,
// and its text as loaded.
extern TMemIniFile *SettingsIniFile;
extern QStringList SettingsSnapshot;

// The most device windows that stay open unminimised (1..20), and the most device windows.
extern int MaxMDIChildCount;
constexpr int MaxDeviceWindows = 128;
