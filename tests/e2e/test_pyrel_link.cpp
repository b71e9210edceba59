// A Pyrel window on a real connection to a simulated "Pyrel D" at address 10, over Modbus TCP
// and over Modbus RTU on a pty pair: the polling starts with the identification and General
// reads, every request carries the address, and a broadcast queued between two commands goes
// to unit 0 without an answer awaited.
#include "PyrelLinkFixture.h"

namespace {

// The registers the commands of the test write and read, and the one the broadcast writes.
const QString CommandBlocks = QStringLiteral("hr 0x1013 = 0*7\nhr 0x8000 = 0\n");

class PyrelOnLink : public PyrelLinkTest, public ::testing::WithParamInterface<TVarnikLinkKind>
{
protected:
    PyrelOnLink() : PyrelLinkTest(PyrelMeterImage(PyrelD) + CommandBlocks, GetParam()) {}

    // The window polling its meter, its first reads answered.
    TFormPyrelForm *Polling()
    {
        TFormPyrelForm *Form = AddPyrel(3, 10, QStringLiteral("Feeder"));
        EXPECT_TRUE(Form && Link.StartPolling());
        EXPECT_TRUE(Form && WaitFor([&] {
                        return Requests().size() >= 3 && Form->PriorityQueue.isEmpty();
                    }));
        return Form;
    }
};

}  // namespace

TEST_P(PyrelOnLink, ThePollingStartsWithTheIdentificationAndEveryRequestCarriesTheAddress)
{
    TFormPyrelForm *Form = Polling();
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(WaitFor([&] { return Requests().size() >= 5; }));
    const QStringList Sent = Requests();
    EXPECT_EQ(Sent.mid(0, 3), QStringList({"0A 03 04 00 00 0A", "0A 03 10 00 00 13",
                                           "0A 03 40 00 00 42"}));
    for (const QString &Frame : Sent)
        EXPECT_TRUE(Frame.startsWith(QLatin1String("0A "))) << Frame.toStdString();
    EXPECT_EQ(Form->ErrorCount, 0);
    EXPECT_EQ(Form->CommState, csNormal);
    EXPECT_EQ(Form->windowTitle(), GetParam() == TVarnikLinkKind::Tcp ? "Feeder (LAN1,10)"
                                                                       : "Feeder (COM78,10)");
}

TEST_P(PyrelOnLink, ABroadcastBetweenTwoCommandsGoesToUnitZeroAndIsNotAwaited)
{
    TFormPyrelForm *Form = Polling();
    ASSERT_NE(Form, nullptr);
    const int Mark = int(Sim.requests().size());
    Form->CommandQueue << QStringLiteral("01,10,10,13,00,01,02,00,0F")
                       << QStringLiteral("00,10,80,00,00,01,02,FF,00")
                       << QStringLiteral("01,03,10,13,00,07");
    ASSERT_TRUE(WaitFor([&] { return Form->CommandQueue.isEmpty() && Requests(Mark).size() >= 5; }));
    const QStringList Sent = Requests(Mark);
    const qsizetype First = Sent.indexOf(QStringLiteral("0A 10 10 13 00 01 02 00 0F"));
    ASSERT_GE(First, 0) << Sent.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Sent.mid(First, 3),
              QStringList({"0A 10 10 13 00 01 02 00 0F", "00 10 80 00 00 01 02 FF 00",
                           "0A 03 10 13 00 07"}));
    EXPECT_EQ(Form->ErrorCount, 0);
    EXPECT_EQ(Form->NoResponseCount, 0);
    EXPECT_EQ(Form->LostCount, 0);
    EXPECT_EQ(Form->RetryCount, 0);
    EXPECT_EQ(Form->CommState, csNormal);
    EXPECT_EQ(CommStateText(Form->CommState), "Normal");
}

INSTANTIATE_TEST_SUITE_P(Links, PyrelOnLink,
                         ::testing::Values(TVarnikLinkKind::Tcp, TVarnikLinkKind::Rtu),
                         [](const auto &Info) {
                             return std::string(Info.param == TVarnikLinkKind::Tcp ? "Tcp" : "Rtu");
                         });
