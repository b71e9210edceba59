// Varnik windows on a real network connection to the meter simulator: the poller drives the
// identification, the model switch and a General write that moves the meter to a new address.
#include "VarnikLinkFixture.h"

#include "ScriptedPrompt.h"

#include "series/varnik/VarnikPollTables.h"
#include "series/varnik/frmVarnikForm.h"

#include <QMdiSubWindow>

#include <algorithm>

namespace {

// "CB 2HW102.50230415": a Varnik A at firmware 2.50 with password 1234 at unit 5; a write that
// covers register 0x1001 moves it to the address written.
const QString MovingMeterImage = QStringLiteral(
    "unit 5\n"
    "address-register 0x1001\n"
    "hr 0xF000 = 0x4342 0x2032 0x4857 0x3130 0x322E 0x3530 0x3233 0x3034 0x3135\n"
    "hr 0x0FFF = 3 1234 5 9600 0 0 0 1000 1000 5 5 1000 1000 60 15 1 0*15\n"
    "hr 0x102E = 0*10\n"
    "hr 0x102F = 9600 0\n"
    "hr 0x109E = 0*40\n") + VarnikRealTimePageBlocks;

class VarnikIdentificationOnLink : public VarnikLinkTest
{
protected:
    VarnikIdentificationOnLink() : VarnikLinkTest(VarnikA301Image) {}
};

class VarnikAddressChangeOnLink : public VarnikLinkTest
{
protected:
    VarnikAddressChangeOnLink() : VarnikLinkTest(MovingMeterImage) {}
};

}  // namespace

TEST_F(VarnikIdentificationOnLink, AVarnikAMeterSwitchesTheWindowAndItsSettingsAreRead)
{
    TFormVarnikForm *Form = AddVarnik(8, 5, QStringLiteral("Varnik"));
    ASSERT_NE(Form, nullptr);
    EXPECT_EQ(Form->windowTitle(), "Varnik (LAN1,5)");
    ASSERT_TRUE(Link.StartPolling());

    ASSERT_TRUE(WaitFor([&] { return Form->windowTitle() == "Varnik A (LAN1,5)"; }))
        << Form->windowTitle().toStdString();
    EXPECT_EQ(SubWindowOf(Form)->windowTitle(), "Varnik A (LAN1,5)");
    EXPECT_EQ(Form->DevTypeName, "Varnik A");
    EXPECT_EQ(Form->DevTypeIndex, 9);
    EXPECT_EQ(Form->SubType, int(imA));
    EXPECT_EQ(Form->FirmwareText, "3.01");
    EXPECT_NE(Form->View, nullptr);

    // The reads the identification queues go out next, then the new view's page is polled.
    ASSERT_TRUE(WaitFor([&] { return Requests().contains("05 03 40 00 00 48"); }));
    const QStringList Expected = {"05 03 F0 00 00 09", "05 03 F1 F0 00 02", "05 03 F1 12 00 01",
                                  "05 03 10 00 00 1D", "05 03 10 1D 00 01", "05 03 10 2E 00 0A",
                                  "05 03 10 9E 00 28"};
    EXPECT_EQ(Requests().mid(0, Expected.size()), Expected);
    EXPECT_EQ(Form->CurrentInputKind, 100);
    EXPECT_EQ(Form->FrequencyResolution, 3);
    EXPECT_EQ(Form->ErrorCount, 0);
    EXPECT_EQ(Form->CommState, csNormal);
}

TEST_F(VarnikAddressChangeOnLink, ANewAddressMovesTheWindowAndPollingGoesOnThere)
{
    TFormVarnikForm *Form = AddVarnik(9, 5, QStringLiteral("Feeder"));
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] { return Form->FirmwareText == "2.50"; }));

    // The General page on show: its entry reads fill the settings image.
    Form->CommandQueue << VarnikPageQueries(
        qbGeneralSettings, {Form->FirmwareText, Form->SubType, Form->FirmwareBelow210, true});
    ASSERT_TRUE(WaitFor([&] { return Form->Settings.Str(u"Baudrate2") == "9600"; }));
    ASSERT_EQ(Form->Settings.Str(u"Address"), "5");

    // "Update Device" with the new address: the password gate, then the writer.
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK, QStringLiteral("1234"));
    ASSERT_TRUE(Form->CheckPassword());
    Form->Settings.SetStr(u"Address", QStringLiteral("10"));
    Form->WriteGeneralSettings();

    ASSERT_TRUE(WaitFor([&] { return Form->DevAddr == 10; }));
    ASSERT_TRUE(WaitFor([&] { return Form->windowTitle() == "Feeder (LAN1,10)"; }))
        << Form->windowTitle().toStdString();
    EXPECT_EQ(SubWindowOf(Form)->windowTitle(), "Feeder (LAN1,10)");

    // The read-backs come from the new address, and the page's polling goes on there.
    const auto PollsAtTen = [&] { return Requests().count("0A 03 40 00 00 48"); };
    ASSERT_TRUE(WaitFor([&] { return Form->CommandQueue.isEmpty() && PollsAtTen() >= 3; }));
    EXPECT_EQ(Form->Settings.Str(u"Address"), "10");
    EXPECT_EQ(Form->ErrorCount, 0);
    EXPECT_EQ(Form->CommState, csNormal);

    const QStringList Sent = Requests();
    const auto Write = std::find_if(Sent.begin(), Sent.end(), [](const QString &Frame) {
        return Frame.startsWith("05 10 0F FF 00 1E 3C ");
    });
    ASSERT_NE(Write, Sent.end());
    for (auto Frame = Write + 1; Frame != Sent.end(); ++Frame)
        EXPECT_TRUE(Frame->startsWith("0A ")) << Frame->toStdString();
    EXPECT_TRUE(Sent.contains("0A 03 10 00 00 1D"));   // the read-back of the General block
}
