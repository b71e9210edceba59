// A Varnik window against the meter simulator over TCP, with a libmodbus master standing in for
// the connection poller.
#include "VarnikSimulatorTest.h"
#include "VarnikTestPrint.h"
#include "series/varnik/frmVarnikForm.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

namespace {

// "CB 2HW103.01230415": model code CB (Varnik A), firmware 3.01.
const QString VarnikAImage = QStringLiteral(
    "unit 5\n"
    "hr 0xF000 = 0x4342 0x2032 0x4857 0x3130 0x332E 0x3031 0x3233 0x3034 0x3135\n"
    "hr 0xF112 = 3\n"
    "hr 0xF1F0 = 100 0\n"
    "hr 0x1000 = 0*29\n"
    "hr 0x101D = 0\n"
    "hr 0x102E = 0*10\n"
    "hr 0x109E = 0*40\n");

// A Varnik A at firmware 3.01 with PT 200 V / 100 V, a few real-time values, energies, counters
// and input states.
const QString LoggingImage = QStringLiteral(
    "unit 5\n"
    "hr 0xF000 = 0x4342 0x2032 0x4857 0x3130 0x332E 0x3031 0x3233 0x3034 0x3135\n"
    "hr 0xF112 = 3\n"
    "hr 0xF1F0 = 0 0\n"
    "hr 0x1000 = 42 1 0 0 0 0 2000 1000 5 5 0*19\n"
    "hr 0x101D = 0\n"
    "hr 0x102E = 0*10\n"
    "hr 0x109E = 0*40\n"
    "hr 0x4000 = float:50 float:230.5 0*68\n"
    "hr 0x4048 = long:12345 0*16\n"
    "hr 0x4349 = 0*6 long:70000 0*48\n"
    "di 0 = 0 0 1 0*25\n");

}  // namespace

class VarnikOnTheSimulator : public VarnikSimulatorTest
{
};

TEST_F(VarnikOnTheSimulator, IdentificationSwitchesTheModelAndReadsTheSettings)
{
    ASSERT_NO_FATAL_FAILURE(Open(VarnikAImage, imBase));
    Form->DevMemo = QStringLiteral("Varnik");
    EXPECT_EQ(Form->DevTypeName, "Varnik");

    Form->QueueInitialQueries();
    ASSERT_TRUE(Poller->ServePriority(*Form));   // the identification probe
    EXPECT_EQ(Form->DevTypeName, "Varnik A");
    EXPECT_EQ(Form->DevTypeIndex, 9);
    EXPECT_EQ(Form->FirmwareText, "3.01");
    EXPECT_NE(Form->View, nullptr);
    EXPECT_EQ(Form->windowTitle(), "Varnik A (LAN1,5)");
    const QStringList FollowUps = {"01,03,F1,F0,00,02", "01,03,F1,12,00,01", "01,03,10,00,00,1D",
                                   "01,03,10,1D,00,01", "01,03,10,2E,00,0A", "01,03,10,9E,00,28"};
    EXPECT_EQ(Form->PriorityQueue, FollowUps);

    int Served = 0;
    while (Poller->ServePriority(*Form))
        ++Served;
    EXPECT_EQ(Served, 6);
    EXPECT_EQ(Form->CurrentInputKind, 100);
    EXPECT_EQ(Form->FrequencyResolution, 3);
    EXPECT_EQ(Form->CommState, csNormal);
    EXPECT_EQ(Form->ErrorCount, 0);

    // What went over the wire: each request to unit 5 (MBAP header, unit, function, start, count).
    const QStringList Sent = Sim->requests();
    ASSERT_EQ(Sent.size(), 7);
    EXPECT_TRUE(Sent.at(0).endsWith("05 03 F0 00 00 09")) << Sent.at(0).toStdString();
    EXPECT_TRUE(Sent.at(1).endsWith("05 03 F1 F0 00 02")) << Sent.at(1).toStdString();
    EXPECT_TRUE(Sent.at(6).endsWith("05 03 10 9E 00 28")) << Sent.at(6).toStdString();
}

// One logging cycle through the device's own handlers: the identification reads the General
// block (the PT ratio), the cycle's reads are served in order and the row is reported once.
TEST_F(VarnikOnTheSimulator, LoggingCycleFillsTheItemsAndReportsTheRow)
{
    ASSERT_NO_FATAL_FAILURE(Open(LoggingImage, imA));
    Form->QueueInitialQueries();
    while (Poller->ServePriority(*Form)) {
    }
    ASSERT_EQ(Form->FirmwareText, "3.01");
    EXPECT_DOUBLE_EQ(Form->PTRatio, 2.0);

    Form->LogItemFlags.LogRealTime = true;
    Form->LogItemFlags.LogEnergy = true;
    Form->LogItemFlags.LogCounter = true;
    Form->CurrentRow = 7;
    QSignalSpy Rows(Form.get(), &IDeviceWindow::LogRowReady);
    EXPECT_EQ(Form->LogQueryCount(), 4);
    ASSERT_TRUE(Form->StartLogCycle());
    int Served = 0;
    while (Poller->ServePriority(*Form))
        ++Served;
    EXPECT_EQ(Served, 4);
    EXPECT_FALSE(Form->InLogCycle);
    EXPECT_EQ(Form->LostLastLog, 0);
    ASSERT_TRUE(Rows.wait(2000));
    ASSERT_EQ(Rows.size(), 1);
    EXPECT_EQ(Rows.at(0).at(0).toInt(), 7);

    EXPECT_TRUE(Form->LogValid[liRealTime]);
    EXPECT_TRUE(Form->LogValid[liEnergy]);
    EXPECT_TRUE(Form->LogValid[liCounter]);
    EXPECT_FALSE(Form->LogValid[liDemand]);
    EXPECT_DOUBLE_EQ(Form->LogValues[liRealTime].at(0), 461.0);   // V AN times the PT ratio
    EXPECT_DOUBLE_EQ(Form->LogValues[liRealTime].at(28), 50.0);
    EXPECT_DOUBLE_EQ(Form->LogValues[liEnergy].at(0), 1234.5);
    EXPECT_DOUBLE_EQ(Form->LogValues[liCounter].at(3), 70000.0);
    EXPECT_TRUE(Form->CounterInputState.at(2));
    EXPECT_FALSE(Form->CounterInputState.at(3));
    EXPECT_TRUE(Form->Settings.Str(u"Password").isEmpty());   // network link: not in the image

    const QStringList Sent = Sim->requests();
    ASSERT_GE(Sent.size(), 4);
    EXPECT_TRUE(Sent.at(Sent.size() - 4).endsWith("05 03 40 00 00 48")) << Sent.at(Sent.size() - 4).toStdString();
    EXPECT_TRUE(Sent.at(Sent.size() - 3).endsWith("05 03 40 48 00 12"));
    EXPECT_TRUE(Sent.at(Sent.size() - 2).endsWith("05 02 00 00 00 1C"));
    EXPECT_TRUE(Sent.at(Sent.size() - 1).endsWith("05 03 43 49 00 38"));
}
