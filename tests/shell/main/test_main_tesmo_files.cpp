// The device settings files of Tesmo windows through the program's own start and close: what a
// start-up import reads before the meter has answered, and what the close writes back.
#include "MainWindowFixture.h"

#include "comm/poller/DeviceWindow.h"
#include "comm/poller/frmPModbus.h"
#include "platform/MemIniFile.h"
#include "platform/Timer.h"
#include "series/tesmo/TesmoRegistration.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/device/DeviceModels.h"
#include "shell/device/DeviceSettingsFileName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The Tesmo family in place for one test, the class before it put back afterwards.
class MainTesmoFiles : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        FPrevious = DeviceFamilyClass(dfTesmo);
        RegisterTesmoFamily();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        RegisterDeviceFamily(dfTesmo, FPrevious);
    }
    // Starts the program's main window; no warning may come.
    TFormTesmoForm *Start()
    {
        ScriptedPrompt Script;
        Open();
        QCoreApplication::sendPostedEvents();
        Main->TimerShowDialog->stop();
        EXPECT_EQ(Script.texts(), QStringList());
        return qobject_cast<TFormTesmoForm *>(Windows().value(0));
    }
    void CloseAndEnd()
    {
        ASSERT_TRUE(CloseWith(PromptYes));
        Destroy();
        for (TFormPModbus *Connection : QVector<TFormPModbus *>(Connections.Items()))
            delete Connection;
        Connections.SetChanging(false);
    }

private:
    TDeviceFamilyClass FPrevious;
};

}  // namespace

// A "Tesmo B" whose meter runs a firmware from "2.01" saved its settings into "Tesmo C". At the
// next start the window reads that file before the meter has answered: it must take those
// settings, pulse-input names among them, or the close after the meter answered would write
// empty ones over them.
TEST_F(MainTesmoFiles, PulseInputsOfANewerMeterSurviveEveryRestart)
{
    WriteIni(QStringLiteral("[Comm]\nComCount=1\nDeviceAllSaved=1\n"
                            "[Port_0]\nName=LAN1\nType=1\nHost=127.0.0.1\nPort=502\n"
                            "[Monitoring]\nMonCount=1\n"
                            "[Meter_0]\nPortID=LAN1\nDevTypeIndex=5\nDevTypeName=Tesmo B\nDevAddr=5\n"
                            "DevMemo=North\nMonEnabled=0\n"));
    ASSERT_TRUE(QDir(AppPath).mkpath(QStringLiteral("PMT")));
    const QString Pmt = DeviceSettingsFileName(QStringLiteral("North (LAN1,5)"));
    {
        QFile File(Pmt);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("[Tesmo C]\r\nPT1=400.0\r\nDI1Type=1\r\nDI2Type=0\r\nDI3Type=1\r\n\r\n"
                   "[Tesmo_PulseInput]\r\nDI1_Name=Water\r\nDI2_Name=Door\r\nDI3_Name=Gas\r\n"
                   "DI1_Unit=m3\r\nDI1_Ratio=0.5\r\n\r\n");
    }
    for (int Run = 1; Run <= 2; ++Run) {
        SCOPED_TRACE(Run);
        TFormTesmoForm *Meter = Start();
        ASSERT_TRUE(Meter);
        ASSERT_EQ(Meter->windowTitle(), "North (LAN1,5)");
        EXPECT_EQ(Meter->FirmwareText, QString());
        EXPECT_EQ(Meter->Settings.Str(u"PT1"), "400.0");
        EXPECT_EQ(Meter->Settings.Str(u"DI2_Name"), "Door");
        ASSERT_EQ(Meter->PulseInputChannels.size(), 4);
        EXPECT_EQ(Meter->PulseInputChannels.at(0).Name, "Water");
        EXPECT_EQ(Meter->PulseInputChannels.at(0).Unit, "m3");
        EXPECT_EQ(Meter->PulseInputChannels.at(0).Ratio, "0.5");
        EXPECT_EQ(Meter->PulseInputChannels.at(1).Name, QString());   // a state input
        EXPECT_EQ(Meter->PulseInputChannels.at(2).Name, "Gas");

        Meter->FirmwareText = QStringLiteral("2.50");   // the meter answered before the close
        CloseAndEnd();
        const TMemIniFile Saved(Pmt);
        EXPECT_EQ(Saved.ReadString("Tesmo_PulseInput", "DI1_Name", QString()), "Water");
        EXPECT_EQ(Saved.ReadString("Tesmo_PulseInput", "DI1_Ratio", QString()), "0.5");
        EXPECT_EQ(Saved.ReadString("Tesmo C", "PT1", QString()), "400.0");
        EXPECT_TRUE(Saved.ValueExists("Tesmo C", "Address"));   // the close wrote the file
        EXPECT_FALSE(Saved.SectionExists("Tesmo"));
    }
    EXPECT_EQ(QDir(AppPath + "PMT").entryList(QDir::Files), QStringList{QFileInfo(Pmt).fileName()});
}
