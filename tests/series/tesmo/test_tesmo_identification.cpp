// The Tesmo model and register-map tables, and the identification: rebuild rule, logging
// layout, follow-up reads per map and model, the unknown-model episode and the CT secondary type.
#include "TesmoTestSupport.h"

#include "ScriptedPrompt.h"

#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>

using namespace TesmoTest;

namespace {

// The tests check how identification words become a model and a register map, and what the form
// does next. The tables are asked directly; the other tests make a form, hand it a block at 0xF000
// through Answer() and look at its view, log arrays, queue and caption. Work that the form puts
// off needs processEvents() or AfterResponse() before it can be seen. This constant is the probe
// expected for an unknown model, a read of nine words at 0xF000.
const QString Probe = QStringLiteral("99,03,F0,00,00,09");

class TesmoIdentification : public ::testing::Test
{
protected:
    // Takes the place of a decoded reply, so no frame crosses the serial link.
    void Answer(TFormTesmoForm &Form, quint16 StartAddr, const QVector<quint16> &Values)
    {
        Form.HandleReadRegisters(StartAddr, Values);
    }

    Link Serial{false, false};   // not polling: the views queue no probe of their own
};

}  // namespace

TEST(TesmoTables, ModelCodesTopToBottom)
{
    struct Case
    {
        const char *Ident;
        TTesmoModel Model;
    };
    // FC, FL, FD and FE settle the model by their letters, whatever follows. FP and FU need the
    // digit in the fourth place as well: "FP 3" is a Tesmo A, "FP 5" a Tesmo C and "FP 7" unknown.
    // Lower case does not match.
    const Case Cases[] = {
        {"FC x", lmA},  {"FP 5", lmC},      {"FU 3", lmA},      {"FP 7", lmUnknown}, {"FL  ", lmD},
        {"FD 9", lmB},  {"FE 1", lmC},      {"FP 3", lmA},      {"FU 4", lmB},       {"FU 6", lmD},
        {"FP 6", lmD},  {"FU 0", lmUnknown}, {"fc 3", lmUnknown}, {"FX 3", lmUnknown},
        {"CB 2", lmUnknown},
        {"FP", lmUnknown}, {"", lmUnknown},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Ident);
        EXPECT_EQ(TesmoModelOfIdent(QString::fromLatin1(C.Ident)), C.Model);
    }
}

TEST(TesmoTables, GenerationsByPlainTextComparison)
{
    // Versions are compared as text, not as numbers. "10.0" sorts before "2.01" because '1' comes
    // before '2', so it gets the oldest map, and an empty text does too.
    const std::pair<const char *, TTesmoFirmwareGen> Cases[] = {
        {"", fgBefore201},     {"2.00", fgBefore201}, {"2.01", fgFrom201}, {"3.00", fgFrom201},
        {"3.01", fgFrom301},   {"3.10", fgFrom301},   {"10.0", fgBefore201}, {"9.99", fgFrom301},
    };
    for (const auto &[Firmware, Gen] : Cases)
        EXPECT_EQ(TesmoFirmwareGenOf(QString::fromLatin1(Firmware)), Gen) << Firmware;
}

TEST(TesmoTables, ModelNamesAndLogLayouts)
{
    // A number outside the models gives an empty name, just as the unknown model does.
    const std::pair<int, const char *> Names[] = {
        {lmA, "Tesmo A"}, {lmB, "Tesmo B"}, {lmC, "Tesmo C"},
        {lmD, "Tesmo D"}, {lmUnknown, ""}, {4, ""}};
    for (const auto &[Model, Name] : Names)
        EXPECT_EQ(TesmoModelName(Model), QLatin1String(Name)) << Model;
    // Number of values per log item. The step to "2.01" changes the register map but not these
    // counts; they change only from "3.01".
    const TLogItemArray<int> Old = {29, 6, 20, 25, 4, 4, 0, 6, 90, 90, 0, 0, 0};
    const TLogItemArray<int> New = {33, 14, 42, 60, 4, 4, 0, 33, 90, 120, 96, 128, 6};
    EXPECT_EQ(TesmoLogLayout(fgBefore201).Counts, Old);
    EXPECT_EQ(TesmoLogLayout(fgFrom201).Counts, Old);
    EXPECT_EQ(TesmoLogLayout(fgFrom301).Counts, New);
    EXPECT_STREQ(TesmoLogLayout(fgFrom201).TemplateName, "Mon_Tesmo");
    EXPECT_STREQ(TesmoLogLayout(fgFrom301).TemplateName, "Mon_Tesmo3");
}

TEST_F(TesmoIdentification, SameTextOrOnlyHardwareOrDateChangedKeepsTheView)
{
    auto Form = NewForm(lmA, &Serial);
    Answer(*Form, 0xF000, IdentOf("FC 3", "2.00"));   // the first always rebuilds
    // QPointer turns null when the view is deleted, so a rebuilt view is noticed even if it lands
    // at the same address.
    QPointer<TFormDeviceUI> View = Form->View;
    ASSERT_FALSE(View.isNull());
    // A marker value: it would be lost if the log arrays were laid out anew.
    Form->LogValues[liRealTime][3] = 7.5;
    // Sent one after another, each differs from the answer before it in at most one part: nothing,
    // then the hardware text, then the date.
    const QVector<quint16> Changes[] = {
        IdentOf("FC 3", "2.00"), IdentOf("FC 3", "2.00", "HW11"),
        IdentOf("FC 3", "2.00", "HW11", "240101")};
    for (const QVector<quint16> &Words : Changes) {
        Answer(*Form, 0xF000, Words);
        EXPECT_FALSE(Form->ViewRebuildPending);
        EXPECT_EQ(Form->View, View.data());
        EXPECT_EQ(Form->LogValues[liRealTime].size(), 29);
        EXPECT_EQ(Form->LogValues[liRealTime][3], 7.5);
    }
    // Nine words hold 18 characters: four of code, four of hardware, four of firmware and six of
    // date.
    EXPECT_EQ(Form->IdentText, "FC 3HW112.00240101");
    EXPECT_EQ(Form->FirmwareText, "2.00");
}

TEST_F(TesmoIdentification, NewFirmwareRebuildsAndTakesTheLayoutOfItsMap)
{
    auto Form = NewForm(lmA, &Serial);
    // Before any identification the form already has the older layout.
    EXPECT_EQ(Form->LogTemplateName, "Mon_Tesmo");
    EXPECT_EQ(Form->LogValues[liRealTime].size(), 29);
    Answer(*Form, 0xF000, IdentOf("FC 3", "2.00"));
    QPointer<TFormDeviceUI> View = Form->View;
    Form->LogValues[liRealTime][3] = 7.5;

    Answer(*Form, 0xF000, IdentOf("FC 3", "3.01"));
    // The old view has to be gone, not just replaced, since it was built for the registers of the
    // old map.
    EXPECT_TRUE(View.isNull());   // the view was made again for the new map
    EXPECT_NE(Form->View, nullptr);
    EXPECT_EQ(Form->LogTemplateName, "Mon_Tesmo3");
    EXPECT_EQ(Form->LogValues[liRealTime].size(), 33);
    EXPECT_EQ(Form->LogValues[liRealTime][3], 7.5);   // kept where the array keeps its length
    EXPECT_EQ(Form->LogValues[liIHS].size(), 120);
    EXPECT_EQ(Form->LogValues[liPhaseAngle].size(), 6);
    EXPECT_EQ(Form->LogValues[liPulseInput].size(), 4);
    EXPECT_TRUE(Form->LogValues[liAnalogInput].isEmpty());

    // The way back shrinks the arrays again, and items the older map does not have become empty.
    Answer(*Form, 0xF000, IdentOf("FC 3", "2.50"));
    EXPECT_EQ(Form->LogTemplateName, "Mon_Tesmo");
    EXPECT_EQ(Form->LogValues[liRealTime].size(), 29);
    EXPECT_TRUE(Form->LogValues[liVHS32].isEmpty());
}

TEST_F(TesmoIdentification, FollowUpReadsByMapAndModel)
{
    // Reads is the whole queue in its order; one read too many or in another place fails the case.
    struct Case
    {
        const char *Code;
        const char *Firmware;
        QStringList Reads;
    };
    const QString Ct201 = QStringLiteral("01,03,F0,80,00,06");
    const QString General20 = QStringLiteral("01,03,01,00,00,14");
    const QString DiOld = QStringLiteral("01,03,03,D0,00,02");
    const QStringList New = {"01,03,F0,C0,00,06", "01,03,10,00,00,2D", "01,03,19,00,00,11"};
    // Before "2.01" the model decides the length of the general block: 13 words (0D), 19 (13) or
    // 20 (14). "10.0" is read like "1.50" because of the text comparison. From "3.01" the same
    // three reads serve each model listed.
    const Case Cases[] = {
        {"FC 3", "2.00", {"01,03,01,00,00,0D"}},
        {"FD 4", "2.00", {"01,03,01,00,00,0D"}},
        {"FE 5", "2.00", {General20, DiOld}},
        {"FL 6", "1.50", {"01,03,01,00,00,13"}},
        {"FL 6", "10.0", {"01,03,01,00,00,13"}},
        {"FC 3", "2.50", {Ct201, General20}},
        {"FD 4", "2.01", {Ct201, General20, DiOld}},
        {"FU 5", "3.00", {Ct201, General20, DiOld}},
        {"FL 6", "2.01", {Ct201, General20}},
        {"FC 3", "3.01", New},
        {"FP 6", "3.10", New},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Code) + " " + C.Firmware);
        auto Form = NewForm(lmA, &Serial);
        // A marker that no answer in this test sends. It shows whether the identification itself
        // resets the type, which it does only on the oldest map.
        Form->CT2Type = 333;
        Answer(*Form, 0xF000, IdentOf(C.Code, C.Firmware));
        EXPECT_EQ(Form->PriorityQueue, C.Reads);
        const bool Old = TesmoFirmwareGenOf(QLatin1String(C.Firmware)) == fgBefore201;
        EXPECT_EQ(Form->CT2Type, Old ? 0 : 333);   // newer maps: until their type block is read
    }
}

TEST_F(TesmoIdentification, UnknownCodeTwiceGivesOneMessageAfterTheHandlerAndTwoProbes)
{
    auto Form = NewForm(lmA, &Serial);
    Form->DevMemo = QStringLiteral("Feeder");
    Form->MonEnabled = true;
    Form->setWindowTitle(Form->BuildCaption(QString()));
    ASSERT_EQ(Form->windowTitle(), "Feeder (COM4,5) *");
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    // The control bytes around QZ must not appear in the message, which quotes the code as 'QZ'.
    const QVector<quint16> Unknown = IdentWords(QByteArray("\x01QZ\x7F") + "HW102.50230415");
    Answer(*Form, 0xF000, Unknown);
    EXPECT_TRUE(Prompts.asked().isEmpty());   // not inside the response handler
    EXPECT_TRUE(Form->ModelUnknown);
    EXPECT_EQ(Form->DetectedSubType, lmUnknown);
    EXPECT_EQ(Form->View, nullptr);           // a model the family does not have: no view
    // The message waits for the event loop; here it opens and takes the queued reply.
    QCoreApplication::processEvents();
    Answer(*Form, 0xF000, Unknown);
    QCoreApplication::processEvents();
    // The second unknown answer belongs to the same episode and raises no further message.
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().at(0).text, "Unknown device type 'QZ'");
    EXPECT_EQ(Prompts.asked().at(0).caption, "Feeder (COM4,5)");
    EXPECT_TRUE(Form->PriorityQueue.isEmpty());   // the probe waits for its interval
    EXPECT_EQ(Form->ParkedProbe, Probe);
    Form->AfterResponse();
    // The caption is renewed only after the response is finished; the question mark stands for the
    // unknown model.
    EXPECT_EQ(Form->windowTitle(), "Feeder (COM4,5) *?");
    // No logging starts while the model is unknown.
    EXPECT_FALSE(Form->StartLogCycle());

    // A known code ends the episode: the mark goes, the reads of the map follow.
    Form->PriorityQueue.clear();
    // FE gives a Tesmo C, so the window also changes its model, and the three reads are those of
    // the "3.01" map.
    Answer(*Form, 0xF000, IdentOf("FE 5", "3.01"));
    EXPECT_FALSE(Form->ModelUnknown);
    EXPECT_EQ(Form->SubType, lmC);
    EXPECT_NE(Form->View, nullptr);
    EXPECT_EQ(Form->PriorityQueue.size(), 3);
    Form->AfterResponse();
    EXPECT_EQ(Form->windowTitle(), "Feeder (COM4,5) *");
}

TEST_F(TesmoIdentification, UnknownCodeWithoutAViewShowsNoMessage)
{
    auto Form = NewForm(lmB, &Serial, nullptr);
    ASSERT_EQ(Form->View, nullptr);
    ScriptedPrompt Prompts;   // any prompt fails the test
    // Two answers, because a message held back at the first must not come with the second either.
    Answer(*Form, 0xF000, IdentOf("XY 1", "2.00"));
    Answer(*Form, 0xF000, IdentOf("XY 1", "2.00"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Prompts.asked().isEmpty());
    EXPECT_TRUE(Form->ModelUnknown);   // reported all the same: no message later in the episode
    EXPECT_TRUE(Form->CaptionDirty);
    EXPECT_EQ(Form->ParkedProbe, Probe);
}

TEST_F(TesmoIdentification, AnotherModelSwitchesTheWindow)
{
    auto Form = NewForm(lmA, &Serial);
    // The form was made as a Tesmo A; the code FD makes it a Tesmo B, and index, names and view
    // have to follow together.
    Answer(*Form, 0xF000, IdentOf("FD 4", "2.50"));
    EXPECT_EQ(Form->SubType, lmB);
    EXPECT_EQ(Form->DevTypeIndex, 5);
    EXPECT_EQ(Form->DevTypeName, "Tesmo B");
    EXPECT_EQ(Form->DevMemo, "Tesmo B");   // the description followed the type name
    EXPECT_TRUE(Form->CaptionDirty);
    EXPECT_NE(Form->View, nullptr);
}

TEST_F(TesmoIdentification, CTSecondaryTypeIsTheSixthWordOfEitherBlock)
{
    auto Form = NewForm(lmC, &Serial);
    Answer(*Form, 0xF080, {1, 2, 3, 4, 5, 100});
    EXPECT_EQ(Form->CT2Type, 100);
    Answer(*Form, 0xF0C0, {333, 0, 0, 0, 0, 333});
    EXPECT_EQ(Form->CT2Type, 333);
    // Each of these blocks carries 200 where a type might be read, so a CT2Type still at 333 shows
    // that none was decoded: one word too many, one too few, and a start address one off.
    Answer(*Form, 0xF0C0, {0, 0, 0, 0, 0, 200, 7});   // another length is not decoded
    Answer(*Form, 0xF080, {0, 0, 0, 0, 200});
    Answer(*Form, 0xF081, {0, 0, 0, 0, 0, 200});
    // The two words spell "FC 3", a valid code, but the block is shorter than the nine words of an
    // identification and leaves IdentText empty.
    Answer(*Form, 0xF000, {0x4643, 0x2033});          // nor is a short identification
    EXPECT_EQ(Form->CT2Type, 333);
    EXPECT_TRUE(Form->IdentText.isEmpty());
}
