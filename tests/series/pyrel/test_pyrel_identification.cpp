// The Pyrel identification from the block at 0x0400: which codes each model takes, the CT
// secondary from the fourth character, one message for two refusals with "?" in the caption
// until an accepted answer clears it, and a model that never switches and is not probed again.
#include "PyrelTestSupport.h"
#include "IdentWords.h"

#include "ScriptedPrompt.h"
#include "series/pyrel/PyrelIdentification.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace PyrelTest;

namespace {

// One row pairs a code with the verdict expected from each window model; the test reads Accepted
// at Model - xmA, so the flags must stay in model order.
struct PyrelCodeCase
{
    const char *Code;
    bool Accepted[4];   // by xmA, xmB, xmC, xmD
};

// BE, the reversed AB and the lower-case bd are refused by all four models, so both letter order
// and case count.
const PyrelCodeCase PyrelCodeCases[] = {
    {"BA", {true, false, false, false}},
    {"BB", {false, true, false, false}},
    {"BC", {false, false, true, false}},
    {"BD", {true, true, true, true}},
    {"BE", {false, false, false, false}},
    {"AB", {false, false, false, false}},
    {"bd", {false, false, false, false}},
};

struct PyrelInputCase
{
    const char *Text;
    double Ct2Nominal;
};

// With a known code, 2 or 4 as fourth character gives 1.0 and the others here 5.0. BB and BC count
// as known even though the xmD window refuses them, while XY 4 falls back to 5.0.
const PyrelInputCase PyrelInputCases[] = {
    {"BA 5", 5.0}, {"BB 2", 1.0}, {"BC 4", 1.0}, {"BD 1", 5.0},
    {"BD 3", 5.0}, {"BD 4", 1.0}, {"XY 4", 5.0}, {"BD", 5.0},
};

class PyrelIdentify : public ::testing::Test
{
protected:
    // Delivers messages still posted while Prompts exists to answer them, since the fixture's
    // members are destroyed only after this.
    void TearDown() override { QCoreApplication::processEvents(); }

    std::unique_ptr<TFormPyrelForm> Window(int Model)
    {
        // The form keeps a pointer to the fixture's Serial, so it must not outlive the test body.
        auto Form = NewForm(Model, &Serial);
        Form->DevMemo = QStringLiteral("Feeder");
        Form->setWindowTitle(Form->BuildCaption(QString()));
        return Form;
    }
    // One answer of the identification block with the caption rebuilt after it.
    static void Answer(TFormPyrelForm &Form, const char *Text)
    {
        // The text is padded with blanks to 20 characters, so a bare "BD" has a blank as its
        // fourth character.
        Form.HandleReadRegisters(0x0400, IdentWords(Text, 20));
        Form.RequestSent = true;
        Form.AfterResponse();
        // The refusal message is posted, not shown at once; without this the prompt checks would
        // run too early.
        QCoreApplication::processEvents();
    }

    ScriptedPrompt Prompts;
    Link Serial{false, true};
};

}  // namespace

TEST_F(PyrelIdentify, EachModelTakesItsOwnCodeAndBD)
{
    Prompts.setDefault(PromptOK);
    for (const PyrelCodeCase &Case : PyrelCodeCases)
        for (int Model = xmA; Model <= xmD; ++Model) {
            SCOPED_TRACE(std::string(Case.Code) + " in " + PyrelModelName(Model).toStdString());
            const QString Text = QLatin1String(Case.Code) + QLatin1String(" 51.02.5");
            EXPECT_EQ(TPyrelIdentification::Accepts(Model, Text), Case.Accepted[Model - xmA]);
            auto Form = Window(Model);
            Answer(*Form, qPrintable(Text));
            EXPECT_EQ(Form->ModelUnknown, !Case.Accepted[Model - xmA]);
            EXPECT_EQ(Form->DetectedSubType, Model);
            EXPECT_EQ(Form->SubType, Model);
        }
    // Even BD, which all four models take, is refused for a number outside xmA to xmD.
    EXPECT_FALSE(TPyrelIdentification::Accepts(0, QStringLiteral("BD")));
    EXPECT_FALSE(TPyrelIdentification::Accepts(5, QStringLiteral("BD")));
}

TEST_F(PyrelIdentify, TheFourthCharacterOfAKnownCodeGivesTheCTSecondary)
{
    Prompts.setDefault(PromptOK);
    for (const PyrelInputCase &Case : PyrelInputCases) {
        SCOPED_TRACE(Case.Text);
        auto Form = Window(xmD);
        // Starting from 0.0 shows that a later 5.0 was set by the answer.
        EXPECT_EQ(Form->Ct2Nominal, 0.0);
        Answer(*Form, Case.Text);
        EXPECT_EQ(Form->Ct2Nominal, Case.Ct2Nominal);
    }
}

TEST_F(PyrelIdentify, OneMessageForTwoRefusalsAndTheMarkClearedByAnAcceptedCode)
{
    auto Form = Window(xmD);
    Answer(*Form, "BD 51.02.5");
    ASSERT_EQ(Form->windowTitle(), "Feeder (COM4,10)");
    const QStringList Queued = Form->PriorityQueue;

    Prompts.reply(PromptOK);
    // High byte first, 0x4243 is "BC" and 0x0735 is the control character 0x07 followed by "5";
    // the message leaves out 0x07 and the zeros, giving 'BC5'.
    Form->HandleReadRegisters(0x0400, QVector<quint16>{0x4243, 0x0735} + QVector<quint16>(8, 0));
    Form->RequestSent = true;
    Form->AfterResponse();
    QCoreApplication::processEvents();
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().at(0).caption, "Feeder (COM4,10)");
    EXPECT_EQ(Prompts.asked().at(0).text, "Unknown device type 'BC5'");
    EXPECT_EQ(Prompts.asked().at(0).icon, PromptIcon::Error);
    EXPECT_TRUE(Form->ModelUnknown);
    EXPECT_EQ(Form->windowTitle(), "Feeder (COM4,10) ?");
    // The window keeps its view and its model, and is not probed again.
    EXPECT_NE(Form->View, nullptr);
    EXPECT_EQ(Form->DetectedSubType, xmD);
    EXPECT_FALSE(Form->ProbeParked());
    EXPECT_EQ(Form->PriorityQueue, Queued);

    // BA is refused too, but the window is already marked unknown, so no second message appears.
    Answer(*Form, "BA 51.02.5");
    EXPECT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Form->windowTitle(), "Feeder (COM4,10) ?");

    Answer(*Form, "BD 51.02.5");
    EXPECT_FALSE(Form->ModelUnknown);
    EXPECT_EQ(Form->windowTitle(), "Feeder (COM4,10)");
    EXPECT_EQ(Prompts.asked().size(), 1);

    // A new episode tells again.
    Prompts.reply(PromptOK);
    Answer(*Form, "BC 51.02.5");
    // The message quotes the first four characters, here with their blank: "BC 51.02.5" gives 'BC
    // 5'.
    EXPECT_EQ(Prompts.texts(), QStringList({"Unknown device type 'BC5'",
                                            "Unknown device type 'BC 5'"}));
}

TEST_F(PyrelIdentify, TheWindowKeepsTheTextAndItsSoftwareVersion)
{
    auto Form = Window(xmC);
    Answer(*Form, "BD 51.02.5");
    // The padding blanks are kept. Characters five to seven, "1.0", are the hardware version and
    // eight to ten, "2.5", the firmware.
    EXPECT_EQ(Form->IdentText, "BD 51.02.5          ");
    EXPECT_EQ(TPyrelIdentification::HardwareVersion(Form->IdentText), "1.0");
    EXPECT_EQ(Form->FirmwareText, "2.5");
}
