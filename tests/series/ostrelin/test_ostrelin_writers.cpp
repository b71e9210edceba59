// The Ostrelin settings writers and Send All: golden frames of the General group by model and
// of the Alarm group, the address and password rules, lists without a choice, texts that do not
// convert, and Send All as all or nothing.
#include "OstrelinWriterSupport.h"
#include "WriterRequests.h"

#include "ScriptedPrompt.h"
#include "platform/EConvertError.h"

#include <gtest/gtest.h>

using namespace OstrelinTest;

namespace {

class OstrelinWriters : public ::testing::Test
{
protected:
    Link Serial{false, true};
    Link Network{true, true};
    ScriptedPrompt Prompts;
};

// The message of a refused field names it; nothing is queued.
void ExpectRefused(TFormOstrelinForm &Form, bool (TOstrelinSettingsWriters::*Writer)(),
                   const char *Field)
{
    try {
        (Form.*Writer)();
        ADD_FAILURE() << "not refused: " << Field;
    } catch (const EConvertError &Error) {
        EXPECT_TRUE(Error.message().startsWith(QLatin1String(Field)))
            << Error.message().toStdString();
    }
    EXPECT_TRUE(Form.CommandQueue.isEmpty());
}

}  // namespace

TEST_F(OstrelinWriters, GeneralWritesTheBlockAndOnAnSTheDemandWindow)
{
    auto Basic = ReadWindow(omBasic, &Serial);
    EXPECT_TRUE(Basic->WriteGeneralSettings());
    EXPECT_EQ(Basic->CommandQueue, (QStringList{GeneralWrite, GeneralReadBack}));
    EXPECT_EQ(Basic->PendingAddress, 5);

    auto S = ReadWindow(omS, &Serial);
    EXPECT_TRUE(S->WriteGeneralSettings());
    EXPECT_EQ(S->CommandQueue, (QStringList{GeneralWrite, GeneralReadBack, DemandWrite, DemandReadBack}));
}

TEST_F(OstrelinWriters, AlarmWritesTwoBlocksAndReadsBack)
{
    auto Form = ReadWindow(omS, &Serial);
    EXPECT_EQ(Form->Settings.Str(u"AlarmRule1TargetValue"), "240.0");
    EXPECT_EQ(Form->Settings.Int(u"AlarmRule2Items"), -1);
    EXPECT_TRUE(Form->WriteAlarmSettings());
    EXPECT_EQ(Form->CommandQueue, (QStringList{AlarmWrite1, AlarmWrite2, AlarmReadBack}));
}

TEST_F(OstrelinWriters, ARuleWithoutAnItemWritesFFFFAndSetpoint0)
{
    auto Form = ReadWindow(omS, &Serial);
    Form->Settings.SetInt(u"AlarmRule1Items", -1);
    Form->Settings.SetStr(u"AlarmRule1TargetValue", QStringLiteral("240.0"));
    Form->Settings.SetInt(u"AlarmRule9Items", 26);
    Form->Settings.SetStr(u"AlarmRule9TargetValue", QStringLiteral("-0.5"));
    ASSERT_TRUE(Form->WriteAlarmSettings());
    EXPECT_TRUE(Form->CommandQueue.at(0).endsWith(
        QLatin1String("01,01,00,03,00,01,01,00,FF,FF,00,01,00,00,FF,FF,00,00,00,00,FF,FF,00,00,"
                      "00,00,FF,FF,00,00,00,00")));
    EXPECT_TRUE(Form->CommandQueue.at(1).endsWith(QLatin1String("00,1A,00,00,FE,0C")));
}

TEST_F(OstrelinWriters, AnAddressOutside1To247IsToldAndNothingQueued)
{
    for (const char *Address : {"0", "248", "", "x"}) {
        SCOPED_TRACE(Address);
        auto Form = ReadWindow(omS, &Serial);
        Form->PendingAddress = 9;
        Form->Settings.SetStr(u"Address", QLatin1String(Address));
        ScriptedPrompt Told;
        Told.reply(PromptOK);
        EXPECT_FALSE(Form->WriteGeneralSettings());
        ASSERT_EQ(Told.asked().size(), 1);
        EXPECT_EQ(Told.asked().last().caption, "Prompt");
        EXPECT_EQ(Told.asked().last().text, "Invalid device address");
        EXPECT_TRUE(Form->CommandQueue.isEmpty());
        EXPECT_EQ(Form->PendingAddress, 9);
    }
}

// Within 20 ms to as many steps as the word counts (or 0) the width goes out in whole steps,
// above the 1000 ms the page suggests too (a meter's word shows such widths); a width out of that
// range is refused with it, never cut to a step or wrapped (19 ms would go out as 0).
TEST_F(OstrelinWriters, PulseWidthGoesOutIn20MillisecondSteps)
{
    for (auto [Text, Word] : {std::pair{"100", "00,05"}, {"30", "00,01"}, {"0", "00,00"},
                              {"1000", "00,32"}, {"1020", "00,33"}, {"1310700", "FF,FF"},
                              {"19", ""}, {"1310720", ""}}) {
        SCOPED_TRACE(Text);
        auto Form = ReadWindow(omBasic, &Serial);
        Form->Settings.SetStr(u"PulseWidth", QLatin1String(Text));
        if (!*Word) {
            try {
                Form->WriteGeneralSettings();
                ADD_FAILURE() << "not refused";
            } catch (const EConvertError &Error) {
                EXPECT_EQ(Error.message(), QStringLiteral("PulseWidth: '%1' is out of range (20..1310700, or 0)").arg(Text));
            }
            EXPECT_TRUE(Form->CommandQueue.isEmpty());
            continue;
        }
        ASSERT_TRUE(Form->WriteGeneralSettings());
        // Word 12 of the block: after the header (7 pairs) and 12 words (24 pairs).
        EXPECT_EQ(Form->CommandQueue.at(0).split(QLatin1Char(',')).mid(7 + 24, 2).join(QLatin1Char(',')),
                  QLatin1String(Word));
    }
}

TEST_F(OstrelinWriters, OverTheNetworkTheMetersOwnPasswordGoesOut)
{
    auto Form = ReadWindow(omBasic, &Network);
    EXPECT_EQ(Form->Settings.Str(u"Password"), "");
    EXPECT_EQ(Form->DevicePassword, "1234");
    ASSERT_TRUE(Form->WriteGeneralSettings());
    EXPECT_EQ(Form->CommandQueue.at(0), GeneralWrite);
}

TEST_F(OstrelinWriters, AListWithoutAChoiceIsRefusedByName)
{
    for (const char *Field : {"VoltageWiring", "CurrentWiring", "DOWorking", "DO1Output", "DO2Output"}) {
        SCOPED_TRACE(Field);
        auto Form = ReadWindow(omS, &Serial);
        Form->Settings.SetInt(QString::fromLatin1(Field), -1);
        ExpectRefused(*Form, &TOstrelinSettingsWriters::WriteGeneralSettings, Field);
        EXPECT_EQ(Form->PendingAddress, 0);
    }
    for (const char *Field : {"AlarmRule3Operator", "AlarmDelay"}) {
        SCOPED_TRACE(Field);
        auto Form = ReadWindow(omS, &Serial);
        Form->Settings.SetInt(QString::fromLatin1(Field), -1);
        ExpectRefused(*Form, &TOstrelinSettingsWriters::WriteAlarmSettings, Field);
    }
    // A relay without a mode is the meter's own "none", FFFF.
    {
        auto Relays = ReadWindow(omS, &Serial);
        Relays->Settings.SetInt(u"RO1Output", -1);
        Relays->Settings.SetInt(u"RO2Output", -1);
        EXPECT_TRUE(Relays->WriteGeneralSettings());
        const QMap<int, int> Words = WriterTest::WrittenWords(Relays->CommandQueue);
        EXPECT_EQ(Words.value(0x010E), 0xFFFF);
        EXPECT_EQ(Words.value(0x0110), 0xFFFF);
    }
    // An item past the list is the meter's own code and goes back as it came.
    auto Form = ReadWindow(omS, &Serial);
    Form->Settings.SetInt(u"AlarmRule4Items", 35);
    EXPECT_TRUE(Form->WriteAlarmSettings());
    EXPECT_EQ(WriterTest::WrittenWords(Form->CommandQueue).value(0x033D), 35);
}

TEST_F(OstrelinWriters, ATextThatDoesNotConvertQueuesNothing)
{
    const struct
    {
        const char *Field;
        const char *Text;
    } Cases[] = {{"PT1", ""}, {"Baudrate", "fast"}, {"CT1", "70000"}, {"PT2", "-1"},
                 {"Password", "12345"}, {"DemandWndInterval", ""}};
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Field);
        auto Form = ReadWindow(omS, &Serial);
        Form->Settings.SetStr(QString::fromLatin1(C.Field), QLatin1String(C.Text));
        ExpectRefused(*Form, &TOstrelinSettingsWriters::WriteGeneralSettings, C.Field);
    }
    // An "Ostrelin" has no demand window: its text is not looked at.
    auto Basic = ReadWindow(omBasic, &Serial);
    Basic->Settings.SetStr(u"DemandWndInterval", QString());
    EXPECT_TRUE(Basic->WriteGeneralSettings());
    // A setpoint typed while the PT ratio cannot scale (one left as the meter sent it goes back
    // as its word).
    auto Form = ReadWindow(omS, &Serial);
    Form->PTRatio = 0;
    Form->Settings.SetStr(u"AlarmRule1TargetValue", QStringLiteral("241.0"));
    ExpectRefused(*Form, &TOstrelinSettingsWriters::WriteAlarmSettings, "AlarmRule1TargetValue");
}

TEST_F(OstrelinWriters, SendAllQueuesTwoOrSevenRequests)
{
    auto Basic = ReadWindow(omBasic, &Serial);
    Basic->SendAllSettings();
    EXPECT_EQ(Basic->CommandQueue, (QStringList{GeneralWrite, GeneralReadBack}));

    auto S = ReadWindow(omS, &Serial);
    S->SendAllSettings();
    EXPECT_EQ(S->CommandQueue, (QStringList{GeneralWrite, GeneralReadBack, DemandWrite, DemandReadBack,
                                            AlarmWrite1, AlarmWrite2, AlarmReadBack}));
    EXPECT_EQ(S->SettingsPath, "Alarm");
}

TEST_F(OstrelinWriters, SendAllIsAllOrNothing)
{
    // A refused address: the Alarm group is not written either.
    auto Form = ReadWindow(omS, &Serial);
    Form->Settings.SetStr(u"Address", QStringLiteral("248"));
    Form->PendingAddress = 7;
    Prompts.reply(PromptOK);
    Form->SendAllSettings();
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    EXPECT_EQ(Form->PendingAddress, 7);
    EXPECT_EQ(Form->SettingsPath, "General");

    // An alarm setpoint that does not convert: the General group is dropped and the address
    // it would adopt is put back; the error goes on.
    auto Other = ReadWindow(omS, &Serial);
    Other->Settings.SetStr(u"AlarmRule9TargetValue", QStringLiteral("abc"));
    Other->PendingAddress = 7;
    EXPECT_THROW(Other->SendAllSettings(), EConvertError);
    EXPECT_TRUE(Other->CommandQueue.isEmpty());
    EXPECT_EQ(Other->PendingAddress, 7);
    EXPECT_EQ(Other->SettingsPath, "Alarm");
}

TEST_F(OstrelinWriters, SendAllOverTheNetworkPassesThePasswordGateFirst)
{
    auto Form = ReadWindow(omS, &Network);
    Prompts.reply(PromptCancel);
    Form->SendAllSettings();
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
    Prompts.replyText(QStringLiteral("1234"));
    Form->SendAllSettings();
    EXPECT_EQ(Form->CommandQueue.size(), 7);
}
