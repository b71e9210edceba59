// A Varnik window against the meter simulator over TCP, with a libmodbus master standing in for
// the connection poller.
#include "VarnikStandInPoller.h"
#include "VarnikTestPrint.h"
#include "series/varnik/frmVarnikForm.h"

#include "FakeClock.h"
#include "MeterSimulator.h"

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

}  // namespace

TEST(VarnikOnTheSimulator, IdentificationSwitchesTheModelAndReadsTheSettings)
{
    FakeClock Clock;
    Clock.install();
    MeterSimulator Sim(VarnikAImage);
    ASSERT_TRUE(Sim.startTcp()) << Sim.errorText().toStdString();
    StandInPoller Poller(Sim.port());
    ASSERT_TRUE(Poller.Connected);

    TcpLink Link;
    std::unique_ptr<TFormVarnikForm> Form(TFormVarnikForm::New(imBase));
    Form->DevAddr = 5;
    Form->DevMemo = QStringLiteral("Varnik");
    Form->Connection = &Link;
    EXPECT_EQ(Form->DevTypeName, "Varnik");

    Form->QueueInitialQueries();
    ASSERT_TRUE(Poller.ServePriority(*Form));   // the identification probe
    EXPECT_EQ(Form->DevTypeName, "Varnik A");
    EXPECT_EQ(Form->DevTypeIndex, 9);
    EXPECT_EQ(Form->FirmwareText, "3.01");
    EXPECT_NE(Form->View, nullptr);
    EXPECT_EQ(Form->windowTitle(), "Varnik A (LAN1,5)");
    const QStringList FollowUps = {"01,03,F1,F0,00,02", "01,03,F1,12,00,01", "01,03,10,00,00,1D",
                                   "01,03,10,1D,00,01", "01,03,10,2E,00,0A", "01,03,10,9E,00,28"};
    EXPECT_EQ(Form->PriorityQueue, FollowUps);

    int Served = 0;
    while (Poller.ServePriority(*Form))
        ++Served;
    EXPECT_EQ(Served, 6);
    EXPECT_EQ(Form->CurrentInputKind, 100);
    EXPECT_EQ(Form->FrequencyResolution, 3);
    EXPECT_EQ(Form->CommState, csNormal);
    EXPECT_EQ(Form->ErrorCount, 0);

    // What went over the wire: each request to unit 5 (MBAP header, unit, function, start, count).
    const QStringList Sent = Sim.requests();
    ASSERT_EQ(Sent.size(), 7);
    EXPECT_TRUE(Sent.at(0).endsWith("05 03 F0 00 00 09")) << Sent.at(0).toStdString();
    EXPECT_TRUE(Sent.at(1).endsWith("05 03 F1 F0 00 02")) << Sent.at(1).toStdString();
    EXPECT_TRUE(Sent.at(6).endsWith("05 03 10 9E 00 28")) << Sent.at(6).toStdString();
}
