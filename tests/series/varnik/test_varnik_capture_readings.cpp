// Register images of the real-time area as the logging cycle captures them into the log items.
#include "VarnikTestSupport.h"

#include "FakeClock.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace VarnikTest;

namespace {

// Tests start a logging cycle with Open, hand register blocks straight to the window's handlers as
// a poller would, and then look at LogValues and LogValid. No request is sent, so a test alone
// decides which blocks arrive and in what order.
class VarnikReadingCaptureTest : public ::testing::Test
{
protected:
    // The fake clock must be in place before Open makes a window and starts its cycle.
    void SetUp() override { Clock.install(); }

    // A window of model A with Firmware, in a cycle that logs the items switched on by Setup.
    void Open(const char *Firmware, void (*Setup)(TLogItemFlags &))
    {
        // Each call replaces the window, so a test that opens repeatedly begins with fresh values
        // and flags. The flags are set before StartLogCycle so that the cycle starts with the
        // chosen items.
        Form = NewForm(imA, QString::fromLatin1(Firmware), &Serial);
        Setup(Form->LogItemFlags);
        ASSERT_TRUE(Form->StartLogCycle());
    }

    void Answer(quint16 Start, const QVector<quint16> &Words)
    {
        EXPECT_NO_THROW(Form->HandleReadRegisters(Start, Words));
    }

    double Value(LogItem Item, int Position) const { return Form->LogValues[Item].at(Position); }

    // Members are destroyed in reverse order: the window goes first, while the link and the clock
    // it was used with still exist.
    FakeClock Clock;
    Link Serial{false, true};
    std::unique_ptr<TFormVarnikForm> Form;
};

// 0x4000 with a few representative floats.
QVector<quint16> RealTimeBlock(float VoltageAN = 230.456f)
{
    // A float takes two words, high word first, so the 72 words hold 36 values and offset 10 is
    // register 0x400A. Values not put here stay 0.
    QVector<quint16> W = Block(72);
    PutFloat(W, 0, 50.016f);        // frequency
    PutFloat(W, 2, VoltageAN);      // V AN
    PutFloat(W, 10, 400.0f);        // V AB
    PutFloat(W, 18, 0.456789f);     // I A
    PutFloat(W, 26, 1.5f);          // I N
    PutFloat(W, 28, 1234.5f);       // Watt A (W)
    PutFloat(W, 52, 0.98765f);      // PF A
    PutFloat(W, 60, 0.0123f);       // unbalance V (fraction)
    PutFloat(W, 66, 5000.0f);       // demand Watt total (W)
    return W;
}

struct RealTimeCase
{
    LogItem Item;
    int Position;
    double Secondary;   // PT 2, CT 10
    double Primary;
};

// Positions follow the log item, not the registers: frequency comes first in the block but is
// column 28. The figures are rounded as a page shows them, so 230.456 * 2 = 460.912 is expected as
// 460.91.
const RealTimeCase RealTimeCases[] = {
    {liRealTime, 0, 460.91, 230.46},   // V AN: 2 decimals below 1000 V
    {liRealTime, 4, 800.0, 400.0},     // V AB
    {liRealTime, 8, 4.5679, 0.4568},   // I A: 4 decimals below 10 A
    {liRealTime, 12, 24.69, 1.2345},   // Watt A in kW
    {liRealTime, 24, 0.988, 0.988},    // power factor takes no ratio
    {liRealTime, 28, 50.02, 50.02},    // frequency
    {liRealTime, 29, 15.0, 1.5},       // I N
    {liRealTime, 30, 1.2, 1.2},        // unbalance in percent, one decimal
    {liRealTime, 1, 0.0, 0.0},         // V BN not set in the block
    {liDemand, 0, 100.0, 5.0},         // demand Watt total in kW
};

// Runs the test under a locale with a decimal point and one with a decimal comma. The stored
// numbers must be the same, so a conversion by way of text must not depend on the default locale.
class VarnikRealTimeTest : public VarnikReadingCaptureTest,
                           public ::testing::WithParamInterface<QLocale::Language>
{
protected:
    void SetUp() override
    {
        // This override hides the base version, so the clock is installed only through this call.
        VarnikReadingCaptureTest::SetUp();
        // QLocale() is a copy of the current default, so it has to be taken before setDefault
        // changes it.
        Saved = QLocale();
        QLocale::setDefault(GetParam() == QLocale::German ? QLocale(QLocale::German, QLocale::Germany)
                                                          : QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // The default locale belongs to the whole process and would otherwise carry over into later
    // tests.
    void TearDown() override { QLocale::setDefault(Saved); }

    QLocale Saved;
};

}  // namespace

TEST_P(VarnikRealTimeTest, ValuesAreWhatThePageShowsForBothReadingKinds)
{
    for (bool Primary : {false, true}) {
        SCOPED_TRACE(Primary ? "primary" : "secondary");
        // Both items are switched on because the one block at 0x4000 feeds them both.
        Open("1.30", [](TLogItemFlags &F) { F.LogRealTime = F.LogDemand = true; });
        // Ratios and reading kind are applied when a block arrives, so they must be set before
        // Answer.
        Form->PTRatio = 2;
        Form->CTRatio = 10;
        Form->PrimaryReadings = Primary;
        Answer(0x4000, RealTimeBlock());
        for (const RealTimeCase &C : RealTimeCases) {
            SCOPED_TRACE(QStringLiteral("item %1 position %2").arg(C.Item).arg(C.Position).toStdString());
            EXPECT_DOUBLE_EQ(Value(C.Item, C.Position), Primary ? C.Primary : C.Secondary);
        }
        EXPECT_TRUE(Form->LogValid[liRealTime]);
        EXPECT_TRUE(Form->LogValid[liDemand]);   // below 1.40 there are no current demands
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, VarnikRealTimeTest,
                         ::testing::Values(QLocale::English, QLocale::German),
                         [](const auto &Info) {
                             // gtest allows only letters, digits and underscores in these name
                             // suffixes, and each must be unique.
                             return Info.param == QLocale::German ? "Comma" : "Dot";
                         });

TEST_F(VarnikReadingCaptureTest, NothingIsCapturedOutsideACycleOrWithAnotherLength)
{
    Open("3.01", [](TLogItemFlags &F) { F.LogRealTime = true; });
    // One word short of the 72: the block is refused as a whole, not captured as far as it goes.
    Answer(0x4000, RealTimeBlock().mid(0, 71));
    EXPECT_FALSE(Form->LogValid[liRealTime]);
    EXPECT_EQ(Value(liRealTime, 0), 0.0);
    Form->EndLogCycle();
    Answer(0x4000, RealTimeBlock());
    EXPECT_EQ(Value(liRealTime, 0), 0.0);
    Form->LogItemFlags.LogRealTime = false;   // a cycle of other items
    // Set directly, without StartLogCycle, to get a running cycle in which no item is on. A block
    // of the right length must then still leave the item invalid.
    Form->InLogCycle = true;
    Answer(0x4000, RealTimeBlock());
    EXPECT_FALSE(Form->LogValid[liRealTime]);
}

// From firmware 1.40 the demand item is filled from two blocks: powers from 0x4000 and currents
// from 0x4600. It becomes valid only once both have come, whichever is first. Currents begin at
// column 3, so the floats at words 0 and 4 land in columns 3 and 5.
TEST_F(VarnikReadingCaptureTest, DemandCompletesWithBothPartsInEitherOrderFrom140)
{
    QVector<quint16> Currents = Block(6);
    PutFloat(Currents, 0, 1.25f);
    PutFloat(Currents, 4, 2.5f);
    for (bool CurrentsFirst : {false, true}) {
        SCOPED_TRACE(CurrentsFirst ? "currents first" : "powers first");
        Open("1.40", [](TLogItemFlags &F) { F.LogDemand = true; });
        Answer(CurrentsFirst ? 0x4600 : 0x4000, CurrentsFirst ? Currents : RealTimeBlock());
        EXPECT_FALSE(Form->LogValid[liDemand]);
        Answer(CurrentsFirst ? 0x4000 : 0x4600, CurrentsFirst ? RealTimeBlock() : Currents);
        EXPECT_TRUE(Form->LogValid[liDemand]);
        EXPECT_DOUBLE_EQ(Value(liDemand, 0), 5.0);
        EXPECT_DOUBLE_EQ(Value(liDemand, 3), 1.25);
        EXPECT_DOUBLE_EQ(Value(liDemand, 5), 2.5);
        EXPECT_FALSE(Form->LogValid[liRealTime]);   // not logged
    }
}

TEST_F(VarnikReadingCaptureTest, CurrentDemandConverterByFirmware)
{
    QVector<quint16> Currents = Block(6);
    PutFloat(Currents, 0, 1.5f);
    // The versions sit on both sides of each change: 3.18 and 3.19, and again 3.36, leave the
    // current as sent, while 3.17, 3.20 and 3.35 multiply it by the CT ratio, 1.5 * 10 = 15. Here
    // the ratio applies to primary readings, the reverse of the block at 0x4000.
    const std::pair<const char *, double> Cases[] = {
        {"3.17", 15.0}, {"3.18", 1.5}, {"3.19", 1.5}, {"3.20", 15.0}, {"3.35", 15.0}, {"3.36", 1.5}};
    for (const auto &[Firmware, Expected] : Cases) {
        SCOPED_TRACE(Firmware);
        Open(Firmware, [](TLogItemFlags &F) { F.LogDemand = true; });
        Form->CTRatio = 10;
        Form->PrimaryReadings = true;
        // The powers are not answered, so the test looks at the value and not at LogValid.
        Answer(0x4600, Currents);
        EXPECT_DOUBLE_EQ(Value(liDemand, 3), Expected);
    }
}

TEST_F(VarnikReadingCaptureTest, EnergyOrderResolutionAndTwoParts)
{
    // Nine 32-bit counters of two words each. The log order differs from the register order: Es,
    // last in the block at word 16, goes to column 4 and Ep_total from word 8 to column 5.
    QVector<quint16> Totals = Block(18);
    PutLong(Totals, 0, 12345);   // Ep_imp
    PutLong(Totals, 8, 999);     // Ep_total
    PutLong(Totals, 16, 777);    // Es
    // Fifteen counters, five quantities for each of three phases. After the nine totals they fill
    // columns 9 to 23, grouped by quantity: the import of B at word 4 follows that of A in column
    // 10, and the export of A at word 2 comes in column 12.
    QVector<quint16> Phases = Block(30);
    PutLong(Phases, 0, 10);   // Ep_imp A
    PutLong(Phases, 2, 20);   // Ep_exp A
    PutLong(Phases, 4, 30);   // Ep_imp B
    PutLong(Phases, 28, 90);  // Es C

    Open("3.01", [](TLogItemFlags &F) { F.LogEnergy = true; });
    Answer(0x4048, Totals);
    EXPECT_TRUE(Form->LogValid[liEnergy]);   // no per-phase energies below 3.02
    EXPECT_DOUBLE_EQ(Value(liEnergy, 0), 1234.5);
    EXPECT_DOUBLE_EQ(Value(liEnergy, 4), 77.7);   // Es, not Ep_total
    EXPECT_DOUBLE_EQ(Value(liEnergy, 5), 99.9);

    Open("3.02", [](TLogItemFlags &F) { F.LogEnergy = true; });
    // Kind 1 counts in thousandths, so 12345 becomes 12.345; the window above, with its kind left
    // as made, counts in tenths and gives 1234.5.
    Form->EnergyReadingKind = 1;
    Answer(0x4620, Phases);
    EXPECT_FALSE(Form->LogValid[liEnergy]);
    Answer(0x4048, Totals);
    EXPECT_TRUE(Form->LogValid[liEnergy]);
    EXPECT_DOUBLE_EQ(Value(liEnergy, 0), 12.345);
    EXPECT_DOUBLE_EQ(Value(liEnergy, 9), 0.01);
    EXPECT_DOUBLE_EQ(Value(liEnergy, 10), 0.03);   // imports of A, B, C first
    EXPECT_DOUBLE_EQ(Value(liEnergy, 12), 0.02);   // then exports
    EXPECT_DOUBLE_EQ(Value(liEnergy, 23), 0.09);

    // All bits set is -1 as a signed number, hence -0.1 in tenths. Read as unsigned it would be
    // 429496729.5.
    PutLong(Totals, 0, 0xFFFFFFFF);   // signed from 3.01
    Open("3.01", [](TLogItemFlags &F) { F.LogEnergy = true; });
    Answer(0x4048, Totals);
    EXPECT_DOUBLE_EQ(Value(liEnergy, 0), -0.1);
}

TEST_F(VarnikReadingCaptureTest, CounterNeedsStatesAndCountersInEitherOrder)
{
    QVector<quint16> Counters = Block(56);
    // Two words an input, so input 3 starts at word 6. 70000 exceeds 16 bits, so the result is
    // right only if both words are used.
    PutLong(Counters, 6, 70000);   // input 3
    QVector<bool> States(28, false);
    // The states count from 0, so index 2 is input 3, whereas the counter item holds input 3 in
    // column 3.
    States[2] = true;
    for (bool StatesFirst : {false, true}) {
        SCOPED_TRACE(StatesFirst ? "states first" : "counters first");
        Open("3.01", [](TLogItemFlags &F) { F.LogCounter = true; });
        if (StatesFirst)
            Form->HandleReadInputs(0, States);
        else
            Answer(0x4349, Counters);
        EXPECT_FALSE(Form->LogValid[liCounter]);
        if (StatesFirst)
            Answer(0x4349, Counters);
        else
            Form->HandleReadInputs(0, States);
        EXPECT_TRUE(Form->LogValid[liCounter]);
        EXPECT_DOUBLE_EQ(Value(liCounter, 3), 70000.0);
        EXPECT_TRUE(Form->CounterInputState.at(2));
        EXPECT_FALSE(Form->LogValid[liPulseInput]);
    }
    // A short answer sets only the states it has.
    Form->CounterInputState.fill(true);
    // The states were all set to true just before, so exactly the eight answered ones can be false
    // afterwards.
    Form->HandleReadInputs(0, QVector<bool>(8, false));
    EXPECT_EQ(Form->CounterInputState.count(false), 8);
}

TEST_F(VarnikReadingCaptureTest, PulseInputsOfNamedChannelsTimesTheirRatio)
{
    // Channels count from 0 with two words each, so words 0, 2 and 4 belong to channels 0, 1 and
    // 2. For channel 0 the result is 1001 * 0.5 = 500.5.
    QVector<quint16> Counters = Block(56);
    PutLong(Counters, 0, 1001);
    PutLong(Counters, 2, 5);
    PutLong(Counters, 4, 8);
    Open("3.01", [](TLogItemFlags &F) { F.LogPulseInput = true; });
    Form->PulseInputChannels[0].Name = QStringLiteral("Water");
    Form->PulseInputChannels[0].Ratio = QStringLiteral("0.5");
    // A marker: if the unnamed channel were captured, its count of 5 would replace the 42.
    Form->LogValues[liPulseInput][1] = 42;   // unnamed: kept
    Form->PulseInputChannels[2].Name = QStringLiteral("Gas");
    Form->PulseInputChannels[2].Ratio = QStringLiteral("abc");
    Answer(0x4349, Counters);
    EXPECT_TRUE(Form->LogValid[liPulseInput]);
    EXPECT_DOUBLE_EQ(Value(liPulseInput, 0), 500.5);
    EXPECT_DOUBLE_EQ(Value(liPulseInput, 1), 42.0);
    EXPECT_TRUE(std::isnan(Value(liPulseInput, 2)));   // a ratio that is no number: no value
}

TEST_F(VarnikReadingCaptureTest, AnalogInputsAreRatioTimesRawMinusOffset)
{
    QVector<quint16> W = Block(24);
    // The raw values start at word 4, so words 4, 5 and 7 are channels 0, 1 and 3.
    W[4] = 1000;
    W[5] = 7;
    W[7] = 3;
    Open("3.01", [](TLogItemFlags &F) { F.LogAnalogInput = true; });
    // The offset is taken off after the ratio is applied: 2 * 1000 - 4 = 1996, where 2 * (1000 -
    // 4) would give 1992. Channel 3 likewise gives 0.1 * 3 - 0.5 = -0.2.
    Form->AnalogInputChannels[0].Ratio = QStringLiteral("2");
    Form->AnalogInputChannels[0].Offset = QStringLiteral("4");
    // An offset that is no number empties this channel alone; the item still becomes valid.
    Form->AnalogInputChannels[1].Offset = QStringLiteral("x");
    Form->AnalogInputChannels[3].Ratio = QStringLiteral("0.1");
    Form->AnalogInputChannels[3].Offset = QStringLiteral("0.5");
    Answer(0x4381, W);
    EXPECT_TRUE(Form->LogValid[liAnalogInput]);
    EXPECT_DOUBLE_EQ(Value(liAnalogInput, 0), 1996.0);
    EXPECT_TRUE(std::isnan(Value(liAnalogInput, 1)));
    EXPECT_DOUBLE_EQ(Value(liAnalogInput, 2), 0.0);
    EXPECT_DOUBLE_EQ(Value(liAnalogInput, 3), -0.2);
}

TEST_F(VarnikReadingCaptureTest, HarmonicsFillSpectraAndTheTHDColumns)
{
    // 34 words a phase: 30 harmonics from the 2nd on, then odd THD, even THD, crest factor and
    // THFF. Phase B therefore starts at word 34 and C at word 68.
    QVector<quint16> Voltage = Block(102);
    Voltage[0] = 12345;   // A, 2nd harmonic
    Voltage[34] = 100;    // B, 2nd
    Voltage[68] = 7;      // C, 2nd
    Voltage[30] = 250;    // A odd THD
    Voltage[31] = 120;    // A even THD
    Voltage[32] = 1414;   // A crest factor
    Voltage[33] = 5;      // A THFF
    Voltage[98] = 333;    // C odd THD
    // 33 words a phase, since the 30 harmonics are followed by just three figures: odd THD, even
    // THD and K factor.
    QVector<quint16> Current = Block(99);
    Current[0] = 500;
    Current[33] = 600;
    Current[66] = 700;
    Current[30] = 300;    // A odd THD
    Current[32] = 25;     // A K factor
    Current[98] = 31;     // C K factor
    QVector<quint16> Totals = Block(8);
    Totals[0] = 345;
    Totals[7] = 10000;
    // 32 words a phase, so word 95 is the last one of phase C.
    QVector<quint16> High = Block(96);
    High[95] = 1;

    // Both flags are on because the blocks at 0x4062 and 0x40C8 each feed a spectrum and the THD
    // columns.
    Open("3.01", [](TLogItemFlags &F) { F.LogTHD = F.LogSpectrum = true; });
    Answer(0x405A, Totals);
    Answer(0x4062, Voltage);
    Answer(0x40C8, Current);
    Answer(0x4500, High);
    Answer(0x4560, High);
    for (LogItem Item : {liTHD, liVHS, liIHS, liVHS32, liIHS32})
        EXPECT_TRUE(Form->LogValid[Item]) << Item;
    // The spectra keep just the 30 harmonics of each phase, so B begins at column 30 and C at
    // column 60. Raw values are hundredths: 12345 is 123.45.
    EXPECT_DOUBLE_EQ(Value(liVHS, 0), 123.45);
    EXPECT_DOUBLE_EQ(Value(liVHS, 30), 1.0);
    EXPECT_DOUBLE_EQ(Value(liVHS, 60), 0.07);
    EXPECT_DOUBLE_EQ(Value(liIHS, 30), 6.0);
    EXPECT_DOUBLE_EQ(Value(liIHS, 60), 7.0);
    EXPECT_DOUBLE_EQ(Value(liVHS32, 95), 0.01);
    EXPECT_DOUBLE_EQ(Value(liIHS32, 95), 0.01);
    // Columns 0 to 7 are the totals, 8 to 19 four voltage figures a phase, and 20 to 28 three
    // current figures a phase. The odd THD of C is thus 8 + 2 * 4 = 16. Most raw values are
    // hundredths, but the crest factor is in thousandths (1414 is 1.414) and the K factor in
    // tenths (25 is 2.5).
    const std::pair<int, double> THD[] = {{0, 3.45}, {7, 100.0}, {8, 2.5}, {9, 1.2}, {10, 0.05},
                                          {11, 1.414}, {16, 3.33}, {20, 3.0}, {22, 2.5}, {28, 3.1}};
    for (const auto &[Position, Expected] : THD)
        EXPECT_DOUBLE_EQ(Value(liTHD, Position), Expected) << Position;
}

TEST_F(VarnikReadingCaptureTest, PhaseAnglesByFirmwareAndWiring)
{
    QVector<quint16> W = Block(9);
    // Signed tenths of a degree, sent as 16-bit words: -1200 is -120 degrees. The nine values all
    // differ, so an expected angle shows which word it came from.
    const qint16 Angles[9] = {1200, -1200, 300, 1500, -900, 1800, 450, -750, 1650};
    for (int I = 0; I < 9; ++I)
        W[I] = quint16(Angles[I]);
    struct Case
    {
        const char *Firmware;
        bool LineToLine;
        double Expected[6];
    };
    // Column 0 is the reference and always 0. Normally columns 1 to 5 take words 0 to 4. Only the
    // older firmware with line-to-line wiring takes words 5 to 8 instead, as 180, 45, -75 and 165,
    // with column 2 fixed at 0.
    const Case Cases[] = {
        {"3.01", true, {0, 120, -120, 30, 150, -90}},
        {"2.90", false, {0, 120, -120, 30, 150, -90}},
        {"2.90", true, {0, 180, 0, 45, -75, 165}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Firmware);
        Open(C.Firmware, [](TLogItemFlags &F) { F.LogPhaseAngle = true; });
        Form->LineToLineWiring = C.LineToLine;
        Answer(0x42A0, W);
        EXPECT_TRUE(Form->LogValid[liPhaseAngle]);
        for (int P = 0; P < 6; ++P)
            EXPECT_DOUBLE_EQ(Value(liPhaseAngle, P), C.Expected[P]) << P;
    }
    // The page's angles are kept whether logging or not.
    Form->EndLogCycle();
    // Arrives as 65531 and must be kept as -5, still in tenths, not as the degrees that are
    // logged.
    W[0] = quint16(-5);
    Answer(0x42A0, W);
    EXPECT_EQ(Form->PhaseAngles[0], -5);
    EXPECT_EQ(Form->PhaseAngles[8], 1650);
}

// A value without a number is logged empty (NaN); the rest of the item still arrives.
TEST_F(VarnikReadingCaptureTest, AValueWithoutANumberLeavesOnlyThatValueEmpty)
{
    // The NaN takes the place of V AN, so column 0 must be empty while the voltage V AB and the
    // frequency from the same block keep their values.
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    Open("3.01", [](TLogItemFlags &F) { F.LogRealTime = true; });
    Form->PrimaryReadings = true;
    Answer(0x4000, RealTimeBlock(NaN));
    EXPECT_TRUE(Form->LogValid[liRealTime]);
    EXPECT_TRUE(std::isnan(Value(liRealTime, 0)));
    EXPECT_DOUBLE_EQ(Value(liRealTime, 4), 400.0);
    EXPECT_DOUBLE_EQ(Value(liRealTime, 28), 50.02);

    // Secondary readings with an unusable PT ratio: voltages and powers have no value.
    Open("3.01", [](TLogItemFlags &F) { F.LogRealTime = true; });
    // A ratio of 0 has to give no value rather than a reading of 0. Currents and power factor
    // don't use the PT ratio, so columns 8 and 24 keep their numbers.
    Form->PTRatio = 0;
    QVector<quint16> W = RealTimeBlock();
    // An infinite reading is logged as NaN too; word 20 is column 9, next to the intact I A in
    // column 8.
    PutFloat(W, 20, std::numeric_limits<float>::infinity());   // I B
    Answer(0x4000, W);
    EXPECT_TRUE(Form->LogValid[liRealTime]);
    EXPECT_TRUE(std::isnan(Value(liRealTime, 0)));
    EXPECT_TRUE(std::isnan(Value(liRealTime, 12)));
    EXPECT_TRUE(std::isnan(Value(liRealTime, 9)));
    EXPECT_DOUBLE_EQ(Value(liRealTime, 8), 0.4568);
    EXPECT_DOUBLE_EQ(Value(liRealTime, 24), 0.988);
}
