#include "shell/main/frmMain.h"

#include "comm/ui/frmCommPara.h"
#include "comm/poller/frmPModbus.h"
#include "comm/ui/frmPortManager.h"
#include "comm/ui/frmTestConnect.h"
#include "comm/protocol/glbMain.h"
#include "logging/DataLogging.h"
#include "logging/LogOptions.h"
#include "platform/MemIniFile.h"
#include "platform/Timer.h"
#include "comm/poller/DeviceWindow.h"
#include "shell/device/ConnectRetry.h"
#include "shell/main/DeviceCloseGuard.h"
#include "shell/main/InstanceSlots.h"
#include "shell/main/frmAbout.h"
#include "shell/main/frmCalcConst.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShowEvent>

#include <algorithm>

namespace {

const int ShowDialogDelayMs = 100;

// The background of the window's client area.
QBrush BackgroundPicture()
{
    QLinearGradient Gradient(0, 0, 0, 1);
    Gradient.setCoordinateMode(QGradient::ObjectMode);
    Gradient.setColorAt(0, QColor(70, 96, 130));
    Gradient.setColorAt(1, QColor(24, 36, 56));
    return QBrush(Gradient);
}

}  // namespace

TFormZorletta::TFormZorletta(TProgramContext &Context, TInstanceSlotStore *Slots,
                             const QStringList &Parameters, QWidget *parent)
    : QMainWindow(parent), Context(Context), Logging(new TDataLogging(Context, this)),
      Parameters(Parameters), FSlots(Slots)
{
    setObjectName(QStringLiteral("FormZorletta"));
    setWindowTitle(QStringLiteral("Tolvexan V") + TFormAbout::ProgramVersion());
    MdiArea = new QMdiArea(this);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    MdiArea->setBackground(BackgroundPicture());
    setCentralWidget(MdiArea);
    MdiArea->viewport()->installEventFilter(this);
    connect(MdiArea, &QMdiArea::subWindowActivated, this, [this] { FDeviceWindows.reset(); });
    BuildActions();
    BuildStatusBar();
    TimerShowDialog = new TTimer(this);
    TimerShowDialog->setObjectName(QStringLiteral("TimerShowDialog"));
    TimerShowDialog->setInterval(ShowDialogDelayMs);
    TimerShowDialog->OnTimer = [this] { TimerShowDialogTimer(); };
    ExecDeviceDialog = [](TFormDevice &Dialog) { return Dialog.exec(); };
    ExecTestConnect = [](TFormTestConnect &Dialog) { return Dialog.exec(); };
    ExecDialog = [](QDialog &Dialog) { return Dialog.exec(); };
    ExecFileDialog = [this](const TFileDialogRequest &Request) { return RunFileDialog(Request); };
    OpenUrl = [](const QUrl &Url) { return QDesktopServices::openUrl(Url); };
    WireLogging();
    CloseGuard = new TDeviceCloseGuard(this);
    CloseGuard->CloseAsked = [this](IDeviceWindow *Device) { DeviceCloseAsked(Device); };
}

TFormZorletta::~TFormZorletta()
{
    FormDestroy();
}

TFormCommPara *TFormZorletta::NewCommPara(const TMemIniFile &Ini)
{
    return new TFormCommPara(Context, Ini, this);
}

void TFormZorletta::WireLogging()
{
    Logging->DeviceWindows = [this] {
        QList<IDeviceWindow *> Windows = DeviceWindows();
        if (IDeviceWindow *Active = ActiveDeviceWindow(); Active && Windows.removeOne(Active))
            Windows.prepend(Active);
        return Windows;
    };
    Logging->Connections = [this] { return QList<TFormPModbus *>(Context.Connections.Items()); };
    Logging->BudgetFits = [](TFormPModbus *Connection) { return Connection->LogBudgetFits(); };
    Logging->StartedWithParameters = !Parameters.isEmpty();
    connect(Logging, &TDataLogging::LoggingActiveChanged, this,
            [this](bool Active) { Context.LoggingActive = Active; });
    connect(Logging, &TDataLogging::SetUpChanged, this, &TFormZorletta::SaveSettingsFile);
}

void TFormZorletta::FormCreate()
{
    if (FSlots)
        FSlots->Take(AppPath);
    HelpFile = AppPath + QStringLiteral("Zorletta.pdf");
    FTemplatesMissing = !QFileInfo(AppPath + QStringLiteral("TMPL")).isDir();
    setWindowState(windowState() | Qt::WindowMaximized);
    TextSize = 1;
    NextTextSize = 2;
    SettingsIniFile = LoadSettingsFile();
    SettingsIniFile->GetStrings(SettingsSnapshot);
    ReadOptionsAtCreation();
    CommPara = NewCommPara(*SettingsIniFile);
    PortManager = new TFormPortManager(Context, Context.Connections, *SettingsIniFile, CommPara,
                                       this);
    connect(PortManager, &TFormPortManager::ConnectionsEdited, this,
            &TFormZorletta::SaveSettingsFile);
    for (int Row = 0; Row < PortManager->RowCount(); ++Row)
        PortManager->CreateConnection(Row);
    CalcConst = new TFormCalcConst(this);
    ConnectRetry = new TConnectRetry(PortManager, this);
    ConnectRetry->Started = [this](TFormPModbus *) { StartLoggingWhenWanted(); };
    IPollerHost::Install(this);
    SetDeviceWindowHost(this);
}

void TFormZorletta::showEvent(QShowEvent *Event)
{
    QMainWindow::showEvent(Event);
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TFormZorletta::FormShow()
{
    LabelError->clear();
    if (FTemplatesMissing)
        HideLoggingCommands();
    WindowExplorerBar->setChecked(true);
    HelpFileExists = QFileInfo::exists(HelpFile);
    ReadOptionsAtFirstShowing();
    // The window restored last is on top; the focus goes with it, or the window that took the
    // focus first would come forward when the main window is activated.
    if (QMdiSubWindow *Top = MdiArea->currentSubWindow())
        Top->setFocus();
    UpdateActions();
    TimerShowDialog->setInterval(ShowDialogDelayMs);
    TimerShowDialog->start();
}

void TFormZorletta::closeEvent(QCloseEvent *Event)
{
    bool CanClose = true;
    FormCloseQuery(CanClose);
    if (CanClose)
        Event->accept();
    else
        Event->ignore();
}

// The device windows go first, while the connections and the hosts they call are still there.
void TFormZorletta::FormDestroy()
{
    TimerShowDialog->stop();
    if (ConnectRetry)
        ConnectRetry->Clear();
    for (IDeviceWindow *Device : DeviceWindows())
        delete SubWindowOf(Device);
    if (IPollerHost::Current() == this)
        IPollerHost::Install(nullptr);
    if (DeviceWindowHost() == this)
        SetDeviceWindowHost(nullptr);
    PulseCategories.clear();
    PulseUnits.clear();
    AnalogCategories.clear();
    AnalogUnits.clear();
    SettingsSnapshot.clear();
    delete SettingsIniFile;
    SettingsIniFile = nullptr;
    if (FSlots)
        FSlots->GiveBack(AppPath);
}

// Activation raises a window, but not a minimised one above the open ones: the order of
// activation is the one that tells the most recently active window. Asked after every answer
// (the status counters) and whenever the event loop goes idle (the action rules), so the list is
// kept until a sub-window comes, goes or is activated.
const QList<QPointer<IDeviceWindow>> &TFormZorletta::KeptDeviceWindows() const
{
    if (!FDeviceWindows) {
        FDeviceWindows.emplace();
        for (QMdiSubWindow *Sub : MdiArea->subWindowList(QMdiArea::ActivationHistoryOrder))
            if (auto *Device = qobject_cast<IDeviceWindow *>(Sub->widget()))
                FDeviceWindows->prepend(Device);
    }
    return *FDeviceWindows;
}

QList<IDeviceWindow *> TFormZorletta::DeviceWindows() const
{
    const QList<QPointer<IDeviceWindow>> &Kept = KeptDeviceWindows();
    QList<IDeviceWindow *> Windows;
    Windows.reserve(Kept.size());
    for (const QPointer<IDeviceWindow> &Device : Kept)
        if (Device)
            Windows << Device.data();
    return Windows;
}

int TFormZorletta::DeviceWindowCount() const
{
    const QList<QPointer<IDeviceWindow>> &Kept = KeptDeviceWindows();
    return int(std::count_if(Kept.begin(), Kept.end(), [](const QPointer<IDeviceWindow> &Device) {
        return !Device.isNull();
    }));
}

IDeviceWindow *TFormZorletta::ActiveDeviceWindow() const
{
    return ::ActiveDeviceWindow(MdiArea);
}

// A window that loses activation is held to the open-window limit once the activation change
// is over (minimising it in the middle of that change would start another one). The limit's own
// minimising and re-activating change the activation too; those changes are not answered, so
// the limit never sets itself off again.
void TFormZorletta::DeviceWindowAdded(IDeviceWindow *Device)
{
    Device->SetTextSize(TextSize);
    Logging->AttachDevice(Device);
    connect(Device, &IDeviceWindow::Deactivated, this, [this, Guard = QPointer<IDeviceWindow>(Device)] {
        if (FLimiting)
            return;
        QMetaObject::invokeMethod(this, [this, Guard] {
            if (Guard && Guard != ActiveDeviceWindow())
                LimitOpenWindows(Guard);
        }, Qt::QueuedConnection);
    });
    // Its own close asks as Delete Current Device does.
    CloseGuard->Watch(Device);
    // A window deleted is gone once the current event is handled; the set-up without it is
    // saved then. Windows the main window frees as it ends take the call along.
    connect(Device, &QObject::destroyed, this, &TFormZorletta::SaveSettingsFile,
            Qt::QueuedConnection);
}
