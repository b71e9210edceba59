// The General, channel, module and alarm blocks as they land in the settings image and the
// window's scaling and logging-channel state.
#include "VarnikTestSupport.h"

#include "FakeClock.h"

#include <gtest/gtest.h>

using namespace VarnikTest;

namespace {

// Answer hands a block straight to HandleReadRegisters, so a test needs no traffic on the link.
// The form keeps its state between answers, and several tests depend on that to show what a later
// block replaces or leaves alone.
class VarnikSettingsCaptureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fake clock goes in first so that the form is already built under it.
        Clock.install();
        Form = NewForm(imA, QStringLiteral("3.01"), &Serial);
    }

    void Answer(quint16 Start, const QVector<quint16> &Words)
    {
        Form->HandleReadRegisters(Start, Words);
    }

    // A General block: password, PT1 (two words), PT2, CT1, CT2, wiring as given.
    static QVector<quint16> General(quint16 Password, quint16 PT1Hi, quint16 PT1Lo, quint16 PT2,
                                    quint16 CT1, quint16 CT2, quint16 Wiring = 0)
    {
        // 29 words from 0x1000 end at 0x101C, right before the reading-type block that starts at
        // 0x101D.
        QVector<quint16> W = Block(29);
        W[0] = Password;
        W[3] = Wiring;
        // PT1 is a 32-bit value with the high word first; PT2, CT1 and CT2 take one word each.
        W[5] = PT1Hi;
        W[6] = PT1Lo;
        W[7] = PT2;
        W[8] = CT1;
        W[9] = CT2;
        return W;
    }

    FakeClock Clock;
    Link Serial{false, true};
    Link Network{true, true};
    // Declared last so that it is destroyed first, while the link whose address it was given still
    // exists.
    std::unique_ptr<TFormVarnikForm> Form;
};

}  // namespace

TEST_F(VarnikSettingsCaptureTest, GeneralBlockSetsTheImageAndTheRatios)
{
    // PT1 is 0x000186A0 = 100000 tenths, shown as 10000.0, and PT2 is 1000 tenths, shown as 100.0,
    // which gives a PT ratio of 100. The CT words are whole numbers: 50 / 5 = 10.
    QVector<quint16> W = General(42, 0x0001, 0x86A0, 1000, 50, 5, 3);
    W[1] = 17;
    W[2] = 9600;
    W[14] = 2;
    W[18] = 1;
    W[25] = 1;
    W[27] = 1;
    Answer(0x1000, W);
    const TVarnikSettings &S = Form->Settings;
    EXPECT_EQ(S.Str(u"PT1"), "10000.0");
    EXPECT_EQ(S.Str(u"PT2"), "100.0");
    EXPECT_DOUBLE_EQ(Form->PTRatio, 100.0);
    EXPECT_DOUBLE_EQ(Form->PT2Value, 100.0);
    EXPECT_DOUBLE_EQ(Form->CTRatio, 10.0);
    EXPECT_EQ(Form->CT2Raw, 5);
    EXPECT_EQ(S.Str(u"CT1"), "50");
    EXPECT_EQ(S.Str(u"CT2"), "5");
    EXPECT_EQ(S.Str(u"Address"), "17");
    EXPECT_EQ(S.Str(u"Baudrate"), "9600");
    EXPECT_EQ(S.Int(u"VoltageWiring"), 3);
    EXPECT_TRUE(Form->LineToLineWiring);
    EXPECT_EQ(S.Int(u"DemandCalculationMethod"), 1);
    EXPECT_EQ(S.Int(u"IaDirection"), 1);
    EXPECT_EQ(S.Int(u"EnergyReadingType"), 1);
    EXPECT_EQ(Form->EnergyReadingKind, 1);
    EXPECT_EQ(S.Int(u"ModuleSOEEnabled"), 1);
    // The password is padded to four digits, so the word 42 becomes "0042" in both the image and
    // the gate's copy.
    EXPECT_EQ(S.Str(u"Password"), "0042");
    EXPECT_EQ(Form->DevicePassword, "0042");
}

TEST_F(VarnikSettingsCaptureTest, OverTheNetworkOnlyThePasswordGateKnowsThePassword)
{
    // The link is swapped before the block arrives, because the capture goes by the connection the
    // form has at that moment.
    Form->Connection = &Network;
    Answer(0x1000, General(7, 0, 1000, 1000, 5, 5));
    EXPECT_EQ(Form->Settings.Str(u"Password"), "");
    EXPECT_EQ(Form->DevicePassword, "0007");
}

TEST_F(VarnikSettingsCaptureTest, ZeroDivisorsKeepTheRatios)
{
    // 3 and 4 are values this block could not produce, so finding them afterwards proves that a
    // PT2 or CT2 of 0 skips the division. The image still takes the zero as text.
    Form->PTRatio = 3;
    Form->CTRatio = 4;
    Answer(0x1000, General(0, 0, 1000, 0, 5, 0));
    EXPECT_DOUBLE_EQ(Form->PTRatio, 3.0);
    EXPECT_DOUBLE_EQ(Form->CTRatio, 4.0);
    EXPECT_EQ(Form->Settings.Str(u"PT2"), "0.0");
}

TEST_F(VarnikSettingsCaptureTest, CurrentInputKindChoosesTheCTDivisor)
{
    struct Case
    {
        // Has to be set on the form before the block arrives, since the ratio is worked out during
        // the capture.
        int Kind;
        double Ratio;
        bool Is333;
        bool Is100;
    };
    // With CT1 = 5 and CT2 = 2, kinds 333, 100 and 200 divide by 1 and give 5, while kind 0
    // divides by the CT2 word and gives 2.5.
    const Case Cases[] = {{333, 5, true, false}, {100, 5, false, true}, {200, 5, false, false},
                          {0, 2.5, false, false}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Kind);
        // The form is shared by the rounds, and kinds 333 and 100 each leave the other's flag
        // alone. Without this reset the round for 100 would still find the 333 flag set.
        Form->CT2Input333 = Form->CT2Input100 = false;
        Form->CurrentInputKind = C.Kind;
        Answer(0x1000, General(0, 0, 1000, 1000, 5, 2));
        EXPECT_DOUBLE_EQ(Form->CTRatio, C.Ratio);
        EXPECT_EQ(Form->CT2Input333, C.Is333);
        EXPECT_EQ(Form->CT2Input100, C.Is100);
        // The image keeps the CT2 word as sent, even for the kinds whose ratio does not use it.
        EXPECT_EQ(Form->Settings.Str(u"CT2"), "2");
    }
    // 333 keeps the 100 flag it found, and the other way round; 200 clears both.
    Form->CurrentInputKind = 100;
    Answer(0x1000, General(0, 0, 1000, 1000, 5, 2));
    Form->CurrentInputKind = 333;
    Answer(0x1000, General(0, 0, 1000, 1000, 5, 2));
    // Both flags are set here because the 100 block came first and the 333 block did not clear its
    // flag.
    EXPECT_TRUE(Form->CT2Input100 && Form->CT2Input333);
    Form->CurrentInputKind = 200;
    Answer(0x1000, General(0, 0, 1000, 1000, 5, 2));
    EXPECT_FALSE(Form->CT2Input100 || Form->CT2Input333);
}

// From 5.01 the meter holds 3LL as word 4: the page and the line-to-line flag both see 3LL.
// Before 5.01 word 4 is a wiring of its own, and every other word means the same in both.
TEST_F(VarnikSettingsCaptureTest, VoltageWiringWordsByFirmware)
{
    struct Case
    {
        const char *Firmware;
        quint16 Word;
        int Wiring;
        bool LineToLine;
    };
    // Only word 4 differs between the two versions: 5.01 turns it into wiring 3 with the
    // line-to-line flag on, while 3.30 keeps it as 4 with the flag off.
    const Case Cases[] = {
        {"5.01", 0, 0, false}, {"5.01", 1, 1, false}, {"5.01", 2, 2, true},
        {"5.01", 3, 3, true},  {"5.01", 4, 3, true},  {"5.01", 5, 5, false},
        {"3.30", 0, 0, false}, {"3.30", 1, 1, false}, {"3.30", 2, 2, true},
        {"3.30", 3, 3, true},  {"3.30", 4, 4, false}, {"3.30", 5, 5, false},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Firmware) + " word " + std::to_string(C.Word));
        Form->FirmwareText = QString::fromLatin1(C.Firmware);
        // Starting from the opposite value means that the capture must write the flag for each
        // word; a flag left over from the previous case cannot pass.
        Form->LineToLineWiring = !C.LineToLine;
        Answer(0x1000, General(0, 0, 1000, 1000, 5, 5, C.Word));
        EXPECT_EQ(Form->Settings.Int(u"VoltageWiring"), C.Wiring);
        EXPECT_EQ(Form->LineToLineWiring, C.LineToLine);
    }
}

TEST_F(VarnikSettingsCaptureTest, ChannelAndReadingTypeBlocksByLength)
{
    TVarnikSettings &S = Form->Settings;
    // Protocol is the second word and parity the third, at 0x0FFF. That is why the one-word answer
    // at 0x0FFF below changes the parity alone.
    Answer(0x0FFD, {9, 2, 1});
    EXPECT_EQ(S.Int(u"Protocol"), 2);
    EXPECT_EQ(S.Int(u"Parity1"), 1);
    Answer(0x0FFF, {2});
    EXPECT_EQ(S.Int(u"Parity1"), 2);
    // 0x15 has bits 0, 2 and 4 set, so three of the five seals checked here are on and the two
    // between them are off.
    Answer(0x101D, {1, 0x15, 0});
    EXPECT_EQ(S.Int(u"RTReadingFlag"), 1);
    EXPECT_TRUE(Form->PrimaryReadings);
    EXPECT_TRUE(S.Bool(u"SealsCommCh1"));
    EXPECT_FALSE(S.Bool(u"SealsCommCh2"));
    EXPECT_TRUE(S.Bool(u"SealsDeviceRunTime"));
    EXPECT_FALSE(S.Bool(u"SealsDICounters"));
    EXPECT_TRUE(S.Bool(u"SealsClockandTOU"));
    Answer(0x101D, {0, 0});   // two words: not captured
    // The ignored block carried a 0 for the flag, so a value that is still true shows that nothing
    // was taken from it.
    EXPECT_TRUE(Form->PrimaryReadings);
    Answer(0x101D, {0});
    EXPECT_FALSE(Form->PrimaryReadings);
    Answer(0x102F, {19200, 2, 33, 0});
    EXPECT_EQ(S.Str(u"Baudrate2"), "19200");
    EXPECT_EQ(S.Int(u"Parity2"), 2);
    EXPECT_EQ(S.Str(u"Address2"), "33");
    // One word at the same start sets the baud rate only, and the address from the longer answer
    // stays. The parity register, 0x1030, can also be answered by itself.
    Answer(0x102F, {4800});
    EXPECT_EQ(S.Str(u"Baudrate2"), "4800");
    EXPECT_EQ(S.Str(u"Address2"), "33");
    Answer(0x1030, {1});
    EXPECT_EQ(S.Int(u"Parity2"), 1);
    Answer(0x1038, {3});
    EXPECT_EQ(S.Int(u"Protocol2"), 3);
}

TEST_F(VarnikSettingsCaptureTest, ModulesNameTheCountingInputsOfFittedModules)
{
    TVarnikSettings &S = Form->Settings;
    const QStringList &Inputs = VarnikPulseInputNames();
    // Names are given to all inputs, so an empty channel name later on can only come from the
    // counting and fitted rules.
    for (const QString &Input : Inputs)
        S.SetStr(Input + QStringLiteral("_Name"), Input + QStringLiteral(" meter"));
    for (const QString &Input : VarnikAnalogInputNames())
        S.SetStr(Input + QStringLiteral("_Name"), Input);
    // Types: DI111, DI113 and DI211 count (set 1); DI121 counts (set 2, module not fitted).
    QVector<quint16> Modules = Block(40);
    // Each bit is one input: 0x05 sets bits 0 and 2, which are DI1 and DI3 of IO11. The second set
    // of modules lies 18 words after the first, so word 18 does for IO12 what word 0 does for
    // IO11.
    Modules[0] = 0x05;
    Modules[5] = 0x01;
    Modules[18] = 0x01;
    Modules[11] = 2;   // AO type of IO21
    Modules[17] = 1;   // AI type of IO31
    Modules[36] = 2;   // source of IO21 AO1
    Modules[37] = 4;
    Answer(0x109E, Modules);
    EXPECT_EQ(S.Int(u"M11_DI1Type"), 1);
    EXPECT_EQ(S.Int(u"M11_DI2Type"), 0);
    EXPECT_EQ(S.Int(u"M11_DI3Type"), 1);
    EXPECT_EQ(S.Int(u"M21_DI1Type"), 1);
    EXPECT_EQ(S.Int(u"M12_DI1Type"), 1);
    EXPECT_EQ(S.Int(u"M21_AOType"), 2);
    EXPECT_EQ(S.Int(u"M31_AIType"), 1);
    EXPECT_EQ(S.Int(u"M21_AO1Object"), 2);
    EXPECT_EQ(S.Int(u"M21_AO2Object"), 4);
    EXPECT_EQ(Form->IOModulesState[0].DITypes[0], 0x05);
    EXPECT_EQ(Form->IOModulesState[0].AOType, 2);
    EXPECT_EQ(Form->IOModulesState[0].AOObjects[1], 4);
    // Inputs are numbered through set 1 and then set 2, 14 to a set: DI111 is 0, DI113 is 2, DI211
    // is 6 and DI121 is 14.
    QVector<bool> Counting(28, false);
    Counting[0] = Counting[2] = Counting[6] = Counting[14] = true;
    EXPECT_EQ(Form->CounterIsCounter, Counting);

    // Word 8 is a bit mask of the fitted modules. 0x0005 has bits 0 and 2, IO11 and IO21, so DI121
    // (K = 14) counts but gets no name because IO12 is absent.
    Answer(0x102E, [] { QVector<quint16> W = Block(10); W[8] = 0x0005; return W; }());
    EXPECT_TRUE(Form->ModulePresent[0]);    // IO11
    EXPECT_FALSE(Form->ModulePresent[1]);   // IO12
    EXPECT_TRUE(Form->ModulePresent[2]);    // IO21
    for (int K = 0; K < 28; ++K) {
        SCOPED_TRACE(Inputs.at(K).toStdString());
        const bool Named = K == 0 || K == 2 || K == 6;   // counting and fitted
        EXPECT_EQ(Form->PulseInputChannels.at(K).Name,
                  Named ? Inputs.at(K) + QStringLiteral(" meter") : QString());
    }
    for (const TAnalogInputChannel &Channel : Form->AnalogInputChannels)
        EXPECT_TRUE(Channel.Name.isEmpty());

    // The new mask replaces the old one: the analog modules gain their names and IO11 loses its
    // own, without the type block being sent again.
    Answer(0x102E, [] { QVector<quint16> W = Block(10); W[8] = 0x0030; return W; }());
    EXPECT_EQ(Form->AnalogInputChannels.at(0).Name, "AI311");
    EXPECT_EQ(Form->AnalogInputChannels.at(3).Name, "AI322");
    EXPECT_TRUE(Form->PulseInputChannels.at(0).Name.isEmpty());
}

TEST_F(VarnikSettingsCaptureTest, TransferCurvesTakeTheUnitsOfTheModuleState)
{
    QVector<quint16> Modules = Block(40);
    Modules[11] = 3;    // IO21: volts
    Modules[29] = 7;    // IO22: unknown type
    Modules[36] = 2;    // IO21 AO1 source: a voltage item
    // The module block has to come first, since the curve words carry no unit: the output type and
    // source captured here decide how they are shown.
    Answer(0x109E, Modules);
    QVector<quint16> Curves = Block(36);
    // Slopes are stored as list indexes, one below the word: 2 becomes 1, and a word of 0 becomes
    // -1, no choice.
    Curves[0] = 2;        // slope
    Curves[1] = 2300;     // input point 1
    Curves[5] = 8192;     // output point 1
    // A module's curves take 18 words, so this is the same output point for IO22. IO21 in volts
    // shows 8192 as 10.000; IO22, with its unknown type, shows nothing.
    Curves[18 + 5] = 8192;
    Answer(0x10D0, Curves);
    const TVarnikSettings &S = Form->Settings;
    EXPECT_EQ(S.Int(u"M21_AO1Slope"), 1);
    EXPECT_EQ(S.Str(u"M21_AO1InputPoint1"), "230.0");
    EXPECT_EQ(S.Str(u"M21_AO1OutputPoint1"), "10.000");
    EXPECT_EQ(S.Str(u"M22_AO1OutputPoint1"), "");
    EXPECT_EQ(S.Int(u"M22_AO2Slope"), -1);
}

TEST_F(VarnikSettingsCaptureTest, AlarmRulesAndFlags)
{
    // 8 words of flags are followed by 16 rules of 5 words, 88 in total, so rule n starts at word
    // 8 + 5 * (n - 1) and rule 16 at word 83.
    QVector<quint16> W = Block(88);
    W[0] = 1;
    W[2] = 0x8001;   // rules 1 and 16 enabled
    // Bit n - 1 stands for rule n here and in the output word, while in the next word a bit stands
    // for a pair, so bit 1 joins rules 3 and 4.
    W[3] = 0x0002;   // rules 3 and 4 joined
    W[7] = 0x0004;   // rule 3 drives DO4
    W[8] = 2;        // rule 1: a voltage
    W[9] = 3;        // operator "<"
    W[10] = 2300;
    W[11] = 5;
    W[12] = 8;
    W[8 + 75] = 99;  // rule 16: no such item
    W[8 + 77] = 10;
    Answer(0x1046, W);
    const TVarnikSettings &S = Form->Settings;
    EXPECT_TRUE(S.Bool(u"AlarmEnabled"));
    EXPECT_FALSE(S.Bool(u"BacklightFlickerEnabled"));
    EXPECT_TRUE(S.Bool(u"AlarmRule1Enabled"));
    EXPECT_FALSE(S.Bool(u"AlarmRule2Enabled"));
    EXPECT_TRUE(S.Bool(u"AlarmRule16Enabled"));
    EXPECT_TRUE(S.Bool(u"AlarmRule3And4"));
    EXPECT_FALSE(S.Bool(u"AlarmRule1And2"));
    EXPECT_TRUE(S.Bool(u"AlarmRule3ToDO4"));
    EXPECT_FALSE(S.Bool(u"AlarmRule3ToDO1"));
    EXPECT_EQ(S.Int(u"AlarmRule1Items"), 2);
    // The operator is a list index one below its word, so 3 becomes 2, and the unset rule 2 ends
    // at -1.
    EXPECT_EQ(S.Int(u"AlarmRule1Operator"), 2);
    EXPECT_EQ(S.Str(u"AlarmRule1TargetValue"), "230.0");
    // The delay word counts in tens: 5 is shown as 50.
    EXPECT_EQ(S.Str(u"AlarmRule1Delay"), "50");
    EXPECT_EQ(S.Int(u"AlarmRule1ToRO"), 8);
    EXPECT_EQ(S.Int(u"AlarmRule16Items"), 99);
    EXPECT_EQ(S.Str(u"AlarmRule16TargetValue"), "10");   // an item of no class keeps its word
    EXPECT_EQ(S.Int(u"AlarmRule2Operator"), -1);
}
