// Tesmo logging cycles: the reads a cycle queues per item, map and model with their count, and
// the readings they bring into the logging arrays (completion of the items that take several
// reads, the displayed precision, values without a number).
#include "ShortRequests.h"
#include "TesmoTestSupport.h"

#include "comm/protocol/glbMain.h"

#include <QFile>

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using namespace TesmoTest;
using ShortRequest::Requests;

namespace {

using Flag = bool TLogItemFlags::*;

// Member pointers let a test turn on one item by its index, which is also the switch number in a
// failure's trace. LogSpectrum32 is not among them: LogQueryCount works it out from the model and
// firmware.
const Flag Switches[] = {
    &TLogItemFlags::LogRealTime, &TLogItemFlags::LogDemand,   &TLogItemFlags::LogEnergy,
    &TLogItemFlags::LogEnergyTOU, &TLogItemFlags::LogPulseInput, &TLogItemFlags::LogCounter,
    &TLogItemFlags::LogTHD,      &TLogItemFlags::LogSpectrum, &TLogItemFlags::LogPhaseAngle,
};

// Turns on the listed items only and leaves any other flag as it was.
void AllOn(TLogItemFlags &Flags)
{
    for (Flag F : Switches)
        Flags.*F = true;
}

// Each value becomes two registers, high word first: 50.0 is 0x42480000 and gives 0x4248, 0x0000.
// The bits are copied with memcpy because reading a float through an integer pointer is undefined.
QVector<quint16> Floats(std::initializer_list<float> Values)
{
    QVector<quint16> Words;
    for (float V : Values) {
        quint32 Bits;
        std::memcpy(&Bits, &V, sizeof Bits);
        Words << quint16(Bits >> 16) << quint16(Bits & 0xFFFF);
    }
    return Words;
}

// Turns logged values into one text, so a failure shows the whole range at once. NaN, which never
// equals itself, becomes "-", and the six significant digits of QString::number hide rounding
// noise. A Count of -1 runs to the end, and a range past the end gives a shorter text.
QString Joined(const QVector<double> &Values, int From = 0, int Count = -1)
{
    QStringList Texts;
    for (double V : Values.mid(From, Count))
        Texts << (std::isnan(V) ? QStringLiteral("-") : QString::number(V));
    return Texts.join(QLatin1Char(' '));
}

// Gives each test an identified meter without a device: answers are handed straight to the form's
// handlers, and the queue is compared instead of being sent.
class TesmoLogging : public ::testing::Test
{
protected:
    // An identified window of Model at Firmware: the arrays of its map, its first cycle open.
    std::unique_ptr<TFormTesmoForm> Meter(int Model, const char *Firmware,
                                          std::initializer_list<Flag> On)
    {
        // The order matters: the identification answer comes first, then the reads it leads to are
        // dropped so that a cycle's queue starts empty, and the item flags are set last.
        auto Form = NewForm(Model, &Serial, nullptr);
        // Indexed by the model constant, so the entries must stay in the order of lmA to lmD.
        const char *Codes[] = {"FC 3", "FD 4", "FE 5", "FL 6"};
        Form->HandleReadRegisters(0xF000, IdentOf(Codes[Model], Firmware));
        Form->PriorityQueue.clear();
        for (Flag F : On)
            Form->LogItemFlags.*F = true;
        return Form;
    }

    // The forms point to this link. As a member of the fixture it outlives the forms, which are
    // local to the tests.
    Link Serial{false, false};
};

}  // namespace

// For every switch alone and all together, on every model and map, the cycle queues as many
// reads as the count says.
TEST_F(TesmoLogging, TheQueuedReadsAreAsManyAsTheCountSays)
{
    for (const char *Firmware : {"1.50", "2.50", "3.01"}) {
        for (int Model = lmA; Model <= lmD; ++Model) {
            // -1 stands for all switches together. The size is cast to int because against an
            // unsigned size -1 would become a huge number and the loop would not run.
            for (int S = -1; S < int(std::size(Switches)); ++S) {
                SCOPED_TRACE(QStringLiteral("%1 model %2 switch %3").arg(Firmware).arg(Model).arg(S)
                                 .toStdString());
                // A new window each time, so neither flags nor queued reads of the previous switch
                // are left.
                auto Form = Meter(Model, Firmware, {});
                if (S < 0)
                    AllOn(Form->LogItemFlags);
                else
                    Form->LogItemFlags.*Switches[S] = true;
                // Taken before the cycle starts. Where it is 0, because the model has nothing to
                // read for the item, the cycle must be refused and the queue stay empty.
                const int Count = Form->LogQueryCount();
                EXPECT_EQ(Form->StartLogCycle(), Count > 0);
                EXPECT_EQ(Form->PriorityQueue.size(), Count);
                EXPECT_EQ(Form->InLogCycle, Count > 0);
            }
        }
    }
}

// Pins the reads themselves, where the test before only compares their number with the count.
TEST_F(TesmoLogging, ReadsOfAFullCycleInQueueOrder)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        int Count;
        // Each read is its start in hex and its length in decimal, so "2180x98" is 98 registers
        // from 0x2180. "F02:" marks the read of the inputs.
        const char *Reads;
    };
    // With everything on, a Tesmo D still reads only two blocks, whatever its firmware. The seven
    // spectrum reads of the new map follow on without a gap: 0x23E1 plus 62 is 0x241F. In the old
    // map the spectrum lengths change with model and firmware, so a block length belongs to its
    // case.
    const Case Cases[] = {
        {lmC, "3.01", 16,
         "2180x98 2080x84 3500x80 3550x80 35A0x80 F02:0000x4 2160x8 23C0x33 23E1x62 241Fx62 "
         "245Dx62 249Bx62 24D9x62 2517x62 2555x62 238Cx5"},
        {lmD, "1.50", 2, "0130x37 0156x10"},
        {lmD, "2.50", 2, "0130x37 0156x10"},
        {lmD, "3.01", 2, "2180x98 2080x84"},
        {lmA, "2.00", 5, "0130x37 0156x10 0400x6 0406x43 0430x42"},
        {lmB, "2.00", 5, "0130x37 0156x10 0400x6 0406x73 044Ex72"},
        {lmC, "2.00", 6, "0130x37 0156x10 0160x30 0200x50 F02:0000x4 03A0x8"},
        {lmB, "2.50", 8, "0130x37 0156x10 0160x30 F02:0000x4 03A0x8 0400x6 0406x91 0460x90"},
        {lmC, "2.50", 9,
         "0130x37 0156x10 0160x30 0200x50 F02:0000x4 03A0x8 0400x6 0406x91 0460x90"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(QStringLiteral("model %1 %2").arg(C.Model).arg(C.Firmware).toStdString());
        auto Form = Meter(C.Model, C.Firmware, {});
        AllOn(Form->LogItemFlags);
        EXPECT_EQ(Form->LogQueryCount(), C.Count);
        ASSERT_TRUE(Form->StartLogCycle());
        EXPECT_EQ(Form->PriorityQueue.join(QLatin1Char(' ')).toStdString(),
                  Requests(C.Reads).join(QLatin1Char(' ')).toStdString());
    }
}

// Firmware alone does not decide: at "3.01" the Tesmo A and D stay without the higher orders, and
// a Tesmo B has them at "3.01" but not at "2.50".
TEST_F(TesmoLogging, OrdersAbove31OnlyFromThirdGenerationBAndC)
{
    const std::tuple<int, const char *, bool> Cases[] = {
        {lmA, "3.01", false}, {lmB, "3.01", true}, {lmC, "3.20", true}, {lmD, "3.01", false},
        {lmB, "2.50", false},
    };
    for (const auto &[Model, Firmware, With32] : Cases) {
        auto Form = Meter(Model, Firmware, {&TLogItemFlags::LogSpectrum});
        // Called for its side effect of setting LogSpectrum32; the count is not used here.
        Form->LogQueryCount();
        EXPECT_EQ(Form->LogItemFlags.LogSpectrum32, With32) << Model << Firmware;
    }
}

TEST_F(TesmoLogging, NoCycleWithoutAKnownModelOrAnythingToRead)
{
    auto Unknown = Meter(lmC, "3.01", {&TLogItemFlags::LogRealTime});
    // A second identification with a code of no known model turns the identified meter into an
    // unknown one.
    Unknown->HandleReadRegisters(0xF000, IdentOf("CB 2", "3.01"));
    Unknown->PriorityQueue.clear();
    ASSERT_TRUE(Unknown->ModelUnknown);
    // The count still says 1 although the cycle is refused, so the count alone does not tell
    // whether a cycle will open.
    EXPECT_EQ(Unknown->LogQueryCount(), 1);
    EXPECT_FALSE(Unknown->StartLogCycle());
    EXPECT_TRUE(Unknown->PriorityQueue.isEmpty());

    // Energy(TOU) is the "Tesmo C"'s only: a "Tesmo A" opens no cycle and keeps the last flags.
    auto Form = Meter(lmA, "3.01", {&TLogItemFlags::LogEnergyTOU});
    // Set by hand as if an earlier cycle had finished; a refused start must come back before it
    // clears the flags.
    Form->LogValid[liRealTime] = true;
    EXPECT_FALSE(Form->StartLogCycle());
    EXPECT_FALSE(Form->InLogCycle);
    EXPECT_TRUE(Form->LogValid[liRealTime]);
}

TEST_F(TesmoLogging, EnergyOfTheOldMapCompletesWithThePhaseReadsWhereTheMeterHasThem)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        // Whether the totals at 0x0156 alone complete the item. If not, it waits for the phase
        // energies at 0x0160.
        bool AfterTotals;
    };
    // The limit lies at "2.01" for a Tesmo A, which is complete after the totals at "2.00" and
    // waits from "2.01" on. A Tesmo C waits already at "2.00", and a Tesmo D does not wait even at
    // "2.50".
    const Case Cases[] = {
        {lmA, "2.00", true}, {lmB, "1.50", true}, {lmD, "1.50", true}, {lmC, "2.00", false},
        {lmA, "2.01", false}, {lmB, "2.50", false}, {lmD, "2.50", true},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(QStringLiteral("model %1 %2").arg(C.Model).arg(C.Firmware).toStdString());
        auto Form = Meter(C.Model, C.Firmware, {&TLogItemFlags::LogEnergy});
        ASSERT_TRUE(Form->StartLogCycle());
        // Pairs of registers, high word first, in tenths: 0, 1234 is 123.4, and 1, 0 is 65536, so
        // 6553.6.
        Form->HandleReadRegisters(0x0156, {0, 1234, 0, 5, 0, 100, 0, 0, 0x0001, 0x0000});
        EXPECT_EQ(Form->LogValid[liEnergy], C.AfterTotals);
        // The values are in the array as soon as their block arrives, even where the item is not
        // yet valid.
        EXPECT_EQ(Joined(Form->LogValues[liEnergy], 0, 5), "123.4 0.5 10 0 6553.6");
        // On a meter that does not ask for this block, its arrival must not take the validity
        // back.
        Form->HandleReadRegisters(0x0160, QVector<quint16>(30, 1));
        EXPECT_TRUE(Form->LogValid[liEnergy]);
    }
}

TEST_F(TesmoLogging, EnergyPerTariffFromThirdGenerationNeedsAllThreeBlocks)
{
    auto Form = Meter(lmC, "3.01", {&TLogItemFlags::LogEnergyTOU});
    ASSERT_TRUE(Form->StartLogCycle());
    QVector<quint16> Block(80, 0);
    Block[1] = 15;   // the first tariff's value: sharp import
    Form->HandleReadRegisters(0x3500, Block);
    // The last block comes before the middle one on purpose: the item has to count which blocks
    // have arrived, not wait for the highest address.
    Form->HandleReadRegisters(0x35A0, Block);
    EXPECT_FALSE(Form->LogValid[liEnergyTOU]);
    Form->HandleReadRegisters(0x3550, Block);
    EXPECT_TRUE(Form->LogValid[liEnergyTOU]);
    const QVector<double> &TOU = Form->LogValues[liEnergyTOU];
    // The same block was given three times, so its first value, 15 tenths, must appear at the
    // start of each block's share: columns 0, 20 and 40.
    EXPECT_EQ(Joined(TOU, 0, 2), "1.5 0");
    EXPECT_EQ(Joined(TOU, 20, 1), "1.5");
    EXPECT_EQ(Joined(TOU, 40, 1), "1.5");

    // The next cycle starts over.
    ASSERT_TRUE(Form->StartLogCycle());
    EXPECT_FALSE(Form->LogValid[liEnergyTOU]);
    Form->HandleReadRegisters(0x3500, Block);
    Form->HandleReadRegisters(0x3550, Block);
    // Two blocks of this cycle do not complete it: the third one's arrival in the last cycle no
    // longer counts.
    EXPECT_FALSE(Form->LogValid[liEnergyTOU]);
}

// Below "3.01" the meter keeps the tariff energies tariff-major (the five quantities of Sharp,
// then of Peak, ..), and so does the log: every column of the item's header gets the pair of its
// own tariff and quantity.
TEST_F(TesmoLogging, EnergyPerTariffOfTheOldMapFollowsTheHeaderColumnByColumn)
{
    // Reads the header the program ships, so a change of its columns without one in the log order
    // fails here.
    QFile Header(QStringLiteral(TOLVEXAN_APP_DIR "/TMPL/Mon_Tesmo.Energy(TOU).txtt"));
    ASSERT_TRUE(Header.open(QIODevice::ReadOnly));
    const QStringList Titles = QString::fromLatin1(Header.readAll()).trimmed().split(QLatin1Char('\t'));
    // One leading column that is not an energy, then five tariffs times five quantities.
    ASSERT_EQ(Titles.size(), 26);
    // The order of this list and the next is the meter's order of registers; the header may have
    // another, since each title is looked up by its words.
    const QStringList Tariffs = {"Sharp", "Peak", "Valley", "Normal", "Total"};
    const QStringList Quantities = {"Ep_imp", "Ep_exp", "Eq_imp", "Eq_exp", "Es"};

    for (const char *Firmware : {"2.00", "2.50"}) {
        SCOPED_TRACE(Firmware);
        auto Form = Meter(lmC, Firmware, {&TLogItemFlags::LogEnergyTOU});
        ASSERT_TRUE(Form->StartLogCycle());
        QVector<quint16> Block(50, 0);
        for (int Pair = 0; Pair < 25; ++Pair)
            Block[2 * Pair + 1] = quint16(10 * (Pair + 1));   // pair k holds k + 1 kWh
        Form->HandleReadRegisters(0x0200, Block);
        ASSERT_TRUE(Form->LogValid[liEnergyTOU]);
        const QVector<double> &TOU = Form->LogValues[liEnergyTOU];
        ASSERT_EQ(TOU.size(), 25);
        // Starts at 1 to pass over the leading column, so title Column belongs to logged value
        // Column - 1.
        for (int Column = 1; Column < Titles.size(); ++Column) {
            const QStringList Words = Titles.at(Column).split(QLatin1Char(' '));
            ASSERT_EQ(Words.size(), 2) << Titles.at(Column).toStdString();
            // "Peak Eq_imp" is 5 * 1 + 2 = pair 7. That pair was filled with 80 tenths, so the
            // column must read 8, one more than the pair's number.
            const int Pair = 5 * Tariffs.indexOf(Words.at(0)) + Quantities.indexOf(Words.at(1));
            EXPECT_EQ(TOU.at(Column - 1), Pair + 1) << Titles.at(Column).toStdString();
        }
    }
}

TEST_F(TesmoLogging, CounterNeedsStatesAndCountsPulseInputOnlyTheCounts)
{
    auto Form = Meter(lmC, "2.00", {&TLogItemFlags::LogCounter, &TLogItemFlags::LogRealTime});
    ASSERT_TRUE(Form->StartLogCycle());
    EXPECT_EQ(Form->PriorityQueue, Requests("0130x37 F02:0000x4 03A0x8"));
    // The counters are signed 32-bit numbers without a scale: 0xFFFF, 0xFFFF is -1 and 1, 0 is
    // 65536.
    Form->HandleReadRegisters(0x03A0, {0, 1000, 0xFFFF, 0xFFFF, 0, 0, 0x0001, 0x0000});
    // The counts are in, but the item also needs the input states, which come by a read of their
    // own.
    EXPECT_FALSE(Form->LogValid[liCounter]);
    Form->HandleReadInputs(0, {true, false, true, true});
    EXPECT_TRUE(Form->LogValid[liCounter]);
    EXPECT_EQ(Joined(Form->LogValues[liCounter]), "1000 -1 0 65536");
    EXPECT_EQ(Form->CounterInputState, (QVector<bool>{true, false, true, true}));

    // Pulse inputs alone: no input read, valid after the counters; a ratio that is not a number
    // leaves only its channel empty.
    auto Pulses = Meter(lmC, "3.01", {&TLogItemFlags::LogPulseInput});
    // The ratio is kept as text and multiplies the count: 1000 at "2.5" logs 2500. The last two
    // channels keep their default ratio and log 7 and -2 unchanged.
    Pulses->PulseInputChannels[0].Ratio = QStringLiteral("2.5");
    Pulses->PulseInputChannels[1].Ratio = QStringLiteral("abc");
    ASSERT_TRUE(Pulses->StartLogCycle());
    EXPECT_EQ(Pulses->PriorityQueue, Requests("2160x8"));
    Pulses->HandleReadRegisters(0x2160, {0, 1000, 0, 1000, 0, 7, 0xFFFF, 0xFFFE});
    EXPECT_TRUE(Pulses->LogValid[liPulseInput]);
    EXPECT_EQ(Joined(Pulses->LogValues[liPulseInput]), "2500 - 7 -2");
}

// The logged number is the displayed text read back, so it carries the page's rounding and not the
// full value.
TEST_F(TesmoLogging, RealTimeOfTheOldMapIsLoggedAsThePageShowsIt)
{
    auto Form = Meter(lmA, "2.00", {&TLogItemFlags::LogRealTime, &TLogItemFlags::LogDemand});
    // The ratios must be there before the readings, which are scaled by them: 4000 to 1000 gives
    // the voltage factor 4, 500 to 5 the current factor 100, and together 400 for power.
    Form->HandleReadRegisters(0x0100, {1, 5, 9600, 0, 0, 0, 4000, 1000, 500, 5, 0, 5, 15});
    ASSERT_TRUE(Form->StartLogCycle());
    QVector<quint16> R(37, 0);
    R[0] = 5002;                                        // 50.02 Hz
    R[1] = 2301; R[2] = 2302; R[3] = 2303;              // x4: 920.4 V ..
    R[4] = 3999; R[5] = 4000; R[6] = 4001;              // 1599.6 V, 1600 V, 1600.4 V
    R[7] = 1234; R[8] = 500; R[9] = 1;                  // x100: 123.4 A, 50 A, 0.1 A
    R[10] = 12;                                         // I N
    R[11] = 100; R[12] = quint16(-100); R[13] = 0; R[14] = 1000;   // kW x400
    R[15] = 1; R[16] = 2; R[17] = 3; R[18] = 4;
    R[19] = 1500; R[20] = 1000; R[21] = quint16(-500); R[22] = 999; R[23] = 0;
    R[24] = 12; R[25] = 1000; R[26] = 'L';
    R[27] = 10; R[28] = 20; R[29] = 30;
    R[31] = 7; R[32] = 8; R[33] = 9; R[34] = 100; R[35] = 200; R[36] = 300;
    Form->HandleReadRegisters(0x0130, R);
    ASSERT_TRUE(Form->LogValid[liRealTime]);
    // The one block at 0x0130 serves both items.
    ASSERT_TRUE(Form->LogValid[liDemand]);
    // The expected texts go through the form's own formatting; the literal line further down then
    // fixes the numbers, so a fault common to both paths would still show.
    QStringList Expected;
    for (int I = 1; I <= 6; ++I)
        Expected << QString::number(ValueTextToFloat(Form->FormatVoltage(R[I])));
    for (int I = 7; I <= 9; ++I)
        Expected << QString::number(ValueTextToFloat(Form->FormatCurrent(R[I])));
    EXPECT_EQ(Joined(Form->LogValues[liRealTime], 0, 9), Expected.join(QLatin1Char(' ')));
    // 2301 is 230.1 V, times 4 is 920.4. 3999 comes to 1599.6 and is shown without decimals, so
    // all three of the higher voltages log as 1600.
    EXPECT_EQ(Joined(Form->LogValues[liRealTime], 0, 6), "920.4 920.8 921.2 1600 1600 1600");
    EXPECT_EQ(Joined(Form->LogValues[liRealTime], 25, 4), "50.02 1.2 1.2 100");
    // The log order is not the register order. In the demand, register 31 holds the apparent power
    // and goes to column 2, while the active power in register 32 goes to column 0.
    EXPECT_EQ(Form->LogValues[liRealTime][9], ValueTextToFloat(Form->FormatActivePower(100)));
    EXPECT_EQ(Form->LogValues[liRealTime][20], ValueTextToFloat(Form->FormatApparentPower(1500)));
    EXPECT_EQ(Form->LogValues[liRealTime][17], ValueTextToFloat(Form->FormatApparentPower(10)));
    EXPECT_EQ(Form->LogValues[liDemand][2], ValueTextToFloat(Form->FormatApparentPower(7)));
    EXPECT_EQ(Form->LogValues[liDemand][0], ValueTextToFloat(Form->FormatActivePower(8)));

    // Outside a cycle the arrays stay.
    Form->EndLogCycle();
    // Taken into the log, this would turn the first voltage into 0.4.
    R[1] = 1;
    Form->HandleReadRegisters(0x0130, R);
    EXPECT_EQ(Form->LogValues[liRealTime][0], 920.4);
}

TEST_F(TesmoLogging, RealTimeOfTheNewMapWithAValueWithoutANumber)
{
    auto Form = Meter(lmB, "3.01", {&TLogItemFlags::LogRealTime, &TLogItemFlags::LogDemand});
    ASSERT_TRUE(Form->StartLogCycle());
    QVector<quint16> R(98, 0);
    // Despite its name, Pair is the register a value starts at: Put(64, ..) sets the 33rd of the
    // block's 49 floats.
    auto Put = [&R](int Pair, float Value) {
        const QVector<quint16> Words = Floats({Value});
        R[Pair] = Words[0];
        R[Pair + 1] = Words[1];
    };
    Put(0, 50.0f);
    Put(2, 230.14f);
    Put(4, 1234.6f);
    // One value that is not a number empties its own column; the item must still become valid.
    Put(6, std::nanf(""));
    Put(8, 231.0f);
    Put(64, 0.015f);
    Put(66, 0.025f);
    Put(70, 1500.0f);
    Put(96, 12.5f);
    Form->HandleReadRegisters(0x2180, R);
    EXPECT_TRUE(Form->LogValid[liRealTime]);
    const QVector<double> &V = Form->LogValues[liRealTime];
    // 230.14 is logged as 230.1 and 1234.6 as 1235. The voltages start at register 2, yet they are
    // the first columns; the frequency in register 0 goes to column 28.
    EXPECT_EQ(Joined(V, 0, 4), "230.1 1235 - 231");   // the page's precision; NaN left empty
    EXPECT_EQ(V[28], 50);
    // The meter sends these two as fractions, and the log holds percent: 0.015 becomes 1.5.
    EXPECT_EQ(Joined(V, 31, 2), "1.5 2.5");
    EXPECT_TRUE(Form->LogValid[liDemand]);
    // Register 70 held 1500 W.
    EXPECT_EQ(Form->LogValues[liDemand][0], 1.5);    // kW
    EXPECT_EQ(Form->LogValues[liDemand][13], 12.5);  // the predicted demand of I 4
}

TEST_F(TesmoLogging, ATesmoDLogsOnlyItsCurrentsAndPowers)
{
    auto Form = Meter(lmD, "3.01", {&TLogItemFlags::LogRealTime, &TLogItemFlags::LogDemand});
    // The marker -1 shows which columns the block leaves alone. It outlasts StartLogCycle, which
    // clears the validity but not the values.
    Form->LogValues[liRealTime].fill(-1);
    Form->LogValues[liDemand].fill(-1);
    ASSERT_TRUE(Form->StartLogCycle());
    QVector<quint16> R;
    // Every float holds its own number, so a logged value tells which float it came from.
    for (int I = 0; I < 49; ++I)
        R += Floats({float(I)});
    Form->HandleReadRegisters(0x2180, R);
    EXPECT_TRUE(Form->LogValid[liRealTime]);
    // The item is switched on and its block arrives, but the demand is not filled for this model
    // and so never becomes valid.
    EXPECT_FALSE(Form->LogValid[liDemand]);
    const QVector<double> &V = Form->LogValues[liRealTime];
    EXPECT_EQ(Joined(V, 0, 8), "-1 -1 -1 -1 -1 -1 -1 -1");
    EXPECT_EQ(Joined(V, 24, 5), "-1 -1 -1 -1 -1");
    EXPECT_EQ(Joined(V, 31, 2), "-1 -1");
    // Columns 8 to 11 come from floats 9, 10, 11 and 15, and columns 29 and 30 from floats 12 and
    // 13.
    EXPECT_EQ(Joined(V, 8, 4), "9 10 11 15");
    EXPECT_EQ(Joined(V, 29, 2), "12 13");
    EXPECT_EQ(Joined(Form->LogValues[liDemand], 0, 2), "-1 -1");
}

TEST_F(TesmoLogging, SpectraOfTheNewMapCompleteWithTheirLastPhase)
{
    // The Tesmo A stands for a meter without the orders above 31, the Tesmo B for one with them;
    // both get the same blocks.
    for (int Model : {lmA, lmB}) {
        SCOPED_TRACE(Model);
        auto Form = Meter(Model, "3.01", {&TLogItemFlags::LogSpectrum});
        ASSERT_TRUE(Form->StartLogCycle());
        QVector<quint16> Phase(62);
        for (int I = 0; I < 62; ++I)
            Phase[I] = quint16(100 * I + 5);
        Form->HandleReadRegisters(0x23E1, Phase);
        Form->HandleReadRegisters(0x241F, Phase);
        EXPECT_FALSE(Form->LogValid[liVHS]);
        Form->HandleReadRegisters(0x245D, Phase);
        EXPECT_TRUE(Form->LogValid[liVHS]);
        EXPECT_EQ(Form->LogValid[liVHS32], Model != lmA);
        // Each phase has 30 columns here, so the second phase starts at column 30 with its word 0.
        EXPECT_EQ(Joined(Form->LogValues[liVHS], 30, 2), "0.05 1.05");
        if (Model != lmA) {
            // The other 32 words of each phase go to the second array. Its column 64 is the start
            // of the third phase and holds word 30, so 30.05.
            EXPECT_EQ(Joined(Form->LogValues[liVHS32], 64, 2), "30.05 31.05");
        }
        // Currents come in four blocks where voltages have three, so after these three the item
        // must still be open.
        for (quint16 Start : {0x249B, 0x24D9, 0x2517})
            Form->HandleReadRegisters(Start, Phase);
        EXPECT_FALSE(Form->LogValid[liIHS]);
        Form->HandleReadRegisters(0x2555, Phase);
        EXPECT_TRUE(Form->LogValid[liIHS]);
        EXPECT_EQ(Form->LogValid[liIHS32], Model != lmA);
        // Column 90 is the start of the fourth current, after three times 30 columns.
        EXPECT_EQ(Joined(Form->LogValues[liIHS], 90, 1), "0.05");
    }
}

TEST_F(TesmoLogging, SpectraOfTheOldMapKeepTheOrdersTheBlockDoesNotCarry)
{
    auto Form = Meter(lmA, "2.00", {&TLogItemFlags::LogSpectrum});
    // Marks all columns, so those the shorter block cannot fill are recognised afterwards.
    Form->LogValues[liVHS].fill(-1);
    ASSERT_TRUE(Form->StartLogCycle());
    QVector<quint16> Block(43);
    for (int I = 0; I < 43; ++I)
        Block[I] = quint16(I);
    Form->HandleReadRegisters(0x0406, Block);
    // A single block holds all three phases here, so it completes the item at once.
    EXPECT_TRUE(Form->LogValid[liVHS]);
    const QVector<double> &V = Form->LogValues[liVHS];
    // The block brings 14 values per phase, words 0 to 13 for the first. Column 14 keeps its
    // marker, and the second phase still starts at column 30, now with word 14.
    EXPECT_EQ(Joined(V, 0, 15), "0 0.01 0.02 0.03 0.04 0.05 0.06 0.07 0.08 0.09 0.1 0.11 0.12 0.13 -1");
    EXPECT_EQ(Joined(V, 30, 2), "0.14 0.15");
    EXPECT_EQ(Joined(V, 60, 1), "0.28");
}

TEST_F(TesmoLogging, PhaseAnglesAreKeptAlwaysAndLoggedSigned)
{
    auto Form = Meter(lmC, "3.01", {&TLogItemFlags::LogPhaseAngle});
    // Before the cycle starts the block only updates the kept words: they are signed, 0xF8F8 being
    // -1800, and the log stays untouched.
    Form->HandleReadRegisters(0x238C, {1200, 0xF8F8, 0, 2400, 0xFFFF});
    EXPECT_EQ(Form->PhaseAngleWords, (std::array<int, 5>{1200, -1800, 0, 2400, -1}));
    EXPECT_FALSE(Form->LogValid[liPhaseAngle]);
    ASSERT_TRUE(Form->StartLogCycle());
    Form->HandleReadRegisters(0x238C, {1200, 0xF8F8, 0, 2400, 0xFFFF});
    EXPECT_TRUE(Form->LogValid[liPhaseAngle]);
    // Six values come from five words: a leading 0, then the angles in tenths of a degree, so
    // -1800 is -180.
    EXPECT_EQ(Joined(Form->LogValues[liPhaseAngle]), "0 120 -180 0 240 -0.1");
}

// Each register holds 1000 plus its own index, so every check names the register its column comes
// from.
TEST_F(TesmoLogging, THDOfTheNewMapInLogOrder)
{
    auto Form = Meter(lmB, "3.01", {&TLogItemFlags::LogTHD});
    ASSERT_TRUE(Form->StartLogCycle());
    QVector<quint16> R(33);
    for (int I = 0; I < 33; ++I)
        R[I] = quint16(1000 + I);
    Form->HandleReadRegisters(0x23C0, R);
    EXPECT_TRUE(Form->LogValid[liTHD]);
    const QVector<double> &T = Form->LogValues[liTHD];
    // Columns 7 and 8 take registers 8 and 7, and columns 11 and 12 take 12 and 11. The formatter
    // has to follow the swap: register 12 is a percentage and register 11 a crest factor. Columns
    // 23 and 32 are in place.
    EXPECT_EQ(T[7], ValueTextToFloat(Form->FormatPercent(1008)));
    EXPECT_EQ(T[8], ValueTextToFloat(Form->FormatPercent(1007)));
    EXPECT_EQ(T[11], ValueTextToFloat(Form->FormatPercent(1012)));
    EXPECT_EQ(T[12], ValueTextToFloat(Form->FormatCrestFactor(1011)));
    EXPECT_EQ(T[23], ValueTextToFloat(Form->FormatKFactor(1023)));
    EXPECT_EQ(T[32], ValueTextToFloat(Form->FormatKFactor(1032)));
}

// The pages of the new map's blocks can be on show while a meter of the old map logs: its
// shorter arrays are left alone, the angles still kept.
TEST_F(TesmoLogging, BlocksOfTheOtherMapLeaveTheShorterArraysAlone)
{
    auto Form = Meter(lmA, "2.00", {&TLogItemFlags::LogRealTime, &TLogItemFlags::LogPhaseAngle,
                                    &TLogItemFlags::LogDemand});
    ASSERT_TRUE(Form->StartLogCycle());
    // These sizes belong to the old map. The new map's real-time item reaches at least column 32
    // and its phase angles take six, so writing a new block into these arrays would run past their
    // ends.
    EXPECT_EQ(Form->LogValues[liRealTime].size(), 29);
    EXPECT_EQ(Form->LogValues[liPhaseAngle].size(), 0);
    Form->HandleReadRegisters(0x238C, {1, 2, 3, 4, 5});
    // A full new-map block of 49 floats, long enough for the handler to take it as a real one.
    Form->HandleReadRegisters(0x2180, Floats(std::initializer_list<float>(
                                          {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                           17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                                           31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44,
                                           45, 46, 47, 48, 49})));
    EXPECT_EQ(Form->PhaseAngleWords, (std::array<int, 5>{1, 2, 3, 4, 5}));
    // The words are kept, but with no array to log them the item must not claim to be valid.
    EXPECT_FALSE(Form->LogValid[liPhaseAngle]);
    EXPECT_EQ(Form->LogValues[liRealTime].size(), 29);
    // The new map writes demand up to column 13; the array must neither grow nor be written past
    // its six values.
    EXPECT_EQ(Form->LogValues[liDemand].size(), 6);
}
