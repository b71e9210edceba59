/*
 * Drives the pulse constant calculator through its widgets, as a user would. Calculate turns the
 * power, the PT and CT ratios and the pulse timing into five results; Update converts between the
 * secondary and primary constants, starting from the field that was left last, which LastEdited
 * remembers. The tests share a fixture that fills in a worked example with a ratio of 20, and most
 * expected numbers follow from it. Input that cannot be used must give one error prompt and leave
 * the fields as they were.
 */
#include "ScriptedPrompt.h"

#include "shell/main/frmCalcConst.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Results() returns the texts in this order, so the expected lists below follow it: secondary
// power, secondary maximum and minimum, primary maximum and minimum.
const char *const ResultFields[] = {"EditSecondaryPower", "EditSecondaryMax", "EditSecondaryMin",
                                    "EditPrimaryMax", "EditPrimaryMin"};

class CalcConst : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Form.show();
        Form.activateWindow();
        // LastEdited depends on focus leaving a field, and Qt sends focus events only in an active
        // window. If the window does not become active, the fatal failure skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    }

    QLineEdit *Edit(const char *Name)
    {
        auto *Found = Form.findChild<QLineEdit *>(QString::fromLatin1(Name));
        // An ASSERT needs a function returning void, so a wrong name is reported with EXPECT, and
        // the streamed name says which one it was.
        EXPECT_NE(Found, nullptr) << Name;
        return Found;
    }
    QPushButton *Button(const char *Name)
    {
        auto *Found = Form.findChild<QPushButton *>(QString::fromLatin1(Name));
        EXPECT_NE(Found, nullptr) << Name;
        return Found;
    }
    QString Text(const char *Name) { return Edit(Name)->text(); }
    // Setting text by program does not move the focus, so unlike Type it does not make the field
    // the last one edited.
    void Set(const char *Name, const QString &Text) { Edit(Name)->setText(Text); }
    QStringList Results()
    {
        QStringList Texts;
        for (const char *Name : ResultFields)
            Texts << Text(Name);
        return Texts;
    }
    // Types into a field as the user does: focus it, replace its text.
    void Type(const char *Name, const QString &Text)
    {
        QLineEdit *Field = Edit(Name);
        Field->setFocus(Qt::MouseFocusReason);
        // With the old text selected, the first key typed replaces it.
        Field->selectAll();
        QTest::keyClicks(Field, Text);
    }
    // Clicking takes the focus from the field being typed in, as a mouse click does.
    void Click(const char *Name) { QTest::mouseClick(Button(Name), Qt::LeftButton); }
    // 800 kW, PT 400/400, CT 100/5, 80 ms + 5 ms.
    void Example()
    {
        const char *const Inputs[][2] = {
            {"EditPrimaryPower", "800"}, {"EditPT1", "400"},       {"EditPT2", "400"},
            {"EditCT1", "100"},          {"EditCT2", "5"},         {"EditPulseWidth", "80"},
            {"EditMinInterval", "5"},
        };
        for (const auto &Input : Inputs)
            Set(Input[0], QString::fromLatin1(Input[1]));
        // Calculate also clears both converter fields and LastEdited, so a test that needs them
        // set must do so after calling Example.
        Click("ButtonCalcConst");
    }

    TFormCalcConst Form;
};

TEST_F(CalcConst, TextsAndDefaults)
{
    EXPECT_EQ(Form.windowTitle(), QStringLiteral("Calculate Pulse Constant"));
    EXPECT_FALSE(Form.isModal());
    EXPECT_EQ(Form.findChild<QGroupBox *>(QStringLiteral("GroupRatio"))->title(),
              QStringLiteral("PT and CT Ratios"));
    // The five results are read-only, while both converter fields can be typed in, since either
    // may be the source.
    const struct
    {
        const char *Name;
        const char *Initial;
        bool ReadOnly;
    } Fields[] = {
        {"EditPrimaryPower", "", false}, {"EditPT1", "400", false},  {"EditPT2", "400", false},
        {"EditCT1", "5", false},         {"EditCT2", "5", false},    {"EditPulseWidth", "80", false},
        {"EditMinInterval", "5", false}, {"EditSecondaryPower", "", true},
        {"EditSecondaryMax", "", true},  {"EditSecondaryMin", "", true},
        {"EditPrimaryMax", "", true},    {"EditPrimaryMin", "", true},
        {"EditSecondaryConst", "", false}, {"EditPrimaryConst", "", false},
    };
    for (const auto &F : Fields) {
        SCOPED_TRACE(F.Name);
        EXPECT_EQ(Text(F.Name), QString::fromLatin1(F.Initial));
        EXPECT_EQ(Edit(F.Name)->isReadOnly(), F.ReadOnly);
    }
    QStringList Labels;
    for (const QLabel *Label : Form.findChildren<QLabel *>())
        Labels << Label->text();
    // Looks for each text anywhere among the labels; their order and any further labels do not
    // matter.
    for (const char *Expected :
         {"Primary Maximum Power:", "kW(kvar)", "V", "A", "Output Energy Pulse Width:", "ms",
          "Minimum Interval:", "Secondary Maximum Power:", "(Secondary)", "(Primary)",
          "Output Energy Pulse Constant:", "Max: 1 kWh(kvarh) =", "Min: 1 kWh(kvarh) =", "Pulse",
          "Max: 1 Pulse =", "Min: 1 Pulse =", "kWh(kvarh)", "1 kWh(kvarh) =", "1 Pulse ="})
        EXPECT_TRUE(Labels.contains(QString::fromLatin1(Expected))) << Expected;
    EXPECT_EQ(Button("ButtonUpdate")->text(), QStringLiteral("Update"));
}

TEST_F(CalcConst, WorkedExample)
{
    Example();
    // R = 400/400 * 100/5 = 20, so the secondary power is 800/20 = 40 kW. One pulse takes 80 + 5 =
    // 85 ms, and 3600000/85/40 = 1058.8 is cut to 1058 pulses per kWh. On the primary side one
    // pulse is worth at most 20/1 = 20 kWh and at least 20/1058 = 0.0189 kWh.
    EXPECT_EQ(Results(), QStringList({"40", "1058", "1", "20", "0.0189035916824197"}));
}

// With every default untouched CT is 5/5, not the example's 100/5: R = 1, so the example's
// numbers cannot come out; the ratio of 1 gives its own.
TEST_F(CalcConst, DefaultsWithPrimaryPower800)
{
    Set("EditPrimaryPower", QStringLiteral("800"));
    Click("ButtonCalcConst");
    // 3600000/85/800 = 52.9 is cut to 52, and 1/52 gives the last value.
    EXPECT_EQ(Results(), QStringList({"800", "52", "1", "1", "0.0192307692307692"}));
}

// The two constants are tied by the ratio: secondary pulses per kWh times primary kWh per pulse
// equals R, here 20. So 20/1058 = 0.0189 one way and 20/0.04 = 500 the other.
TEST_F(CalcConst, ConverterFollowsTheFieldLeftLast)
{
    Example();
    Type("EditSecondaryConst", QStringLiteral("1058"));
    Click("ButtonUpdate");
    // 2 stands for the secondary constant, 1 for the primary one and 0 for neither.
    EXPECT_EQ(Form.LastEdited, 2);
    EXPECT_EQ(Text("EditPrimaryConst"), QStringLiteral("0.0189035916824197"));

    Type("EditPrimaryConst", QStringLiteral("0.04"));
    Edit("EditPT1")->setFocus(Qt::TabFocusReason);   // leaving by Tab counts as well
    EXPECT_EQ(Form.LastEdited, 1);
    Click("ButtonUpdate");
    // This click took the focus from EditPT1, which is not a converter field, so the source stays
    // the primary constant.
    EXPECT_EQ(Form.LastEdited, 1);
    EXPECT_EQ(Text("EditSecondaryConst"), QStringLiteral("500"));

    // Calculate clears the converter and forgets the field, so Update changes nothing.
    Click("ButtonCalcConst");
    EXPECT_EQ(Form.LastEdited, 0);
    EXPECT_EQ(Text("EditSecondaryConst"), QString());
    EXPECT_EQ(Text("EditPrimaryConst"), QString());
    Set("EditSecondaryConst", QStringLiteral("100"));   // typed by program, not left
    Click("ButtonUpdate");
    EXPECT_EQ(Text("EditPrimaryConst"), QString());
}

TEST_F(CalcConst, BlankConverterFieldChangesNothing)
{
    Example();
    Type("EditPrimaryConst", QStringLiteral("2"));
    Click("ButtonUpdate");
    // 20/2 = 10; this shows that the converter works before the blank is tried.
    ASSERT_EQ(Text("EditSecondaryConst"), QStringLiteral("10"));
    Type("EditSecondaryConst", QStringLiteral("  "));
    Click("ButtonUpdate");
    // The blank field was left last and so is the source, yet it neither clears the other constant
    // nor raises an error.
    EXPECT_EQ(Text("EditPrimaryConst"), QStringLiteral("2"));
}

TEST_F(CalcConst, StoppedCalculationKeepsEveryResult)
{
    const QString DivisionByZero = QStringLiteral("Floating point division by zero");
    // Each row spoils one input of the worked example. For 1e9 kW the secondary power is 5e7 kW,
    // and 3600000/85/5e7 is below 1 and is cut to 0, which then serves as a divisor. Text that
    // does not convert is reported with the caption of its field, a zero divisor without one.
    const struct
    {
        const char *Field;
        const char *Typed;
        QString Message;
    } Cases[] = {
        {"EditPrimaryPower", "abc",
         QStringLiteral("Primary Maximum Power: 'abc' is not a valid floating point value")},
        {"EditPrimaryPower", "", QStringLiteral("Primary Maximum Power: '' is not a valid "
                                                "floating point value")},
        {"EditPT2", "0", DivisionByZero},
        {"EditCT2", "0", DivisionByZero},
        {"EditPT1", "0", DivisionByZero},            // R = 0
        {"EditPrimaryPower", "0", DivisionByZero},   // S = 0
        {"EditPrimaryPower", "1e9", DivisionByZero}, // N = 0: too many kW for the pulse timing
        {"EditPulseWidth", "-5", DivisionByZero},    // W + I = 0
        {"EditPulseWidth", "80.5",
         QStringLiteral("Output Energy Pulse Width: '80.5' is not a valid integer value")},
        {"EditCT1", "1,5", QStringLiteral("CT1: '1,5' is not a valid floating point value")},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Field + std::string(" = ") + C.Typed);
        // Run for every row, so that the input spoiled by the row before is good again. The
        // converter values must come after it, because its Calculate would clear them.
        Example();
        Set("EditSecondaryConst", QStringLiteral("7"));
        Form.LastEdited = 2;
        const QStringList Before = Results();
        Set(C.Field, QString::fromLatin1(C.Typed));
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK);
        Click("ButtonCalcConst");
        ASSERT_EQ(Prompts.asked().size(), 1);
        EXPECT_EQ(Prompts.asked().at(0).caption, QStringLiteral("Error"));
        EXPECT_EQ(Prompts.asked().at(0).text, C.Message);
        // Even a failure at the last division must not leave some results new and others old.
        EXPECT_EQ(Results(), Before);
        EXPECT_EQ(Text("EditSecondaryConst"), QStringLiteral("7"));
        // The converter is cleared only by a calculation that succeeds.
        EXPECT_EQ(Form.LastEdited, 2);
    }
}

TEST_F(CalcConst, UpdateRefusesWhatItCannotConvert)
{
    const struct
    {
        const char *Typed;
        QString Message;
    } Cases[] = {
        {"0", QStringLiteral("Floating point division by zero")},
        {"x", QStringLiteral("(Secondary) 1 kWh(kvarh) = 'x' is not a valid floating point value")},
    };
    // Once is enough: the loop touches only the converter fields, so the ratio stays 20.
    Example();
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Typed);
        // Set without focus, so the secondary field typed into next is the one Update converts
        // from; the 3 shows whether a refused Update wrote anything.
        Set("EditPrimaryConst", QStringLiteral("3"));
        Type("EditSecondaryConst", QString::fromLatin1(C.Typed));
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK);
        Click("ButtonUpdate");
        ASSERT_EQ(Prompts.asked().size(), 1);
        EXPECT_EQ(Prompts.asked().at(0).text, C.Message);
        EXPECT_EQ(Text("EditPrimaryConst"), QStringLiteral("3"));
    }
}

}  // namespace
