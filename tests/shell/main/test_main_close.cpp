// Closing the main window: files first, then the refusal while logging, the confirmation and
// the disconnect.
#include "MainWindowFixture.h"

#include "comm/poller/frmPModbus.h"
#include "comm/ui/frmPortManager.h"
#include "logging/DataLogging.h"
#include "platform/Timer.h"
#include "platform/MemIniFile.h"
#include "comm/poller/DeviceWindow.h"

#include <QFileInfo>
#include <QTcpServer>
#include <QTest>

namespace {

class MainClose : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(Meter.listen(QHostAddress::LocalHost));
        WriteIni(QStringLiteral("[Comm]\nComCount=1\n"
                                "[Port_0]\nName=LAN1\nType=1\nHost=127.0.0.1\nPort=%1\n"
                                "[Monitoring]\nMonCount=1\n"
                                "[Meter_0]\nPortID=LAN1\nDevTypeIndex=8\nDevAddr=3\nDevMemo=Main\n")
                     .arg(Meter.serverPort()));
        Open();
        Main->TimerShowDialog->stop();
        ASSERT_EQ(Windows().size(), 1);
        Device = qobject_cast<TTestDevice *>(Windows().first());
    }
    QString PmtFile() const { return AppPath + "PMT/Main (LAN1,3).pmt"; }

    QTcpServer Meter;
    TTestDevice *Device = nullptr;
};

}  // namespace

TEST_F(MainClose, WhileLoggingTheFilesAreWrittenAndTheCloseIsRefused)
{
    Main->Logging->LoggingActive = true;
    Context.LoggingActive = true;
    ScriptedPrompt Script;
    Script.reply(PromptOK);
    EXPECT_FALSE(Main->close());
    EXPECT_EQ(Script.texts(), QStringList{"Please stop data logging before quitting the application."});
    EXPECT_EQ(Script.asked().first().caption, "Prompt");
    EXPECT_EQ(Script.asked().first().icon, PromptIcon::Information);
    EXPECT_TRUE(Main->isVisible());
    EXPECT_TRUE(QFileInfo::exists(PmtFile()));
    EXPECT_EQ(TMemIniFile(IniPath()).ReadString("Meter_0", "DevTypeName", ""), "Varnik");
    EXPECT_FALSE(Connections.Changing());
}

// Ended from outside (SIGTERM at a shutdown) while logging runs: nothing is asked, logging stops
// (its files are written), the settings are written and every connection is stopped.
TEST_F(MainClose, TerminationWhileLoggingStopsItWritesTheFilesAndAsksNothing)
{
    TFormPModbus *Link = Connections.first();
    Main->PortManager->TestConnection(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Link->IsOpen(); }, 5000));
    Main->OperateStartCommExecute();
    ASSERT_TRUE(Link->Started);
    Main->Logging->LoggingActive = true;
    Context.LoggingActive = true;
    ScriptedPrompt Script;
    Main->CloseAtTermination();
    EXPECT_EQ(Script.texts(), QStringList());
    EXPECT_FALSE(Main->Logging->LoggingActive);
    EXPECT_FALSE(Context.LoggingActive);
    EXPECT_EQ(Device->Exported, QStringList{PmtFile()});
    EXPECT_EQ(TMemIniFile(IniPath()).ReadString("Meter_0", "DevTypeName", ""), "Varnik");
    EXPECT_TRUE(Link->StopRequested || !Link->Started);
    EXPECT_TRUE(Connections.Changing());
}

TEST_F(MainClose, NoKeepsTheWindowOpenAfterWritingTheFiles)
{
    EXPECT_FALSE(CloseWith(PromptNo));
    EXPECT_TRUE(Main->isVisible());
    EXPECT_EQ(Device->Exported, QStringList{PmtFile()});
    EXPECT_FALSE(Connections.Changing());
    // Every close request writes the device settings files again.
    EXPECT_FALSE(CloseWith(PromptNo));
    EXPECT_EQ(Device->Exported.size(), 2);
}

TEST_F(MainClose, YesStopsEveryConnectionAndClosesTheWindow)
{
    TFormPModbus *Link = Connections.first();
    Main->PortManager->TestConnection(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Link->IsOpen(); }, 5000));
    Main->OperateStartCommExecute();
    ASSERT_TRUE(Link->Started);
    EXPECT_TRUE(CloseWith(PromptYes));
    EXPECT_TRUE(Link->StopRequested || !Link->Started);
    EXPECT_FALSE(Main->isVisible());
    // From here on every predicate over the connections says no.
    EXPECT_TRUE(Connections.Changing());
    EXPECT_FALSE(Connections.HasConnections());
}

// A window whose own settings file was refused and could not be moved aside keeps it: the close
// writes everything else and says why that file was not written.
TEST_F(MainClose, AWindowKeepingItsRefusedSettingsFileDoesNotWriteIt)
{
    Device->SettingsFileKept = QStringLiteral("The device settings file was refused and kept.");
    ScriptedPrompt Script;
    Script.reply(PromptOK);
    Script.reply(PromptNo);
    EXPECT_FALSE(Main->close());
    EXPECT_TRUE(Device->Exported.isEmpty());
    EXPECT_EQ(Script.texts(), (QStringList{"The device settings file was refused and kept.",
                                           "Are you sure you want to quit the application?"}));
    EXPECT_EQ(TMemIniFile(IniPath()).ReadString("Meter_0", "DevMemo", ""), "Main");
}
