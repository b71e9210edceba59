// The Pyrel device window on the shared device logic: construction per model, the view that
// stays while the model is unknown, the after-response rule of its meters (failed writes never
// repeated, retries on the same link), the password gate's own wrong-password message, the stop
// of polling, the log pages' check after every transaction and the exception answer.
#include "TestContext.h"
#include "PrintedCaseName.h"
#include "PyrelTestSupport.h"

#include "ScriptedPrompt.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <vector>

using namespace PyrelTest;

namespace {

// A Pyrel view that counts the checks of the log retrievals.
class TCountingPyrelView : public TFormPyrel
{
public:
    using TFormPyrel::TFormPyrel;
    // Replaces the real check and only counts, so the tests see how often the window asks, without
    // log requests getting into its queues.
    void CheckLogRetrieval() override { ++Checks; }
    int Checks = 0;
};

// One transaction of the window as the poller makes it: the request taken, a failure when
// Failed, then the after-response rule.
void Transact(TFormPyrelForm &Form, bool Priority, bool Failed)
{
    // A priority turn asks the log queue first and falls back to the display request when there is
    // none. The request text is not needed; taking it is what empties the queue and makes it the
    // current one.
    QString Query;
    if (!Priority || !Form.NextLogQuery(Query))
        Form.NextDisplayQuery(Query);
    // The argument true marks a missing answer and is counted in NoResponseCount; false stands for
    // a faulty one, as the rotation test shows.
    if (Failed)
        Form.HandleResponseError(true);
    // AfterResponse treats the turn as a transaction only when a request went out, so the flag has
    // to be set first.
    Form.RequestSent = true;
    Form.AfterResponse();
}

class PyrelForm : public ::testing::Test
{
protected:
    std::unique_ptr<TFormPyrelForm> Window(bool Tcp = true, TViewClass View = &NewView<TFormPyrel>)
    {
        // The form keeps a plain pointer to its link. Holding the links by unique_ptr leaves their
        // addresses unchanged when the vector grows for a second window.
        Links.push_back(std::make_unique<Link>(Tcp, true, Context));
        return NewForm(xmD, Links.back().get(), View);
    }
    Link &LastLink() { return *Links.back(); }

    // Declared before the links, so it is destroyed after them.
    TProgramContext Context;   // the links' and so their windows'
    std::vector<std::unique_ptr<Link>> Links;
};

struct WriteCase
{
    // The unit number put in place of the 01 that the queued request begins with.
    quint8 Address;
    const char *Request;   // as queued
};

// Names the case in the test output. The address is cast because a quint8 would be printed as a
// character.
void PrintTo(const WriteCase &C, std::ostream *Out)
{
    *Out << C.Request << " at " << int(C.Address);
}

class PyrelFailedWrite : public PyrelForm, public ::testing::WithParamInterface<WriteCase>
{
};

// The address pair equal to the function pair (units 5 and 16) changes nothing.
const WriteCase WriteCases[] = {
    {10, "01,05,00,10,FF,00"},
    {10, "01,10,10,13,00,01,02,00,0F"},
    {5, "01,05,00,10,FF,00"},
    {16, "01,10,10,13,00,01,02,00,0F"},
};

struct ReadCase
{
    quint8 Address;
    // True sends the read through the log queue, false through the command queue.
    bool Priority;
};

void PrintTo(const ReadCase &C, std::ostream *Out)
{
    *Out << (C.Priority ? "priority read" : "display read") << " at " << int(C.Address);
}

class PyrelFailedRead : public PyrelForm, public ::testing::WithParamInterface<ReadCase>
{
};

// Units 5 and 16 have the numbers of the two write functions. A rule that looked at the address
// byte in place of the function byte would take these reads for writes and give them up at once.
const ReadCase ReadCases[] = {{10, false}, {10, true}, {5, false}, {16, true}};

}  // namespace

TEST_F(PyrelForm, EveryModelMakesAWindowOfItsTypeWithTheView)
{
    for (int Model = xmA; Model <= xmD; ++Model) {
        SCOPED_TRACE(Model);
        std::unique_ptr<TFormPyrelForm> Form(TFormPyrelForm::New(DefaultContext(), Model));
        EXPECT_EQ(Form->Model(), Model);
        // Model numbers start at 1 and the type index at 0, so model 1 has index 0 and the letter
        // A.
        EXPECT_EQ(Form->DevTypeIndex, Model - 1);
        EXPECT_EQ(Form->DevTypeName, QStringLiteral("Pyrel %1").arg(QChar(char16_t(u'A' + Model - 1))));
        EXPECT_EQ(Form->windowTitle(), "(Pyrel Series)");
        EXPECT_NE(Form->PyrelView(), nullptr);
        EXPECT_EQ(Form->ShownPage(), qhRealTimeMetering);
        EXPECT_EQ(Form->LogTemplateName, "Mon_Pyrel");
        EXPECT_EQ(Form->LogValues[liRealTime].size(), 32);
        EXPECT_EQ(Form->LogValues[liDemand].size(), 26);
        EXPECT_EQ(Form->LogValues[liTHD].size(), 29);
        EXPECT_EQ(Form->LogValues[liVHS].size(), 90);
        EXPECT_EQ(Form->LogValues[liIHS].size(), 90);
        EXPECT_EQ(Form->LogValues[liEnergy].size(), 9);
    }
    // Numbers on either side of the four models have no name.
    EXPECT_EQ(PyrelModelName(0), "");
    EXPECT_EQ(PyrelModelName(5), "");
}

TEST_F(PyrelForm, TheViewStaysAndIsMadeAgainWhileTheModelIsUnknown)
{
    auto Form = Window();
    Form->ModelUnknown = true;
    // The pointer must be cleared, and CreateView must then make a view although the model is not
    // known.
    Form->FreeView();
    EXPECT_EQ(Form->View, nullptr);
    Form->CreateView();
    EXPECT_NE(Form->PyrelView(), nullptr);
    EXPECT_TRUE(Form->EditFocus->isHidden());
}

TEST_F(PyrelForm, TheCaptionCarriesTheLinkTheAddressAndTheMarks)
{
    auto Form = Window();
    EXPECT_EQ(Form->windowTitle(), "Pyrel D (LAN1,10)");
    Form->ModelUnknown = true;
    Form->MonEnabled = true;
    EXPECT_EQ(Form->BuildCaption(Form->windowTitle()), "Pyrel D (LAN1,10) *?");
    Form->ModelUnknown = false;
    Form->MonEnabled = false;
    // The marks of an earlier caption are taken off before new ones are added. Without that,
    // feeding the caption back in would make them pile up.
    EXPECT_EQ(Form->BuildCaption(QStringLiteral("Pyrel D (LAN1,10) *?")), "Pyrel D (LAN1,10)");
    Form->Connection = nullptr;
    EXPECT_EQ(Form->BuildCaption(Form->windowTitle()), "Pyrel D (10)");
}

TEST_P(PyrelFailedWrite, IsCountedLostAndNotRepeated)
{
    const WriteCase &C = GetParam();
    auto Form = Window();
    Form->DevAddr = C.Address;
    Form->CommandQueue << QString::fromLatin1(C.Request);
    Transact(*Form, false, true);
    // A single failure is enough to report the device as failed. Writing twice could carry out a
    // command twice, so there is no retry to wait for.
    EXPECT_EQ(Form->CommState, csFailure);
    EXPECT_EQ(Form->LostCount, 1);
    EXPECT_EQ(Form->RetryCount, 0);
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    EXPECT_EQ(LastLink().Drops, 0);
    // The next request is the page's read, not the write again.
    EXPECT_EQ(NextDisplay(*Form).mid(2), ",03,40,00,00,42");
}

INSTANTIATE_TEST_SUITE_P(Writes, PyrelFailedWrite, ::testing::ValuesIn(WriteCases),
                         PrintedCaseName());

TEST_P(PyrelFailedRead, IsRepeatedThreeTimesOnTheSameLinkThenGivenUp)
{
    const ReadCase &C = GetParam();
    auto Form = Window();
    Form->DevAddr = C.Address;
    const QString Read = QStringLiteral("01,03,10,00,00,13");
    if (C.Priority) {
        Form->PriorityQueue << Read;
        // Losses in the log cycle have a counter of their own, CycleLost, which is expected to be
        // 1 for these cases only.
        Form->InLogCycle = true;
    } else {
        Form->CommandQueue << Read;
    }
    const QString OnWire = TFormDeviceLogic::SubstituteAddress(Read, C.Address);
    const QString PageRead = TFormDeviceLogic::SubstituteAddress("01,03,40,00,00,42", C.Address);
    for (int Retry = 1; Retry <= 3; ++Retry) {
        SCOPED_TRACE(Retry);
        Transact(*Form, C.Priority, true);
        EXPECT_EQ(Form->RetryCount, Retry);
        const QStringList &Queue = C.Priority ? Form->PriorityQueue : Form->CommandQueue;
        // The request is put back with the unit already filled in, 0A for unit 10, not in the form
        // with 01 in which it was queued.
        EXPECT_EQ(Queue, QStringList{OnWire});
        EXPECT_NE(Form->CommState, csFailure);
    }
    // The loop made the first attempt and two retries, and this is the third. Four requests, four
    // errors, but one loss: a loss is counted when the request is given up.
    Transact(*Form, C.Priority, true);
    EXPECT_EQ(Form->CommState, csFailure);
    EXPECT_EQ(Form->RetryCount, 0);
    EXPECT_EQ(Form->LostCount, 1);
    EXPECT_EQ(Form->CycleLost, C.Priority ? 1 : 0);
    EXPECT_EQ(Form->ErrorCount, 4);
    EXPECT_EQ(Form->NoResponseCount, 4);
    EXPECT_EQ(Form->SentCount, 4);
    EXPECT_TRUE(Form->PriorityQueue.isEmpty());
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    EXPECT_EQ(LastLink().Drops, 0);   // the link stays through every retry
    EXPECT_EQ(NextDisplay(*Form), PageRead);
    // The next answer brings the device back.
    Form->RequestSent = true;
    Form->AfterResponse();
    EXPECT_EQ(Form->CommState, csNormal);
}

INSTANTIATE_TEST_SUITE_P(Reads, PyrelFailedRead, ::testing::ValuesIn(ReadCases),
                         PrintedCaseName());

TEST_F(PyrelForm, AFailedRotatingReadGoesAheadOfTheRotationAsACommand)
{
    auto Form = Window();
    Form->View->CurrentPageIndex = qhDemand;
    EXPECT_EQ(NextDisplay(*Form), "0A,03,41,1E,00,06");
    // The answer came but was faulty, so the error count rises and the count of missing answers
    // stays at 0.
    Form->HandleResponseError(false);
    Form->RequestSent = true;
    Form->AfterResponse();
    EXPECT_EQ(Form->NoResponseCount, 0);
    EXPECT_EQ(Form->ErrorCount, 1);
    // This is the repeat, taken from the command queue. The same text comes once more from the
    // rotation itself, and only then does the next block at 0x4124 follow.
    EXPECT_EQ(NextDisplay(*Form), "0A,03,41,1E,00,06");
    EXPECT_EQ(NextDisplay(*Form), "0A,03,41,1E,00,06");   // a command starts the rotation over
    EXPECT_EQ(NextDisplay(*Form), "0A,03,41,24,00,6C");
}

TEST_F(PyrelForm, AnExceptionAnswerIsToldAfterTheHandlerAndNotRepeated)
{
    auto Form = Window();
    Form->CommandQueue << QStringLiteral("01,10,10,13,00,01,02,00,0F");
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    QString Query;
    Form->NextDisplayQuery(Query);
    // Function 0x10 was refused with code 4. The device did answer, so the link counts as normal
    // and nothing as lost, and a repeat would only be refused again.
    Form->HandleExceptionResponse(0x10, 4);
    Form->RequestSent = true;
    Form->AfterResponse();
    EXPECT_TRUE(Prompts.asked().isEmpty());   // posted: shown once the answer is handled
    EXPECT_EQ(Form->CommState, csNormal);
    EXPECT_EQ(Form->LostCount, 0);
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    QCoreApplication::processEvents();
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().at(0).text, "Parameters are over limit. Writing failed.");
    EXPECT_EQ(Prompts.asked().at(0).caption, "Confirm");
}

TEST_F(PyrelForm, AWrongPasswordGetsThePyrelTextAndCaption)
{
    auto Form = Window();
    Form->DevicePassword = QStringLiteral("0420");
    ScriptedPrompt Prompts;
    // Two answers are needed: the entry in the password prompt and the OK for the message that
    // follows it.
    Prompts.reply(PromptOK, QStringLiteral("0421")).reply(PromptOK);
    EXPECT_FALSE(Form->CheckPassword());
    ASSERT_EQ(Prompts.asked().size(), 2);
    EXPECT_EQ(Prompts.asked().at(0).kind, PromptRequest::Kind::Password);
    const PromptRequest &Told = Prompts.asked().at(1);
    EXPECT_EQ(Told.text, "Password is wrong. Can't send these parameters to the device!");
    EXPECT_EQ(Told.caption, "Confirm");
    EXPECT_EQ(Told.icon, PromptIcon::None);
    EXPECT_EQ(Told.buttons, int(PromptOK));
    EXPECT_FALSE(Form->PasswordGiven);

    // The right one passes, and without "PasswordAlways" is not asked again on this connection.
    Context.PasswordAlways = false;
    Prompts.reply(PromptOK, QStringLiteral("0420"));
    EXPECT_TRUE(Form->CheckPassword());
    EXPECT_TRUE(Form->CheckPassword());
    // Two calls of CheckPassword added just one prompt to the earlier two, as the second call
    // relied on PasswordGiven.
    EXPECT_EQ(Prompts.asked().size(), 3);
    EXPECT_EQ(Prompts.pending(), 0);
}

TEST_F(PyrelForm, NoPasswordPassesBeforeTheMeterPasswordIsReadAndASerialLinkNeedsNone)
{
    auto Form = Window();
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK, QString()).reply(PromptOK);
    // DevicePassword has not been set on this form, so the check has to fail.
    EXPECT_FALSE(Form->CheckPassword());
    EXPECT_EQ(Prompts.texts().value(1),
              "Password is wrong. Can't send these parameters to the device!");
    auto Serial = Window(false);
    // The number of prompts stays at 2 below: on a serial link the check passes without asking.
    EXPECT_TRUE(Serial->CheckPassword());
    EXPECT_EQ(Prompts.asked().size(), 2);
}

TEST_F(PyrelForm, StoppingThePollingForgetsTheQueuesTheClockThePasswordAndTheLogReads)
{
    auto Form = Window();
    Form->CommandQueue << QStringLiteral("01,03,10,00,00,13");
    Form->PriorityQueue << QStringLiteral("01,03,04,00,00,0A");
    Form->ClockSyncPending = true;
    Form->PasswordGiven = true;
    Form->WaveformReadsPending = 3;
    Form->TrendReadsPending = 7;
    // The counts of pending log reads go together with the queues. Left as they were, they would
    // wait for answers to requests that no longer exist.
    Form->PollingStopped();
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    EXPECT_TRUE(Form->PriorityQueue.isEmpty());
    EXPECT_FALSE(Form->ClockSyncPending);
    EXPECT_FALSE(Form->PasswordGiven);
    EXPECT_EQ(Form->WaveformReadsPending, 0);
    EXPECT_EQ(Form->TrendReadsPending, 0);
}

TEST_F(PyrelForm, TheLogPagesAreCheckedAfterEveryTransaction)
{
    auto Form = Window(true, &NewView<TCountingPyrelView>);
    auto *View = dynamic_cast<TCountingPyrelView *>(Form->PyrelView());
    ASSERT_NE(View, nullptr);
    Transact(*Form, false, false);
    Transact(*Form, false, true);
    Form->RequestSent = false;   // a turn that sent nothing
    Form->AfterResponse();
    // The three turns are a success, a failure and one without a request. The count is read before
    // FreeView, after which this pointer must not be used.
    EXPECT_EQ(View->Checks, 3);
    Form->FreeView();
    Transact(*Form, false, false);   // without a view nothing is asked
}
