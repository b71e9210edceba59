// The Ostrelin identification from the block at 0x0510: the model and the current input of each
// known code, the firmware and model characters the window keeps, the unknown codes with their
// one message, and a known code after them.
#include "PrintedCaseName.h"
#include "OstrelinTestSupport.h"

#include "OstrelinImages.h"
#include "ScriptedPrompt.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace OstrelinTest;

namespace {

// Hands identification words to a window through HandleReadRegisters and checks what the window
// makes of them: model, current nominal, texts, view, caption and queued reads. The table runs one
// code per window. The two tests after it send several codes to one window, so each step builds on
// the state the step before left.
struct IdentCase
{
    const char *Text;
    int Model;
    double Ct2Nominal;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IdentCase; a failing case then prints its code.
void PrintTo(const IdentCase &C, std::ostream *Out)
{
    *Out << C.Text;
}

// Among the known codes an ending of 02 gives 1.0 and the others give 5.0. "1.40AC9X" is still
// omS, so its odd ending does not make the model unknown, while the unknown "1.40XY02" gets 5.0 in
// spite of its 02.
const IdentCase IdentCases[] = {
    {"1.20AB01", omBasic, 5.0}, {"1.20AB02", omBasic, 1.0}, {"1.20AD02", omBasic, 1.0},
    {"1.40AA01", omS, 5.0},     {"1.40AA02", omS, 1.0},     {"1.40AC02", omS, 1.0},
    {"1.40AC9X", omS, 5.0},     {"1.40XY02", omUnknown, 5.0}, {"1.40BA02", omUnknown, 5.0},
};

class OstrelinIdentification : public ::testing::TestWithParam<IdentCase>
{
protected:
    ScriptedPrompt Prompts;
    Link Polling{false, true};
};

class OstrelinUnknownModel : public ::testing::Test
{
protected:
    ScriptedPrompt Prompts;
    Link Polling{false, true};
};

}  // namespace

TEST_P(OstrelinIdentification, TheCodeGivesTheModelAndTheInputItsSecondary)
{
    const IdentCase &C = GetParam();
    Prompts.setDefault(PromptOK);
    // An unknown code is sent to a window opened as omS, so omUnknown can only come from the
    // answer itself.
    auto Form = NewForm(C.Model == omUnknown ? omS : C.Model, &Polling);
    Form->HandleReadRegisters(0x0510, OstrelinIdentWords(C.Text));
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->DetectedSubType, C.Model);
    EXPECT_EQ(Form->Ct2Nominal, C.Ct2Nominal);
    EXPECT_EQ(Form->IdentText, QLatin1String(C.Text));
    EXPECT_EQ(Form->FirmwareText, QString::fromLatin1(C.Text).left(4));
    EXPECT_EQ(Form->ModelUnknown, C.Model == omUnknown);
    // A known code queues one read, function 03 from 0x0100 for 0x13 = 19 registers; an unknown
    // one parks the probe instead.
    if (C.Model == omUnknown)
        EXPECT_TRUE(Form->ProbeParked());
    else
        EXPECT_EQ(Form->PriorityQueue, QStringList{"01,03,01,00,00,13"});
}

INSTANTIATE_TEST_SUITE_P(Codes, OstrelinIdentification, ::testing::ValuesIn(IdentCases),
                         PrintedCaseName());

TEST(OstrelinIdentText, TheFirmwareLeadsAndTheModelFollows)
{
    Link Polling(false, true);
    auto Form = NewForm(omS, &Polling);
    const TIdentTextLayout Layout = Form->IdentTextLayout();
    EXPECT_EQ(Layout.FirmwarePart(QStringLiteral("1.40AA01")), "1.40");
    EXPECT_EQ(Layout.ModelPart(QStringLiteral("1.40AA01")), "AA01");
    // Another firmware or another code asks for a new view; the same text does not.
    Form->HandleReadRegisters(0x0510, OstrelinIdentWords("1.40AA01"));
    ASSERT_NE(Form->View, nullptr);
    const TFormDeviceUI *First = Form->View;
    Form->HandleReadRegisters(0x0510, OstrelinIdentWords("1.40AA01"));
    EXPECT_EQ(Form->View, First);
    Form->TakeIdentText(QStringLiteral("1.41AA01"));
    EXPECT_TRUE(Form->ViewRebuildPending);
    // Lowered by hand, or the flag left by the firmware change would hide whether AA01 to AA02
    // raises it too.
    Form->ViewRebuildPending = false;
    Form->TakeIdentText(QStringLiteral("1.41AA02"));
    EXPECT_TRUE(Form->ViewRebuildPending);
}

TEST_F(OstrelinUnknownModel, OneMessageUntilAKnownCodeClearsItAndQueuesTheSettingsRead)
{
    auto Form = NewForm(omS, &Polling);
    Form->HandleReadRegisters(0x0510, OstrelinIdentWords("1.40AA01"));
    // The known code may have queued its own read; emptying the queue makes the later check prove
    // a new one.
    Form->PriorityQueue.clear();
    Form->DevMemo = QStringLiteral("Feeder");
    Form->setWindowTitle(Form->BuildCaption(QString()));
    ASSERT_EQ(Form->windowTitle(), "Feeder (COM4,5)");

    Prompts.reply(PromptOK);
    // The ASCII codes of "1.40XY", then the control character 7, "2" and a ninth word 25. The
    // message names 'XY2', so neither the 7 nor the ninth word may show up in it.
    Form->HandleReadRegisters(0x0510, Words("0x31 0x2E 0x34 0x30 0x58 0x59 0x07 0x32 25"));
    Form->AfterResponse();
    QCoreApplication::processEvents();
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().at(0).caption, "Feeder (COM4,5)");
    EXPECT_EQ(Prompts.asked().at(0).text, "Unknown device type 'XY2'");
    EXPECT_EQ(Prompts.asked().at(0).icon, PromptIcon::Error);
    EXPECT_TRUE(Form->ModelUnknown);
    EXPECT_EQ(Form->View, nullptr);
    EXPECT_EQ(Form->windowTitle(), "Feeder (COM4,5) ?");
    EXPECT_TRUE(Form->ProbeParked());
    EXPECT_FALSE(Form->StartLogCycle());

    // The second unknown answer: no second message.
    Form->HandleReadRegisters(0x0510, OstrelinIdentWords("1.40XZ01"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompts.asked().size(), 1);

    // Recovery has to undo each effect of the unknown code: the flag, the missing view and the "
    // ?" in the caption.
    Form->HandleReadRegisters(0x0510, OstrelinIdentWords("1.40AC01"));
    Form->AfterResponse();
    EXPECT_FALSE(Form->ModelUnknown);
    EXPECT_EQ(Form->DetectedSubType, omS);
    EXPECT_EQ(Form->PriorityQueue, QStringList{"01,03,01,00,00,13"});
    EXPECT_EQ(Form->windowTitle(), "Feeder (COM4,5)");
    EXPECT_NE(Form->View, nullptr);
    EXPECT_EQ(Prompts.asked().size(), 1);
}
