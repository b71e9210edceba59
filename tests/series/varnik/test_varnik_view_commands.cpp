// The relay commands of the I/O module pages, the relay and digital-input states they show, and
// the one exception answer the Varnik view shows.
#include "VarnikViewFixture.h"

#include "ScriptedPrompt.h"
#include "series/varnik/VarnikIOModuleStates.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

using namespace VarnikTest;

namespace {

// Queued right after each coil write, so the labels are refreshed from the meter's answer rather
// than from the click. In Modbus terms it is function 01 from address 00,00 for 00,08 coils, which
// covers the eight relays of both module pages in one read.
const QString CoilsRead = QStringLiteral("01,01,00,00,00,08");

QColor TextColour(const QLabel *Label)
{
    return Label->palette().color(QPalette::WindowText);
}

const QColor Red(255, 0, 0);
const QColor Lime(0, 255, 0);

}  // namespace

// The button works from the text its label shows, not from a stored relay state. Over TCP a
// password box comes before the question, over serial the question comes at once. A wrong
// password, a cancelled box or the answer No must leave the queue empty.
TEST_F(VarnikViewTest, ARelayButtonAsksAndSwitchesTheRelayTheOtherWay)
{
    struct Case
    {
        const char *LabelText;
        bool Tcp;
        QList<PromptReply> Replies;   // the password box (on TCP), then the question
        // Text of the last box to appear, which tells how far the click got: the password box, the
        // wrong-password message or the question itself.
        QString LastAsked;
        QStringList Queued;
    };
    const QString Off = QStringLiteral("Are you sure you want to switch Relay 122 off?");
    const QString On = QStringLiteral("Are you sure you want to switch Relay 122 on?");
    const QString Wrong = QStringLiteral("Password is wrong. Can't send the parameters to the device!");
    const PromptReply Yes{PromptYes, {}};
    const PromptReply No{PromptNo, {}};
    // Exactly "ON" asks to switch off and writes 00,00. The texts "OFF", "" and "on" all count as
    // not on, so they ask to switch on and write FF,00. In the wrong-password case 4321 is
    // compared with 1234, so the second reply closes the error message instead of answering the
    // question.
    const Case Cases[] = {
        {"ON", false, {Yes}, Off, {"01,05,00,05,00,00", CoilsRead}},
        {"OFF", false, {Yes}, On, {"01,05,00,05,FF,00", CoilsRead}},
        {"", false, {Yes}, On, {"01,05,00,05,FF,00", CoilsRead}},
        {"on", false, {Yes}, On, {"01,05,00,05,FF,00", CoilsRead}},
        {"ON", false, {No}, Off, {}},
        {"ON", true, {{PromptOK, "1234"}, Yes}, Off, {"01,05,00,05,00,00", CoilsRead}},
        {"ON", true, {{PromptOK, "4321"}, {PromptOK, {}}}, Wrong, {}},
        {"ON", true, {{PromptCancel, {}}}, QStringLiteral("Input device password:"), {}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.LabelText) + (C.Tcp ? " TCP " : " serial ")
                     + C.LastAsked.toStdString());
        Open(imB, QStringLiteral("3.01"), C.Tcp, true);
        Form->DevicePassword = QStringLiteral("1234");
        // Set before the page is shown, because showing it applies module presence to the relay
        // buttons, and click() on a disabled button does nothing.
        Form->ModulePresent.fill(true);
        ASSERT_TRUE(Show(qbIOModules2));
        Control<QLabel>("LabelM12_RO2")->setText(QLatin1String(C.LabelText));
        // Showing the page may queue reads of its own. They are dropped here so that the queue
        // holds just what the click adds.
        Form->CommandQueue.clear();
        ScriptedPrompt Prompts;
        for (const PromptReply &Reply : C.Replies)
            Prompts.reply(Reply.button, Reply.value);
        Control<QPushButton>("SpeedM12_RO2")->click();
        // Nothing left pending means that each scripted box really came up; a skipped password box
        // would leave its reply behind.
        EXPECT_EQ(Prompts.pending(), 0);
        ASSERT_FALSE(Prompts.asked().isEmpty());
        EXPECT_EQ(Prompts.asked().last().text, C.LastAsked);
        // The Confirm caption and the Yes/No buttons belong to the switching question, so cases
        // that end at the password box or the error message skip this check.
        if (C.LastAsked == On || C.LastAsked == Off) {
            EXPECT_EQ(Prompts.asked().last().caption, "Confirm");
            EXPECT_EQ(Prompts.asked().last().buttons, PromptYes | PromptNo);
        }
        EXPECT_EQ(Form->CommandQueue, C.Queued);
        // Closes the form of this case before the next Open. GoogleTest calls TearDown again after
        // the test body, so it has to stand being run more than once.
        TearDown();
    }
}

// Each relay button switches its own coil and asks about its own relay.
TEST_F(VarnikViewTest, EveryRelayButtonSwitchesItsCoil)
{
    struct Case
    {
        int Page;
        const char *Button;
        const char *Label;
        const char *Relay;
        // Coil address as its high and low byte, put into the middle of the expected write
        // command.
        const char *Coil;
    };
    // Coils are numbered page by page, not by relay number: page 1 holds 111, 112, 311 and 312 as
    // coils 0 to 3, page 2 holds 121, 122, 321 and 322 as 4 to 7. Relay 311 is therefore coil 2,
    // ahead of relay 121 at coil 4.
    const Case Cases[] = {
        {qbIOModules1, "SpeedM11_RO1", "LabelM11_RO1", "111", "00,00"},
        {qbIOModules1, "SpeedM11_RO2", "LabelM11_RO2", "112", "00,01"},
        {qbIOModules1, "SpeedM31_RO1", "LabelM31_RO1", "311", "00,02"},
        {qbIOModules1, "SpeedM31_RO2", "LabelM31_RO2", "312", "00,03"},
        {qbIOModules2, "SpeedM12_RO1", "LabelM12_RO1", "121", "00,04"},
        {qbIOModules2, "SpeedM12_RO2", "LabelM12_RO2", "122", "00,05"},
        {qbIOModules2, "SpeedM32_RO1", "LabelM32_RO1", "321", "00,06"},
        {qbIOModules2, "SpeedM32_RO2", "LabelM32_RO2", "322", "00,07"},
    };
    Open(imB, QStringLiteral("3.01"), false, true);
    Form->ModulePresent.fill(true);
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Button);
        ASSERT_TRUE(Show(C.Page));
        Control<QLabel>(C.Label)->setText(QStringLiteral("OFF"));
        Form->CommandQueue.clear();
        // A new prompt for each button, so that texts() holds the one question of this click and
        // none from earlier rows.
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        Control<QPushButton>(C.Button)->click();
        EXPECT_EQ(Prompts.texts(),
                  QStringList{QStringLiteral("Are you sure you want to switch Relay %1 on?").arg(C.Relay)});
        EXPECT_EQ(Form->CommandQueue,
                  QStringList({QStringLiteral("01,05,%1,FF,00").arg(C.Coil), CoilsRead}));
    }
}

TEST_F(VarnikViewTest, CoilsShowOnInRedAndOffInLime)
{
    Open(imB, QStringLiteral("3.01"), false, true);
    // Indexed by coil number: entries 0 to 3 belong to the first page, 4 to 7 to the second. Entry
    // 3 is true, so LabelM31_RO2 shows ON; entry 4 is false, so LabelM12_RO1 shows OFF.
    const QVector<bool> Coils = {true, false, false, true, false, true, true, false};
    ASSERT_TRUE(Show(qbIOModules1));
    Form->HandleReadCoils(0, Coils);
    const std::pair<const char *, bool> One[] = {
        {"LabelM11_RO1", true}, {"LabelM11_RO2", false}, {"LabelM31_RO1", false}, {"LabelM31_RO2", true}};
    for (const auto &[Name, On] : One) {
        EXPECT_EQ(Control<QLabel>(Name)->text(), On ? "ON" : "OFF") << Name;
        EXPECT_EQ(TextColour(Control<QLabel>(Name)), On ? Red : Lime) << Name;
    }
    ASSERT_TRUE(Show(qbIOModules2));
    // The same answer is handed over again after the page change, since its second half belongs to
    // the labels of this page.
    Form->HandleReadCoils(0, Coils);
    const std::pair<const char *, bool> Two[] = {
        {"LabelM12_RO1", false}, {"LabelM12_RO2", true}, {"LabelM32_RO1", true}, {"LabelM32_RO2", false}};
    for (const auto &[Name, On] : Two)
        EXPECT_EQ(Control<QLabel>(Name)->text(), On ? "ON" : "OFF") << Name;

    // A short answer shows what it has.
    Form->HandleReadCoils(0, {true, true, true, true, true});
    // Five values reach index 4, so LabelM12_RO1 turns from OFF to ON. Index 7 lies past the end
    // of the answer, and LabelM32_RO2 still reads OFF.
    EXPECT_EQ(Control<QLabel>("LabelM12_RO1")->text(), "ON");
    EXPECT_EQ(Control<QLabel>("LabelM32_RO2")->text(), "OFF");
}

// A digital input that counts pulses keeps the counter its label shows.
TEST_F(VarnikViewTest, ACounterInputKeepsItsTextAfterTheInputStates)
{
    Open(imB, QStringLiteral("3.01"), false, true);
    // One mask per module of the page, bit 0 standing for DI1. 0x0001 in the first entry marks
    // DI111, 0x0002 in the second marks DI212, and 0x0008 in the third entry of the other state is
    // bit 3, DI324.
    Form->IOModulesState[0].DITypes = {0x0001, 0x0002, 0x0000};   // DI111 and DI212 count
    Form->IOModulesState[1].DITypes = {0x0000, 0x0000, 0x0008};   // DI324 counts
    // Each page has 6 + 4 + 4 = 14 inputs, so the first page takes indexes 0 to 13 and the second
    // 14 to 27.
    QVector<bool> Inputs(28, true);
    ASSERT_TRUE(Show(qbIOModules1));
    Control<QLabel>("LabelM11_DI1")->setText(QStringLiteral("1234"));
    Control<QLabel>("LabelM21_DI2")->setText(QStringLiteral("77"));
    Form->HandleReadInputs(0, Inputs);
    EXPECT_EQ(Control<QLabel>("LabelM11_DI1")->text(), "1234");
    EXPECT_EQ(Control<QLabel>("LabelM21_DI2")->text(), "77");
    for (const char *Name : {"LabelM11_DI2", "LabelM11_DI6", "LabelM21_DI1", "LabelM21_DI4",
                             "LabelM31_DI1", "LabelM31_DI4"}) {
        EXPECT_EQ(Control<QLabel>(Name)->text(), "ON") << Name;
        EXPECT_EQ(TextColour(Control<QLabel>(Name)), Red) << Name;
    }

    ASSERT_TRUE(Show(qbIOModules2));
    Control<QLabel>("LabelM32_DI4")->setText(QStringLiteral("5"));
    Inputs.fill(false);
    Inputs[14] = true;   // DI121
    Inputs[27] = true;   // DI324, a counter
    Form->HandleReadInputs(0, Inputs);
    EXPECT_EQ(Control<QLabel>("LabelM12_DI1")->text(), "ON");
    EXPECT_EQ(Control<QLabel>("LabelM12_DI6")->text(), "OFF");
    EXPECT_EQ(TextColour(Control<QLabel>("LabelM12_DI6")), Lime);
    EXPECT_EQ(Control<QLabel>("LabelM22_DI4")->text(), "OFF");
    EXPECT_EQ(Control<QLabel>("LabelM32_DI3")->text(), "OFF");
    // Its input is true in the answer, yet the label keeps the 5 instead of turning to ON, because
    // its type bit marks a counter.
    EXPECT_EQ(Control<QLabel>("LabelM32_DI4")->text(), "5");
}

// Every exception answer to a write is told once: code 4 as over limit, any other code with its
// meaning; a refused read shows nothing.
TEST_F(VarnikViewTest, EveryRefusedWriteIsShown)
{
    Open(imB, QStringLiteral("3.01"), false, true);
    ScriptedPrompt Prompts;
    // Every box is closed with OK, so the number of boxes is checked by counting them and not by
    // running out of replies.
    Prompts.setDefault(PromptOK);
    Form->HandleExceptionResponse(0x10, 4);
    EXPECT_TRUE(Prompts.asked().isEmpty());   // posted: shown once the answer is handled
    QCoreApplication::processEvents();
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().at(0).text, "Parameters are over limit. Writing failed.");
    EXPECT_EQ(Prompts.asked().at(0).caption, "Confirm");
    EXPECT_EQ(Prompts.asked().at(0).buttons, int(PromptOK));

    // Code 4 gives the over-limit text whatever the write function, here 0x05 as well as 0x10
    // above. Codes 1 to 3 are told by name, and 6 and 11 by number. Functions 0xB0 and 0x6A are
    // treated as writes too.
    const struct
    {
        int Function;
        int Code;
        const char *Text;
    } Cases[] = {
        {0x10, 1, "The meter refused the write (illegal function)."},
        {0x10, 2, "The meter refused the write (illegal data address)."},
        {0x06, 3, "The meter refused the write (illegal data value)."},
        {0x05, 4, "Parameters are over limit. Writing failed."},
        {0xB0, 6, "The meter refused the write (code 6)."},
        {0x6A, 11, "The meter refused the write (code 11)."},
    };
    for (const auto &Case : Cases) {
        Form->HandleExceptionResponse(quint8(Case.Function), Case.Code);
        QCoreApplication::processEvents();
        ASSERT_FALSE(Prompts.asked().isEmpty());
        EXPECT_EQ(Prompts.asked().last().text, Case.Text) << Case.Function << " " << Case.Code;
    }
    const auto Shown = Prompts.asked().size();
    // One box from the first answer and one for each of the six rows, seven in all; a box shown
    // twice would raise the count.
    EXPECT_EQ(Shown, 1 + std::size(Cases));
    for (const int Read : {0x01, 0x02, 0x03, 0x04})
        Form->HandleExceptionResponse(quint8(Read), 2);
    // Boxes are posted, so the events have to run before the unchanged count proves that the four
    // refused reads showed nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompts.asked().size(), Shown);
}
