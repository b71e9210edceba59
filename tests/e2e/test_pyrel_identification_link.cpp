// A "Pyrel D" window over Modbus TCP on a simulated meter that answers the code "BC": "?" in
// the caption and one message; the meter's image changed to "BD" with a 1 A input and another
// General block clears the mark, and the window's ratios and password follow that block.
#include "PyrelLinkFixture.h"
#include "IdentWords.h"

#include "ScriptedPrompt.h"
#include "TesmoImages.h"

namespace {

const TPyrelSimMeter PyrelCAsD = {
    "BC 51.02.5          ", 4,
    "hr 0x1000 = 1234 %1 9600 0 0 0 4000 1000 500 0*10\n"
    "hr 0x101A = 0 0 0\n"
    "hr 0x4000 = 0*66\n"};

class PyrelIdentifiedOnLink : public PyrelLinkTest
{
protected:
    PyrelIdentifiedOnLink() : PyrelLinkTest(PyrelMeterImage(PyrelCAsD)) {}
};

}  // namespace

TEST_F(PyrelIdentifiedOnLink, AnotherCodeMarksTheCaptionOnceAndTheMeterChangedClearsIt)
{
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    TFormPyrelForm *Form = AddPyrel(3, 10, QStringLiteral("Feeder"));
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] { return Form->ModelUnknown && Form->DevicePassword == "1234"; }));
    ASSERT_TRUE(WaitFor([&] { return Form->windowTitle() == "Feeder (LAN1,10) ?"; }))
        << Form->windowTitle().toStdString();
    // The window goes on reading its page meanwhile.
    const int Mark = int(Sim.requests().size());
    ASSERT_TRUE(WaitFor([&] { return Requests(Mark).count("0A 03 40 00 00 42") >= 2; }));
    EXPECT_EQ(Prompts.texts(), QStringList{"Unknown device type 'BC 5'"});
    EXPECT_EQ(Prompts.asked().value(0).caption, "Feeder (LAN1,10)");
    EXPECT_EQ(Form->PTRatio, 4.0);
    EXPECT_EQ(Form->CTRatio, 100.0);
    EXPECT_EQ(Form->Settings.Str(u"Password"), "");

    // The meter becomes a "BD" with a 1 A input and another General block; the window reads
    // both again, as at the start of polling.
    Sim.control(QStringLiteral("unit 10\nhr 0x0400 = %1\nhr 0x1000 = 42 10 9600 0 0 0 10000 1000 200")
                    .arg(IdentWordsText("BD 41.02.5          ")));
    Form->QueueInitialQueries();
    ASSERT_TRUE(WaitFor([&] { return !Form->ModelUnknown && Form->DevicePassword == "0042"; }));
    ASSERT_TRUE(WaitFor([&] { return Form->windowTitle() == "Feeder (LAN1,10)"; }))
        << Form->windowTitle().toStdString();
    EXPECT_EQ(Form->Ct2Nominal, 1.0);
    EXPECT_EQ(Form->PTRatio, 10.0);
    EXPECT_EQ(Form->CTRatio, 200.0);
    EXPECT_EQ(Form->Settings.Str(u"PT1"), "1000.0");
    EXPECT_EQ(Form->Settings.Str(u"Password"), "");
    EXPECT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Form->ErrorCount, 0);
}
