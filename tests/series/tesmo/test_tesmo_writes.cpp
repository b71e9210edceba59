// Acknowledged writes of the address register: the new address, the pause while the meter takes
// it (on the fake clock), the caption.
#include "TesmoTestSupport.h"

#include "FakeClock.h"

#include <gtest/gtest.h>

using namespace TesmoTest;

namespace {

class TesmoAddressWrite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock.install();
        Form = NewForm(lmC, &Serial);
        Form->DevMemo = QStringLiteral("Feeder");
        Form->setWindowTitle(Form->BuildCaption(QString()));
    }

    FakeClock Clock;
    Link Serial{false, false};   // not polling: the view's first pages queue no probe
    std::unique_ptr<TFormTesmoForm> Form;
};

}  // namespace

TEST_F(TesmoAddressWrite, OnlyTheAddressBlocksAdoptThePendingAddress)
{
    const std::pair<quint16, bool> Cases[] = {
        {0x0100, true}, {0x03CD, true}, {0x1000, true}, {0x0101, false}, {0x0FFF, false}, {0x03C0, false}};
    for (const auto &[Start, Adopts] : Cases) {
        SCOPED_TRACE(Start);
        SetUp();
        Form->PendingAddress = 9;
        Form->HandleWriteRegisters(Start, 3);
        EXPECT_EQ(Form->DevAddr, Adopts ? 9 : 5);
        EXPECT_EQ(Form->PollingHeld(), Adopts);
        EXPECT_EQ(Form->CaptionDirty, Adopts);
        Form->AfterResponse();
        EXPECT_EQ(Form->windowTitle(), Adopts ? "Feeder (COM4,9)" : "Feeder (COM4,5)");
    }
}

// An address no meter answers at (no writer set one) is never adopted; the pause still holds.
TEST_F(TesmoAddressWrite, AnAddressOutsideOneTo247IsNotAdopted)
{
    for (int Pending : {0, 248, 255}) {
        SCOPED_TRACE(Pending);
        Form->DevAddr = 5;
        Form->PendingAddress = quint8(Pending);
        Form->HandleWriteRegisters(0x0100, 20);
        EXPECT_EQ(Form->DevAddr, 5);
        EXPECT_TRUE(Form->PollingHeld());
    }
}

TEST_F(TesmoAddressWrite, PollingResumesAtTheNewAddressAfterTheHold)
{
    Form->PendingAddress = 9;
    Form->CommandQueue << QStringLiteral("01,03,10,00,00,2D");
    Form->PriorityQueue << QStringLiteral("01,03,19,00,00,11");
    Form->HandleWriteRegisters(0x1000, 45);

    QString FmtData = QStringLiteral("stale");
    Form->NextDisplayQuery(FmtData);
    EXPECT_TRUE(FmtData.isEmpty());
    EXPECT_FALSE(Form->NextLogQuery(FmtData));
    EXPECT_TRUE(FmtData.isEmpty());
    Clock.advance(TFormDeviceLogic::SettleMilliseconds - 1);
    Form->NextDisplayQuery(FmtData);
    EXPECT_TRUE(FmtData.isEmpty());
    EXPECT_EQ(Form->CommandQueue.size(), 1);
    EXPECT_EQ(Form->PriorityQueue.size(), 1);

    Clock.advance(1);
    EXPECT_TRUE(Form->NextLogQuery(FmtData));
    EXPECT_EQ(FmtData, "09,03,19,00,00,11");
    Form->NextDisplayQuery(FmtData);
    EXPECT_EQ(FmtData, "09,03,10,00,00,2D");
}
