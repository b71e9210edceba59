// A device window's own close is Delete Current Device: asked while nothing is connected,
// refused with the reason while connected or logging, and logging can always be stopped and
// the program left afterwards. Also: Export makes the folder it proposes, and a window added or
// chosen in the Device Manager comes to the front.
#include "MainCommandsFixture.h"

#include "comm/poller/DeviceWindow.h"
#include "comm/poller/frmPModbus.h"
#include "logging/DataLogging.h"
#include "platform/MemIniFile.h"
#include "shell/device/frmDevice.h"
#include "shell/main/frmDeviceManager.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

const QString DeleteQuestion = QStringLiteral("Are you sure you want to delete the device window '%1'?");

enum class TLinkState { Disconnected, Connected, Logging };

struct TCloseCase
{
    const char *Name;
    TLinkState State;
    int Answer;                 // to the delete question, when it comes
    QStringList Texts;          // what the close says ("%1": the window's caption)
    bool Deleted;
};

void PrintTo(const TCloseCase &Case, std::ostream *Out)
{
    *Out << Case.Name;
}

class DeviceClose : public MainCommandsTest, public ::testing::WithParamInterface<TCloseCase>
{
protected:
    void OpenTwo()
    {
        OpenWith(IniText(1, {{"LAN1", 3, "Main", true}, {"LAN1", 4, "Spare", true}}));
        ASSERT_EQ(Windows().size(), 2);
    }
};

const TCloseCase CloseCases[] = {
    {"disconnected_No", TLinkState::Disconnected, PromptNo, {DeleteQuestion}, false},
    {"disconnected_Yes", TLinkState::Disconnected, PromptYes, {DeleteQuestion}, true},
    {"connected", TLinkState::Connected, PromptOK,
     {"Please disconnect before deleting the device window '%1'."}, false},
    {"logging", TLinkState::Logging, PromptOK,
     {"Please stop data logging and disconnect before deleting the device window '%1'."}, false},
};

}  // namespace

TEST_P(DeviceClose, TheCloseButtonAsksOrRefusesAsDeleteDoes)
{
    const TCloseCase &Case = GetParam();
    OpenTwo();
    if (Case.State != TLinkState::Disconnected) {
        ASSERT_TRUE(ConnectAll());
    }
    ScriptedPrompt Script;
    if (Case.State == TLinkState::Logging) {
        Script.reply(PromptYes);
        Run("OperateStartMonitor");
        ASSERT_TRUE(Main->Logging->LoggingActive);
    }
    const QByteArray IniBefore = IniBytes();
    IDeviceWindow *Target = Windows().last();   // not the active one
    const QString Caption = Target->windowTitle();
    QPointer<IDeviceWindow> Guard = Target;
    const int Asked = int(Script.asked().size());
    Script.reply(Case.Answer);
    EXPECT_FALSE(SubWindowOf(Target)->close());
    Settle();

    QStringList Expected;
    for (const QString &Text : Case.Texts)
        Expected << Text.arg(Caption);
    EXPECT_EQ(Script.texts().mid(Asked), Expected);
    ASSERT_EQ(Script.asked().size(), Asked + 1);
    const PromptRequest &Box = Script.asked().last();
    EXPECT_EQ(Box.caption, Case.State == TLinkState::Disconnected ? "Confirm" : "Prompt");
    EXPECT_EQ(Guard.isNull(), Case.Deleted);
    EXPECT_EQ(Windows().size(), Case.Deleted ? 1 : 2);
    EXPECT_EQ(Connections.first()->Devices.size(), Case.Deleted ? 1 : 2);
    if (!Case.Deleted) {
        EXPECT_EQ(IniBytes(), IniBefore);
    }
    else
        EXPECT_EQ(TMemIniFile(IniPath()).ReadInteger("Monitoring", "MonCount", -1), 1);

    if (Case.State == TLinkState::Logging) {
        // The way out: Stop Data Logging, then Exit.
        Main->UpdateActions();
        EXPECT_FALSE(Act("OperateStopComm")->isEnabled());
        EXPECT_FALSE(Act("OperateExit")->isEnabled());
        Script.reply(PromptYes);
        Run("OperateStopMonitor");
        EXPECT_FALSE(Main->Logging->LoggingActive);
        Main->UpdateActions();
        EXPECT_TRUE(Act("OperateExit")->isEnabled());
        EXPECT_TRUE(Act("OperateStopComm")->isEnabled());
        EXPECT_TRUE(CloseWith(PromptYes));
        EXPECT_EQ(TMemIniFile(IniPath()).ReadInteger("Monitoring", "MonCount", -1), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DeviceClose, ::testing::ValuesIn(CloseCases),
                         [](const auto &Info) { return std::string(Info.param.Name); });

namespace {

class DeviceWindowCommands : public MainCommandsTest
{
};

}  // namespace

// The device windows of a run whose last logging window was closed: before, the close deleted
// it and nothing could stop the run or end the program. Now the close is refused, and even a
// run whose devices stopped polling can be stopped.
TEST_F(DeviceWindowCommands, StopDataLoggingStaysOfferedWhileLoggingRuns)
{
    OpenWith(IniText(1, {{"LAN1", 3, "Main", true}}));
    ASSERT_TRUE(ConnectAll());
    ScriptedPrompt Script;
    Script.reply(PromptYes);
    Run("OperateStartMonitor");
    ASSERT_TRUE(Main->Logging->LoggingActive);
    Windows().first()->MonEnabled = false;   // the run has no logging device left
    Main->UpdateActions();
    EXPECT_TRUE(Act("OperateStopMonitor")->isEnabled());
    EXPECT_FALSE(Act("OperateStartMonitor")->isEnabled());
    Script.reply(PromptYes);
    Run("OperateStopMonitor");
    EXPECT_FALSE(Main->Logging->LoggingActive);
    Run("OperateStopComm");
    EXPECT_TRUE(WaitFor([this] { return !Connections.AnyStarted(); }));
}

// A first start has no "PMT" folder: the name Export proposes is in it, so it is made.
TEST_F(DeviceWindowCommands, ExportOnAFirstStartWritesWhereItProposesAndLoadsBack)
{
    OpenWith(IniText(1, {{"LAN1", 3, "Main"}}));
    auto *Device = qobject_cast<TTestDevice *>(Windows().first());
    ASSERT_TRUE(Device);
    ASSERT_FALSE(QFileInfo::exists(AppPath + "PMT"));
    Device->SettingsAddress = "42";
    QString Proposed;
    Main->ExecFileDialog = [&](const TFileDialogRequest &Request) {
        Proposed = Request.FileName;
        EXPECT_TRUE(QFileInfo(QFileInfo(Request.FileName).path()).isDir());
        return Request.FileName;
    };
    ScriptedPrompt Script;
    Script.reply(PromptYes);
    Run("ToolsExportDevicePara");
    EXPECT_EQ(Script.texts().size(), 1);   // the question, no error
    EXPECT_EQ(Proposed, AppPath + "PMT/Main (LAN1,3).pmt");
    ASSERT_TRUE(QFileInfo::exists(Proposed));
    Device->SettingsAddress = "7";
    Main->ExecFileDialog = [&](const TFileDialogRequest &) { return Proposed; };
    Script.reply(PromptOK);
    Run("ToolsImportDevicePara");
    EXPECT_EQ(Device->SettingsAddress, "42");
    EXPECT_EQ(Script.texts().last(), "Load the device settings successfully.");
}

TEST_F(DeviceWindowCommands, ADeviceAddedComesToTheFront)
{
    OpenWith(IniText(1, {{"LAN1", 3, "Main"}, {"LAN1", 4, "Spare"}}));
    IDeviceWindow *Before = Main->ActiveDeviceWindow();
    ASSERT_TRUE(Before);
    // The focus is in the window's page tree, as after a click there.
    QWidget *Inside = Before->findChild<QTreeWidget *>();
    ASSERT_TRUE(Inside);
    Main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get()));
    Inside->setFocus();
    QTest::qWait(50);
    // The dialog runs modally; closing it gives the focus back.
    Main->ExecDeviceDialog = [](TFormDevice &Dialog) {
        QTimer::singleShot(0, &Dialog, [&Dialog] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&Dialog));
            Dialog.EditDevAddr->setText("9");
            Dialog.EditMemo->setText("New");
            Dialog.ButtonOkClick();
        });
        return Dialog.exec();
    };
    Run("OperateAddDevice");
    QTest::qWait(50);
    Settle();
    ASSERT_EQ(Windows().size(), 3);
    IDeviceWindow *Active = Main->ActiveDeviceWindow();
    ASSERT_TRUE(Active);
    EXPECT_EQ(Active->DevMemo, "New");
    EXPECT_EQ(Main->MdiArea->subWindowList(QMdiArea::StackingOrder).last(), SubWindowOf(Active));
}

TEST_F(DeviceWindowCommands, AWindowChosenInTheDeviceManagerComesToTheFrontRestored)
{
    OpenWith(IniText(1, {{"LAN1", 3, "Main"}, {"LAN1", 4, "Spare"}}));
    IDeviceWindow *Far = Windows().last();
    SubWindowOf(Far)->showMinimized();
    Activate(Windows().first() == Far ? Windows().last() : Windows().first());
    Main->ExecDialog = [Far](QDialog &Dialog) {
        auto &Manager = dynamic_cast<TFormDeviceManager &>(Dialog);
        Manager.show();
        const int Row = Manager.RowOfDevice(Far);
        Manager.ListViewMeters->setCurrentItem(Manager.ListViewMeters->topLevelItem(Row));
        Manager.ButtonSelectClick();
        return Manager.result();
    };
    Run("SetDeviceManager");
    Settle();
    EXPECT_EQ(Main->ActiveDeviceWindow(), Far);
    EXPECT_FALSE(SubWindowOf(Far)->isMinimized());
    EXPECT_EQ(Main->MdiArea->subWindowList(QMdiArea::StackingOrder).last(), SubWindowOf(Far));
}
