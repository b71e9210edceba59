// The reads a Varnik logging cycle queues, the count the logging budget is judged by, and the
// state a cycle starts from.
#include "logging/LogOptions.h"
#include "VarnikTestSupport.h"

#include "FakeClock.h"
#include "series/varnik/VarnikRegisterBlocks.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VarnikTest;

namespace {

// Switch letters: R Real-Time, D Demand, E Energy, T Energy(TOU), P PulseInput, C Counter,
// A AnalogInput, H THD, S spectrum, G PhaseAngle.
TLogItemFlags Switches(const char *Letters)
{
    // A letter without a case is passed over, and order and repeats make no difference. "RD" sets
    // LogRealTime and LogDemand and leaves the other flags at their defaults.
    TLogItemFlags F;
    for (const char *L = Letters; *L; ++L) {
        switch (*L) {
        case 'R': F.LogRealTime = true; break;
        case 'D': F.LogDemand = true; break;
        case 'E': F.LogEnergy = true; break;
        case 'T': F.LogEnergyTOU = true; break;
        case 'P': F.LogPulseInput = true; break;
        case 'C': F.LogCounter = true; break;
        case 'A': F.LogAnalogInput = true; break;
        case 'H': F.LogTHD = true; break;
        case 'S': F.LogSpectrum = true; break;
        case 'G': F.LogPhaseAngle = true; break;
        }
    }
    return F;
}

// The fake clock goes in before a test body makes its form, so a time the cycle takes can be
// compared exactly. Context stands above Serial because members are built in the order of
// declaration and the link is constructed with the context.
class VarnikLogCycleTest : public ::testing::Test
{
protected:
    void SetUp() override { Clock.install(); }

    FakeClock Clock;
    TProgramContext Context;   // the link's and so its windows'
    Link Serial{false, true, Context};
};

// The count as the logging budget states it, independent of the table of reads.
int BudgetCount(const TLogItemFlags &F, const QString &Firmware, int Model, bool Spectrum32,
                bool OnlyTHD)
{
    // Takes the 32nd-harmonic choice as an argument, because that depends on the detected model
    // while the TOU rule below depends on the configured one.
    int Count = 0;
    // Real-time and demand values come in the same read, 4000x72, so one switch or both count as
    // one.
    if (F.LogRealTime || F.LogDemand)
        Count += 1;
    // The firmware is compared as text, which orders versions of one digit, a point and two digits
    // correctly. An empty text sorts before them all and so counts as the oldest firmware.
    if (F.LogDemand && Firmware >= QLatin1String("1.40"))
        Count += 1;
    // From 3.02 on the energy switch needs 4620x30 besides 4048x18.
    if (F.LogEnergy)
        Count += Firmware >= QLatin1String("3.02") ? 2 : 1;
    // On another model the switch adds nothing, so TOU energy alone gives a count of 0 and no
    // cycle opens.
    if (F.LogEnergyTOU && Model == imB)
        Count += 1;
    // The counter needs the function-02 read of the inputs as well as 4349x56, and pulse input
    // shares the latter. P gives 1, while C and PC both give 2.
    if (F.LogPulseInput || F.LogCounter)
        Count += F.LogCounter ? 2 : 1;
    Count += int(F.LogAnalogInput) + int(F.LogTHD) + int(F.LogPhaseAngle);
    // THD brings the spectrum reads along unless only THD is wanted, but the spectrum switch asks
    // for them whatever that option says. THD and spectrum with OnlyTHD and Spectrum32 set count 1
    // + 4 = 5.
    if ((F.LogTHD && !OnlyTHD) || F.LogSpectrum)
        Count += Spectrum32 ? 4 : 2;
    return Count;
}

}  // namespace

TEST_F(VarnikLogCycleTest, ReadsPerSwitchesFirmwareAndModel)
{
    struct Case
    {
        const char *Switches;
        const char *Firmware;
        int Model;
        bool OnlyTHD;
        const char *Expected;
    };
    // A read is written as its hexadecimal start, an x and the decimal number of registers; "2:"
    // in front marks function 02. So 4062x102 ends just before 40C8, where the next read begins.
    const Case Cases[] = {
        {"P", "3.01", imA, false, "4349x56"},
        {"C", "3.01", imA, false, "2:0000x28 4349x56"},
        {"PC", "3.01", imA, false, "2:0000x28 4349x56"},
        {"D", "1.30", imA, false, "4000x72"},
        {"D", "1.40", imA, false, "4000x72 4600x6"},
        {"RD", "1.40", imA, false, "4000x72 4600x6"},
        {"E", "3.01", imA, false, "4048x18"},
        {"E", "3.02", imA, false, "4620x30 4048x18"},
        {"T", "3.01", imA, false, ""},
        {"T", "3.01", imB, false, "7200x52"},
        {"H", "3.01", imA, false, "405Ax8 4062x102 40C8x99"},
        {"H", "3.01", imA, true, "405Ax8"},
        {"HS", "3.01", imA, true, "405Ax8 4062x102 40C8x99 4500x96 4560x96"},
        {"S", "2.90", imBase, false, "4062x102 40C8x99"},
        {"S", "3.01", imBase, false, "4062x102 40C8x99 4500x96 4560x96"},
        {"S", "2.90", imA, false, "4062x102 40C8x99 4500x96 4560x96"},
        {"A", "3.01", imA, false, "4381x24"},
        {"G", "3.01", imA, false, "42A0x9"},
        {"RDETPCAHSG", "3.02", imB, false,
         "4000x72 4600x6 4620x30 4048x18 7200x52 2:0000x28 4349x56 4381x24 405Ax8 4062x102 "
         "40C8x99 4500x96 4560x96 42A0x9"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Switches) + " " + C.Firmware + " model " + std::to_string(C.Model));
        // Each row gets its own form, but all rows share the context, which is why the THD option
        // is set again for every row.
        auto Form = NewForm(C.Model, QString::fromLatin1(C.Firmware), &Serial);
        Form->LogItemFlags = Switches(C.Switches);
        Context.LogOptions.OnlyLogTHD = C.OnlyTHD;
        const QStringList Expected = Reads(C.Expected);
        // The count is taken before the cycle starts and must already match the queue. With
        // nothing to read, as for "T" on imA, StartLogCycle returns false and InLogCycle stays
        // false.
        EXPECT_EQ(Form->LogQueryCount(), Expected.size());
        EXPECT_EQ(Form->StartLogCycle(), !Expected.isEmpty());
        EXPECT_EQ(Form->PriorityQueue, Expected);
        EXPECT_EQ(Form->InLogCycle, !Expected.isEmpty());
    }
}

// For every combination of the ten switches, firmware, configured and detected model and the
// THD option: the cycle queues exactly as many reads as the budget counts.
TEST_F(VarnikLogCycleTest, QueuedReadsEqualTheCountForEveryCombination)
{
    // The versions lie on both sides of the limits at 1.40, 3.01 and 3.02, and the empty text
    // stands for a firmware not known.
    const char *const Firmwares[] = {"", "1.30", "1.40", "2.90", "3.01", "3.02"};
    auto Form = NewForm(imA, QString(), &Serial);
    int Checked = 0;
    for (const char *Firmware : Firmwares)
        for (int Model = imBase; Model <= imC; ++Model)
            for (int Detected : {Model, int(imBase)})
                for (bool OnlyTHD : {false, true})
                    for (int Bits = 0; Bits < 1024; ++Bits) {
                        TLogItemFlags F;
                        // The order of this array gives each switch its bit, which is needed to
                        // read a failure message: switches 130 is 2 + 128, so LogDemand and
                        // LogTHD.
                        bool *Switch[] = {&F.LogRealTime, &F.LogDemand, &F.LogEnergy,
                                          &F.LogEnergyTOU, &F.LogPulseInput, &F.LogCounter,
                                          &F.LogAnalogInput, &F.LogTHD, &F.LogSpectrum,
                                          &F.LogPhaseAngle};
                        for (int I = 0; I < 10; ++I)
                            *Switch[I] = (Bits >> I) & 1;
                        Form->FirmwareText = QString::fromLatin1(Firmware);
                        Form->SubType = Model;
                        Form->DetectedSubType = Detected;
                        Form->LogItemFlags = F;
                        // One form serves all combinations, so the queue and the cycle flag of the
                        // previous round have to go before the next count and start.
                        Form->PriorityQueue.clear();
                        Form->InLogCycle = false;
                        Context.LogOptions.OnlyLogTHD = OnlyTHD;
                        // The detected model decides here, not the configured one: firmware 2.90
                        // with SubType imA but imBase detected gets two spectrum reads, not four.
                        const bool Spectrum32 =
                            F.LogSpectrum && !(Form->FirmwareText < QLatin1String("3.01") && Detected == imBase);
                        const int Count = Form->LogQueryCount();
                        ASSERT_EQ(Count, BudgetCount(F, Form->FirmwareText, Model, Spectrum32, OnlyTHD))
                            << Firmware << " model " << Model << " detected " << Detected
                            << " switches " << Bits << " only THD " << OnlyTHD;
                        // Checked ahead of StartLogCycle, so the count alone must already have
                        // settled the flag.
                        ASSERT_EQ(Form->LogItemFlags.LogSpectrum32, Spectrum32);
                        ASSERT_EQ(Form->StartLogCycle(), Count > 0);
                        ASSERT_EQ(Form->PriorityQueue.size(), Count);
                        ++Checked;
                    }
    // 98304 rounds, which shows that no loop ran short. For imBase the two detected models are the
    // same, so its rounds run twice.
    EXPECT_EQ(Checked, 6 * 4 * 2 * 2 * 1024);
}

TEST_F(VarnikLogCycleTest, UnknownModelOpensNoCycleButIsCounted)
{
    auto Form = NewForm(imA, QStringLiteral("3.01"), &Serial);
    Form->LogItemFlags = Switches("RS");
    Form->ModelUnknown = true;
    Form->DetectedSubType = imUnknown;
    // One real-time read and four spectrum reads: the detected model is not imBase, so the longer
    // spectrum applies. Counting works without a known model; only the start is refused.
    EXPECT_EQ(Form->LogQueryCount(), 5);
    EXPECT_FALSE(Form->StartLogCycle());
    EXPECT_TRUE(Form->PriorityQueue.isEmpty());
    EXPECT_FALSE(Form->InLogCycle);
    EXPECT_TRUE(Form->LogItemFlags.LogSpectrum32);
}

TEST_F(VarnikLogCycleTest, AStartedCycleBeginsFromClearedParts)
{
    auto Form = NewForm(imA, QStringLiteral("3.01"), &Serial);
    Form->LogItemFlags = Switches("H");
    // Everything is filled with values a fresh cycle must not show, so a part that is not cleared
    // stands out below.
    Form->LogValues[liTHD].fill(7.0);
    Form->LogValues[liRealTime].fill(7.0);
    Form->LogPartReceived.fill(true);
    Form->LogValid.fill(true);
    Form->CycleLost = 3;
    ASSERT_TRUE(Form->StartLogCycle());
    EXPECT_EQ(Form->LogValues[liTHD], QVector<double>(29, 0.0));
    // Real-time logging is off in this cycle, and its 32 values stay as they were; the 29 THD
    // values are the ones set to zero.
    EXPECT_EQ(Form->LogValues[liRealTime], QVector<double>(32, 7.0));   // kept until overwritten
    for (bool Part : Form->LogPartReceived)
        EXPECT_FALSE(Part);
    for (bool Valid : Form->LogValid)
        EXPECT_FALSE(Valid);
    EXPECT_EQ(Form->CycleLost, 0);
    EXPECT_TRUE(Form->InLogCycle);
    // No line of this test sets the clock, so the expected row time is the moment at which the
    // fake clock starts.
    EXPECT_EQ(Form->RowTime, DateTime::FromQDateTime(QDateTime(QDate(2026, 1, 5), QTime(10, 0))));
}

// Every logging read of function 03 is captured: the table has its block with that length.
TEST_F(VarnikLogCycleTest, EveryLoggingReadHasTheLengthItsCaptureTakes)
{
    // This model, firmware and set of switches queue all 14 reads of the last row in the table
    // test above.
    auto Form = NewForm(imB, QStringLiteral("3.02"), &Serial);
    Form->LogItemFlags = Switches("RDETPCAHSG");
    ASSERT_TRUE(Form->StartLogCycle());
    for (const QString &Read : Form->PriorityQueue) {
        SCOPED_TRACE(Read.toStdString());
        quint16 Start = 0;
        int Count = 0;
        if (!ParseRead(Read, Start, Count))
            continue;   // the function-02 read of the input states
        int RunIndex = 0;
        // The lookup's RunIndex goes on to the length check, so the two calls belong together in
        // this order. The assertion between them stops the test before a missing row is used.
        const TVarnikRegisterBlock *Row = FindVarnikRegisterBlock(Start, RunIndex);
        ASSERT_NE(Row, nullptr);
        EXPECT_NE(Row->Capture, nullptr);
        EXPECT_TRUE(VarnikBlockLengthFits(*Row, RunIndex, Count));
    }
}
