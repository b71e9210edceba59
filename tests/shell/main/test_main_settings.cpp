// The settings file of the main window: what comes back at start-up, clamps and defaults, and
// what closing writes.
#include "MainWindowFixture.h"

#include "comm/poller/frmPModbus.h"
#include "comm/protocol/glbMain.h"
#include "logging/DataLogging.h"
#include "logging/LogOptions.h"
#include "platform/MemIniFile.h"
#include "platform/Timer.h"
#include "shell/device/frmDevice.h"
#include "comm/poller/DeviceWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>

namespace {

// The text ends inside [Port_1]. Text appended to it has to open a section of its own, or its keys
// are read as more keys of LAN1's port. There is no [Monitoring] section here, so a test that
// wants device windows adds one.
const QString TwoConnections = QStringLiteral(
    "[Comm]\nComCount=2\n"
    "[Port_0]\nName=COM-Line\nType=0\nPortNum=5\nBaudrate=9600\nQueryInterval=200\nParity=None 1\n"
    "[Port_1]\nName=LAN1\nType=1\nHost=127.0.0.1\nPort=502\nQueryInterval=300\n");

// One device section. Extra goes in last, so its lines belong to the same section, and each of
// them must end with a newline because the next section is joined straight on.
QString Meter(int Index, const QString &Port, const QString &Memo, int Addr,
              const QString &Extra = QString())
{
    // The placeholders are filled from the lowest number up, so the address goes in before the
    // memo although the parameters come the other way round. Memo and Extra go in by one call, so
    // a percent sign in the memo is not taken for a placeholder.
    return QStringLiteral("[Meter_%1]\nPortID=%2\nDevTypeIndex=8\nDevTypeName=Varnik\nDevAddr=%3\n"
                          "DevMemo=%4\n%5")
        .arg(Index)
        .arg(Port)
        .arg(Addr)
        .arg(Memo, Extra);
}

// MonCount bounds the indices read: with 2, Meter_0 and Meter_1 are looked at. It has to cover the
// highest index a test wants opened, not just the number of sections.
QString Monitoring(int MonCount)
{
    return QStringLiteral("[Monitoring]\nMonCount=%1\n").arg(MonCount);
}

// A whole second, which file systems keep exactly, and far enough back that a write during the
// test cannot leave the same time.
QDateTime OldTime()
{
    return QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5));
}

// Gives null for a window of another class. The callers use the result unchecked, so they pass
// only windows the test series made.
TTestDevice *AsTest(IDeviceWindow *Device)
{
    return qobject_cast<TTestDevice *>(Device);
}

// Tests for settings that must survive a restart. One test plays several runs of the program:
// WriteIni and Open start a run, CloseAndEnd saves and ends it, and the next Open reads what was
// written. Assertions on window members belong before the end of a run, those on the file after
// the close.
class MainSettings : public MainWindowTest
{
protected:
    // Ends the run as the program does and takes the connections down for the next run.
    void CloseAndEnd()
    {
        ASSERT_TRUE(CloseWith(PromptYes));
        EndRun();
    }
    void EndRun()
    {
        // The main window goes first, while the connections its device windows were made on still
        // exist. The loop then runs over a copy of the list, which stays valid if deleting a
        // connection changes the list itself.
        Destroy();
        for (TFormPModbus *Connection : QVector<TFormPModbus *>(Connections.Items()))
            delete Connection;
        Connections.SetChanging(false);
    }
    // Reads the file anew at each call, so it has to be called after the close whose result is
    // wanted. An object taken earlier does not follow later writes.
    TMemIniFile Saved() const { return TMemIniFile(IniPath()); }
    // A close request that shows one warning and is then answered No: the warning's text.
    QString WarningBeforeTheQuestion()
    {
        ScriptedPrompt Script;
        // The replies are used in order: OK for the warning, No for the question. The No refuses
        // the close, so the main window is still there for the rest of the test.
        Script.reply(PromptOK).reply(PromptNo);
        EXPECT_FALSE(Main->close());
        // Checked before the prompts are indexed: a missing or additional prompt then fails with
        // the texts that were shown, instead of reading past the end of the list.
        if (Script.asked().size() != 2) {
            ADD_FAILURE() << Script.texts().join(" | ").toStdString();
            return QString();
        }
        EXPECT_EQ(Script.asked().at(0).caption, "Warning");
        EXPECT_EQ(Script.asked().at(0).icon, PromptIcon::Warning);
        EXPECT_EQ(Script.asked().at(1).text, "Are you sure you want to quit the application?");
        return Script.asked().at(0).text;
    }
};

}  // namespace

TEST_F(MainSettings, WindowsComeBackInOrderAndAnUnchangedCloseLeavesTheFile)
{
    // The middle window is on the other connection, so windows grouped by connection would come
    // back in a different order from the file's.
    WriteIni(TwoConnections + Monitoring(3) + Meter(0, "COM-Line", "Feeder 0", 1)
             + Meter(1, "LAN1", "Feeder 1", 2) + Meter(2, "COM-Line", "Feeder 2", 3));
    Open();
    EXPECT_EQ(Captions(), (QStringList{"Feeder 0 (COM-Line,1) *", "Feeder 1 (LAN1,2) *",
                                       "Feeder 2 (COM-Line,3) *"}));
    EXPECT_EQ(Main->ActiveDeviceWindow(), Windows().first());
    CloseAndEnd();
    // The first close adds keys the hand-written sections lack, such as MonIntervalMin=15, so only
    // its result can serve as the text an unchanged run must leave alone.
    const QByteArray Written = IniBytes();
    ASSERT_FALSE(Written.isEmpty());
    {
        // The file is dated back because equal bytes alone would not show whether it was written
        // again. Setting the time needs the file open.
        QFile File(IniPath());
        ASSERT_TRUE(File.open(QIODevice::ReadWrite));
        ASSERT_TRUE(File.setFileTime(OldTime(), QFileDevice::FileModificationTime));
    }

    Open();
    EXPECT_EQ(Captions(), (QStringList{"Feeder 0 (COM-Line,1) *", "Feeder 1 (LAN1,2) *",
                                       "Feeder 2 (COM-Line,3) *"}));
    CloseAndEnd();
    EXPECT_EQ(IniBytes(), Written);
    EXPECT_EQ(QFileInfo(IniPath()).lastModified(), OldTime());

    // A change is written, and only that change.
    Open();
    Windows().at(1)->MonIntervalMin = 30;
    CloseAndEnd();
    EXPECT_NE(QFileInfo(IniPath()).lastModified(), OldTime());
    QByteArray Expected = Written;
    const qsizetype Section = Expected.indexOf("[Meter_1]");
    // The search starts at [Meter_1], as Meter_0 holds the same key and value. The text found is
    // 17 characters long, 14 for the name, one for the equals sign and two for the number.
    const qsizetype Key = Expected.indexOf("MonIntervalMin=15", Section);
    ASSERT_GT(Section, 0);
    Expected.replace(Key, 17, "MonIntervalMin=30");
    EXPECT_EQ(IniBytes(), Expected);
}

TEST_F(MainSettings, ClosingWritesTheKeysOfEveryWindowAndItsDeviceSettingsFile)
{
    // Bay has a log name of its own and no path, Pump a path and no name, so each shows one value
    // read and one filled in by default.
    WriteIni(TwoConnections + Monitoring(2)
             + Meter(0, "LAN1", "Bay 7", 7, "MonItems=1,0,1,0,1,0,0,0,1,1\nLogFileName=Mine\n")
             + "[Meter_1]\nPortID=COM-Line\nDevTypeIndex=1\nDevTypeName=Pyrel B\nDevAddr=4\n"
               "DevMemo=Pump\nMonItems=1,1,0,0,1\nLogFilePath=/var/log/tx/\n");
    Open();
    ASSERT_EQ(Windows().size(), 2);
    IDeviceWindow *Bay = Windows().at(0);
    IDeviceWindow *Pump = Windows().at(1);
    EXPECT_EQ(Bay->LogFileName, "Mine");
    EXPECT_EQ(Bay->LogFileNameDefault, "Bay 7 (Varnik,LAN1,7)");
    EXPECT_EQ(Pump->LogFileName, "Pump (Pyrel B,COM-Line,4)");
    EXPECT_EQ(Bay->LogFilePath, AppPath + "MonData");
    // The closing slash of the path is dropped on reading, and the path is saved without it.
    EXPECT_EQ(Pump->LogFilePath, "/var/log/tx");
    AsTest(Bay)->SettingsAddress = QStringLiteral("7");
    // A new section in writing order: MonItems after MonEnabled for Pyrel, last for the rest.
    TMemIniFile Fresh(AppDir.filePath("Fresh.ini"));
    TMeterSections::WriteWindow(Fresh, 0, Bay);
    TMeterSections::WriteWindow(Fresh, 1, Pump);
    QStringList FreshBay, FreshPump;
    Fresh.ReadSection("Meter_0", FreshBay);
    Fresh.ReadSection("Meter_1", FreshPump);
    EXPECT_EQ(FreshBay.last(), "MonItems");
    EXPECT_EQ(FreshPump.indexOf("MonItems"), FreshPump.indexOf("MonEnabled") + 1);
    // Closed without ending the run, because the list of exported files is held by the window and
    // has to be read before EndRun destroys it.
    ASSERT_TRUE(CloseWith(PromptYes));
    EXPECT_EQ(AsTest(Bay)->Exported, QStringList{AppPath + "PMT/Bay 7 (LAN1,7).pmt"});
    EndRun();

    QStringList Bay0, Pump1;
    const TMemIniFile Ini = Saved();
    Ini.ReadSectionValues("Meter_0", Bay0);
    Ini.ReadSectionValues("Meter_1", Pump1);
    // Keys already in the section keep their place; the others follow in writing order.
    EXPECT_EQ(Bay0, (QStringList{"PortID=LAN1", "DevTypeIndex=8", "DevTypeName=Varnik", "DevAddr=7",
                                 "DevMemo=Bay 7", "MonItems=1,0,1,0,1,0,0,0,1,1",
                                 "LogFileName=Mine", "MonEnabled=1", "MonIntervalMin=15",
                                 "MonUnitIsSec=0", "LogFileDurationFlag=0", "MonDays=1",
                                 "LogFileFormat=0", "LogColumnName=1",
                                 "LogFilePath=" + AppPath + "MonData"}));
    // The default log name is saved empty, so that it follows later identity changes.
    EXPECT_TRUE(Pump1.contains("LogFileName="));
    EXPECT_TRUE(Pump1.contains("MonItems=1,1,0,0,1"));
    EXPECT_TRUE(Pump1.contains("LogFilePath=/var/log/tx"));

    EXPECT_TRUE(QFileInfo::exists(AppPath + "PMT/Pump (COM-Line,4).pmt"));

    // The next start imports each device settings file once.
    Open();
    ASSERT_EQ(Windows().size(), 2);
    EXPECT_EQ(AsTest(Windows().at(0))->Imported, QStringList{AppPath + "PMT/Bay 7 (LAN1,7).pmt"});
    // These windows are new objects, so the address set in the run before can only have come back
    // from disk.
    EXPECT_EQ(AsTest(Windows().at(0))->SettingsAddress, "7");
    Windows().at(0)->DevMemo = QStringLiteral("Bay 8");
    // Giving up the name "Mine" for the default one makes the section save an empty name. The next
    // start then builds "Bay 8 (Varnik,LAN1,7)" from the new memo.
    Windows().at(0)->LogFileName = Windows().at(0)->LogFileNameDefault;
    Windows().at(1)->DevMemo = QStringLiteral("Pump 2");
    // Here the caption is rebuilt after the memo changes, while the first window is left as it is.
    // Both must come back under a log name made from the new memo.
    Windows().at(1)->setWindowTitle(Windows().at(1)->BuildCaption(Windows().at(1)->windowTitle()));
    CloseAndEnd();
    Open();
    EXPECT_EQ(Windows().at(1)->LogFileName, "Pump 2 (Pyrel B,COM-Line,4)");
    EXPECT_EQ(Windows().at(0)->LogFileName, "Bay 8 (Varnik,LAN1,7)");
}

// The options the window reads and changes reach what it made through its one context: every
// connection, every device window, also one added later, and the logger read it, none another.
TEST_F(MainSettings, ConnectionsDeviceWindowsAndTheLoggerReadTheWindowsContext)
{
    WriteIni(TwoConnections + "[Monitoring]\nMonCount=2\n" + Meter(0, "LAN1", "Bay", 7)
             + Meter(1, "COM-Line", "Pump", 4));
    Open();
    ASSERT_EQ(Connections.size(), 2);
    ASSERT_EQ(Windows().size(), 2);
    TDeviceWindowParams Params;
    Params.PortID = QStringLiteral("COM-Line");
    Params.DevTypeIndex = 8;
    Params.DevAddr = 9;
    // Made directly on the connection list and not from a section of the file, so the loop over
    // the windows below also covers one that start-up did not create.
    ASSERT_NE(TFormDevice::CreateDeviceWindow(Connections, Params), nullptr);
    ASSERT_EQ(Windows().size(), 3);
    // Addresses are compared, not contents: a copy with equal options would pass at first and then
    // miss every later change.
    for (const TFormPModbus *Connection : Connections)
        EXPECT_EQ(&Connection->Context, &Context) << Connection->ConnectionName.toStdString();
    for (const IDeviceWindow *Device : Windows())
        EXPECT_EQ(&Device->Context, &Context) << Device->windowTitle().toStdString();
    EXPECT_EQ(&Main->Logging->Context, &Context);
    EXPECT_EQ(&Main->CommPara->Context, &Context);
}

TEST_F(MainSettings, ValuesOutOfRangeAreClampedAndMalformedOnesReadAsDefaults)
{
    // MonCount=200 is cut to 128, so Meter_127 is the last section read and Meter_128 gives no
    // window. The indices 3 to 126 have no section and are passed over without ending the search.
    WriteIni(TwoConnections
             + "MaxMDIChildCount=50\nMultiwindowRefresh=0\nNoWindowRefresh=1\nDeviceAllSaved=x\n"
             + "[Monitoring]\nMonCount=200\nMonDataStartRow=1\nExcelSheetMaxRow=100\n"
             + Meter(0, "LAN1", "Low", 1, "MonIntervalMin=0\nMonDays=-3\n")
             + Meter(1, "LAN1", "High", 2, "MonIntervalMin=5000\nMonDays=99\n")
             + Meter(2, "LAN1", "Bad", 3, "MonIntervalMin=abc\nMonEnabled=x\n")
             + Meter(127, "LAN1", "Last", 127) + Meter(128, "LAN1", "Beyond", 128));
    // "MaxMDIChildCount" and the other keys above sit in [Port_1]: only [Comm] counts.
    Open();
    // 12 is the default. Had the 50 in [Port_1] been taken, the result would be 20, the upper
    // limit shown further down.
    EXPECT_EQ(Main->MaxMDIChildCount, 12);
    EXPECT_TRUE(Context.MultiwindowRefresh);
    // The start row 1 is raised to 2, and the sheet limit of 100 gives 103 log rows.
    EXPECT_EQ(Context.LogOptions.MonDataStartRow, 2);
    EXPECT_EQ(Context.LogOptions.MaxLogRows, 100 + 2 + 1);
    EXPECT_EQ(Captions(), (QStringList{"Low (LAN1,1) *", "High (LAN1,2) *", "Bad (LAN1,3) *",
                                       "Last (LAN1,127) *"}));
    // The interval is held to 1..1440 and the days to 0..46, so 0 and 5000 become 1 and 1440, and
    // -3 and 99 become 0 and 46. Text that is no number gives the default 15, not the lower limit.
    EXPECT_EQ(Windows().at(0)->MonIntervalMin, 1);
    EXPECT_EQ(Windows().at(0)->MonDays, 0);
    EXPECT_EQ(Windows().at(1)->MonIntervalMin, 1440);
    EXPECT_EQ(Windows().at(1)->MonDays, 46);
    EXPECT_EQ(Windows().at(2)->MonIntervalMin, 15);
    Destroy();

    WriteIni("[Comm]\nMaxMDIChildCount=50\nMultiwindowRefresh=0\nNoWindowRefresh=1\n");
    Open();
    // The window count is held to 1..20: 50 comes down to 20, and the 0 of the last run goes up to
    // 1.
    EXPECT_EQ(Main->MaxMDIChildCount, 20);
    EXPECT_FALSE(Context.MultiwindowRefresh);
    EXPECT_TRUE(Context.NoWindowRefresh);
    Destroy();
    WriteIni("[Comm]\nMaxMDIChildCount=0\n");
    Open();
    EXPECT_EQ(Main->MaxMDIChildCount, 1);
}

TEST_F(MainSettings, ASectionWhoseConnectionIsGoneIsKept)
{
    // No port section is named "Gone", so this device cannot get a window, though its section lies
    // within MonCount.
    const QString Gone = Meter(0, "Gone", "Lost", 9, "MonIntervalMin=5\n");
    WriteIni(TwoConnections + Monitoring(2) + Gone + Meter(1, "LAN1", "Kept", 2));
    {
        ScriptedPrompt Script;
        Script.reply(PromptOK);
        Open();
        // Delivers what Open has posted while the script is still in scope, so that a prompt
        // raised from the event queue is answered and counted here.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(Script.asked().size(), 1);
    }
    EXPECT_EQ(Captions(), QStringList{"Kept (LAN1,2) *"});
    CloseAndEnd();
    TMemIniFile Ini = Saved();
    // The count covers the kept section as well as the open window. With 1, the next start would
    // not reach Meter_1.
    EXPECT_EQ(Ini.ReadInteger("Monitoring", "MonCount", 0), 2);
    EXPECT_EQ(Ini.ReadString("Meter_0", "PortID", ""), "Gone");
    EXPECT_EQ(Ini.ReadString("Meter_0", "DevMemo", ""), "Lost");
    EXPECT_EQ(Ini.ReadInteger("Meter_0", "MonIntervalMin", 0), 5);
    EXPECT_EQ(Ini.ReadString("Meter_1", "DevMemo", ""), "Kept");

    // Once its window is not saved, the kept section moves up in its place, with the keys it
    // lacked as their defaults instead of what the window's section held.
    ScriptedPrompt Script;
    Script.setDefault(PromptOK);
    // Idle does not log and DeviceAllSaved is not set, so its window is not saved. Lost then moves
    // from Meter_2 to Meter_1, where Idle's keys stood.
    WriteIni(TwoConnections + Monitoring(3)
             + Meter(0, "LAN1", "First", 1)
             + Meter(1, "LAN1", "Idle", 2, "MonEnabled=0\nMonItems=1,1,1,1,1,1,1,1,1,1\n")
             + Meter(2, "Gone", "Lost", 9));
    Open();
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(Windows().size(), 2);
    CloseAndEnd();
    Ini = Saved();
    EXPECT_EQ(Ini.ReadInteger("Monitoring", "MonCount", 0), 2);
    EXPECT_EQ(Ini.ReadString("Meter_0", "DevMemo", ""), "First");
    EXPECT_EQ(Ini.ReadString("Meter_1", "PortID", ""), "Gone");
    EXPECT_EQ(Ini.ReadString("Meter_1", "DevMemo", ""), "Lost");
    // The "?" tells a missing key from an empty one: the key must be there and empty, with none of
    // Idle's ten ones left over.
    EXPECT_EQ(Ini.ReadString("Meter_1", "MonItems", "?"), "");
    // Idle had 0 here and the fallback is false, so true shows that the default was really
    // written.
    EXPECT_TRUE(Ini.ReadBool("Meter_1", "MonEnabled", false));
}

TEST_F(MainSettings, WithoutDeviceAllSavedAWindowThatDoesNotLogIsDropped)
{
    // Logger has no MonEnabled key and still counts as logging, as the default is on.
    WriteIni(TwoConnections + Monitoring(2) + Meter(0, "LAN1", "Quiet", 1, "MonEnabled=0\n")
             + Meter(1, "LAN1", "Logger", 2));
    Open();
    ASSERT_EQ(Windows().size(), 2);
    CloseAndEnd();
    const TMemIniFile Ini = Saved();
    EXPECT_EQ(Ini.ReadInteger("Monitoring", "MonCount", 0), 1);
    // Logger moves from Meter_1 to Meter_0, so the saved sections stay numbered without a gap.
    EXPECT_EQ(Ini.ReadString("Meter_0", "DevMemo", ""), "Logger");
    EXPECT_FALSE(QFileInfo::exists(AppPath + "PMT/Quiet (LAN1,1).pmt"));
    EXPECT_TRUE(QFileInfo::exists(AppPath + "PMT/Logger (LAN1,2).pmt"));
    Open();
    EXPECT_EQ(Captions(), QStringList{"Logger (LAN1,2) *"});
}

TEST_F(MainSettings, CategoryListsTakeTheirDefaultsOnlyWithoutCategories)
{
    // The category count alone decides. Pulse has units but no categories and gets the defaults
    // for both; analog has one category, so its single unit stays the only one.
    WriteIni("[PulseInput]\nCategoryCount=0\nUnitCount=2\nUnit0=MWh\nUnit1=t\n"
             "[AnalogInput]\nCategoryCount=1\nCategory0=Pressure\nUnitCount=1\nUnit0=bar\n");
    Open();
    EXPECT_EQ(Main->PulseCategories, (QStringList{"Energy", "Water", "Gas"}));
    // The two units of the file stay in front and the twelve defaults follow, 14 in all, which
    // makes "in3" Unit13 in the saved file.
    EXPECT_EQ(Main->PulseUnits,
              (QStringList{"MWh", "t", "kWh", "US gal", "Imp gal", "qt", "pt", "L", "mL", "fl oz",
                           "m3", "yd3", "ft3", "in3"}));
    EXPECT_EQ(Main->AnalogCategories, QStringList{"Pressure"});
    EXPECT_EQ(Main->AnalogUnits, QStringList{"bar"});
    CloseAndEnd();
    const TMemIniFile Ini = Saved();
    EXPECT_EQ(Ini.ReadInteger("PulseInput", "CategoryCount", 0), 3);
    EXPECT_EQ(Ini.ReadInteger("PulseInput", "UnitCount", 0), 14);
    EXPECT_EQ(Ini.ReadString("PulseInput", "Unit13", ""), "in3");
    EXPECT_EQ(Ini.ReadString("AnalogInput", "Category0", ""), "Pressure");
}

TEST_F(MainSettings, AMissingFileGivesDefaultsAndTheFirstCloseWritesItWhole)
{
    // Create and show are called separately so that the first checks see the values before the
    // window is shown.
    Create();
    EXPECT_FALSE(Main->DeviceAllSaved);
    EXPECT_TRUE(Context.MultiwindowRefresh);
    EXPECT_EQ(Main->MaxMDIChildCount, 12);
    Main->show();
    EXPECT_TRUE(Context.PasswordAlways);
    EXPECT_EQ(Main->AnalogUnits,
              (QStringList{"", "V", "A", "W", DegreeCelsiusText(), DegreeFahrenheitText()}));
    EXPECT_TRUE(Windows().isEmpty());
    Main->TimerShowDialog->stop();
    CloseAndEnd();
    TMemIniFile Ini = Saved();
    QStringList Sections;
    Ini.ReadSections(Sections);
    // The file started empty, so this is the order in which the sections are written. No device
    // window was open, hence no Meter section.
    EXPECT_EQ(Sections, (QStringList{"Monitoring", "Comm", "PulseInput", "AnalogInput"}));
    QStringList Comm;
    Ini.ReadSectionValues("Comm", Comm);
    EXPECT_EQ(Comm, (QStringList{"ComCount=0", "OnlyIdlePort=0", "PasswordAlways=1",
                                 "MaxMDIChildCount=12", "DeviceAllSaved=0", "NoWindowRefresh=0",
                                 "MultiwindowRefresh=1"}));
    EXPECT_EQ(Ini.ReadString("Monitoring", "MonCount", ""), "0");
    EXPECT_FALSE(QDir(AppPath + "PMT").exists());
}

// Settings that cannot be written are said so before the close goes on: they would be lost
// without a word otherwise.
TEST_F(MainSettings, ASettingsFileThatCannotBeWrittenIsReported)
{
    // A folder under the file's name makes the write fail whatever rights the user running the
    // test has.
    ASSERT_TRUE(QDir().mkpath(IniPath()));   // a folder where the file belongs
    Open();
    Main->TimerShowDialog->stop();
    const QString Warning = WarningBeforeTheQuestion();
    EXPECT_TRUE(Warning.startsWith(
        QStringLiteral("The settings file \"%1\" could not be written: ").arg(IniPath())))
        << Warning.toStdString();
    // The failed save must not have replaced or removed what stood at the path.
    EXPECT_TRUE(QFileInfo(IniPath()).isDir());
}

// A device settings file that cannot be written costs neither the other devices' files nor the
// settings file; the user is told before the close goes on.
TEST_F(MainSettings, ADeviceSettingsFileThatCannotBeWrittenIsReportedAndTheRestIsSaved)
{
    WriteIni(TwoConnections + Monitoring(2) + Meter(0, "LAN1", "Bay 7", 7)
             + Meter(1, "LAN1", "Pump", 4));
    const QString Blocked = AppPath + "PMT/Bay 7 (LAN1,7).pmt";
    ASSERT_TRUE(QDir().mkpath(Blocked));   // a folder where the file belongs
    Open();
    Main->TimerShowDialog->stop();
    Windows().at(1)->MonIntervalMin = 30;   // a change, so that the settings file is written
    EXPECT_EQ(WarningBeforeTheQuestion(),
              QStringLiteral("The device settings file \"%1\" cannot be written").arg(Blocked));
    // The close was refused, yet the files are there: saving comes before the question, and the
    // failure on the first device did not stop it.
    EXPECT_TRUE(QFileInfo(AppPath + "PMT/Pump (LAN1,4).pmt").isFile());
    EXPECT_EQ(Saved().ReadInteger("Meter_1", "MonIntervalMin", 0), 30);
    EXPECT_EQ(Saved().ReadString("Meter_0", "DevMemo", ""), "Bay 7");
}
