// The Ostrelin logging cycle: the reads the enabled items queue (and the count the logging
// budget takes), the values each block logs as its display texts read back, and what stays
// unlogged.
#include "OstrelinWriterSupport.h"

#include "logging/LogOptions.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace OstrelinTest;

namespace {

// Checks a logging cycle from both ends: which block reads the enabled items queue, and which
// numbers the answers leave in LogValues. The tests set the item flags, call StartLogCycle and
// then hand register blocks straight to HandleReadRegisters, with no polling between. Flags and
// options have to be set before the cycle starts, since the queue is built from them, and answers
// that come before it log nothing.
struct ReadsCase
{
    const char *Name;
    TLogItemFlags Flags;
    bool OnlyLogTHD;
    const char *Reads;
};

// The five flags are positional and all bool, so a swapped pair still compiles; the order is real
// time, demand, energy, THD, spectrum.
TLogItemFlags Items(bool RealTime, bool Demand, bool Energy, bool THD, bool Spectrum)
{
    TLogItemFlags F;
    F.LogRealTime = RealTime;
    F.LogDemand = Demand;
    F.LogEnergy = Energy;
    F.LogTHD = THD;
    F.LogSpectrum = Spectrum;
    return F;
}

void PrintTo(const ReadsCase &C, std::ostream *Out)
{
    *Out << C.Name;
}

// Each read is a hex start address and a decimal register count. Real time and demand share the
// block at 0x0130, so both together still cost one read. 0x0170 plus 102 is 0x01D6, so the last
// two reads adjoin; their 201 registers are more than the 125 one Modbus read may return.
// OnlyLogTHD drops them for THD but not for the spectrum.
const ReadsCase ReadsCases[] = {
    {"Nothing", Items(false, false, false, false, false), false, ""},
    {"RealTime", Items(true, false, false, false, false), false, "0130x36"},
    {"Demand", Items(false, true, false, false, false), false, "0130x36"},
    {"RealTimeAndDemand", Items(true, true, false, false, false), false, "0130x36"},
    {"Energy", Items(false, false, true, false, false), false, "0156x16"},
    {"THD", Items(false, false, false, true, false), false, "0168x8 0170x102 01D6x99"},
    {"OnlyTHD", Items(false, false, false, true, false), true, "0168x8"},
    {"Spectrum", Items(false, false, false, false, true), true, "0170x102 01D6x99"},
    {"All", Items(true, true, true, true, true), true, "0130x36 0156x16 0168x8 0170x102 01D6x99"},
};

// The number a log file writes for a value.
QString Shown(double Value)
{
    // Fifteen digits keep 429496729.5 whole, where the default six would give 4.29497e+08, and
    // still round off binary noise. NaN becomes an empty text, which can be compared, while NaN
    // never equals itself.
    return std::isnan(Value) ? QString() : QString::number(Value, 'g', 15);
}

QStringList ShownAll(const QVector<double> &Values)
{
    QStringList Out;
    for (double V : Values)
        Out << Shown(V);
    return Out;
}

class OstrelinLogging : public ::testing::Test
{
protected:
    // Every block of the simulated meter's reading image, as its answers.
    static void AnswerReadings(TFormOstrelinForm &Form)
    {
        // The word counts must match the reads: 36, 16, 8, 102 and 99. "1*30" stands for thirty
        // words of 1, so each group in the fourth block has 34 words, and the last group of the
        // fifth has 33.
        Form.HandleReadRegisters(0x0130, Words("5002 2301 2302 2303 2302 3999 4000 4001 4000 1234 500 1 12 "
                                               "100 1000 1 2 -100 3 4 10 20 1500 30 0 65535 1000 -500 "
                                               "999 0 1000 12 76 100 200 300"));
        Form.HandleReadRegisters(0x0156, Words("18 54919 0 2345 1 33229 0 10 65535 65535 0 0 0 7 0 8"));
        Form.HandleReadRegisters(0x0168, Words("250 300 10000 9999 123 0 5 777"));
        Form.HandleReadRegisters(0x0170, Words("1*30 110 120 1414 130 2*30 210 220 1500 230 3*30 310 320 1732 330"));
        Form.HandleReadRegisters(0x01D6, Words("4*30 410 420 15 5*30 510 520 25 6*30 610 620 99"));
    }

    TProgramContext Context;   // the link's and so its windows'
    // Declared after Context because its constructor takes it; members are destroyed in reverse,
    // so the link goes first.
    Link Serial{false, true, Context};
};

class OstrelinLogReads : public OstrelinLogging, public ::testing::WithParamInterface<ReadsCase>
{
};

}  // namespace

TEST_P(OstrelinLogReads, TheItemsQueueTheirReadsAndCountThem)
{
    const ReadsCase &C = GetParam();
    Context.LogOptions.OnlyLogTHD = C.OnlyLogTHD;
    auto Form = ReadWindow(omS, &Serial);
    Form->LogItemFlags = C.Flags;
    const QStringList Expected = Reads(C.Reads);
    // Asked before StartLogCycle, so the count has to come from the flags and options and not from
    // a queue already filled.
    EXPECT_EQ(Form->LogQueryCount(), Expected.size());
    EXPECT_EQ(Form->StartLogCycle(), !Expected.isEmpty());
    EXPECT_EQ(Form->PriorityQueue, Expected);
    EXPECT_EQ(Form->InLogCycle, !Expected.isEmpty());
}

// GoogleTest accepts only letters, digits and underscores here, and no duplicates, which limits
// the Name column of the table.
INSTANTIATE_TEST_SUITE_P(Items, OstrelinLogReads, ::testing::ValuesIn(ReadsCases),
                         [](const auto &Info) { return std::string(Info.param.Name); });

TEST_F(OstrelinLogging, ACycleLogsTheNumbersThePagesShow)
{
    auto Form = ReadWindow(omS, &Serial);
    Form->LogItemFlags = Items(true, true, true, true, true);
    ASSERT_TRUE(Form->StartLogCycle());
    AnswerReadings(*Form);
    for (LogItem Item : {liRealTime, liDemand, liEnergy, liTHD, liVHS, liIHS})
        EXPECT_TRUE(Form->LogValid[Item]) << Item;
    EXPECT_EQ(ShownAll(Form->LogValues[liRealTime]), OstrelinLoggedRealTime());
    EXPECT_EQ(ShownAll(Form->LogValues[liDemand]), (QStringList{"40", "80", "120"}));
    // Each value is a register pair, high word first, in tenths: 18 and 54919 give 18 * 65536 +
    // 54919 = 1234567, logged as 123456.7. The pair 65535 65535 shows that the value is unsigned.
    EXPECT_EQ(ShownAll(Form->LogValues[liEnergy]),
              (QStringList{"123456.7", "234.5", "9876.5", "1", "429496729.5", "0", "0.7", "0.8"}));
    EXPECT_EQ(ShownAll(Form->LogValues[liTHD]), OstrelinLoggedTHD());
    EXPECT_EQ(Form->LogValues[liVHS].size(), 90);
    // Hundredths, thirty per phase: the word 1 logs as 0.01, index 30 opens the second group and
    // index 89 closes the third.
    EXPECT_EQ(Form->LogValues[liVHS].at(0), 0.01);
    EXPECT_EQ(Form->LogValues[liVHS].at(30), 0.02);
    EXPECT_EQ(Form->LogValues[liVHS].at(89), 0.03);
    EXPECT_EQ(Form->LogValues[liIHS].at(59), 0.05);
}

TEST_F(OstrelinLogging, OnlyTHDLeavesTheDetailsAt0)
{
    Context.LogOptions.OnlyLogTHD = true;
    auto Form = ReadWindow(omS, &Serial);
    Form->LogItemFlags = Items(false, false, false, true, false);
    // Filled with 7 so that the zeros expected below must have been written by the cycle and
    // cannot be left from construction.
    Form->LogValues[liTHD].fill(7.0);
    ASSERT_TRUE(Form->StartLogCycle());
    EXPECT_EQ(Form->PriorityQueue.size(), 1);
    Form->HandleReadRegisters(0x0168, Words("250 300 10000 9999 123 0 5 777"));
    EXPECT_TRUE(Form->LogValid[liTHD]);
    EXPECT_EQ(ShownAll(Form->LogValues[liTHD]).mid(0, 8), OstrelinLoggedTHD().mid(0, 8));
    // The array holds 29 values: 8 from the block at 0x0168 and 21 details, which are not read
    // here.
    EXPECT_EQ(Form->LogValues[liTHD].mid(8), QVector<double>(21, 0.0));
}

TEST_F(OstrelinLogging, NothingIsLoggedOutsideACycleOrOfAnItemSwitchedOff)
{
    auto Form = ReadWindow(omS, &Serial);
    Form->LogItemFlags = Items(true, false, false, false, false);
    AnswerReadings(*Form);
    EXPECT_EQ(Form->LogValues[liRealTime], QVector<double>(32, 0.0));
    ASSERT_TRUE(Form->StartLogCycle());
    AnswerReadings(*Form);
    EXPECT_TRUE(Form->LogValid[liRealTime]);
    // Demand arrives in the same block as real time, so only its flag keeps it out of the log.
    EXPECT_FALSE(Form->LogValid[liDemand]);
    EXPECT_FALSE(Form->LogValid[liTHD]);
    EXPECT_EQ(Form->LogValues[liDemand], QVector<double>(3, 0.0));
}

TEST_F(OstrelinLogging, ARealTimeBlockOf35RegistersChangesNoValue)
{
    auto Form = ReadWindow(omS, &Serial);
    Form->LogItemFlags = Items(true, true, false, false, false);
    ASSERT_TRUE(Form->StartLogCycle());
    // One register short of the 36 the read asks for. With 1000 in each, a block taken in part
    // would leave values other than 0.
    Form->HandleReadRegisters(0x0130, QVector<quint16>(35, 1000));
    EXPECT_FALSE(Form->LogValid[liRealTime]);
    EXPECT_EQ(Form->LogValues[liRealTime], QVector<double>(32, 0.0));
}

TEST_F(OstrelinLogging, AValueARatioCannotScaleIsLoggedAsNoValue)
{
    auto Form = ReadWindow(omS, &Serial);
    // The General block's 19 words, with zeros from the fourth to the seventh. Voltages and powers
    // then have no usable ratio, yet the current word 1234 still logs as 123.4.
    Form->HandleReadRegisters(0x0100, Words("1234 5 9600 0 0 0 0 100 500 0*10"));
    Form->LogItemFlags = Items(true, false, false, false, false);
    ASSERT_TRUE(Form->StartLogCycle());
    AnswerReadings(*Form);
    EXPECT_TRUE(std::isnan(Form->LogValues[liRealTime].at(0)));    // a voltage
    EXPECT_TRUE(std::isnan(Form->LogValues[liRealTime].at(12)));   // a power
    EXPECT_EQ(Form->LogValues[liRealTime].at(8), 123.4);           // a current
    // The log order is not the register order: 5002 is the first word of the block but logs at
    // index 28.
    EXPECT_EQ(Form->LogValues[liRealTime].at(28), 50.02);          // the frequency
}

TEST_F(OstrelinLogging, TheFamilysArraysAndTemplate)
{
    auto Form = NewForm(omBasic, &Serial);
    EXPECT_EQ(Form->LogTemplateName, "Mon_Ostrelin");
    const std::pair<LogItem, int> Sizes[] = {{liRealTime, 32}, {liDemand, 3}, {liEnergy, 8},
                                             {liTHD, 29},      {liVHS, 90},   {liIHS, 90}};
    for (auto [Item, Size] : Sizes)
        EXPECT_EQ(Form->LogValues[Item].size(), Size) << Item;
    EXPECT_EQ(Form->windowTitle(), "Ostrelin (COM4,5)");
    // No settings have been read in this window, so both ratios are still at their starting value.
    EXPECT_EQ(Form->PTRatio, 1.0);
    EXPECT_EQ(Form->CTRatio, 1.0);
}
