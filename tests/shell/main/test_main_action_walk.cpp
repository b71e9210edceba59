// Random walks of the user's actions on the main window over one to three devices on one or two
// connections to the meter simulator: add a device, connect, disconnect, start and stop data
// logging, close a window by its button, delete, the Device Manager, export, exit. After every
// step: while logging runs Stop Data Logging is offered; no device went without a Yes to the
// delete question; "Zorletta.ini" holds what a close would write; and every command that was
// offered did what its caption says. Each walk ends by stopping logging and exiting. A failing
// walk names its seed.
#include "MainCommandsFixture.h"
#include "MeterSimulator.h"

#include "comm/poller/DeviceWindow.h"
#include "comm/poller/frmPModbus.h"
#include "comm/ui/frmPortManager.h"
#include "comm/ui/frmTestConnect.h"
#include "logging/DataLogging.h"
#include "shell/device/frmDevice.h"
#include "shell/main/frmDeviceManager.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <random>

namespace {

constexpr int WalkSteps = 60;
constexpr int MostDevices = 3;
const QString DeletePrefix = QStringLiteral("Are you sure you want to delete the device window '");
const QString QuitQuestion = QStringLiteral("Are you sure you want to quit the application?");
const QString StopQuestion = QStringLiteral("Are you sure you want to stop data logging?");

// Units 1 to 9 answer the test series' identification and reading blocks.
QString SimulatorImage()
{
    QString Image;
    for (int Unit = 1; Unit <= 9; ++Unit)
        Image += QStringLiteral("unit %1\nhr 0x4000 = 1 2\nhr 0xF000 = 0*9\n").arg(Unit);
    return Image;
}

// Answers every box as a user might, at random where there is a choice, and keeps what each
// step was asked.
class TWalkUser : public PromptResponder
{
public:
    explicit TWalkUser(std::mt19937 &Random) : FRandom(Random), FPrevious(Prompt::responder())
    {
        Prompt::setResponder(this);
    }
    ~TWalkUser() override { Prompt::setResponder(FPrevious); }

    PromptReply respond(const PromptRequest &Request) override
    {
        Asked << Request;
        if (Request.modeless)
            return {PromptOK, QString(), 0};
        if (Request.text.startsWith(DeletePrefix)) {
            const bool Yes = Coin();
            if (Yes)
                DeletedWithYes << Request.text.mid(DeletePrefix.size()).chopped(2);
            return {Yes ? PromptYes : PromptNo, QString(), 0};
        }
        if (Request.text == QuitQuestion)
            return {QuitWithYes ? PromptYes : PromptNo, QString(), 0};
        if (Request.text == StopQuestion) {
            StoppedWithYes = Coin();
            return {StoppedWithYes ? PromptYes : PromptNo, QString(), 0};
        }
        if (Request.buttons & PromptYes)
            return {PromptYes, QString(), 0};
        return {PromptOK, QString(), 0};
    }
    bool Coin() { return std::uniform_int_distribution<int>(0, 1)(FRandom) == 1; }
    void NewStep()
    {
        Asked.clear();
        DeletedWithYes.clear();
        StoppedWithYes = false;
    }
    QStringList Texts() const
    {
        QStringList List;
        for (const PromptRequest &Request : Asked)
            List << Request.text;
        return List;
    }
    // Boxes that only refuse ("Please ...") or tell of a failure.
    QStringList Refusals() const
    {
        QStringList List;
        for (const PromptRequest &Request : Asked)
            if (Request.buttons == PromptOK
                && (Request.text.startsWith("Please ") || Request.caption == "Error"))
                List << Request.text;
        return List;
    }

    QList<PromptRequest> Asked;
    QStringList DeletedWithYes;   // captions
    bool StoppedWithYes = false;
    bool QuitWithYes = false;

private:
    std::mt19937 &FRandom;
    PromptResponder *FPrevious;
};

// The settings text with the device sections in any order: the order of the windows follows
// every activation, which is no change of the set-up.
QStringList SetUpOf(const QByteArray &Bytes)
{
    QStringList Sections;
    QString Current;
    for (const QString &Line : QString::fromUtf8(Bytes).split(QLatin1Char('\n'))) {
        if (Line.startsWith(QLatin1Char('['))) {
            if (!Current.isEmpty())
                Sections << Current;
            Current = Line.startsWith(QLatin1String("[Meter_")) ? QStringLiteral("[Meter]")
                                                                : Line;
            Current += QLatin1Char('\n');
        } else if (!Line.trimmed().isEmpty()) {
            Current += Line + QLatin1Char('\n');
        }
    }
    if (!Current.isEmpty())
        Sections << Current;
    Sections.sort();
    return Sections;
}

class ActionWalk : public MainCommandsTest, public ::testing::WithParamInterface<unsigned>
{
protected:
    void SetUp() override
    {
        MainCommandsTest::SetUp();
        ASSERT_TRUE(Sim.startTcp()) << Sim.errorText().toStdString();
    }

    // One or two connections, one to three devices on them, the first and some others logging.
    void OpenRandomSetUp()
    {
        const int Links = Pick(1, 2);
        const int Devices = Pick(1, MostDevices);
        QList<TMeterRow> Meters;
        for (int i = 0; i < Devices; ++i) {
            const QString Link = QStringLiteral("LAN%1").arg(Pick(1, Links));
            Meters << TMeterRow{Link, FreeAddress(Meters, Link), QStringLiteral("M%1").arg(i),
                                i == 0 || Pick(0, 1) == 1};
        }
        QString Ini = IniText(Links, Meters);
        Ini.replace(QStringLiteral("Port=%1\n").arg(Zero.Server.serverPort()),
                    QStringLiteral("Port=%1\n").arg(Sim.port()));
        OpenWith(Ini);
        Main->SaveSettingsFile();   // the set-up as read is the first one compared with
        Main->ExecTestConnect = [this](TFormTestConnect &Dialog) {
            TFormPortManager *Manager = Main->PortManager;
            for (int Row = 0; Row < Manager->RowCount(); ++Row)
                Manager->TestConnection(Row);
            EXPECT_TRUE(WaitFor([&] {
                for (int Row = 0; Row < Manager->RowCount(); ++Row)
                    if (Manager->RowText(Row, ccStatus) == TFormPortManager::StatusTesting)
                        return false;
                return true;
            }));
            Dialog.accept();
            return Dialog.result();
        };
        Main->ExecFileDialog = [](const TFileDialogRequest &Request) { return Request.FileName; };
    }
    int Pick(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(Random); }
    static int FreeAddress(const QList<TMeterRow> &Meters, const QString &Link)
    {
        for (int Address = 1;; ++Address)
            if (std::none_of(Meters.begin(), Meters.end(), [&](const TMeterRow &M) {
                    return M.Connection == Link && M.Address == Address;
                }))
                return Address;
    }
    bool Offered(const char *Name)
    {
        Main->UpdateActions();
        return Act(Name)->isEnabled();
    }
    // Runs a command as the user clicks it: only when it is offered.
    bool Click(const char *Name)
    {
        if (!Offered(Name))
            return false;
        Clicked = true;
        Act(Name)->trigger();
        Settle();
        return true;
    }
    bool AllPolling()
    {
        return WaitFor([this] {
            for (const TFormPModbus *Connection : std::as_const(Connections))
                if (!Connection->Devices.isEmpty() && !Connection->IsCommunicating())
                    return false;
            return true;
        });
    }

    void AddDevice();
    void CloseByButton();
    void DeviceManager();
    void Export();
    bool Exit(bool Yes);
    bool Step(int Action);
    void CheckAfterStep(const QMap<IDeviceWindow *, QString> &Before);

    MeterSimulator Sim{SimulatorImage()};
    std::mt19937 Random{GetParam()};
    TWalkUser User{Random};
    int Added = 0;
    bool Clicked = false;   // the step ran a command through its action
};

void ActionWalk::AddDevice()
{
    if (Windows().size() >= MostDevices || !Offered("OperateAddDevice"))
        return;
    const QString Memo = QStringLiteral("N%1").arg(++Added);
    const int Link = Pick(0, int(Connections.size()) - 1);
    QList<TMeterRow> Taken;
    for (IDeviceWindow *Device : Windows())
        Taken << TMeterRow{Device->Connection ? Device->Connection->ConnectionName : QString(),
                           Device->DevAddr, Device->DevMemo};
    const int Address = FreeAddress(Taken, Connections.at(Link)->ConnectionName);
    Main->ExecDeviceDialog = [&](TFormDevice &Dialog) {
        Dialog.show();
        Dialog.ComboConn->setCurrentIndex(Link);
        Dialog.EditDevAddr->setText(QString::number(Address));
        Dialog.EditMemo->setText(Memo);
        Dialog.ButtonOkClick();
        return Dialog.result();
    };
    const int Count = int(Windows().size());
    Click("OperateAddDevice");
    // Added, and in front.
    ASSERT_EQ(Windows().size(), Count + 1) << User.Texts().join('\n').toStdString();
    ASSERT_TRUE(Main->ActiveDeviceWindow());
    EXPECT_EQ(Main->ActiveDeviceWindow()->DevMemo, Memo);
}

void ActionWalk::CloseByButton()
{
    const QList<IDeviceWindow *> List = Windows();
    if (List.isEmpty())
        return;
    IDeviceWindow *Device = List.at(Pick(0, int(List.size()) - 1));
    const QString Caption = Device->windowTitle();
    const bool MayDelete = Offered("OperateDeleteDevice");
    EXPECT_FALSE(SubWindowOf(Device)->close());
    Settle();
    ASSERT_EQ(User.Asked.size(), 1) << User.Texts().join('\n').toStdString();
    if (MayDelete) {
        EXPECT_EQ(User.Texts().first(), DeletePrefix + Caption + "'?");
    } else {
        EXPECT_TRUE(User.Texts().first().startsWith("Please ")) << User.Texts().first().toStdString();
        EXPECT_TRUE(User.Texts().first().contains(Caption));
    }
}

void ActionWalk::DeviceManager()
{
    if (!Offered("SetDeviceManager"))
        return;
    QPointer<IDeviceWindow> Chosen;
    const bool Select = Pick(0, 1) == 1;
    Main->ExecDialog = [&](QDialog &Dialog) {
        auto *Manager = dynamic_cast<TFormDeviceManager *>(&Dialog);
        if (!Manager)
            return Dialog.exec();
        Manager->show();
        const int Rows = Manager->ListViewMeters->topLevelItemCount();
        if (!Select || Rows == 0) {
            Manager->reject();
            return Manager->result();
        }
        Manager->ListViewMeters->setCurrentItem(Manager->ListViewMeters->topLevelItem(Pick(0, Rows - 1)));
        Chosen = Manager->SelectedDevice();
        Manager->ButtonSelectClick();
        return Manager->result();
    };
    Click("SetDeviceManager");
    if (Chosen) {
        EXPECT_EQ(Main->ActiveDeviceWindow(), Chosen.data());
        EXPECT_FALSE(SubWindowOf(Chosen)->isMinimized());
    }
}

void ActionWalk::Export()
{
    IDeviceWindow *Device = Main->ActiveDeviceWindow();
    if (!Device || !Offered("ToolsExportDevicePara"))
        return;
    const QString Proposed = AppPath + "PMT/" + Device->windowTitle().section(')', 0, 0) + ").pmt";
    QFile::remove(Proposed);
    Click("ToolsExportDevicePara");
    EXPECT_TRUE(QFileInfo::exists(Proposed)) << User.Texts().join('\n').toStdString();
}

// True when the program ended.
bool ActionWalk::Exit(bool Yes)
{
    if (!Offered("OperateExit"))
        return false;
    User.QuitWithYes = Yes;
    Act("OperateExit")->trigger();
    Settle();
    EXPECT_EQ(User.Texts().filter(QuitQuestion).size(), 1) << User.Texts().join('\n').toStdString();
    EXPECT_EQ(Main->isVisible(), !Yes);
    return !Main->isVisible();
}

// True when the program ended.
bool ActionWalk::Step(int Action)
{
    switch (Action) {
    case 0:
        AddDevice();
        break;
    case 1:
        if (Click("OperateStartComm")) {
            EXPECT_TRUE(AllPolling()) << User.Texts().join('\n').toStdString();
        }
        break;
    case 2:
        if (Click("OperateStopComm")) {
            EXPECT_TRUE(WaitFor([this] { return !Connections.AnyStarted(); }));
        }
        break;
    case 3:
        if (Click("OperateStartMonitor")) {
            EXPECT_TRUE(Main->Logging->LoggingActive) << User.Texts().join('\n').toStdString();
        }
        break;
    case 4:
        if (Click("OperateStopMonitor")) {
            EXPECT_EQ(Main->Logging->LoggingActive, !User.StoppedWithYes);
        }
        break;
    case 5:
        CloseByButton();
        break;
    case 6:
        if (Click("OperateDeleteDevice")) {
            EXPECT_TRUE(User.Texts().value(0).startsWith(DeletePrefix));
        }
        break;
    case 7:
        DeviceManager();
        break;
    case 8:
        Export();
        break;
    case 9:
        return Exit(Pick(0, 7) == 0);
    default: {
        const QList<IDeviceWindow *> List = Windows();
        if (!List.isEmpty())
            Activate(List.at(Pick(0, int(List.size()) - 1)));
        Clock.advance(Pick(0, 3000));   // time goes on: polling, logging rows
        Settle();
        break;
    }
    }
    return false;
}

void ActionWalk::CheckAfterStep(const QMap<IDeviceWindow *, QString> &Before)
{
    // (a) A run can always be stopped.
    if (Main->Logging->LoggingActive) {
        EXPECT_TRUE(Offered("OperateStopMonitor"));
    }
    // (b) No device went without a Yes to its question.
    const QList<IDeviceWindow *> Now = Windows();
    for (auto It = Before.begin(); It != Before.end(); ++It)
        if (!Now.contains(It.key())) {
            EXPECT_TRUE(User.DeletedWithYes.contains(It.value())) << It.value().toStdString();
        }
    // (c) The file holds what a close would write now.
    const QByteArray Disk = IniBytes();
    Main->SaveSettingsFile();
    EXPECT_EQ(SetUpOf(Disk).join("").toStdString(), SetUpOf(IniBytes()).join("").toStdString());
    // (d) No command offered refuses.
    if (Clicked) {
        EXPECT_EQ(User.Refusals().join('\n').toStdString(), "");
    }
}

}  // namespace

TEST_P(ActionWalk, EveryStepLeavesAWayOutAndLosesNothing)
{
    SCOPED_TRACE(QStringLiteral("seed %1").arg(GetParam()).toStdString());
    OpenRandomSetUp();
    bool Ended = false;
    for (int i = 0; i < WalkSteps && !Ended && !HasFailure(); ++i) {
        QMap<IDeviceWindow *, QString> Before;
        for (IDeviceWindow *Device : Windows())
            Before.insert(Device, Device->windowTitle());
        User.NewStep();
        Clicked = false;
        const int Action = Pick(0, 10);
        SCOPED_TRACE(QStringLiteral("step %1, action %2").arg(i).arg(Action).toStdString());
        Ended = Step(Action);
        if (!Ended)
            CheckAfterStep(Before);
    }
    if (Ended || HasFailure())
        return;
    // The way out: stop logging, then exit.
    User.NewStep();
    if (Main->Logging->LoggingActive) {
        ASSERT_TRUE(Offered("OperateStopMonitor"));
        while (Main->Logging->LoggingActive) {
            Click("OperateStopMonitor");
        }
    }
    EXPECT_TRUE(Exit(true));
}

INSTANTIATE_TEST_SUITE_P(Seeds, ActionWalk, ::testing::Range(1u, 31u));
