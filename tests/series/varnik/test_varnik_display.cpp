// The display decoder of the Varnik view on canned blocks: which blocks it takes, and what the
// page on show, the device and the command queue get from them.
#include "VarnikTestSupport.h"

#include "series/varnik/VarnikDisplay.h"
#include "series/varnik/VarnikDisplayDecoders.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace VarnikTest;

namespace {

// Each test gets its own form, sets on it what the decoder looks up (ratios, channels, module
// types), and inspects the display that comes back.
class VarnikDisplay : public ::testing::Test
{
protected:
    // Replaces the whole form, so ratios, channels and flags have to be set after this call and
    // not before it.
    void Make(int Model, const QString &Firmware)
    {
        Form = NewForm(Model, Firmware, nullptr);
    }

    // Runs the decoder for one page class on show and returns the result. Passing it on to the
    // device is a separate step, StoreVarnikDisplay, which a test calls itself.
    TVarnikDisplay Decode(const char *PageClass, quint16 Start, const QVector<quint16> &Words) const
    {
        return DecodeVarnikBlock(*Form, {QLatin1String(PageClass)}, Start, Words);
    }

    std::unique_ptr<TFormVarnikForm> Form = NewForm(imA, QStringLiteral("3.01"), nullptr);
};

// Words of a text, two characters a register, high byte first, padded with NULs.
QVector<quint16> TextWords(const QByteArray &Text, int Count)
{
    QVector<quint16> Words(Count, 0);
    // Even characters go to the high byte and odd ones to the low byte, so "CG" becomes 0x4347. A
    // text longer than Count registers is cut. The cast to quint8 keeps a character above 0x7F
    // from spreading its sign into the high byte.
    for (int I = 0; I < Text.size() && I / 2 < Count; ++I)
        Words[I / 2] |= quint16(quint8(Text.at(I))) << (I % 2 ? 0 : 8);
    return Words;
}

// Lets a list of numbers stand inside EXPECT_EQ: the preprocessor would split a bare braced list
// at its commas, while those within the call's parentheses are left alone.
QVector<double> Expected(std::initializer_list<double> Values)
{
    return QVector<double>(Values);
}

}  // namespace

TEST_F(VarnikDisplay, RealTimeMeteringTakesOnlyTheWholeBlock)
{
    // Two different ratios, so that a swapped or missing factor shows in the result: volts are
    // multiplied by 100, amps by 40 and watts by 100 * 40 = 4000.
    Form->PTRatio = 100;
    Form->CTRatio = 40;
    QVector<quint16> Words = Block(72);
    PutFloat(Words, 0, 50.0f);    // frequency
    PutFloat(Words, 2, 57.5f);    // V AN
    PutFloat(Words, 18, 2.5f);    // I A
    PutFloat(Words, 28, 500.0f);  // Watt A
    PutFloat(Words, 52, 0.95f);   // PF A

    // Two registers short of the block gives nothing at all, not the values that did arrive; the
    // whole block gives nothing to a page that does not show it.
    EXPECT_TRUE(Decode("TFrameQB_Base", 0x4000, Words.mid(0, 70)).Page.IsEmpty());
    EXPECT_TRUE(Decode("TFrameQB_Energy", 0x4000, Words).Page.IsEmpty());

    struct Case
    {
        bool Primary;
        const char *Volts, *Amps, *Watts;
    };
    // With secondary readings, 57.5 V * 100 = 5750.0 V, 2.5 A * 40 = 100.00 A and 500 W * 4000 =
    // 2000 kW. With primary readings the 500 W are only converted to 0.5 kW. The number of
    // decimals differs between the two as well.
    const Case Cases[] = {
        {false, "5750.0 V", "100.00 A", "2000.00 kW"},   // secondary: times PT, CT
        {true, "57.50 V", "2.5000 A", "0.50000 kW"},     // primary: as sent
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Primary);
        Form->PrimaryReadings = C.Primary;
        const TVarnikDisplay D = Decode("TFrameQB_Base", 0x4000, Words);
        EXPECT_EQ(D.Page.TextOf("LabelVa_float"), C.Volts);
        EXPECT_EQ(D.Page.TextOf("LabelIa_float"), C.Amps);
        EXPECT_EQ(D.Page.TextOf("LabelPa_float"), C.Watts);
        // Frequency and power factor are the same in both cases, as no ratio applies to them.
        EXPECT_EQ(D.Page.TextOf("LabelF_float"), "50.00 Hz");
        EXPECT_EQ(D.Page.TextOf("LabelPFa_float"), "0.950");
        // 72 registers hold 36 floats of two registers, and each of them has a label.
        EXPECT_EQ(D.Page.Texts.size(), 36);
    }
}

// Current demands are secondary values except on the firmware that sends them as primary ones.
TEST_F(VarnikDisplay, CurrentDemandsFollowThePrimaryFlagOnlyOnSomeFirmware)
{
    // The versions sit in pairs on either side of each change: 3.17 and 3.18, 3.19 and 3.20, 3.35
    // and 3.36. A plain "from this version on" test would fail at 3.20.
    const std::pair<const char *, bool> Cases[] = {
        {"3.17", false}, {"3.18", true}, {"3.19", true}, {"3.20", false}, {"3.35", false}, {"3.36", true}};
    QVector<quint16> Words = Block(6);
    PutFloat(Words, 0, 2.5f);
    for (const auto &[Firmware, Primary] : Cases) {
        SCOPED_TRACE(Firmware);
        Make(imB, QLatin1String(Firmware));
        // Set after Make, which has just replaced the form. The ratio turns 2.5 A into 100.00 A
        // wherever the value counts as secondary.
        Form->CTRatio = 40;
        Form->PrimaryReadings = true;
        EXPECT_EQ(Decode("TFrameQB_Base", 0x4600, Words).Page.TextOf("LabelDmd_Ia_float"),
                  Primary ? "2.5000 A" : "100.00 A");
        // With the flag off the ratio applies on each of these versions, including those that can
        // send primary values.
        Form->PrimaryReadings = false;
        EXPECT_EQ(Decode("TFrameQB_Base", 0x4600, Words).Page.TextOf("LabelDmd_Ia_float"), "100.00 A");
    }
}

TEST_F(VarnikDisplay, SpectraGiveBarsWhoseIndexIsTheOrder)
{
    QVector<quint16> Voltage = Block(102);
    for (int I = 0; I < 102; ++I)
        Voltage[I] = quint16(100 * (I + 1));
    const TVarnikDisplay D = Decode("TFrameQB_THD_V", 0x4062, Voltage);
    ASSERT_EQ(D.Page.Bars.size(), 3);
    const TPageBars *B = D.Page.BarsFor("SeriesTHD_RVb");
    ASSERT_NE(B, nullptr);
    ASSERT_EQ(B->Values.size(), 32);
    // Bars 0 and 1 have no register and stay 0, so that the index equals the order. Bar 2 is the
    // phase's first register: 34 gives 35, and the next gives 36.
    EXPECT_EQ(B->Values.mid(0, 4), Expected({0, 0, 35, 36}));   // phase B from register 34
    // Bar 31 comes from register 34 + 29 = 63, which holds 64 percent. The registers after it in
    // the phase are not harmonics and must not become bars.
    EXPECT_EQ(B->Values.last(), 64.0);

    // The plain model below "3.01" charts into the older series; current C is "RIC".
    Make(imBase, QStringLiteral("2.50"));
    EXPECT_NE(Decode("TFrameQB_THD_V", 0x4062, Voltage).Page.BarsFor("SeriesTHD_Va"), nullptr);
    EXPECT_NE(Decode("TFrameQB_THD_I", 0x40C8, Block(99)).Page.BarsFor("SeriesTHD_Ic"), nullptr);
    Make(imBase, QStringLiteral("3.01"));
    EXPECT_NE(Decode("TFrameQB_THD_I", 0x40C8, Block(99)).Page.BarsFor("SeriesTHD_RIC"), nullptr);

    // Orders 32..63: 64 bars, 32 zeros first; a short answer gives only the orders it holds.
    QVector<quint16> Higher(96);
    for (int I = 0; I < 96; ++I)
        Higher[I] = quint16(I + 1);
    const TVarnikDisplay Full = Decode("TFrameQB_THD_V", 0x4500, Higher);
    ASSERT_NE(Full.Page.BarsFor("SeriesTHD_RVc2"), nullptr);
    EXPECT_EQ(Full.Page.BarsFor("SeriesTHD_RVc2")->Values.size(), 64);
    EXPECT_EQ(Full.Page.BarsFor("SeriesTHD_RVc2")->Values.at(32), 0.65);
    // 40 registers cover the 32 of phase A and 8 of phase B. The bars are therefore 32 + 32 = 64,
    // 32 + 8 = 40, and for phase C only the 32 leading zeros.
    const TVarnikDisplay Short = Decode("TFrameQB_THD_I", 0x4560, Higher.mid(0, 40));
    const int Sizes[] = {64, 40, 32};
    const char *const Series[] = {"SeriesTHD_RIa2", "SeriesTHD_RIb2", "SeriesTHD_RIc2"};
    for (int P = 0; P < 3; ++P) {
        ASSERT_NE(Short.Page.BarsFor(Series[P]), nullptr) << Series[P];
        EXPECT_EQ(Short.Page.BarsFor(Series[P])->Values.size(), Sizes[P]) << Series[P];
    }
    // The last bar comes from the last word received: register 39 holds 40, which is 0.40.
    EXPECT_EQ(Short.Page.BarsFor("SeriesTHD_RIb2")->Values.last(), 0.40);
}

TEST_F(VarnikDisplay, HarmonicLabelsOfEachPhase)
{
    // A voltage phase takes 34 registers and a current phase 33, so the phase offsets are 34 and
    // 68 here but 66 for current C below. The summary values follow the harmonics from offset 30.
    QVector<quint16> Voltage = Block(102);
    Voltage[34 + 30] = 250;    // phase B odd THD
    Voltage[34 + 32] = 1414;   // phase B crest factor
    Voltage[68 + 33] = 10000;  // phase C THFF
    const TVarnikDisplay V = Decode("TFrameQB_THD_total", 0x4062, Voltage);
    // The scales differ within one phase: THD is in hundredths (250 is 2.50 %), the crest factor
    // in thousandths (1414 is 1.414) and the K factor in tenths (27 is 2.7).
    EXPECT_EQ(V.Page.TextOf("LabelTHD_Vb_odd"), "2.50 %");
    EXPECT_EQ(V.Page.TextOf("LabelTHD_Vb_crest"), "1.414");
    EXPECT_EQ(V.Page.TextOf("LabelTHD_Vc_thff"), "100 %");
    // The same block feeds the chart pages, but this page must get labels only.
    EXPECT_TRUE(V.Page.Bars.isEmpty());
    QVector<quint16> Current = Block(99);
    Current[66 + 32] = 27;
    EXPECT_EQ(Decode("TFrameQB_THD_total", 0x40C8, Current).Page.TextOf("LabelTHD_Ic_K"), "2.7");
    QVector<quint16> Total = Block(8);
    Total[7] = 1234;
    EXPECT_EQ(Decode("TFrameQB_THD_total", 0x405A, Total).Page.TextOf("LabelTHD_Iavg"), "12.34 %");
}

// Only named channels fill rows, from the first; a reading has at most 15 significant digits,
// no trailing zeros and the locale's separator.
TEST_F(VarnikDisplay, PulseAndAnalogRowsShowTheNamedChannels)
{
    Form->PulseInputChannels[0] = {QStringLiteral("Water"), QStringLiteral("Flow"), QStringLiteral("0.1"),
                                   QStringLiteral("m3")};
    Form->PulseInputChannels[2] = {QStringLiteral("Gas"), QStringLiteral("Fuel"), QStringLiteral("2.5"),
                                   QStringLiteral("l")};
    // 56 registers are 28 counters of two registers each, so channel N starts at register 2 * N.
    QVector<quint16> Counters = Block(56);
    PutLong(Counters, 0, 3);        // channel 0
    PutLong(Counters, 2, 999);      // channel 1, unnamed
    // An unnamed channel takes no row although it has counted, so channel 2 moves up into row 1.
    PutLong(Counters, 4, 70000);    // channel 2
    const TVarnikDisplay D = Decode("TFrameQB_Energy", 0x4349, Counters);
    const QString List = QStringLiteral("ListViewPulseInput");
    EXPECT_EQ(D.Page.Cells.size(), 8);   // two rows of four
    EXPECT_EQ(D.Page.CellFor(List, 0, 0)->Text, "Water");
    // 3 * 0.1 is 0.30000000000000004 as a double; rounding to 15 significant digits brings back
    // 0.3.
    EXPECT_EQ(D.Page.CellFor(List, 0, 2)->Text, "0.3");
    EXPECT_EQ(D.Page.CellFor(List, 1, 0)->Text, "Gas");
    EXPECT_EQ(D.Page.CellFor(List, 1, 1)->Text, "Fuel");
    // 70000 * 2.5 is written out in full and not in exponent form. The count is also above 65535,
    // so it needs both registers.
    EXPECT_EQ(D.Page.CellFor(List, 1, 2)->Text, "175000");
    EXPECT_EQ(D.Page.CellFor(List, 1, 3)->Text, "l");

    Form->AnalogInputChannels[0].Name.clear();
    Form->AnalogInputChannels[1] = {QStringLiteral("Tank"), QStringLiteral("Level"), QStringLiteral("0.5"),
                                    QStringLiteral("cm"), QStringLiteral("12.25")};
    QVector<quint16> Analog = Block(24);
    Analog[4] = 4000;   // IO31 AI1, unnamed
    Analog[5] = 2049;   // IO31 AI2
    // A default-constructed QLocale copies the current default, which is put back after decoding
    // so that later tests are not left with German formatting.
    const QLocale Saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The ratio and offset are read with the locale's separator too, so the texts with a point are
    // replaced by texts with a comma.
    Form->AnalogInputChannels[1].Ratio = QStringLiteral("0,5");
    Form->AnalogInputChannels[1].Offset = QStringLiteral("12,25");
    const TVarnikDisplay A = Decode("TFrameQB_Base", 0x4381, Analog);
    QLocale::setDefault(Saved);
    // Channel 1 is the first named one and lands in row 1; the labels number their rows from 1,
    // while the list view counts from 0.
    EXPECT_EQ(A.Page.TextOf("LabelName1"), "Tank");
    EXPECT_EQ(A.Page.TextOf("LabelCategory1"), "Level");
    // The offset is subtracted after scaling: 2049 * 0.5 = 1024.5, less 12.25 is 1012.25, shown
    // with a comma.
    EXPECT_EQ(A.Page.TextOf("LabelReading1"), "1012,25");
    EXPECT_EQ(A.Page.TextOf("LabelUnit1"), "cm");
    EXPECT_EQ(A.Page.TextFor("LabelName2"), nullptr);   // rows after the named ones keep theirs
}

// A ratio that is no number gives no reading rather than a wrong one.
TEST_F(VarnikDisplay, AChannelRatioThatIsNoNumberShowsNoReading)
{
    Form->PulseInputChannels[0] = {QStringLiteral("Water"), QString(), QStringLiteral("x"), QString()};
    const TVarnikDisplay D = Decode("TFrameQB_Energy", 0x4349, Block(56));
    // The cell has to be there and empty; with no cell at all, the page would keep whatever
    // reading it showed before.
    ASSERT_NE(D.Page.CellFor(QStringLiteral("ListViewPulseInput"), 0, 2), nullptr);
    EXPECT_EQ(D.Page.CellFor(QStringLiteral("ListViewPulseInput"), 0, 2)->Text, "");
}

TEST_F(VarnikDisplay, EnergiesUseTheResolutionOfTheReadingType)
{
    // The values sit at the first and last pair of 18 registers and at the last pair of 30, so a
    // shifted label table would be noticed.
    QVector<quint16> Totals = Block(18);
    PutLong(Totals, 0, 12345);
    PutLong(Totals, 16, 12);
    QVector<quint16> Phases = Block(30);
    PutLong(Phases, 28, 7);
    // Kind 0 counts in tenths and kind 1 in thousandths: 12345 is 1234.5 or 12.345, and 7 is 0.7
    // or 0.007. The unit stays the same.
    const std::tuple<int, const char *, const char *, const char *> Cases[] = {
        {0, "1234.5 kWh", "1.2 kVAh", "0.7 kVAh"},
        {1, "12.345 kWh", "0.012 kVAh", "0.007 kVAh"},
    };
    for (const auto &[Kind, Ep, Es, Esc] : Cases) {
        SCOPED_TRACE(Kind);
        Form->EnergyReadingKind = Kind;
        const TVarnikDisplay T = Decode("TFrameQB_Energy", 0x4048, Totals);
        EXPECT_EQ(T.Page.TextOf("LabelEp_pos"), Ep);
        EXPECT_EQ(T.Page.TextOf("LabelEs"), Es);
        EXPECT_EQ(Decode("TFrameQB_Energy", 0x4620, Phases).Page.TextOf("LabelEsc_en"), Esc);
    }
}

TEST_F(VarnikDisplay, CountersShowOnlyOnInputsThatCount)
{
    // Each word belongs to one module and each bit to one input: 0x0002 is bit 1, so DI2 of IO11,
    // and 0x0008 is bit 3, so DI4 of IO22.
    Form->IOModulesState[0].DITypes = {0x0002, 0x0000, 0x0001};   // DI112 and DI311 count
    Form->IOModulesState[1].DITypes = {0x0000, 0x0008, 0x0000};   // DI224 counts
    QVector<quint16> Counters = Block(56);
    PutLong(Counters, 2, 77);          // counter 1: IO11 DI2
    // Counters run through both module sets in one sequence, with counter N at register 2 * N; the
    // second set's inputs continue the numbering of the first.
    PutLong(Counters, 20, 70000);      // counter 10: IO31 DI1
    PutLong(Counters, 2 * 23, 5);      // counter 23: IO22 DI4
    const TVarnikDisplay One = Decode("TFrameQB_IOModules1", 0x4349, Counters);
    // Exactly two texts: inputs whose bit is clear get no label text at all, not even a zero.
    EXPECT_EQ(One.Page.Texts.size(), 2);
    EXPECT_EQ(One.Page.TextOf("LabelM11_DI2"), "77");
    EXPECT_EQ(One.Page.TextFor("LabelM31_DI1")->Text, "70000");
    EXPECT_EQ(One.Page.TextFor("LabelM31_DI1")->Colour, QColor(Qt::blue));
    const TVarnikDisplay Two = Decode("TFrameQB_IOModules2", 0x4349, Counters);
    // The same block on the other page gives only the counter of that page's own modules.
    EXPECT_EQ(Two.Page.Texts.size(), 1);
    EXPECT_EQ(Two.Page.TextOf("LabelM22_DI4"), "5");
}

TEST_F(VarnikDisplay, ModuleAnalogsByTheirOutputType)
{
    // The output type picks the unit: 1 gives mA and 2 gives V. The value itself is not converted.
    Form->IOModulesState[0].AOType = 1;   // IO21: current
    Form->IOModulesState[1].AOType = 2;   // IO22: voltage
    QVector<quint16> Words = Block(24);
    // Inputs are single raw registers shown as they are, while the outputs are floats. Pair N
    // starts at register 2 * N, so pair 4 is at 8 and pair 7 at 14.
    Words[4] = 4095;
    Words[7] = 12;
    PutFloat(Words, 8, 12.5f);    // pair 4
    PutFloat(Words, 14, 2.25f);   // pair 7
    const TVarnikDisplay One = Decode("TFrameQB_IOModules1", 0x4381, Words);
    EXPECT_EQ(One.Page.TextOf("LabelM31_AI1"), "4095");
    EXPECT_EQ(One.Page.TextOf("LabelM21_AO1"), "12.500 mA");
    const TVarnikDisplay Two = Decode("TFrameQB_IOModules2", 0x4381, Words);
    EXPECT_EQ(Two.Page.TextOf("LabelM32_AI2"), "12");
    EXPECT_EQ(Two.Page.TextOf("LabelM22_AO2"), "2.250 V");
}

TEST_F(VarnikDisplay, SequenceAndAnglesGoToTheDeviceAndTheLabels)
{
    QVector<quint16> Sequence = Block(12);
    // The words are signed, real part before imaginary part, and the voltages come before the
    // currents. Voltages are in tenths and currents in thousandths: 2305 is 230.5 and -5 is
    // -0.005.
    Sequence[0] = 2305;
    Sequence[1] = quint16(-15);
    Sequence[6] = 1234;
    Sequence[11] = quint16(-5);
    const TVarnikDisplay S = Decode("TFrameQB_PhaseSequence", 0x4294, Sequence);
    ASSERT_TRUE(S.SequenceWords.has_value());
    // The device gets the raw words, so -5 stays in its unsigned form, 65531; scaling is done for
    // the labels only.
    EXPECT_EQ(S.SequenceWords->at(11), quint16(-5));
    EXPECT_EQ(S.Page.TextOf("LabelPS_Ua_pos"), " 230.5 +   -1.5j");
    EXPECT_EQ(S.Page.TextOf("LabelPS_Ia_pos"), " 1.234 +  0.000j");
    EXPECT_EQ(S.Page.TextOf("LabelPS_Ia_zero"), " 0.000 + -0.005j");
    EXPECT_EQ(S.Page.TextOf("LabelPS_UaM_pos"), "230.5 V");   // the magnitude of (-1.5, 230.5)
    EXPECT_EQ(S.Page.TextOf("LabelPS_IaM_zero"), "0.005 A");
    // The diagrams are drawn and not set as text, so the page is told to repaint each of them.
    EXPECT_EQ(S.Page.Repaints, QStringList({"PaintBoxPos", "PaintBoxNeg", "PaintBoxZero"}));
    // Only after this call are the words expected on the form, along with the flag that says they
    // are there.
    StoreVarnikDisplay(*Form, S);
    EXPECT_TRUE(Form->SequenceWordsPresent);
    EXPECT_EQ(Form->SequenceWords.at(0), 2305);

    QVector<quint16> Angles = Block(9);
    for (int I = 0; I < 9; ++I)
        Angles[I] = quint16(100 * (I + 1));
    // A negative angle checks the sign: read as unsigned, -1200 would show as 6433.6 degrees.
    Angles[4] = quint16(-1200);
    for (const char *Firmware : {"2.50", "3.01"}) {
        SCOPED_TRACE(Firmware);
        Make(imA, QLatin1String(Firmware));
        const TVarnikDisplay A = Decode("TFrameQB_PhaseAngle", 0x42A0, Angles);
        EXPECT_TRUE(A.PhaseAnglesPresent);
        EXPECT_EQ(A.Page.TextOf("LabelPA_Va_Va"), QStringLiteral("0.0 °"));
        EXPECT_EQ(A.Page.TextOf("LabelPA_Va_Ic"), QStringLiteral("-120.0 °"));
        const bool Newer = QLatin1String(Firmware) == QLatin1String("3.01");
        // The order of the words depends on the firmware: from 3.01 this angle is word 0 (100, so
        // 10.0), on 2.50 it is word 5 (600, so 60.0). The label for Vab to Vca gets a text on the
        // newer one only.
        EXPECT_EQ(A.Page.TextOf("LabelPA_Vab_Vbc"), Newer ? QStringLiteral("10.0 °") : QStringLiteral("60.0 °"));
        EXPECT_EQ(A.Page.TextFor("LabelPA_Vab_Vca") != nullptr, Newer);
    }
}

TEST_F(VarnikDisplay, StatusFlagsAndPointers)
{
    QVector<quint16> Status = Block(10);
    Status[0] = 1;
    PutLong(Status, 6, 123456);   // run time
    Status[8] = 0b100101;         // IO11, IO21, IO32
    Status[9] = 253;
    // On firmware 2.50 a pointer of 0 is shown as the last place, 16 for alarms and 20 for SOE,
    // while other values stay as they are. Firmware 3.01 shows the 0 itself.
    const std::tuple<const char *, quint16, const char *, const char *> Pointers[] = {
        {"2.50", 0, "16", "20"}, {"2.50", 3, "3", "3"}, {"3.01", 0, "0", "0"}};
    for (const auto &[Firmware, Word, Alarm, SOE] : Pointers) {
        SCOPED_TRACE(std::string(Firmware) + " " + std::to_string(Word));
        Make(imA, QLatin1String(Firmware));
        // Both pointer words get the same value, so the different results come from the page's own
        // limit.
        Status[4] = Status[5] = Word;
        EXPECT_EQ(Decode("TFrameQB_Alarm", 0x102E, Status).Page.TextOf("LabelAlarmPointer"), Alarm);
        EXPECT_EQ(Decode("TFrameQB_SOE", 0x102E, Status).Page.TextOf("LabelSOEPointer"), SOE);
    }
    // From here on the form is the one from the last round, firmware 3.01, with both pointers at
    // 0.
    const TVarnikDisplay Alarms = Decode("TFrameQB_Alarm", 0x102E, Status);
    const TPageText *NewAlarm = Alarms.Page.TextFor("LabelNewAlarm");
    ASSERT_NE(NewAlarm, nullptr);
    EXPECT_EQ(NewAlarm->Text, "Yes");
    EXPECT_EQ(NewAlarm->Colour, QColor(Qt::red));

    const TVarnikDisplay D = Decode("TFrameQB_SystemStatus", 0x102E, Status);
    // The run time is a two-register count in hundredths of an hour, 123456 being 1234.56, and the
    // temperature is in tenths of a degree.
    EXPECT_EQ(D.Page.TextOf("LabelDevRunTime"), "1234.56 Hours");
    EXPECT_EQ(D.Page.TextOf("LabelDevTemp"), QStringLiteral("25.3 °C"));
    // The bits run 11, 12, 21, 22, 31, 32 from the lowest, so 0b100101 sets bits 0, 2 and 5.
    // Absent modules are also given a text and colour, which replaces an earlier "Available".
    const std::pair<const char *, bool> Modules[] = {{"LabelM11Status", true}, {"LabelM12Status", false},
                                                     {"LabelM21Status", true}, {"LabelM22Status", false},
                                                     {"LabelM31Status", false}, {"LabelM32Status", true}};
    for (const auto &[Label, Present] : Modules) {
        EXPECT_EQ(D.Page.TextFor(Label)->Text, Present ? "Available" : "Not Available") << Label;
        EXPECT_EQ(D.Page.TextFor(Label)->Colour, Present ? QColor(0, 255, 0) : QColor(Qt::red)) << Label;
    }
    // Every page hears of the module presence.
    EXPECT_EQ(D.Actions, QVector<TVarnikViewAction>{TVarnikViewAction::EnableModulePages});
    EXPECT_EQ(Decode("TFrameQB_Energy", 0x102E, Status).Actions,
              QVector<TVarnikViewAction>{TVarnikViewAction::EnableModulePages});
}

// 0x101D is one register below "3.01" and three from it; only three carry the seal.
TEST_F(VarnikDisplay, TheSealNeedsTheThreeRegisterBlock)
{
    Make(imA, QStringLiteral("2.50"));
    // On 2.50 neither length gives a seal: one register is what this firmware sends but carries
    // none, and three are not its block.
    EXPECT_TRUE(Decode("TFrameQB_SystemStatus", 0x101D, Block(1)).Page.IsEmpty());
    EXPECT_TRUE(Decode("TFrameQB_SystemStatus", 0x101D, {0, 0, 10}).Page.IsEmpty());
    Make(imA, QStringLiteral("3.01"));
    EXPECT_TRUE(Decode("TFrameQB_SystemStatus", 0x101D, Block(1)).Page.IsEmpty());
    const TVarnikDisplay Seals = Decode("TFrameQB_SystemStatus", 0x101D, {0, 0, 10});
    const TPageText *Sealed = Seals.Page.TextFor("LabelSealStatus");
    ASSERT_NE(Sealed, nullptr);
    EXPECT_EQ(Sealed->Text, "Sealed");
    EXPECT_EQ(Sealed->Colour, QColor(Qt::red));
    // The third word decides: 10 reads as sealed and 9 as open.
    EXPECT_EQ(Decode("TFrameQB_SystemStatus", 0x101D, {0, 0, 9}).Page.TextOf("LabelSealStatus"), "Open");
}

TEST_F(VarnikDisplay, TheClockWithAndWithoutWeekday)
{
    // The weekday is taken from its register and not worked out from the date, which is why one
    // date can show both SUN and SAT. A value past 6 leaves the suffix off.
    const std::pair<quint16, const char *> Weekdays[] = {
        {0, "2024-03-10 12:34:56, SUN"}, {6, "2024-03-10 12:34:56, SAT"}, {7, "2024-03-10 12:34:56"}};
    for (const auto &[Weekday, Text] : Weekdays)
        EXPECT_EQ(Decode("TFrameQB_SystemStatus", 0x103F, {Weekday, 2024, 3, 10, 12, 34, 56})
                      .Page.TextOf("LabelDevClock"),
                  Text);
    // The block at 0x1040 starts with the year and has no weekday. 30 February at hour 25 is no
    // valid time, so a fixed fallback is shown.
    EXPECT_EQ(Decode("TFrameQB_SystemStatus", 0x1040, {2024, 2, 30, 25, 0, 0}).Page.TextOf("LabelDevClock"),
              "0001-01-01 00:00:00");
    EXPECT_EQ(Decode("TFrameQB_SystemStatus", 0xFF00, {126}).Page.TextOf("LabelProfibusAddr"), "126");
}

TEST_F(VarnikDisplay, IdentificationNamesTheMeterAndItsVersions)
{
    struct Case
    {
        QByteArray Text;
        const char *Name;
    };
    // Each text is 18 characters, so 9 registers: 4 for the model code, 4 for the hardware, 4 for
    // the firmware and 6 for the date. The name depends on the letters and the digit together: CU
    // 3 is known, CU 5 is not.
    const Case Cases[] = {
        {"CU 3HW103.01230415", "CU 3 (Varnik B)"},  {"CP 1HW103.01230415", "CP 1 (Varnik)"},
        {"CU 5HW103.01230415", "CU 5 (Unknown)"},   {"CA\x01 HW102.50230415", "CA  (Varnik)"},
        {"CN 4HW103.01230415", "CN 4 (Varnik C)"},  {"XX 1HW103.01230415", "XX 1 (Unknown)"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Text.toStdString());
        const TVarnikDisplay D = Decode("TFrameQB_MeterInfo", 0xF000, TextWords(C.Text, 9));
        EXPECT_EQ(D.Page.TextOf("LabelDevName"), C.Name);
        // None of these firmware versions has a name of its own, so no further read is asked for.
        EXPECT_TRUE(D.Requests.isEmpty());
    }
    // Control characters are dropped wherever they stand, so the model code is "CG2" and the
    // software version "3.0". The literal is split because a hex escape would otherwise take the
    // digits after it as part of itself.
    const TVarnikDisplay D =
        Decode("TFrameQB_MeterInfo", 0xF000, TextWords("CG\x7F" "2H\tW13.0\x02" "230415", 9));
    EXPECT_EQ(D.ModelCodeText, QStringLiteral("CG2"));
    EXPECT_EQ(D.Page.TextOf("LabelFirmVersion"), "HW1");
    EXPECT_EQ(D.Page.TextOf("LabelSoftVersion"), "3.0");
    EXPECT_EQ(D.Page.TextOf("LabelReleaseDate"), "2023-04-15");
    // The Settings tree first, then the page on show hears of the new state.
    EXPECT_EQ(D.Actions, (QVector<TVarnikViewAction>{TVarnikViewAction::KeepSettingsTree,
                                                     TVarnikViewAction::NotifyPageCreated}));
}

// Meters of some firmware have a name of their own, read next; the others are named by model.
TEST_F(VarnikDisplay, TheDeviceNameIsReadOnlyFromTheFirmwareThatHasIt)
{
    // Two ranges have the name, 3.15 to 3.19 and 3.30 upwards; the cases stand on both sides of
    // each border.
    const std::pair<const char *, bool> Cases[] = {{"3.14", false}, {"3.15", true}, {"3.19", true},
                                                   {"3.20", false}, {"3.29", false}, {"3.30", true},
                                                   {"5.01", true}};
    for (const auto &[Firmware, Named] : Cases) {
        SCOPED_TRACE(Firmware);
        // The version comes from the block just read: the form still says 3.01 in each round, yet
        // the result changes.
        const QByteArray Text = QByteArray("CG 3HW10") + Firmware + "230415";
        const TVarnikDisplay D = Decode("TFrameQB_MeterInfo", 0xF000, TextWords(Text, 9));
        // The request reads 0x10 = 16 registers at F050, where the name is stored.
        EXPECT_EQ(D.Requests, Named ? QStringList{QStringLiteral("01,03,F0,50,00,10")} : QStringList());
        // When a name is going to be read, the label is left alone instead of showing the model
        // name for a moment.
        EXPECT_EQ(D.Page.TextFor("LabelDevName") == nullptr, Named);
    }
    // Stands for the model code kept from an earlier identification; the name block does not carry
    // it, so the label joins the two.
    Form->ModelCodeText = QStringLiteral("CG 3");
    EXPECT_EQ(Decode("TFrameQB_MeterInfo", 0xF050, TextWords("Feeder 7", 16)).Page.TextOf("LabelDevName"),
              "CG 3 (Feeder 7)");
}

TEST_F(VarnikDisplay, TheDemandPanelShowsFromFirmware140)
{
    const std::pair<const char *, bool> Cases[] = {{"1.30", false}, {"1.40", true}, {"3.01", true}};
    for (const auto &[Firmware, Shown] : Cases) {
        const QByteArray Text = QByteArray("CB 2HW10") + Firmware + "230415";
        const TVarnikDisplay D = Decode("TFrameQB_Base", 0xF000, TextWords(Text, 9));
        // The entry exists for old firmware too, with Visible false, because a panel already on
        // show has to be hidden and not just left out.
        const TPageShown *Panel = D.Page.ShownFor("PanelDmd_I");
        ASSERT_NE(Panel, nullptr) << Firmware;
        EXPECT_EQ(Panel->Visible, Shown) << Firmware;
    }
}

TEST_F(VarnikDisplay, ModuleRowsNameTypeAndVersions)
{
    QByteArray Records;
    // Each record is padded to 8 characters, 4 registers, so 8 records fill the 32. It holds a
    // type letter, a variant and two versions of three digits: "A0120130" is A0, 1.20 and 1.30.
    // Missing digits give an empty version, and the control character after D is dropped.
    for (const char *Record : {"A0120130", "B0110102", "C1200", "D\x01", "E1", "F9123456",
                               "E0300301", "P"})
        Records += QByteArray(Record).leftJustified(8, '\0');
    const TVarnikDisplay D = Decode("TFrameQB_MeterInfo", 0xF009, TextWords(Records, 32));
    const QStringList Rows[] = {
        {"A0 (Pluvex-IO11)", "1.20", "1.30"}, {"B0 (Pluvex-IO21 (V))", "1.10", "1.02"},
        {"C1 (Pluvex-IO31 (A))", "2.00", ""}, {"D (Pluvex-IO12)", "", ""},
        {"E1 (Pluvex-IO22 (A))", "", ""},     {"F9 (Pluvex-IO32)", "1.23", "4.56"},
        {"E0 (Pluvex-Net)", "3.00", "3.01"},  {"P (Pluvex-Profi)", "", ""},
    };
    // The name depends on the slot as well as the letter: E1 in row 4 is an IO22, while E0 in row
    // 6 is the Net module.
    for (int Row = 0; Row < 8; ++Row)
        for (int Column = 0; Column < 3; ++Column) {
            const TPageListCell *Cell = D.Page.CellFor(QStringLiteral("ListViewModule"), Row, Column);
            ASSERT_NE(Cell, nullptr);
            EXPECT_EQ(Cell->Text, Rows[Row].at(Column)) << Row << " " << Column;
        }
    // An empty slot, and a type the slot cannot hold.
    const TVarnikDisplay Other =
        Decode("TFrameQB_MeterInfo", 0xF009, TextWords(QByteArray(48, '\0') + "Z0100100A0100100", 32));
    // 48 NUL bytes are six empty slots, so the two records fall into slots 6 and 7. An empty slot
    // still gets a cell, with an empty text that clears an old name.
    EXPECT_EQ(Other.Page.CellFor(QStringLiteral("ListViewModule"), 0, 0)->Text, "");
    EXPECT_EQ(Other.Page.CellFor(QStringLiteral("ListViewModule"), 6, 0)->Text, "Z0 (Unknown)");
    // A0 names a module in the first slot, but the last slot cannot hold that type, so the code is
    // shown as unknown.
    EXPECT_EQ(Other.Page.CellFor(QStringLiteral("ListViewModule"), 7, 0)->Text, "A0 (Unknown)");
}

TEST_F(VarnikDisplay, SerialNumberAndFrequency)
{
    const QVector<quint16> Serial = TextWords("SN-2024-0042", 16);
    EXPECT_EQ(Decode("TFrameQB_MeterInfo", 0xF040, Serial).Page.TextOf("LabelSerialNo"), "SN-2024-0042");
    Make(imA, QStringLiteral("1.30"));
    const TVarnikDisplay Info = Decode("TFrameQB_MeterInfo", 0xF040, Serial);
    const TPageText *Cleared = Info.Page.TextFor("LabelSerialNo");
    // On firmware 1.30 the serial number is not shown, though the block holds one. The label gets
    // an empty text, which removes a number left from another meter.
    ASSERT_NE(Cleared, nullptr);
    EXPECT_EQ(Cleared->Text, "");
    // The first of the three registers selects the frequency: 1 is 60 Hz and 2 is 50 Hz.
    EXPECT_EQ(Decode("TFrameQB_MeterInfo", 0xF112, {1, 0, 0}).Page.TextOf("LabelSysFreq"), "60 Hz");
    EXPECT_EQ(Decode("TFrameQB_MeterInfo", 0xF112, {2, 0, 0}).Page.TextOf("LabelSysFreq"), "50 Hz");
}

// Runs of starts, counts by firmware, and rows that any page hears.
TEST_F(VarnikDisplay, TheTableHoldsRunsAndCountsByFirmware)
{
    // Asks the table directly, without a page: true if at least one row takes this start, count
    // and firmware.
    const auto Holds = [](quint16 Start, int Count, const char *Firmware) {
        int Rows = 0;
        for (const TVarnikDisplayRow &Row : VarnikDisplayRows())
            Rows += VarnikDisplayRowHolds(Row, Start, Count, QLatin1String(Firmware));
        return Rows > 0;
    };
    // Start and count must fit together: 0x7898 takes 43 registers but not 42, 0x7A66 in the same
    // area takes 42, and 0x7899, one register further on, is no start.
    EXPECT_TRUE(Holds(0x7898, 43, "3.01"));
    EXPECT_TRUE(Holds(0x7A66, 42, "3.01"));
    EXPECT_FALSE(Holds(0x7898, 42, "3.01"));
    EXPECT_FALSE(Holds(0x7899, 43, "3.01"));
    EXPECT_TRUE(Holds(0x8400, 64, "3.01"));
    EXPECT_TRUE(Holds(0x6200, 12, "3.01"));
    EXPECT_FALSE(Holds(0x6150, 12, "3.01"));
    // The same start is one register long on 2.50 and three on 3.01, so a count from the wrong
    // firmware is refused.
    EXPECT_TRUE(Holds(0x102F, 1, "2.50"));
    EXPECT_FALSE(Holds(0x102F, 1, "3.01"));
    EXPECT_TRUE(Holds(0x102F, 3, "3.01"));
    // The higher harmonics accept a short answer, here 7 registers, which is what lets the spectra
    // above show part of the phases.
    EXPECT_TRUE(Holds(0x4500, 7, ""));
    EXPECT_FALSE(Holds(0x4001, 72, "3.01"));

    // The General block re-applies the wiring panels whatever the page.
    EXPECT_EQ(Decode("TFrameQB_MeterInfo", 0x1000, Block(29)).Actions,
              QVector<TVarnikViewAction>{TVarnikViewAction::ShowWiringPanels});
    // No page is on show here and the block is one register short of 29, so not even the action
    // that any page hears is given.
    EXPECT_TRUE(DecodeVarnikBlock(*Form, {}, 0x1000, Block(28)).Actions.isEmpty());
}
