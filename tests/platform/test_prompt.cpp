#include "platform/Prompt.h"
#include "platform/WidgetPrompt.h"

#include "ScriptedPrompt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QObject>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

// Every kind of box goes to the installed responder with its caption, icon and buttons.
TEST(PromptService, BoxesReachTheResponderAsAsked)
{
    ScriptedPrompt script;
    script.reply(PromptOK).reply(PromptOK).reply(PromptOK).reply(PromptYes).reply(PromptNo)
        .reply(PromptCancel);
    Prompt::error(QStringLiteral("Cannot open the serial port 'COM5'"));
    Prompt::warning(QStringLiteral("A warning"));
    Prompt::info(QStringLiteral("Prompt"), QStringLiteral("Invalid name"));
    EXPECT_TRUE(Prompt::confirm(QStringLiteral("Are you sure?")));
    EXPECT_FALSE(Prompt::confirm(QStringLiteral("Are you sure?"), PromptNo));
    EXPECT_EQ(Prompt::message(QStringLiteral("Confirm"), QStringLiteral("Save?"),
                              PromptIcon::Question, PromptYes | PromptNo | PromptCancel),
              PromptCancel);

    struct Expected
    {
        const char *caption;
        PromptIcon icon;
        int buttons;
        int defaultButton;
    };
    const Expected expected[] = {
        {"Error", PromptIcon::Error, PromptOK, 0},
        {"Warning", PromptIcon::Warning, PromptOK, 0},
        {"Prompt", PromptIcon::Information, PromptOK, 0},
        {"Confirm", PromptIcon::Question, PromptYes | PromptNo, PromptYes},
        {"Confirm", PromptIcon::Question, PromptYes | PromptNo, PromptNo},
        {"Confirm", PromptIcon::Question, PromptYes | PromptNo | PromptCancel, 0},
    };
    ASSERT_EQ(script.asked().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const PromptRequest &r = script.asked()[qsizetype(i)];
        EXPECT_EQ(r.kind, PromptRequest::Kind::Message);
        EXPECT_EQ(r.caption, QLatin1String(expected[i].caption));
        EXPECT_EQ(r.icon, expected[i].icon);
        EXPECT_EQ(r.buttons, expected[i].buttons);
        EXPECT_EQ(r.defaultButton, expected[i].defaultButton);
    }
    EXPECT_EQ(script.texts().first(), QStringLiteral("Cannot open the serial port 'COM5'"));
}

// Input and password boxes: OK hands back the text typed, Cancel leaves the value alone.
TEST(PromptService, InputAndPasswordBoxesReturnWhatWasTyped)
{
    ScriptedPrompt script;
    script.replyText(QStringLiteral("1234")).reply(PromptCancel, QStringLiteral("typed"))
        .replyText(QStringLiteral("Feeder 3"));
    QString password;
    EXPECT_TRUE(Prompt::password(QStringLiteral("Password"), QStringLiteral("Input device password:"),
                                 password, 4, QStringLiteral("Range: 0000~9999")));
    EXPECT_EQ(password, QStringLiteral("1234"));
    QString kept = QStringLiteral("old");
    EXPECT_FALSE(Prompt::input(QStringLiteral("Name"), QStringLiteral("Name:"), kept));
    EXPECT_EQ(kept, QStringLiteral("old"));
    QString name = QStringLiteral("Meter");
    EXPECT_TRUE(Prompt::input(QStringLiteral("Name"), QStringLiteral("Name:"), name, 100));
    EXPECT_EQ(name, QStringLiteral("Feeder 3"));

    ASSERT_EQ(script.asked().size(), 3);
    const PromptRequest &p = script.asked()[0];
    EXPECT_EQ(p.kind, PromptRequest::Kind::Password);
    EXPECT_EQ(p.text, QStringLiteral("Input device password:"));
    EXPECT_EQ(p.maxLength, 4);
    EXPECT_EQ(p.hint, QStringLiteral("Range: 0000~9999"));
    EXPECT_EQ(p.buttons, PromptOK | PromptCancel);
    EXPECT_EQ(script.asked()[2].kind, PromptRequest::Kind::Input);
    EXPECT_EQ(script.asked()[2].value, QStringLiteral("Meter"));   // the box starts from it
    EXPECT_EQ(script.asked()[2].maxLength, 100);
}

// A box posted while a handler runs comes after the handler has returned, in posting order;
// one whose context is gone by then is dropped.
TEST(PromptService, PostedBoxesRunAfterTheHandlerReturns)
{
    ScriptedPrompt script;
    script.setDefault(PromptOK);
    QStringList order;
    auto context = std::make_unique<QObject>();
    bool handled = false;
    QTimer::singleShot(0, [&] {
        Prompt::postMessage(QStringLiteral("Error"), QStringLiteral("first"), PromptIcon::Error);
        Prompt::post(context.get(), [&] { order << QStringLiteral("dropped"); });
        Prompt::post(nullptr, [&] { order << QStringLiteral("second"); });
        context.reset();
        order << QStringLiteral("handler done");
        EXPECT_TRUE(script.asked().isEmpty());
        handled = true;
    });
    for (int i = 0; i < 10 && script.asked().isEmpty(); ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(handled);
    QCoreApplication::processEvents();
    EXPECT_EQ(order, QStringList({"handler done", "second"}));
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked()[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(script.asked()[0].text, QStringLiteral("first"));
    EXPECT_EQ(script.asked()[0].icon, PromptIcon::Error);
}

// Without a responder nothing is shown and every box counts as cancelled.
TEST(PromptService, UnansweredBoxesAreCancelled)
{
    PromptResponder *const installed = Prompt::responder();
    Prompt::setResponder(nullptr);
    QString value = QStringLiteral("kept");
    const int button = Prompt::message(QStringLiteral("Confirm"), QStringLiteral("Quit?"),
                                       PromptIcon::Question, PromptYes | PromptNo);
    const bool confirmed = Prompt::confirm(QStringLiteral("Quit?"));
    const bool typed = Prompt::input(QStringLiteral("Name"), QStringLiteral("Name:"), value);
    Prompt::setResponder(installed);
    EXPECT_EQ(button, PromptCancel);
    EXPECT_FALSE(confirmed);
    EXPECT_FALSE(typed);
    EXPECT_EQ(value, QStringLiteral("kept"));
}

// A box shown without waiting returns at once and leaves a box open that blocks nothing.
TEST(PromptService, AModelessBoxReturnsAtOnceAndStaysOpen)
{
    WidgetPrompt Boxes;
    PromptResponder *Previous = Prompt::responder();
    Prompt::setResponder(&Boxes);
    Prompt::show(QStringLiteral("Warning"), QStringLiteral("Nobody needs to answer this."),
                 PromptIcon::Warning);
    Prompt::setResponder(Previous);
    QMessageBox *Shown = nullptr;
    for (QWidget *Widget : QApplication::topLevelWidgets())
        if (auto *Box = qobject_cast<QMessageBox *>(Widget); Box && Box->isVisible())
            Shown = Box;
    ASSERT_NE(Shown, nullptr);
    EXPECT_EQ(Shown->windowTitle(), QStringLiteral("Warning"));
    EXPECT_EQ(Shown->text(), QStringLiteral("Nobody needs to answer this."));
    EXPECT_EQ(Shown->icon(), QMessageBox::Warning);
    EXPECT_EQ(Shown->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QPointer<QMessageBox> Gone(Shown);
    Shown->close();   // deletes itself
    EXPECT_TRUE(QTest::qWaitFor([&] { return Gone.isNull(); }, 20000));
}

// Nobody may be there to answer: a message with OK alone is shown without waiting and kept; a
// question still waits for its answer and is not kept, since only the user's commands ask one.
TEST(PromptService, UnattendedMessagesWaitForNobodyAndAreKept)
{
    ScriptedPrompt script;   // fails the test on a box that waits unasked for
    script.reply(PromptNo);
    UnattendedPrompts kept;
    Prompt::error(QStringLiteral("e"));
    Prompt::info(QStringLiteral("Prompt"), QStringLiteral("i"));
    Prompt::show(QStringLiteral("Warning"), QStringLiteral("s"), PromptIcon::Warning);
    EXPECT_FALSE(Prompt::confirm(QStringLiteral("q")));
    ASSERT_EQ(script.asked().size(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(script.asked().at(i).modeless) << i;
    EXPECT_FALSE(script.asked().at(3).modeless);
    EXPECT_EQ(kept.texts(), (QStringList{"e", "i", "s"}));
    EXPECT_EQ(kept.kept().first().caption, QStringLiteral("Error"));
    EXPECT_TRUE(Prompt::unattended());
}

// A box raised inside a source's scope names the source after its caption, also when it was
// posted there and is shown later; outside every scope a box names none.
TEST(PromptService, BoxesNameTheWindowThatRaisedThem)
{
    ScriptedPrompt script;
    script.reply(PromptOK).reply(PromptOK).reply(PromptOK);
    {
        const Prompt::TSourceScope Outer(QStringLiteral("Feeder 1 (LAN1,5)"));
        {
            const Prompt::TSourceScope Inner(QStringLiteral("Feeder 2 (LAN1,6)"));
            Prompt::postMessage(QStringLiteral("Conversion Error"), QStringLiteral("Invalid argument"),
                                PromptIcon::Error);
        }
        Prompt::error(QStringLiteral("A failure"));
    }
    Prompt::info(QStringLiteral("Prompt"), QStringLiteral("Done"));
    ASSERT_EQ(script.asked().size(), 2);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(script.asked().size(), 3);
    EXPECT_EQ(Prompt::title(script.asked().at(0)), "Error - Feeder 1 (LAN1,5)");
    EXPECT_EQ(Prompt::title(script.asked().at(1)), "Prompt");
    EXPECT_EQ(script.asked().at(2).caption, "Conversion Error");
    EXPECT_EQ(Prompt::title(script.asked().at(2)), "Conversion Error - Feeder 2 (LAN1,6)");
}
