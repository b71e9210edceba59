// The Ostrelin captures: the General block with its ratios, wiring and password, the demand
// window and the alarm block into the settings image, blocks of another length left alone,
// and the adoption of a new address when the meter acknowledges the General write.
#include "OstrelinWriterSupport.h"

#include "FakeClock.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace OstrelinTest;

namespace {

// Feeds register blocks to a window through HandleReadRegisters, as if a meter had answered, then
// checks the settings image, the ratios and the texts formatted with them. ReadWindow delivers the
// identification before the General block, because the CT ratio needs the input type that the
// identification gives. The write test goes the other way: it edits the image, sends the General
// settings and then plays the meter's acknowledgement.
class OstrelinCapture : public ::testing::Test
{
protected:
    Link Serial{false, true};
    Link Network{true, true};
};

}  // namespace

TEST_F(OstrelinCapture, TheGeneralBlockFillsTheImageAndTheRatios)
{
    auto Form = ReadWindow(omS, &Serial);
    // PT1 over PT2 is 400 / 100 = 4, and CT1 over the 5 A input is 500 / 5 = 100.
    EXPECT_EQ(Form->PTRatio, 4.0);
    EXPECT_EQ(Form->CTRatio, 100.0);
    EXPECT_EQ(Form->Pt2Nominal, 100.0);
    EXPECT_FALSE(Form->LineToLineWiring);
    const TOstrelinSettings &S = Form->Settings;
    EXPECT_EQ(S.Str(u"Password"), "1234");
    EXPECT_EQ(Form->DevicePassword, "1234");
    EXPECT_EQ(S.Str(u"Address"), "5");
    EXPECT_EQ(S.Str(u"Baudrate"), "9600");
    EXPECT_EQ(S.Str(u"PT1"), "400");
    EXPECT_EQ(S.Str(u"PT2"), "100");
    EXPECT_EQ(S.Str(u"CT1"), "500");
    EXPECT_EQ(S.Int(u"DO2Output"), 2);
    EXPECT_EQ(S.Str(u"PulseWidth"), "100");
    EXPECT_EQ(S.Str(u"RO2OnTime"), "1000");
    EXPECT_EQ(S.Str(u"BacklightTime"), "5");
    EXPECT_EQ(S.Str(u"DemandWndInterval"), "15");
    // The register counts tenths of a volt before the ratio: 2300 is 230.0 V, times 4 is 920.0 V.
    EXPECT_EQ(Form->FormatVoltage(2300), "920.0 V");
}

TEST_F(OstrelinCapture, PasswordIsPaddedAndOverTheNetworkNotShown)
{
    auto Form = NewForm(omS, &Serial);
    // The wiring word 2 selects line-to-line, and PT1 10000 over PT2 100 gives 100. The repeat
    // pads the list to the block's 19 words; another length would not be captured.
    Form->HandleReadRegisters(0x0100, Words("7 5 9600 2 0 0 10000 100 5 0*10"));
    EXPECT_EQ(Form->Settings.Str(u"Password"), "0007");
    EXPECT_TRUE(Form->LineToLineWiring);
    EXPECT_EQ(Form->PTRatio, 100.0);
    // Not identified yet: the CT secondary is unknown and the CT ratio stays.
    EXPECT_EQ(Form->CTRatio, 1.0);

    auto Remote = NewForm(omS, &Network);
    Remote->HandleReadRegisters(0x0100, Words("7 5 9600 2 0 0 10000 100 5 0*10"));
    // Only the image loses the password on a network link; the window still keeps it in
    // DevicePassword.
    EXPECT_EQ(Remote->Settings.Str(u"Password"), "");
    EXPECT_EQ(Remote->DevicePassword, "0007");
}

TEST_F(OstrelinCapture, APT2Of0LeavesTheRatioAndAPT1OrCT1Of0ScalesNothing)
{
    auto Form = ReadWindow(omS, &Serial);
    Form->HandleReadRegisters(0x0100, Words("1234 5 9600 0 0 0 400 0 500 0*10"));
    // The ratio of 4 survives from ReadWindow, since PT2 of 0 cannot be a divisor.
    EXPECT_EQ(Form->PTRatio, 4.0);

    Form->HandleReadRegisters(0x0100, Words("1234 5 9600 0 0 0 0 100 0 0*10"));
    EXPECT_EQ(Form->PTRatio, 0.0);
    EXPECT_EQ(Form->CTRatio, 0.0);
    // A ratio of 0 gives an empty text rather than a zero reading; frequency uses no ratio and
    // still shows.
    EXPECT_EQ(Form->FormatVoltage(2300), "");
    EXPECT_EQ(Form->FormatCurrent(500), "");
    EXPECT_EQ(Form->FormatApparentPower(500), "");
    EXPECT_EQ(Form->FormatFrequency(5000), QStringLiteral("50") + QLocale().decimalPoint() + QStringLiteral("00 Hz"));
}

TEST_F(OstrelinCapture, AOneAmpereInputGivesTheCTRatioOverOne)
{
    auto Form = NewForm(omBasic, &Serial);
    // AB02 identifies a 1 A input, so CT1 500 gives 500 / 1. The identification has to come first,
    // or the ratio would stay at its start value.
    Form->HandleReadRegisters(0x0510, OstrelinIdentWords("1.20AB02"));
    Form->HandleReadRegisters(0x0100, Words(OstrelinGeneralWords));
    EXPECT_EQ(Form->CTRatio, 500.0);
}

TEST_F(OstrelinCapture, TheAlarmBlockFillsTheRules)
{
    auto Form = ReadWindow(omS, &Serial);
    const TOstrelinSettings &S = Form->Settings;
    // Rule n is bit n-1 of the mask words: 0x0101, as in AlarmWrite1, enables rules 1 and 9.
    EXPECT_TRUE(S.Bool(u"AlarmRule1Enabled"));
    EXPECT_TRUE(S.Bool(u"AlarmRule9Enabled"));
    EXPECT_FALSE(S.Bool(u"AlarmRule5Enabled"));
    EXPECT_TRUE(S.Bool(u"AlarmRule1ToDO1"));
    EXPECT_TRUE(S.Bool(u"AlarmRule9ToDO2"));
    EXPECT_FALSE(S.Bool(u"AlarmRule9ToDO1"));
    EXPECT_EQ(S.Int(u"AlarmDelay"), 3);
    EXPECT_EQ(S.Int(u"AlarmRule1Items"), 1);
    EXPECT_EQ(S.Int(u"AlarmRule1Operator"), 1);
    EXPECT_EQ(S.Int(u"AlarmRule9Items"), 29);
    // An unused rule holds item 0xFFFF, read as -1, and its target stays empty.
    EXPECT_EQ(S.Int(u"AlarmRule5Items"), -1);
    EXPECT_EQ(S.Str(u"AlarmRule5TargetValue"), "");
}

TEST_F(OstrelinCapture, ABlockOfAnotherLengthIsNotCaptured)
{
    auto Form = ReadWindow(omS, &Serial);
    const TOstrelinSettings Before = Form->Settings;
    // The fill values differ from those captured before, so a block taken by mistake would change
    // the image or IdentText.
    Form->HandleReadRegisters(0x0100, QVector<quint16>(20, 9));
    Form->HandleReadRegisters(0x0113, {1, 2});
    Form->HandleReadRegisters(0x0330, QVector<quint16>(30, 1));
    Form->HandleReadRegisters(0x0510, QVector<quint16>(8, 0x41));
    EXPECT_TRUE(Form->Settings == Before);
    EXPECT_EQ(Form->IdentText, "1.40AA01");
}

TEST_F(OstrelinCapture, TheGeneralAcknowledgementMovesTheWindowAndHoldsItsPolling)
{
    // The clock is declared before the window, so it is destroyed after it.
    FakeClock Fake(QDateTime(QDate(2024, 3, 9), QTime(3, 45, 7)));
    Fake.install();
    auto Form = ReadWindow(omS, &Serial);
    Form->Settings.SetStr(u"Address", QStringLiteral("17"));
    ASSERT_TRUE(Form->WriteGeneralSettings());
    // The demand window's acknowledgement changes no address.
    Form->HandleWriteRegisters(0x0113, 1);
    EXPECT_EQ(Form->DevAddr, 5);
    EXPECT_FALSE(Form->PollingHeld());
    // Only the acknowledgement of the block at 0x0100 moves DevAddr from 5 to the 17 set in the
    // image.
    Form->HandleWriteRegisters(0x0100, 19);
    EXPECT_EQ(Form->DevAddr, 17);
    EXPECT_TRUE(Form->PollingHeld());
    Form->AfterResponse();
    EXPECT_EQ(Form->windowTitle(), "Ostrelin S (COM4,17)");
}
