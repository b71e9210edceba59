// The main window's commands: Connect and Disconnect refusals, Delete, the device settings
// files with Import and Update, and the dialogs and tools it opens.
#include "MainCommandsFixture.h"

#include "comm/ui/frmCommPara.h"
#include "comm/poller/frmPModbus.h"
#include "comm/ui/frmPortManager.h"
#include "comm/ui/frmSearchDevice.h"
#include "comm/ui/frmTestConnect.h"
#include "logging/DataLogging.h"
#include "logging/LogOptions.h"
#include "platform/EConvertError.h"
#include "platform/MemIniFile.h"
#include "comm/poller/DeviceWindow.h"
#include "shell/main/frmAbout.h"
#include "shell/main/frmCalcConst.h"
#include "shell/device/frmDevice.h"
#include "shell/main/frmDeviceManager.h"
#include "shell/main/frmOptions.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QUrl>

namespace {

// Both password texts are compared whole, so a test fails when the wrong prompt appears or when
// one more follows it.
const QString PasswordWrong =
    QStringLiteral("Password is wrong. Can't send the parameters to the device!");
// This is also the start of the longer message about missing settings, which adds a line break and
// the count to it.
const QString Loaded = QStringLiteral("Load the device settings successfully.");
const QString SendAllQuestion =
    QStringLiteral("Are you sure you want to send the parameters of all pages to the device?");

// The test series with a send-all that runs the password gate itself, as some series do, and
// a file it refuses ([Test] Reject).
class TCommandDevice : public TTestDevice
{
public:
    using TTestDevice::TTestDevice;

    // The refusal is checked first, so a refused file shows its own error and leaves Import
    // untouched; false tells the caller not to go on. For any other file the names under Lacks go
    // into Import.Missing before the base class reads the file. Skipping empty parts matters:
    // without the key the split would otherwise give one empty name, which would count as one
    // missing setting.
    bool ImportSettingsFile(const QString &FileName, TSettingsImport &Import) override
    {
        if (TMemIniFile(FileName).ReadBool(QStringLiteral("Test"), QStringLiteral("Reject"), false)) {
            Prompt::message(QStringLiteral("Error"), QStringLiteral("Not a test file."),
                            PromptIcon::Error);
            return false;
        }
        // The keys a cut file lacks, as a series finds them.
        Import.Missing = TMemIniFile(FileName)
                             .ReadString(QStringLiteral("Test"), QStringLiteral("Lacks"), QString())
                             .split(QLatin1Char(','), Qt::SkipEmptyParts);
        return TTestDevice::ImportSettingsFile(FileName, Import);
    }
    // The order decides what a test can tell apart: a wrong password ends in false, a set
    // SendFailure throws only after the gate has passed, and Sends rises only when both are behind
    // it.
    bool SendAllSettings() override
    {
        // The Import and Update command has already asked by the time it gets here, so this second
        // check must pass without another prompt; the test that counts the prompts relies on it.
        if (!CheckPassword())
            return false;
        if (!SendFailure.isEmpty())
            throw EConvertError(SendFailure);
        ++Sends;
        return true;
    }

    // Counts completed send-alls only; a refused password or a thrown error leaves it as it was.
    int Sends = 0;
    // While this is empty the send succeeds; any other text becomes the message of the
    // EConvertError.
    QString SendFailure;
};

// Has the signature that the Create entry of a device family takes, and pairs the command device
// with the test view.
IDeviceWindow *NewCommandDevice(const TProgramContext &Context, int Model)
{
    return TFormDeviceLogic::Create<TCommandDevice>(Context, Model, &NewView<TTestView>);
}

class MainCommands : public MainCommandsTest
{
protected:
    // The family has to be registered before a test opens its windows, because they are built
    // through Create. Otherwise the cast in OpenOne would give null.
    void SetUp() override
    {
        MainCommandsTest::SetUp();
        TDeviceFamilyClass Class;
        Class.Create = &NewCommandDevice;
        Class.Switches = &DeviceLogicSwitches;
        RegisterDeviceFamily(dfVarnik, Class);   // the fixture puts the previous one back
    }
    // Opens a single window, on LAN1 at address 3, with the password 1234 that the update tests
    // type in. It uses EXPECT because the ASSERT macros need a function returning void, so after a
    // failure it can still return null.
    TCommandDevice *OpenOne(bool Connect = false)
    {
        OpenWith(IniText(1, {{"LAN1", 3, "Main"}}));
        EXPECT_EQ(Windows().size(), 1);
        // value(0) gives null on an empty list where first() would be invalid, and the cast passes
        // that null on.
        auto *Device = dynamic_cast<TCommandDevice *>(Windows().value(0));
        if (Device)
            Device->DevicePassword = QStringLiteral("1234");
        if (Connect) {
            EXPECT_TRUE(ConnectAll());
        }
        return Device;
    }
    // Writing truncates an older file of the same name, so a loop may reuse one name. The text is
    // complete on disk when the caller gets the path, since F closes as it goes out of scope.
    QString File(const QString &Name, const QString &Text)
    {
        const QString Path = AppPath + Name;
        QFile F(Path);
        EXPECT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Text.toUtf8());
        return Path;
    }
    // Stands in for the file dialog until the next call replaces it. Path is captured by value
    // because the lambda outlives this call. An empty path plays a cancelled dialog.
    void ChooseFile(const QString &Path)
    {
        Main->ExecFileDialog = [this, Path](const TFileDialogRequest &Request) {
            FileRequests.append(Request);
            return Path;
        };
    }
    // Collects the requests of every ChooseFile in a test, in order; choosing another file does
    // not clear it.
    QList<TFileDialogRequest> FileRequests;
};

}  // namespace

// The addresses are checked before anything is tested or started: address 5 occurs twice on LAN2,
// and this alone also keeps LAN1 from starting, although its address 7 is unique.
TEST_F(MainCommands, ConnectWithDuplicateAddressesStartsNothing)
{
    OpenWith(IniText(2, {{"LAN1", 7, "Feeder"}, {"LAN2", 5, "A"}, {"LAN2", 5, "B"}}));
    // The comma expression counts the call and then returns 1, the accepted result, so a dialog
    // opened by mistake would show up in TestDialogs.
    Main->ExecTestConnect = [this](TFormTestConnect &) { return ++TestDialogs, 1; };
    ScriptedPrompt Script;
    Script.reply(PromptOK);
    Run("OperateStartComm");
    ASSERT_EQ(Script.texts(), QStringList{"Device address in 'LAN2' does not allow duplicates"});
    EXPECT_EQ(Script.asked().first().caption, "Error");
    EXPECT_EQ(Script.asked().first().icon, PromptIcon::Error);
    EXPECT_EQ(TestDialogs, 0);
    EXPECT_FALSE(Connections.AnyStarted());
}

// Two connections failed their test earlier: LAN2's meter has come up since, LAN3's has not.
// Connect tests both again: LAN2 polls, and one message names LAN3 with the reason.
TEST_F(MainCommands, ConnectTestsFailedConnectionsAgainAndNamesThoseStillMissing)
{
    const auto FreePort = [] {
        QTcpServer Probe;
        Probe.listen(QHostAddress::LocalHost);
        return Probe.serverPort();   // closed again when Probe goes: connects are refused
    };
    const quint16 Late = FreePort();
    const quint16 Missing = FreePort();
    QString Ini = IniText(3, {{"LAN1", 1, "A"}, {"LAN2", 2, "B"}, {"LAN3", 3, "C"}});
    const QString ZeroPort = QStringLiteral("Port=%1\n").arg(Zero.Server.serverPort());
    // Sections count from 0, so [Port_1] is LAN2. Searching from its header skips the equal port
    // line of LAN1, which keeps the working meter. The next replacement searches again because a
    // port number of another length shifts the text.
    Ini.replace(Ini.indexOf(ZeroPort, Ini.indexOf("[Port_1]")), ZeroPort.size(),
                QStringLiteral("Port=%1\n").arg(Late));
    Ini.replace(Ini.indexOf(ZeroPort, Ini.indexOf("[Port_2]")), ZeroPort.size(),
                QStringLiteral("Port=%1\n").arg(Missing));
    OpenWith(Ini);
    TFormPortManager *Manager = Main->PortManager;
    ScriptedPrompt Script;
    Script.setDefault(PromptOK);
    // Rows 1 and 2 are LAN2 and LAN3; LAN1 is left untested here, so Connect meets one connection
    // without a result and two failed ones.
    for (int Row : {1, 2})
        Manager->TestConnection(Row);
    // Waiting for both messages as well as both states fixes the count at 2, so the 3 expected at
    // the end means exactly one more message.
    ASSERT_TRUE(WaitFor([&] {
        return Manager->RowText(1, ccStatus) == TFormPortManager::StatusNotAvailable
            && Manager->RowText(2, ccStatus) == TFormPortManager::StatusNotAvailable
            && Script.asked().size() == 2;
    }));

    // Takes the port that refused connections until now. It has to live to the end of the test,
    // because LAN2 is polled through it.
    TZeroMeter Up;
    ASSERT_TRUE(Up.Server.listen(QHostAddress::LocalHost, Late));
    QString Tested;
    // The dialog is shown without running its own modal loop, so the label can be read before any
    // result comes in. The wait then lets the tests run until the dialog closes itself, and its
    // result goes back to the command.
    Main->ExecTestConnect = [&](TFormTestConnect &Dialog) {
        Dialog.show();
        Tested = Dialog.LabelTested->text();
        EXPECT_TRUE(WaitFor([&] { return !Dialog.isVisible(); }));
        return Dialog.result();
    };
    Run("OperateStartComm");
    // The total of 3 shows that the two failed connections are in the round together with the
    // untested one.
    EXPECT_EQ(Tested, "0/3");
    EXPECT_TRUE(Connections.at(0)->Started);
    EXPECT_TRUE(Connections.at(1)->Started);
    EXPECT_FALSE(Connections.at(2)->Started);
    EXPECT_EQ(Manager->RowText(1, ccStatus), TFormPortManager::StatusAvailable);
    // Two messages came from the first failures, so only one is left for Connect, and it must name
    // LAN3 alone.
    ASSERT_EQ(Script.asked().size(), 3);
    EXPECT_EQ(Script.asked().last().caption, "Error");
    EXPECT_EQ(Script.asked().last().icon, PromptIcon::Error);
    EXPECT_EQ(Script.texts().last(),
              QStringLiteral("These connections could not start and are not polled:\n"
                             "'LAN3': Cannot connect the host '127.0.0.1' at %1")
                  .arg(Missing));
}

// Not offered while logging runs, and refused when reached otherwise.
TEST_F(MainCommands, DisconnectIsRefusedWhileLogging)
{
    OpenWith(IniText(1, {{"LAN1", 3, "Main", true}}));
    ASSERT_TRUE(ConnectAll());
    ScriptedPrompt Script;
    // Yes answers the start of logging, OK the refusal at the end.
    Script.reply(PromptYes).reply(PromptOK);
    Run("OperateStartMonitor");
    ASSERT_TRUE(Context.LoggingActive);
    Main->UpdateActions();
    EXPECT_FALSE(Act("OperateStopComm")->isEnabled());
    // Calls the command's handler directly, past the disabled action, so that the check inside the
    // handler is what refuses.
    Main->OperateStopCommExecute();
    ASSERT_EQ(Script.texts().last(), "Please stop data logging before disconnecting.");
    EXPECT_EQ(Script.asked().last().caption, "Prompt");
    EXPECT_EQ(Script.asked().last().icon, PromptIcon::Information);
    EXPECT_TRUE(Connections.first()->IsCommunicating());
}

TEST_F(MainCommands, DeleteAsksAndThenDetachesAndReleasesTheWindow)
{
    OpenWith(IniText(1, {{"LAN1", 3, "Main"}, {"LAN1", 4, "Spare"}}));
    IDeviceWindow *Active = Main->ActiveDeviceWindow();
    ASSERT_TRUE(Active);
    // Kept as a copy, because the window is gone by the time its caption is compared.
    const QString Caption = Active->windowTitle();
    ScriptedPrompt Script;
    // The first run is declined and must leave both windows; the second is confirmed and removes
    // one.
    Script.reply(PromptNo).reply(PromptYes);
    Run("OperateDeleteDevice");
    Settle();
    EXPECT_EQ(Windows().size(), 2);
    Run("OperateDeleteDevice");
    Settle();
    EXPECT_EQ(Script.texts(), QStringList(2, "Are you sure you want to delete the device window '"
                                                 + Caption + "'?"));
    EXPECT_EQ(Script.asked().first().caption, "Confirm");
    ASSERT_EQ(Windows().size(), 1);
    EXPECT_NE(Windows().first()->windowTitle(), Caption);
    // The window must also leave the device list of its connection, which drops from 2 to 1;
    // otherwise the connection would keep an entry for a released window.
    EXPECT_EQ(Connections.first()->Devices.size(), 1);
}

TEST_F(MainCommands, ExportStoresTheShownPageAndWritesTheChosenFile)
{
    TCommandDevice *Device = OpenOne();
    Clock.advance(100);   // the view shows its pages
    const QString Target = AppPath + "out.pmt";
    ChooseFile(Target);
    ScriptedPrompt Script;
    Script.reply(PromptNo).reply(PromptYes);
    Run("ToolsExportDevicePara");
    // Declining the question ends the command before a file is asked for, so the one request
    // counted below belongs to the second run.
    EXPECT_TRUE(FileRequests.isEmpty());
    Run("ToolsExportDevicePara");
    EXPECT_EQ(Script.texts(), QStringList(2, "Please make sure you have read and checked each "
                                             "device settings page. Otherwise, the export is only "
                                             "part of the device settings. \nAre you sure you "
                                             "want to continue?"));
    ASSERT_EQ(FileRequests.size(), 1);
    EXPECT_TRUE(FileRequests.first().Save);
    // The proposed name is built from the memo, the connection and the address: Main, LAN1 and 3.
    EXPECT_EQ(FileRequests.first().FileName, AppPath + "PMT/Main (LAN1,3).pmt");
    EXPECT_EQ(Device->Exported, QStringList{Target});
    EXPECT_TRUE(Device->TestView()->Calls.contains("StoreSettingsPage"));
}

TEST_F(MainCommands, ImportReportsSuccessOnlyForAFileTheSeriesTook)
{
    TCommandDevice *Device = OpenOne();
    const QString Good = File("good.pmt", "[Test]\nAddress=9\n");
    const QString Refused = File("refused.pmt", "[Test]\nReject=1\n");
    const QString Broken = File("broken.pmt", "[Test]\nFail=x\n");
    ScriptedPrompt Script;
    Script.reply(PromptOK).reply(PromptOK).reply(PromptOK);
    // A cancelled choice is silent: four imports run in this test, but only three messages are
    // expected.
    ChooseFile(QString());
    Run("ToolsImportDevicePara");
    EXPECT_TRUE(Device->Imported.isEmpty());
    ChooseFile(Good);
    Run("ToolsImportDevicePara");
    EXPECT_EQ(Device->SettingsAddress, "9");
    ChooseFile(Refused);
    Run("ToolsImportDevicePara");
    ChooseFile(Broken);
    Run("ToolsImportDevicePara");
    // The two failures take different ways: the refused file has already shown its own message and
    // adds no second one, while the bad number in the broken file is reported as an error.
    EXPECT_EQ(Script.texts(), (QStringList{Loaded, "Not a test file.",
                                           "'x' is not a valid integer value"}));
    EXPECT_EQ(Script.asked().first().caption, "Prompt");
    EXPECT_EQ(Script.asked().last().caption, "Error");
    EXPECT_FALSE(FileRequests.first().Save);
    EXPECT_TRUE(FileRequests.first().FileName.isEmpty());
}

// A file cut short is taken with the defaults of what it lacks, and the success says how many
// settings it lacked and names the first few.
TEST_F(MainCommands, ImportTellsTheSettingsAFileLacked)
{
    OpenOne();
    const QString Cut = File("cut.pmt", "[Test]\nLacks=A,B,C,D,E,F,G\n");
    const QString One = File("one.pmt", "[Test]\nLacks=PT1\n");
    ScriptedPrompt Script;
    Script.reply(PromptOK).reply(PromptOK);
    ChooseFile(Cut);
    Run("ToolsImportDevicePara");
    ChooseFile(One);
    Run("ToolsImportDevicePara");
    // The names stop after five: A to G count as 7, but only A to E are listed before the dots. A
    // single missing setting gets the singular wording and a full stop.
    EXPECT_EQ(Script.texts(),
              (QStringList{Loaded + "\n7 settings were not in the file and took their defaults: "
                                    "A, B, C, D, E, ...",
                           Loaded + "\n1 setting was not in the file and took its default: PT1."}));
    EXPECT_EQ(Script.asked().first().caption, "Prompt");
}

TEST_F(MainCommands, ImportAndUpdateSendsNothingForARefusedFile)
{
    TCommandDevice *Device = OpenOne(true);
    // Covers both ways an import can fail, a false return and a bad value; each must end the
    // command before the password.
    for (const char *Text : {"[Test]\nReject=1\n", "[Test]\nFail=x\n"}) {
        SCOPED_TRACE(Text);
        ChooseFile(File("f.pmt", QString::fromLatin1(Text)));
        // Made anew in each round, so the prompt count starts from zero for each file.
        ScriptedPrompt Script;
        Script.reply(PromptOK);   // the refusal; no password, no confirmation follow
        Run("ToolsDeviceAllPara");
        EXPECT_EQ(Script.asked().size(), 1);
        EXPECT_EQ(Script.asked().first().caption, "Error");
        EXPECT_EQ(Device->Sends, 0);
    }
}

TEST_F(MainCommands, ImportAndUpdateWithAWrongPasswordSendsNothing)
{
    TCommandDevice *Device = OpenOne(true);
    ChooseFile(File("good.pmt", "[Test]\nAddress=9\n"));
    ScriptedPrompt Script;
    // The replies follow the order of the prompts: the import's success, the password with the
    // typed text, then the error. The question about sending all pages must not come after a wrong
    // password.
    Script.reply(PromptOK).reply(PromptOK, "0000").reply(PromptOK);
    Run("ToolsDeviceAllPara");
    EXPECT_EQ(Script.texts(), (QStringList{Loaded, "Input device password:", PasswordWrong}));
    EXPECT_EQ(Device->Sends, 0);
}

TEST_F(MainCommands, ImportAndUpdateAsksThePasswordOnceAndSends)
{
    TCommandDevice *Device = OpenOne(true);
    ChooseFile(File("good.pmt", "[Test]\nAddress=9\n"));
    ScriptedPrompt Script;
    Script.reply(PromptOK).reply(PromptOK, "1234").reply(PromptYes);
    Run("ToolsDeviceAllPara");
    // The series' own gate inside the send-all did not ask again.
    EXPECT_EQ(Script.texts(), (QStringList{Loaded, "Input device password:", SendAllQuestion}));
    EXPECT_EQ(Device->Sends, 1);
    // The next command asks again ("Need to enter your password each time").
    Script.reply(PromptCancel);
    EXPECT_FALSE(Device->CheckPassword());
    EXPECT_EQ(Script.asked().size(), 4);
}

TEST_F(MainCommands, ImportAndUpdateShowsTheErrorOfAWriter)
{
    TCommandDevice *Device = OpenOne(true);
    // Thrown by the device after the password and the confirmation, so the error is the fourth
    // prompt and must carry this text unchanged.
    Device->SendFailure = QStringLiteral("'1e9' is not a valid PT1 value");
    ChooseFile(File("good.pmt", "[Test]\nAddress=9\n"));
    ScriptedPrompt Script;
    Script.reply(PromptOK).reply(PromptOK, "1234").reply(PromptYes).reply(PromptOK);
    Run("ToolsDeviceAllPara");
    ASSERT_EQ(Script.asked().size(), 4);
    EXPECT_EQ(Script.asked().last().text, Device->SendFailure);
    EXPECT_EQ(Script.asked().last().caption, "Error");
    EXPECT_EQ(Script.asked().last().icon, PromptIcon::Error);
    // The pass given for this command must be withdrawn even when the send ends in an exception;
    // if it stayed, the next command would skip the password.
    EXPECT_FALSE(Device->PasswordGatePassed());
}

TEST_F(MainCommands, OptionsTakeEveryValueInAndOut)
{
    OpenOne();
    const TProgramOptions Before = Main->CurrentOptions();
    EXPECT_EQ(Before.MaxMDIChildCount, 12);
    EXPECT_TRUE(Before.PasswordAlways);
    // Replaces the modal run: FormShow is called by hand to fill the controls, and the result is
    // returned as the dialog would. The cast to a reference throws if another dialog arrives.
    Main->ExecDialog = [&](QDialog &Dialog) {
        auto &Options = dynamic_cast<TFormOptions &>(Dialog);
        EXPECT_EQ(Options.Values, Before);
        EXPECT_FALSE(Options.LoggingActive);
        Options.FormShow();
        // One click inverts each box, which is why the checks below expect the opposite of Before
        // whatever the defaults were.
        for (QCheckBox *Box : Options.findChildren<QCheckBox *>())
            Box->click();
        Options.EditMaxMDIChildCount->setText("25");
        Options.ButtonOkClick();
        return Options.result();
    };
    Run("SetOptions");
    const TProgramOptions After = Main->CurrentOptions();
    // 25 was typed, but 20 is stored: the number of windows is cut to its upper limit instead of
    // being refused.
    EXPECT_EQ(After.MaxMDIChildCount, 20);
    EXPECT_EQ(Main->MaxMDIChildCount, 20);
    EXPECT_NE(After.OnlyIdlePort, Before.OnlyIdlePort);
    // The options are spread over several owners: the main window, its connection dialog, the
    // context and the log options. Each is checked at its own place, since CurrentOptions alone
    // would not show that a value reached it.
    EXPECT_EQ(Main->CommPara->OnlyIdlePort, After.OnlyIdlePort);
    EXPECT_EQ(Context.PasswordAlways, !Before.PasswordAlways);
    EXPECT_EQ(Context.LogOptions.AutoTime, !Before.AutoTime);
    EXPECT_EQ(Context.MultiwindowRefresh, !Before.MultiwindowRefresh);
    EXPECT_EQ(Main->DeviceAllSaved, !Before.DeviceAllSaved);
    EXPECT_EQ(Context.LogOptions.MonSumEnabled, !Before.MonSumEnabled);
    EXPECT_EQ(Context.LogOptions.InsertEmptyRow, !Before.InsertEmptyRow);
    EXPECT_EQ(Context.LogOptions.AppendEOFLine, !Before.AppendEOFLine);
    EXPECT_EQ(Context.LogOptions.OnlyLogTHD, !Before.OnlyLogTHD);
    EXPECT_TRUE(Context.NoWindowRefresh);

    // Cancel keeps everything; a running logging greys the logging group.
    Context.LoggingActive = true;
    Main->ExecDialog = [](QDialog &Dialog) {
        auto &Options = dynamic_cast<TFormOptions &>(Dialog);
        EXPECT_TRUE(Options.LoggingActive);
        Options.FormShow();
        EXPECT_FALSE(Options.findChild<QCheckBox *>("CheckBoxNoWindowRefresh")->isEnabled());
        // Changes a box that is still enabled before cancelling, so the comparison with After
        // would notice a value taken over by mistake.
        Options.findChild<QCheckBox *>("CheckBoxPasswordAlways")->click();
        Options.reject();
        return Options.result();
    };
    Run("SetOptions");
    // Only the flag was set and no logging run stands behind it, so the test clears it itself.
    Context.LoggingActive = false;
    EXPECT_EQ(Main->CurrentOptions(), After);
}

TEST_F(MainCommands, HelpOpensTheManualBesideTheProgram)
{
    // The content does not matter, as opening is replaced below; only the file's presence counts.
    File("Zorletta.pdf", "%PDF");
    OpenOne();
    QList<QUrl> Opened;
    bool Opens = true;
    // Records the address and then returns Opens, so the same lambda plays both success and
    // failure.
    Main->OpenUrl = [&](const QUrl &Url) { return Opened << Url, Opens; };
    Run("HelpContents");
    EXPECT_EQ(Opened, QList<QUrl>{QUrl::fromLocalFile(AppPath + "Zorletta.pdf")});

    ScriptedPrompt Script;
    Script.reply(PromptOK).reply(PromptOK);
    Opens = false;
    Run("HelpContents");
    QFile::remove(AppPath + "Zorletta.pdf");
    Run("HelpContents");
    // Three runs give two openings: a missing manual is noticed before anything is passed on to be
    // opened.
    EXPECT_EQ(Opened.size(), 2);
    EXPECT_EQ(Script.texts(),
              (QStringList{"The manual \"" + AppPath + "Zorletta.pdf\" cannot be opened.",
                           "The manual \"" + AppPath + "Zorletta.pdf\" cannot be found."}));
    EXPECT_EQ(Script.asked().first().caption, "Error");
}

TEST_F(MainCommands, DialogsOfTheSettingsAndToolsMenus)
{
    OpenWith(IniText(2, {{"LAN1", 3, "Main"}, {"LAN2", 4, "Far"}}));
    QStringList Shown;
    Main->ExecDialog = [&](QDialog &Dialog) {
        Shown << Dialog.metaObject()->className();
        if (auto *Manager = qobject_cast<TFormDeviceManager *>(&Dialog)) {
            EXPECT_EQ(Main->DeviceManager, Manager);
            Manager->FormShow();
            // The state is changed while the manager is open, so the count of 1 shows that the
            // main window passes its counters on to the dialog.
            Windows().first()->CommState = csFailure;
            Main->UpdateStatusCounters();
            EXPECT_EQ(Manager->LabelComFailureTotalNum->text(), "1");
        }
        if (auto *About = qobject_cast<TFormAbout *>(&Dialog)) {
            EXPECT_EQ(About->windowTitle(), "About");
        }
        return int(QDialog::Rejected);
    };
    for (const char *Name : {"SetDeviceManager", "HelpAbout", "ToolsFindDevice", "SetPortManager"})
        Run(Name);
    EXPECT_EQ(Shown, (QStringList{"TFormDeviceManager", "TFormAbout", "TFormSearchDevice",
                                  "TFormPortManager"}));
    // The pointer is valid only while the dialog runs; a later counter update must not reach a
    // closed manager.
    EXPECT_FALSE(Main->DeviceManager);

    // Device Properties and Connection Settings work on the active window ("Main" on LAN1 is
    // on top; bring "Far" on LAN2 forward).
    Activate(Windows().last());
    IDeviceWindow *Far = Main->ActiveDeviceWindow();
    ASSERT_EQ(Far->DevMemo, "Far");
    Main->ExecDeviceDialog = [&](TFormDevice &Dialog) {
        EXPECT_EQ(Dialog.TargetWindow, Far);
        return int(QDialog::Rejected);
    };
    Run("SetDeviceProperties");
    QString Edited;
    // Notes the connection name the dialog was filled with and returns false, so nothing is
    // edited. LAN2 shows that the connection comes from the active window, not from the first row.
    Main->ScriptedCommPara()->Fill = [&](TScriptedCommPara &Para) {
        Edited = Para.EditConnName->text();
        return false;
    };
    Run("SetConnSettings");
    EXPECT_EQ(Edited, "LAN2");
}

TEST_F(MainCommands, ThePulseConstantCalculatorIsOneWindowForTheWholeRun)
{
    OpenOne();
    // The calculator exists before its command is first used; the command only shows it.
    TFormCalcConst *Calc = Main->CalcConst;
    ASSERT_TRUE(Calc);
    Run("ToolsCalcConst");
    EXPECT_TRUE(Calc->isVisible());
    EXPECT_FALSE(Calc->isModal());
    // The typed value has to survive the close, which shows that closing hides the window and the
    // next command brings the same one back.
    Calc->EditPrimaryPower->setText("800");
    Calc->close();
    Run("ToolsCalcConst");
    EXPECT_EQ(Main->CalcConst, Calc);
    EXPECT_EQ(Main->findChildren<TFormCalcConst *>().size(), 1);
    EXPECT_EQ(Calc->EditPrimaryPower->text(), "800");
}
