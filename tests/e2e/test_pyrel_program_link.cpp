// The program itself, started with "/L" in a folder of its own, with a "Pyrel D" at address 10
// in its settings file: it polls the simulated meter, and every frame the meter receives
// carries the address 0x0A.
#include "MeterSimulator.h"
#include "ProgramFolder.h"
#include "PyrelImages.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(PyrelProgram, TheProgramPollsAPyrelMeterAtItsAddress)
{
    MeterSimulator Sim(PyrelMeterImage(PyrelD));
    ASSERT_TRUE(Sim.startTcp()) << Sim.errorText().toStdString();
    ProgramFolder Program;
    ASSERT_TRUE(Program.IsValid());
    Program.WriteSettings(QStringLiteral(
        "[Comm]\nComCount=1\n[Port_0]\nName=LAN1\nType=1\nHost=127.0.0.1\nPort=%1\n"
        "QueryInterval=20\n[Monitoring]\nMonCount=1\n"
        "[Meter_0]\nPortID=LAN1\nDevTypeIndex=3\nDevTypeName=Pyrel D\nDevAddr=10\n"
        "DevMemo=Feeder\nMonEnabled=0\n")
                              .arg(Sim.port()));
    ASSERT_TRUE(Program.Start({QStringLiteral("/L")}));
    const bool Polled = QTest::qWaitFor([&] { return Sim.requests().size() >= 6; }, 30000);
    ASSERT_TRUE(Program.Stop());
    ASSERT_TRUE(Polled) << Program.ErrorOutput().toStdString();
    // A TCP frame: the MBAP header (six bytes), then the unit.
    const QStringList Frames = Sim.requests();
    for (const QString &Frame : Frames)
        EXPECT_EQ(Frame.mid(18, 2), "0A") << Frame.toStdString();
    EXPECT_EQ(Frames.at(0).mid(18), "0A 03 04 00 00 0A");
    EXPECT_EQ(Frames.at(1).mid(18), "0A 03 10 00 00 13");
}
