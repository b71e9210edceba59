// The General writer against the meter simulator over TCP, with the libmodbus stand-in for the
// connection poller: a new address moves the window, which pauses and then polls the meter at
// its new address.
#include "VarnikSimulatorTest.h"
#include "VarnikTestPrint.h"
#include "VarnikTestSupport.h"

#include "ScriptedPrompt.h"

#include <gtest/gtest.h>

namespace {

// "CB 2HW102.50230415": a Varnik A at firmware 2.50, password 1234, at unit 5; writing register
// 0x1001 moves it.
const QString GeneralImage = QStringLiteral(
    "unit 5\n"
    "address-register 0x1001\n"
    "hr 0xF000 = 0x4342 0x2032 0x4857 0x3130 0x322E 0x3530 0x3233 0x3034 0x3135\n"
    "hr 0x0FFF = 3 1234 5 9600 0 0 0 1000 1000 5 5 1000 1000 60 15 1 0*15\n"
    "hr 0x102E = 0*10\n"
    "hr 0x102F = 9600 0\n"
    "hr 0x109E = 0*40\n");

// Every request of the window's command queue, served as long as the window gives one.
int ServeCommands(StandInPoller &Poller, TFormVarnikForm &Form)
{
    int Served = 0;
    while (!Form.CommandQueue.isEmpty() && !Form.PollingHeld() && Poller.ServeCommand(Form))
        ++Served;
    return Served;
}

QStringList GeneralPageReads(const TFormVarnikForm &Form)
{
    return VarnikPageQueries(qbGeneralSettings,
                             {Form.FirmwareText, Form.SubType, Form.FirmwareBelow210, true});
}

}  // namespace

class VarnikWritersOnTheSimulator : public VarnikSimulatorTest
{
};

TEST_F(VarnikWritersOnTheSimulator, NewAddressMovesTheWindowAndPollingGoesOnThere)
{
    ASSERT_NO_FATAL_FAILURE(Open(GeneralImage, imA));
    Form->DevMemo = QStringLiteral("Feeder");
    Form->setWindowTitle(Form->BuildCaption(Form->windowTitle()));
    // Identification; the view shows its first pages (and again once rebuilt for the firmware).
    Form->QueueInitialQueries();
    for (int Round = 0; Round < 2; ++Round) {
        Clock.advance(100);
        while (Poller->ServePriority(*Form)) {
        }
    }
    ASSERT_EQ(Form->FirmwareText, "2.50");
    EXPECT_EQ(Form->windowTitle(), "Feeder (LAN1,5)");
    Form->CommandQueue = GeneralPageReads(*Form);
    EXPECT_EQ(ServeCommands(*Poller, *Form), 5);
    ASSERT_EQ(Form->Settings.Str(u"Address"), "5");

    // The page: the password gate, then the writer with the new address.
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK, QStringLiteral("1234"));
    ASSERT_TRUE(Form->CheckPassword());
    Form->Settings.SetStr(u"Address", QStringLiteral("10"));
    Form->WriteGeneralSettings();
    ASSERT_EQ(Form->CommandQueue.size(), 8);

    // The write is acknowledged from unit 5; the window then uses 10 and shows it.
    Sim->clearRequests();
    ASSERT_TRUE(Poller->ServeCommand(*Form));
    EXPECT_EQ(Form->DevAddr, 10);
    EXPECT_EQ(Form->windowTitle(), "Feeder (LAN1,10)");
    EXPECT_EQ(Form->ErrorCount, 0);

    // For two seconds the window's turns pass without a request to the meter.
    Clock.advance(1500);
    ASSERT_TRUE(Poller->ServeCommand(*Form));
    EXPECT_EQ(Form->CommandQueue.size(), 7);
    EXPECT_EQ(Sim->requests().size(), 1);

    // Then the read-backs and the page's polling go to the meter at its new address.
    Clock.advance(500);
    EXPECT_EQ(ServeCommands(*Poller, *Form), 7);
    Form->CommandQueue << GeneralPageReads(*Form);
    EXPECT_EQ(ServeCommands(*Poller, *Form), 5);
    EXPECT_EQ(Form->ErrorCount, 0);
    EXPECT_EQ(Form->CommState, csNormal);
    EXPECT_EQ(Form->Settings.Str(u"Address"), "10");

    const QStringList Sent = Sim->requests();
    ASSERT_EQ(Sent.size(), 13);
    EXPECT_TRUE(Sent.at(0).contains(" 05 10 0F FF 00 1E 3C ")) << Sent.at(0).toStdString();
    for (int I = 1; I < Sent.size(); ++I)
        EXPECT_EQ(Sent.at(I).split(' ').value(6), "0A") << Sent.at(I).toStdString();
}
