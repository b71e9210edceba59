// Kelvon identification: the line of a code, the reads that follow by line and firmware, the
// switch to the line the meter reports, an unknown code, and the model options.
#include "KelvonTestSupport.h"

#include "ScriptedPrompt.h"

#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>

using namespace KelvonTest;

namespace {

// The request for the nine identification registers from 0xF000, in the text form the queue and
// the parked probe use.
const QString KelvonProbe = QStringLiteral("99,03,F0,00,00,09");

class KelvonIdentification : public ::testing::Test
{
protected:
    // The forms are given this link's address. As a fixture member it outlives the forms a test
    // body creates.
    Link Serial{false, true};
};

}  // namespace

TEST(KelvonTypesTable, ModelOfTheCodeAndVariant)
{
    // The G codes take any fourth character, even a blank, while HF needs 1 to 3. Case counts, and
    // a text too short to hold a variant must give the unknown model.
    const std::pair<const char *, int> Cases[] = {
        {"GA 0HW10", kmA}, {"GB 9HW10", kmA}, {"GC  HW10", kmA}, {"HF 1HW10", kmB},
        {"HF 2HW10", kmB}, {"HF 3HW10", kmB}, {"HF 4HW10", kmUnknown}, {"HF 0HW10", kmUnknown},
        {"GD 1HW10", kmUnknown}, {"ga 1HW10", kmUnknown}, {"", kmUnknown}, {"HF", kmUnknown},
    };
    for (const auto &[Text, Model] : Cases) {
        SCOPED_TRACE(Text);
        EXPECT_EQ(KelvonModelOfIdent(QLatin1String(Text)), Model);
    }
    EXPECT_EQ(KelvonModelName(kmA), "Kelvon A");
    EXPECT_EQ(KelvonModelName(kmB), "Kelvon B");
    // A number past the two lines gives an empty name.
    EXPECT_EQ(KelvonModelName(2), "");
}

TEST_F(KelvonIdentification, FollowUpReadsByLineAndFirmware)
{
    struct Case
    {
        int Model;
        const char *Code;
        const char *Firmware;
        const char *Reads;
    };
    // "F200x10" stands for ten registers from 0xF200. A Kelvon B from firmware 2.01 on has ten
    // option registers and the input types at 0x0125; older firmware has nine and no such read. A
    // Kelvon A reads six options whatever its firmware.
    const Case Cases[] = {
        {kmB, "HF 1", "2.01", "F200x10 0125x1 0100x34"},
        {kmB, "HF 3", "3.00", "F200x10 0125x1 0100x34"},
        {kmB, "HF 2", "2.00", "F200x9 0100x34"},
        // Compared as text: "10.0" sorts below "2.01".
        {kmB, "HF 2", "10.0", "F200x9 0100x34"},
        {kmA, "GB 0", "2.01", "F200x6 0100x21"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Code) + " " + C.Firmware);
        auto Form = NewForm(C.Model, &Serial);
        // Both flags start at 1 so that clearing them is visible. Older Kelvon B firmware gets no
        // read of the input types, so a stale counter setting would otherwise stay.
        Form->DI1IsCounter = Form->DI2IsCounter = 1;
        Form->HandleReadRegisters(0xF000, IdentOf(C.Code, C.Firmware));
        EXPECT_EQ(Form->PriorityQueue, Requests(C.Reads));
        EXPECT_EQ(Form->FirmwareText, QLatin1String(C.Firmware));
        EXPECT_EQ(Form->DetectedSubType, C.Model);
        // The text comparison repeats the rule of the table, so "10.0" counts as older here too.
        const bool Cleared = C.Model == kmB && QString::fromLatin1(C.Firmware) < "2.01";
        EXPECT_EQ(Form->DI1IsCounter, Cleared ? 0 : 1);
        EXPECT_EQ(Form->DI2IsCounter, Cleared ? 0 : 1);
    }
}

TEST_F(KelvonIdentification, TheFirstIdentificationRebuildsTheViewAndTheSameTextKeepsIt)
{
    auto Form = NewForm(kmB, &Serial);
    // QPointer turns null when its object is destroyed, so the check below proves that the old
    // view is gone and not merely replaced.
    const QPointer<TFormDeviceUI> First = Form->View;
    Form->HandleReadRegisters(0xF000, IdentOf("HF 1", "2.01"));
    ASSERT_NE(Form->View, nullptr);
    EXPECT_TRUE(First.isNull());
    EXPECT_FALSE(Form->ViewRebuildPending);
    const QPointer<TFormDeviceUI> Second = Form->View;
    // Code and firmware are unchanged here; a new hardware text or date alone must not rebuild the
    // view.
    Form->HandleReadRegisters(0xF000, IdentWords("HF 1HW992.01991231"));   // hardware, date
    EXPECT_EQ(Form->View, Second.data());
}

// A window set up as "Kelvon A" whose meter answers "HF" variant 1 becomes a Kelvon B after the
// block reached the view; its reads are those of a Kelvon B.
TEST_F(KelvonIdentification, AKelvonBCodeSwitchesAKelvonAWindow)
{
    auto Other = NewForm(kmA, &Serial);
    ASSERT_EQ(Other->windowTitle(), "Kelvon A (COM4,5)");
    Other->HandleReadRegisters(0xF000, IdentOf("HF 1", "2.01"));
    EXPECT_EQ(Other->SubType, kmB);
    EXPECT_EQ(Other->DetectedSubType, kmB);
    EXPECT_EQ(Other->DevTypeIndex, 15);
    EXPECT_EQ(Other->DevTypeName, "Kelvon B");
    EXPECT_EQ(Other->DevMemo, "Kelvon B");
    EXPECT_NE(Other->View, nullptr);
    // The switch has to come before the reads are queued, or the queue would hold a Kelvon A's
    // F200x6 and 0100x21.
    EXPECT_EQ(Other->PriorityQueue, Requests("F200x10 0125x1 0100x34"));
    // No real exchange runs here, so the test itself makes the call that follows a response; the
    // new title is checked after it.
    Other->AfterResponse();
    EXPECT_EQ(Other->windowTitle(), "Kelvon B (COM4,5)");
}

TEST_F(KelvonIdentification, UnknownCodeTwiceGivesOneMessageAndTheProbeAgain)
{
    auto Form = NewForm(kmB, &Serial);
    Form->DevMemo = QStringLiteral("Battery");
    // The title was built before the memo changed, so it is set again to match.
    Form->setWindowTitle(Form->BuildCaption(QString()));
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    // The control character inside the code must not reach the message, which names the type as
    // 'QZ9'.
    const QVector<quint16> Unknown = IdentWords(QByteArray("Q\x01Z9") + "HW102.01240301");
    Form->HandleReadRegisters(0xF000, Unknown);
    EXPECT_TRUE(Prompts.asked().isEmpty());   // not inside the response handler
    // The message is deferred to the event loop, so it appears only once events are processed.
    QCoreApplication::processEvents();
    // The same unknown answer again must add no second message, which the count of 1 below checks.
    Form->HandleReadRegisters(0xF000, Unknown);
    QCoreApplication::processEvents();
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().at(0).text, "Unknown device type 'QZ9'");
    EXPECT_EQ(Prompts.asked().at(0).caption, "Battery (COM4,5)");
    EXPECT_EQ(Prompts.asked().at(0).icon, PromptIcon::Error);
    EXPECT_TRUE(Form->ModelUnknown);
    EXPECT_EQ(Form->View, nullptr);
    EXPECT_TRUE(Form->PriorityQueue.isEmpty());   // no settings or options reads
    EXPECT_EQ(Form->ParkedProbe, KelvonProbe);
    Form->AfterResponse();
    EXPECT_EQ(Form->windowTitle(), "Battery (COM4,5) ?");

    // A known code ends the unknown state: the view returns and the usual reads of its firmware
    // are queued.
    Form->HandleReadRegisters(0xF000, IdentOf("HF 2", "2.00"));
    EXPECT_FALSE(Form->ModelUnknown);
    EXPECT_NE(Form->View, nullptr);
    EXPECT_EQ(Form->PriorityQueue, Requests("F200x9 0100x34"));
}

TEST_F(KelvonIdentification, ModelOptionsOfEitherLine)
{
    auto B = NewForm(kmB, &Serial);
    B->HandleReadRegisters(0xF000, IdentOf("HF 1", "2.01"));
    QPointer<TFormDeviceUI> View = B->View;
    // On a Kelvon B word 0 is the output type, word 6 the divider unit, and a 1 in word 9 reports
    // the data log.
    B->HandleReadRegisters(0xF200, {1, 0, 0, 0, 0, 7, 3, 0, 0, 1});
    EXPECT_EQ(B->AOOutputType, 1);
    EXPECT_EQ(B->DividerUnitCode, 3);
    EXPECT_TRUE(B->DataLogPresent);
    EXPECT_TRUE(View.isNull());   // the trees gain the data-log pages
    View = B->View;
    // The same options again change nothing, so the view must survive.
    B->HandleReadRegisters(0xF200, {1, 0, 0, 0, 0, 7, 3, 0, 0, 1});
    EXPECT_EQ(B->View, View.data());
    B->HandleReadRegisters(0xF200, {2, 0, 0, 0, 0, 7, 4, 0, 0});   // 9 words: no data log
    EXPECT_FALSE(B->DataLogPresent);
    EXPECT_EQ(B->AOOutputType, 2);
    EXPECT_TRUE(View.isNull());
    // Ten words are not enough for a data log: the last one is 2, and only 1 has counted as
    // present.
    B->HandleReadRegisters(0xF200, {2, 0, 0, 0, 0, 7, 4, 0, 0, 2});
    EXPECT_FALSE(B->DataLogPresent);
    B->HandleReadRegisters(0xF200, {5, 0, 0, 0, 0, 7});   // a Kelvon A's length: not decoded
    EXPECT_EQ(B->AOOutputType, 2);

    auto A = NewForm(kmA, &Serial);
    // A Kelvon A keeps its divider unit in word 5, where a Kelvon B has another value.
    A->HandleReadRegisters(0xF200, {1, 0, 0, 0, 0, 2});
    EXPECT_EQ(A->AOOutputType, 1);
    EXPECT_EQ(A->DividerUnitCode, 2);
    EXPECT_FALSE(A->DataLogPresent);
}

TEST_F(KelvonIdentification, InputTypesAndAnAcknowledgedAddressWrite)
{
    auto Form = NewForm(kmB, &Serial);
    // The value is a bit mask: 2 is binary 10, so bit 0 leaves DI1 a state input and bit 1 makes
    // DI2 a counter.
    Form->HandleReadRegisters(0x0125, {2});
    EXPECT_EQ(Form->DI1IsCounter, 0);
    EXPECT_EQ(Form->DI2IsCounter, 1);
    EXPECT_EQ(Form->Settings.Int(u"DI2Type"), 1);

    Form->PendingAddress = 9;
    // An acknowledged write elsewhere must not apply the pending address; the one at 0x0100 does,
    // and 5 becomes 9.
    Form->HandleWriteRegisters(0x0109, 25);
    EXPECT_EQ(Form->DevAddr, 5);
    Form->HandleWriteRegisters(0x0100, 9);
    EXPECT_EQ(Form->DevAddr, 9);
    EXPECT_TRUE(Form->CaptionDirty);
    EXPECT_TRUE(Form->PollingHeld());
}
