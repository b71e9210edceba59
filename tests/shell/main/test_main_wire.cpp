// Import and Update on a Varnik window that polls the meter simulator over TCP through the real
// connection: with a wrong password nothing is sent to the meter.
#include "MainCommandsFixture.h"
#include "MeterSimulator.h"

#include "comm/poller/frmPModbus.h"
#include "platform/MemIniFile.h"
#include "platform/Timer.h"
#include "series/varnik/VarnikRegistration.h"
#include "series/varnik/frmVarnikForm.h"
#include "comm/poller/DeviceWindow.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTreeWidget>
#include <QTabWidget>

#include <functional>

namespace {

// "CB 2HW102.50230415": a Varnik A at firmware 2.50 with password 1234 at unit 5, with its
// General settings, the other settings blocks of its pages (all 0: alarms, network modules,
// data logs) and the readings the window polls.
const QString Image = QStringLiteral(
    "unit 5\n"
    "hr 0xF000 = 0x4342 0x2032 0x4857 0x3130 0x322E 0x3530 0x3233 0x3034 0x3135\n"
    "hr 0x0FFF = 3 1234 5 9600 0 0 0 1000 1000 5 5 1000 1000 60 15 1 0*15\n"
    "hr 0x102E = 0*10\n"
    "hr 0x102F = 9600 0\n"
    "hr 0x109E = 0*40\n"
    "hr 0x0102 = 0*13\n"
    "hr 0x0200 = 0*180\n"
    "hr 0x1046 = 0*88\n"
    "hr 0x1100 = 0*576\n"
    "hr 0x4000 = 0*72\n"
    "hr 0x4381 = 0*24\n"
    "hr 0x4600 = 0*6\n");

// Reads of the alarm, network-module and data-log settings blocks.
const QStringList SettingsBlockReads = {
    "01,03,10,46,00,58", "01,03,01,02,00,0D", "01,03,02,00,00,0F", "01,03,02,0F,00,07",
    "01,03,02,16,00,4B", "01,03,02,61,00,3F", "01,03,11,00,00,02", "01,03,11,02,00,75",
    "01,03,11,B2,00,08", "01,03,11,C0,00,02", "01,03,11,C2,00,75", "01,03,12,72,00,08",
    "01,03,12,80,00,02", "01,03,12,82,00,75", "01,03,13,32,00,08"};

// The function codes of the requests the simulator received (TCP frames: after the MBAP header
// and the unit).
QList<int> FunctionCodes(const QStringList &Frames)
{
    QList<int> Codes;
    for (const QString &Frame : Frames)
        Codes << Frame.split(' ').value(7).toInt(nullptr, 16);
    return Codes;
}

// A TCP frame without its transaction identifier: the same request polled again reads the same.
QString Request(const QString &Frame)
{
    return Frame.section(QLatin1Char(' '), 2);
}

// The standard writes and the meter's private write functions.
bool IsWrite(int Code)
{
    return Code == 0x05 || Code == 0x06 || Code == 0x0F || Code == 0x10 || Code == 0xB0
        || Code == 0x6A;
}

class MainWire : public MainCommandsTest
{
protected:
    void SetUp() override
    {
        MainCommandsTest::SetUp();
        RegisterVarnikFamily();   // the fixture puts the test series back afterwards
        ASSERT_TRUE(Sim.startTcp()) << Sim.errorText().toStdString();
        WriteIni(QStringLiteral("[Comm]\nComCount=1\n"
                                "[Port_0]\nName=LAN1\nType=1\nHost=127.0.0.1\nPort=%1\n"
                                "QueryInterval=20\n"
                                "[Monitoring]\nMonCount=1\n"
                                "[Meter_0]\nPortID=LAN1\nDevTypeIndex=9\nDevAddr=5\nDevMemo=Main\n"
                                "MonEnabled=0\n")
                     .arg(Sim.port()));
        Open();
        Main->TimerShowDialog->stop();
        Meter = qobject_cast<TFormVarnikForm *>(Windows().value(0));
        ASSERT_TRUE(Meter);
        ASSERT_TRUE(ConnectAll());
        ASSERT_TRUE(WaitFor([&] { return Meter->FirmwareText == "2.50"; }));
        // The General page's reads bring the meter's password; those of the other settings
        // blocks complete the image a device settings file is made from.
        Meter->CommandQueue << VarnikPageQueries(qbGeneralSettings, {Meter->FirmwareText,
                                                                     Meter->SubType,
                                                                     Meter->FirmwareBelow210, true});
        Meter->CommandQueue << SettingsBlockReads;
        ASSERT_TRUE(WaitFor([&] {
            return Meter->DevicePassword == "1234" && Meter->CommandQueue.isEmpty();
        }));
        Settings = AppPath + "Main.pmt";
        Meter->ExportSettings(Settings, false);
        Main->ExecFileDialog = [this](const TFileDialogRequest &) { return Settings; };
    }
    // The requests the meter receives while the window polls its page, seen over forty
    // requests.
    QSet<QString> PolledRequests()
    {
        Sim.clearRequests();
        EXPECT_TRUE(WaitFor([&] { return Sim.requests().size() >= 40; }, 10000));
        QSet<QString> Requests;
        for (const QString &Frame : Sim.requests())
            Requests.insert(Request(Frame));
        return Requests;
    }
    // Runs Import and Update with the password typed, then lets the connection poll on for
    // twenty more requests; the frames the meter received from the command on.
    QStringList ImportAndUpdate(const QString &Password)
    {
        ScriptedPrompt Script;
        Script.reply(PromptOK).reply(PromptOK, Password).reply(PromptYes);
        Script.setDefault(PromptNo);   // no module restarts
        return ImportAndUpdate(Script);
    }
    // The same with the prompts answered by Script; Then runs once the command is through.
    QStringList ImportAndUpdate(ScriptedPrompt &Script, const std::function<void()> &Then = {})
    {
        Sim.clearRequests();
        Run("ToolsDeviceAllPara");
        Texts = Script.texts();
        if (Then)
            Then();
        const int Before = int(Sim.requests().size());
        EXPECT_TRUE(WaitFor([&] { return Sim.requests().size() >= Before + 20; }, 10000));
        return Sim.requests();
    }

    MeterSimulator Sim{Image};
    TFormVarnikForm *Meter = nullptr;
    QString Settings;
    QStringList Texts;
};

}  // namespace

// The command is offered only while the connection polls, so the meter goes on receiving the
// reads of the shown page: "nothing sent" means nothing beyond those.
TEST_F(MainWire, ImportAndUpdateWithAWrongPasswordSendsNothing)
{
    const QSet<QString> Polled = PolledRequests();
    const QStringList Frames = ImportAndUpdate(QStringLiteral("0000"));
    const QList<int> Codes = FunctionCodes(Frames);
    ASSERT_GE(Texts.size(), 3);
    EXPECT_EQ(Texts.mid(0, 3), (QStringList{"Load the device settings successfully.",
                                            "Input device password:",
                                            "Password is wrong. Can't send the parameters to "
                                            "the device!"}));
    EXPECT_EQ(Texts.size(), 3);
    EXPECT_FALSE(Codes.isEmpty());   // the meter was polled meanwhile
    EXPECT_TRUE(std::none_of(Codes.begin(), Codes.end(), IsWrite));
    QStringList Unpolled;
    for (const QString &Frame : Frames)
        if (!Polled.contains(Request(Frame)))
            Unpolled << Frame;
    EXPECT_EQ(Unpolled, QStringList());
    EXPECT_TRUE(Meter->CommandQueue.isEmpty());
}

TEST_F(MainWire, ImportAndUpdateWithThePasswordWritesTheSettings)
{
    const QSet<QString> Polled = PolledRequests();
    const QStringList Frames = ImportAndUpdate(QStringLiteral("1234"));
    const QList<int> Codes = FunctionCodes(Frames);
    ASSERT_GE(Texts.size(), 3);
    EXPECT_EQ(Texts.at(2), "Are you sure you want to send the parameters of all pages to the device?");
    // Every group went through: no error, only the module restarts were asked.
    for (const QString &Text : Texts.mid(3))
        EXPECT_TRUE(Text.startsWith("Are you sure you want to restart")) << Text.toStdString();
    EXPECT_TRUE(std::any_of(Codes.begin(), Codes.end(), IsWrite));
    // What the wrong password's check looks for is there when something is sent.
    EXPECT_TRUE(std::any_of(Frames.begin(), Frames.end(),
                            [&](const QString &Frame) { return !Polled.contains(Request(Frame)); }));
}

// A file the window refuses (missing, or without the section of its model) leaves its settings
// as they were and sends nothing: no password is asked and the meter gets no write.
TEST_F(MainWire, ImportAndUpdateOfARefusedFileWritesNothing)
{
    const QString OtherModel = AppPath + "Plain.pmt";
    QFile File(OtherModel);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("[Varnik]\r\nCT1=7\r\nPT2=100\r\n\r\n");
    File.close();
    for (const QString &Name : {AppPath + "Missing.pmt", OtherModel}) {
        SCOPED_TRACE(Name.toStdString());
        Settings = Name;
        const TVarnikSettings Before = Meter->Settings;
        ScriptedPrompt Script;
        Script.reply(PromptOK);   // the refusal; nothing follows it
        const QList<int> Codes = FunctionCodes(ImportAndUpdate(Script));
        ASSERT_EQ(Texts.size(), 1);
        EXPECT_TRUE(Texts.at(0).startsWith("The device settings file \"" + Name + "\""))
            << Texts.at(0).toStdString();
        EXPECT_EQ(Script.asked().at(0).caption, "Error");
        EXPECT_TRUE(Meter->Settings == Before);
        EXPECT_FALSE(Codes.isEmpty());   // the meter was polled meanwhile
        EXPECT_TRUE(std::none_of(Codes.begin(), Codes.end(), IsWrite));
    }
}

// A file whose alarm setpoint lies beyond what its register holds at the meter's ratios (read
// from the meter) is refused as the file is read, naming the key and the range its item takes:
// the meter gets no write of any group, not even of the General and I/O module groups before
// it, and the window keeps the settings it had before the file.
TEST_F(MainWire, ImportAndUpdateWithABadAlarmTextWritesNothing)
{
    TMemIniFile Ini(Settings);
    ASSERT_TRUE(Ini.ValueExists("VarnikA", "AlarmRule9TargetValue"));
    Ini.WriteString("VarnikA", "AlarmRule9TargetValue", "1e12");
    ASSERT_TRUE(Ini.UpdateFile());

    const TVarnikSettings Before = Meter->Settings;
    ScriptedPrompt Script;
    Script.reply(PromptOK);   // the refusal; nothing follows it
    const QList<int> Codes = FunctionCodes(ImportAndUpdate(Script));
    ASSERT_EQ(Texts.size(), 1) << Texts.join('\n').toStdString();
    EXPECT_TRUE(Texts.at(0).startsWith("The device settings file \"" + Settings + "\""))
        << Texts.at(0).toStdString();
    EXPECT_TRUE(Texts.at(0).contains("AlarmRule9TargetValue: '1e12' is out of range ("))
        << Texts.at(0).toStdString();
    EXPECT_EQ(Script.asked().at(0).caption, "Error");
    EXPECT_TRUE(Meter->Settings == Before);
    EXPECT_FALSE(Codes.isEmpty());   // the meter was polled meanwhile
    EXPECT_TRUE(std::none_of(Codes.begin(), Codes.end(), IsWrite));
    EXPECT_TRUE(std::none_of(Meter->CommandQueue.begin(), Meter->CommandQueue.end(),
                             [](const QString &Request) { return Request.mid(3, 2) == "10"; }));
}

// A device settings file that cannot be written at close is reported; the other files and the
// settings file are written all the same, and the close goes on.
TEST_F(MainWire, ADeviceSettingsFileThatCannotBeWrittenAtCloseIsReported)
{
    const QString Pmt = AppPath + "PMT/Main (LAN1,5).pmt";
    ASSERT_TRUE(QDir().mkpath(Pmt));   // a folder where the file would go
    QFile::remove(IniPath());
    Main->DeviceAllSaved = true;   // the window logs nothing but is saved
    ScriptedPrompt Script;
    Script.reply(PromptOK).reply(PromptNo);
    EXPECT_FALSE(Main->close());
    ASSERT_EQ(Script.texts().size(), 2);
    EXPECT_TRUE(Script.texts().at(0).startsWith("The device settings file \"" + Pmt + "\""))
        << Script.texts().at(0).toStdString();
    EXPECT_EQ(Script.asked().at(0).caption, "Warning");
    EXPECT_EQ(Script.texts().at(1), "Are you sure you want to quit the application?");
    EXPECT_EQ(TMemIniFile(IniPath()).ReadString("Meter_0", "DevMemo", QString()), "Main");
}
