// The main window made from a settings file with a "Pyrel D" at address 10 on a network
// connection to the meter simulator: once connected it polls the meter, every frame the meter
// receives carries the address, and the Device Manager shows the window's counters.
#include "MainCommandsFixture.h"
#include "MeterSimulator.h"
#include "PyrelImages.h"

#include "comm/poller/DeviceWindow.h"
#include "platform/Timer.h"
#include "series/pyrel/PyrelRegistration.h"
#include "shell/main/frmDeviceManager.h"

#include <QTreeWidget>

namespace {

class MainPyrelWire : public MainCommandsTest
{
protected:
    void SetUp() override
    {
        MainCommandsTest::SetUp();
        RegisterPyrelFamily();   // the fixture puts the test series' place back afterwards
        ASSERT_TRUE(Sim.startTcp()) << Sim.errorText().toStdString();
        WriteIni(QStringLiteral("[Comm]\nComCount=1\n"
                                "[Port_0]\nName=LAN1\nType=1\nHost=127.0.0.1\nPort=%1\n"
                                "QueryInterval=20\n"
                                "[Monitoring]\nMonCount=1\n"
                                "[Meter_0]\nPortID=LAN1\nDevTypeIndex=3\nDevTypeName=Pyrel D\n"
                                "DevAddr=10\nDevMemo=Feeder\nMonEnabled=0\n")
                     .arg(Sim.port()));
        Open();
        Main->TimerShowDialog->stop();
        Meter = Windows().value(0);
        ASSERT_TRUE(Meter);
        ASSERT_TRUE(ConnectAll());
    }

    MeterSimulator Sim{PyrelMeterImage(PyrelD)};
    IDeviceWindow *Meter = nullptr;
};

}  // namespace

TEST_F(MainPyrelWire, TheMeterIsPolledAtItsAddressAndTheDeviceManagerShowsItsCounters)
{
    EXPECT_EQ(Meter->DevTypeName, "Pyrel D");
    EXPECT_EQ(Meter->windowTitle(), "Feeder (LAN1,10)");
    ASSERT_TRUE(WaitFor([&] { return Sim.requests().size() >= 6 && Meter->SentCount >= 6; }));
    // A TCP frame: the MBAP header (six bytes), then the unit.
    const QStringList Frames = Sim.requests();
    for (const QString &Frame : Frames)
        EXPECT_EQ(Frame.mid(18, 2), "0A") << Frame.toStdString();
    EXPECT_EQ(Frames.at(0).mid(18), "0A 03 04 00 00 0A");
    EXPECT_EQ(Frames.at(1).mid(18), "0A 03 10 00 00 13");

    QStringList Row;
    int Sent = 0;
    Main->ExecDialog = [&](QDialog &Dialog) {
        Dialog.show();
        auto *List = Dialog.findChild<QTreeWidget *>(QStringLiteral("ListViewMeters"));
        EXPECT_TRUE(List && List->topLevelItemCount() == 1);
        // The row follows the counters while the Device Manager is open.
        const int Before = Meter->SentCount;
        EXPECT_TRUE(WaitFor([&] { return Meter->SentCount >= Before + 3; }));
        if (List && List->topLevelItemCount() == 1)
            for (int Column = 0; Column < List->columnCount(); ++Column)
                Row << List->topLevelItem(0)->text(Column);
        Sent = Meter->SentCount;
        Dialog.hide();
        return int(QDialog::Rejected);
    };
    Run("SetDeviceManager");
    using M = TFormDeviceManager;
    ASSERT_GT(Row.size(), int(M::colLostLastLog));
    EXPECT_EQ(Row.at(M::colDeviceType), "Pyrel D");
    EXPECT_EQ(Row.at(M::colConnection), "LAN1");
    EXPECT_EQ(Row.at(M::colAddress), "10");
    EXPECT_EQ(Row.at(M::colDescription), "Feeder");
    EXPECT_EQ(Row.at(M::colComStatus), "Normal");
    EXPECT_EQ(Row.at(M::colSent), QString::number(Sent));
    EXPECT_EQ(Row.at(M::colErrors), "0");
    EXPECT_EQ(Row.at(M::colNoResponse), "0");
    EXPECT_EQ(Row.at(M::colLost), "0");
}
