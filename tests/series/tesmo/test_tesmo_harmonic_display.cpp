// The Tesmo harmonics, sequence and phase-angle decoding: the spectra of the three register maps
// by length, model and firmware, the THD labels and the THD page, the sequence components kept
// for the diagrams with their complex texts, and the angle labels of both panels.
#include "TesmoTestSupport.h"

#include "series/tesmo/TesmoDisplay.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace TesmoTest;

namespace {

// Register k holds Base + k.
QVector<quint16> Ramp(int Count, int Base = 1)
{
    // Neighbouring words differ by one, so a decoder that starts a series one register too early
    // or late gives visibly different bars.
    QVector<quint16> Words;
    for (int K = 0; K < Count; ++K)
        Words << quint16(Base + K);
    return Words;
}

// The bars the decoder gives a series when it takes Count words from From: First zero bars,
// then the words in percent.
QVector<double> Expected(const QVector<quint16> &Words, int From, int Count, int First = 2)
{
    // The leading zeros make the bar index equal to the harmonic order: with First = 2, the first
    // word lands at index 2. A word of 1014 becomes a bar of 10.14.
    QVector<double> Bars(First, 0.0);
    for (int K = 0; K < Count; ++K)
        Bars << Words.at(From + K) / 100.0;
    return Bars;
}

class TesmoHarmonicDecoding : public ::testing::Test
{
protected:
    // The expected texts use a decimal point, so the default locale is fixed and the machine's own
    // settings cannot change the result.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }

    TTesmoDisplay Decode(int Model, const char *Firmware, const char *PageClass, quint16 Start,
                         const QVector<quint16> &Block)
    {
        // The form is a member, so it stays alive after Decode returns, until the next call
        // replaces it. Decoding needs no link, hence the null.
        Form = NewForm(Model, nullptr, nullptr);
        Form->FirmwareText = QLatin1String(Firmware);
        TTesmoDisplay Display;
        DecodeTesmoBlock(*Form, {QLatin1String(PageClass)}, Start, Block, Display);
        return Display;
    }

    std::unique_ptr<TFormTesmoForm> Form;
};

// The names serve the failure message when the number of filled series is wrong.
QStringList SeriesOf(const TTesmoDisplay &Display)
{
    QStringList Names;
    for (const TPageBars &Bars : Display.Page.Bars)
        Names << Bars.Series;
    return Names;
}

}  // namespace

// Which series a block fills, from which registers, by page, model, firmware and length.
TEST_F(TesmoHarmonicDecoding, SpectrumBlocksFillTheSeriesOfTheirMapAndModel)
{
    // Count words starting at index From of the block go to the series, after First empty bars.
    struct Series
    {
        const char *Name;
        int From, Count, First;
    };
    struct Case
    {
        const char *Name;
        int Model;
        const char *Firmware;
        const char *Page;
        quint16 Start;
        int Length;
        std::vector<Series> Filled;   // nothing else is filled
    };
    // Old-map voltage blocks are one word longer than their three phases: 43 is 3 x 14 + 1, 73 is
    // 3 x 24 + 1 and 91 is 3 x 30 + 1. The extra word is the first register of the current block:
    // 0x0406 + 42 is 0x0430. New-map blocks hold 62 words per channel, 30 for orders 2 to 31 and
    // 32 for orders 32 to 63, and model A shows the first 30.
    const Case Cases[] = {
        {"old map 2nd~15th", lmA, "1.50", "TFrameQF_THD_V", 0x0406, 43,
         {{"SeriesTHD_Va", 0, 14, 2}, {"SeriesTHD_Vb", 14, 14, 2}, {"SeriesTHD_Vc", 28, 14, 2}}},
        {"Tesmo B expects 73", lmB, "1.50", "TFrameQF_THD_V", 0x0406, 43, {}},
        {"Tesmo B 2nd~25th", lmB, "1.50", "TFrameQF_THD_V", 0x0406, 73,
         {{"SeriesTHD_DVa", 0, 24, 2}, {"SeriesTHD_DVb", 24, 24, 2}, {"SeriesTHD_DVc", 48, 24, 2}}},
        {"73 on another model", lmA, "1.50", "TFrameQF_THD_V", 0x0406, 73, {}},
        {"91 below 2.01", lmB, "1.50", "TFrameQF_THD_V", 0x0406, 91, {}},
        {"91 below 2.01 on the newer page", lmB, "1.50", "TFrameQFN_THD_V", 0x0406, 91, {}},
        {"43 from 2.01", lmA, "2.01", "TFrameQFN_THD_V", 0x0406, 43, {}},
        {"from 2.01", lmC, "2.50", "TFrameQFN_THD_V", 0x0406, 91,
         {{"SeriesTHD_Va", 0, 30, 2}, {"SeriesTHD_Vb", 30, 30, 2}, {"SeriesTHD_Vc", 60, 30, 2}}},
        {"current 2nd~15th", lmA, "1.50", "TFrameQF_THD_I", 0x0430, 42,
         {{"SeriesTHD_CIa", 0, 14, 2}, {"SeriesTHD_CIb", 14, 14, 2}, {"SeriesTHD_CIc", 28, 14, 2}}},
        {"current 2nd~25th", lmB, "1.50", "TFrameQF_THD_I", 0x044E, 72,
         {{"SeriesTHD_Ia", 0, 24, 2}, {"SeriesTHD_Ib", 24, 24, 2}, {"SeriesTHD_Ic", 48, 24, 2}}},
        {"current from 2.01", lmB, "2.50", "TFrameQFN_THD_I", 0x0460, 90,
         {{"SeriesTHD_Ia", 0, 30, 2}, {"SeriesTHD_Ib", 30, 30, 2}, {"SeriesTHD_Ic", 60, 30, 2}}},
        {"the max and min block", lmB, "2.50", "TFrameQFN_THD_I", 0x0460, 25, {}},
        {"3.01 Tesmo A", lmA, "3.01", "TFrameQF3_THD_V", 0x23E1, 62, {{"SeriesTHD_Va", 0, 30, 2}}},
        {"3.01 Tesmo C", lmC, "3.01", "TFrameQF3_THD_V", 0x23E1, 62,
         {{"SeriesTHD_RVa", 0, 30, 2}, {"SeriesTHD_RVa2", 30, 32, 32}}},
        {"3.01 phase C", lmB, "3.01", "TFrameQF3_THD_V", 0x245D, 62,
         {{"SeriesTHD_RVc", 0, 30, 2}, {"SeriesTHD_RVc2", 30, 32, 32}}},
        {"3.01 current C", lmC, "3.01", "TFrameQF3_THD_I", 0x2517, 62,
         {{"SeriesTHD_RIC", 0, 30, 2}, {"SeriesTHD_RIc2", 30, 32, 32}}},
        {"3.01 I4 Tesmo A", lmA, "3.01", "TFrameQF3_THD_I", 0x2555, 62, {{"SeriesTHD_I4", 0, 30, 2}}},
        {"3.01 I4", lmC, "3.01", "TFrameQF3_THD_I", 0x2555, 62,
         {{"SeriesTHD_RI4", 0, 30, 2}, {"SeriesTHD_RI42", 30, 32, 32}}},
        {"3.01 short", lmC, "3.01", "TFrameQF3_THD_V", 0x23E1, 61, {}},
        {"voltage block on the current page", lmC, "3.01", "TFrameQF3_THD_I", 0x23E1, 62, {}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        const QVector<quint16> Block = Ramp(C.Length, 1000);
        const TTesmoDisplay D = Decode(C.Model, C.Firmware, C.Page, C.Start, Block);
        // Comparing the count first catches series that were filled but are not listed, which the
        // loop over the expected names would miss. For an empty list this is the whole check.
        ASSERT_EQ(D.Page.Bars.size(), qsizetype(C.Filled.size())) << SeriesOf(D).join(' ').toStdString();
        for (const Series &S : C.Filled) {
            SCOPED_TRACE(S.Name);
            const TPageBars *Bars = D.Page.BarsFor(QLatin1String(S.Name));
            // This has to stop the test, because the next line reads through the pointer.
            ASSERT_NE(Bars, nullptr);
            EXPECT_EQ(Bars->Values, Expected(Block, S.From, S.Count, S.First));
        }
    }
}

// From "3.01" a Tesmo A gets 32 points, a Tesmo C 32 and 64 (the first 32 zero).
TEST_F(TesmoHarmonicDecoding, TheNewMapSeriesHaveTheirPointCounts)
{
    // Word K holds K + 1, so a bar's value names its register: word 29 holds 30 and shows as 0.30.
    const QVector<quint16> Block = Ramp(62, 1);
    TTesmoDisplay D = Decode(lmA, "3.01", "TFrameQF3_THD_V", 0x23E1, Block);
    ASSERT_NE(D.Page.BarsFor(QStringLiteral("SeriesTHD_Va")), nullptr);
    EXPECT_EQ(D.Page.BarsFor(QStringLiteral("SeriesTHD_Va"))->Values.size(), 32);
    EXPECT_EQ(D.Page.BarsFor(QStringLiteral("SeriesTHD_Va"))->Values.last(), 0.30);   // word 29

    D = Decode(lmC, "3.01", "TFrameQF3_THD_V", 0x23E1, Block);
    const QVector<double> Low = D.Page.BarsFor(QStringLiteral("SeriesTHD_RVa"))->Values;
    // The upper series carries its own 32 empty bars, so its bars stand at their true order and do
    // not overlap the lower series on a shared axis.
    const QVector<double> High = D.Page.BarsFor(QStringLiteral("SeriesTHD_RVa2"))->Values;
    ASSERT_EQ(Low.size(), 32);
    ASSERT_EQ(High.size(), 64);
    EXPECT_EQ(High.mid(0, 32), QVector<double>(32, 0.0));
    EXPECT_EQ(High.at(32), 0.31);   // word 30 is order 32
    // The last word, number 61, holds 62 and ends at index 32 + 31 = 63.
    EXPECT_EQ(High.at(63), 0.62);
}

// A harmonic word of 10000 is a bar of 100 and the THD text "100 %".
TEST_F(TesmoHarmonicDecoding, TheTHDLabelsAndAFullBar)
{
    QVector<quint16> Block = Ramp(91, 0);
    // Word 0 is the second harmonic of the first phase, which is why the full bar is looked up at
    // index 2.
    Block[0] = 10000;
    TTesmoDisplay D = Decode(lmC, "2.50", "TFrameQFN_THD_V", 0x0406, Block);
    EXPECT_EQ(D.Page.BarsFor(QStringLiteral("SeriesTHD_Va"))->Values.at(2), 100.0);

    // The words are hundredths of a percent. 10000 loses its decimals and reads "100 %", while
    // 9999 just below it keeps them as "99.99 %".
    const QVector<quint16> THD = {10000, 1, 250, 1234, 0, 9999};
    const char *const Labels[] = {"LabelTHD_Va", "LabelTHD_Vb", "LabelTHD_Vc",
                                  "LabelTHD_Ia", "LabelTHD_Ib", "LabelTHD_Ic"};
    const char *const Texts[] = {"100 %", "0.01 %", "2.50 %", "12.34 %", "0.00 %", "99.99 %"};
    for (const char *Page : {"TFrameQF_EnergyTHD", "TFrameQFN_THD_V", "TFrameQFN_THD_I"}) {
        SCOPED_TRACE(Page);
        D = Decode(lmB, "2.50", Page, 0x0400, THD);
        for (int K = 0; K < 6; ++K)
            EXPECT_EQ(D.Page.TextOf(QLatin1String(Labels[K])), QLatin1String(Texts[K])) << Labels[K];
    }
    // The same block on the new map's THD page must leave no trace, since that page takes its
    // values from 0x23C0.
    EXPECT_TRUE(Decode(lmB, "2.50", "TFrameQF3_THD_total", 0x0400, THD).Page.IsEmpty());
}

// The THD page takes its 33 registers in order: percentages, crest factors in thousandths and
// K factors in tenths.
TEST_F(TesmoHarmonicDecoding, TheTHDPageFillsItsLabelsInRegisterOrder)
{
    // Word K holds 1001 + K, so each text shows which register reached the label. The crest factor
    // "1.012" is 1012 in thousandths, from word 11, and the K factor "102.4" is 1024 in tenths,
    // from word 23.
    const QVector<quint16> Block = Ramp(33, 1001);
    const TTesmoDisplay D = Decode(lmC, "3.01", "TFrameQF3_THD_total", 0x23C0, Block);
    // The order is nine totals, then odd, even, crest and thff for three voltages, then odd, even
    // and K for four currents: 9 + 12 + 12 = 33.
    const std::pair<const char *, const char *> Cases[] = {
        {"LabelTHD_Va", "10.01 %"},        {"LabelTHD_Vavg", "10.04 %"},
        {"LabelTHD_Ia", "10.05 %"},        {"LabelTHD_I4", "10.08 %"},
        {"LabelTHD_Iavg", "10.09 %"},      {"LabelTHD_Va_odd", "10.10 %"},
        {"LabelTHD_Va_even", "10.11 %"},   {"LabelTHD_Va_crest", "1.012"},
        {"LabelTHD_Va_thff", "10.13 %"},   {"LabelTHD_Vb_crest", "1.016"},
        {"LabelTHD_Vc_thff", "10.21 %"},   {"LabelTHD_Ia_odd", "10.22 %"},
        {"LabelTHD_Ia_K", "102.4"},        {"LabelTHD_Ib_K", "102.7"},
        {"LabelTHD_Ic_even", "10.29 %"},   {"LabelTHD_I4_odd", "10.31 %"},
        {"LabelTHD_I4_K", "103.3"},
    };
    for (const auto &[Label, Text] : Cases)
        EXPECT_EQ(D.Page.TextOf(QLatin1String(Label)), QLatin1String(Text)) << Label;
    // The table above samples the labels; this count makes sure that none of the 33 registers is
    // left without one.
    EXPECT_EQ(D.Page.Texts.size(), 33);
}

// The components are kept signed with their complex texts; an answer of another length keeps
// nothing.
TEST_F(TesmoHarmonicDecoding, SequenceComponentsAreKeptWithTheirTexts)
{
    // Twelve words are six complex numbers, real part first. The voltages come first, in tenths,
    // and the currents start at word 6, in thousandths.
    QVector<quint16> Block(12, 0);
    Block[0] = 0x04D2;   // 123.4
    Block[1] = 0xFF85;   // -12.3
    Block[6] = 50;
    Block[7] = quint16(-50);
    TTesmoDisplay D = Decode(lmC, "3.01", "TFrameQF3_PhaseSequence", 0x2380, Block);
    ASSERT_TRUE(D.SequenceComponents.has_value());
    EXPECT_EQ(D.SequenceComponents->at(1), -123);
    // Word 7 was stored as 65486 and has to come back as -50; kept unsigned, it would turn the
    // vector in the diagram.
    EXPECT_EQ(D.SequenceComponents->at(7), -50);
    EXPECT_EQ(D.Page.TextOf(QStringLiteral("LabelPS_Ua_pos")), " 123.4 +  -12.3j");
    EXPECT_EQ(D.Page.TextOf(QStringLiteral("LabelPS_Ia_pos")), " 0.050 + -0.050j");
    EXPECT_EQ(D.Page.TextOf(QStringLiteral("LabelPS_Ua_zero")), "   0.0 +    0.0j");
    // The magnitude is the root of the squared parts: 123.4 and -12.3 give about 124.01, shown as
    // 124.0.
    EXPECT_EQ(D.Page.TextOf(QStringLiteral("LabelPS_UaM_pos")), "124.0 V");
    EXPECT_EQ(D.Page.TextOf(QStringLiteral("LabelPS_IaM_zero")), "0.000 A");
    for (const char *Box : {"PaintBoxPos", "PaintBoxNeg", "PaintBoxZero"})
        EXPECT_TRUE(D.Page.Repaints.contains(QLatin1String(Box))) << Box;
    EXPECT_FALSE(D.PhaseAnglesValid);

    // One word short of twelve, the block is dropped as a whole, so no text is filled from the
    // words that did arrive.
    D = Decode(lmC, "3.01", "TFrameQF3_PhaseSequence", 0x2380, Block.mid(0, 11));
    EXPECT_FALSE(D.SequenceComponents.has_value());
    EXPECT_TRUE(D.Page.IsEmpty());

    // The unbalance pair is in tenths of a percent, unlike the THD words: 25 reads "2.5 %" and
    // 1000 reads "100 %".
    D = Decode(lmC, "3.01", "TFrameQF3_PhaseSequence", 0x2020, {25, 1000});
    EXPECT_EQ(D.Page.TextOf(QStringLiteral("LabelU_unbl_seq")), "2.5 %");
    EXPECT_EQ(D.Page.TextOf(QStringLiteral("LabelI_unbl_seq")), "100 %");
}

// The angles the device logic stored go to both panels, signed; the flag is set only on the
// Phase Angles page.
TEST_F(TesmoHarmonicDecoding, PhaseAnglesGoToBothPanelsSigned)
{
    Form = NewForm(lmC, nullptr, nullptr);
    Form->FirmwareText = QStringLiteral("3.01");
    // 0xF8F8 is 63736 unsigned and -1800 signed, which is -180.0 degrees in tenths.
    const QVector<quint16> Block = {0xF8F8, 1200, 300, 0, quint16(-455)};
    // This call has to come before the decoding, because the labels are filled from the angles
    // stored in the form.
    Form->HandleReadRegisters(0x238C, Block);   // the capture stores them, signed
    TTesmoDisplay D;
    DecodeTesmoBlock(*Form, {QStringLiteral("TFrameQF3_PhaseAngle")}, 0x238C, Block, D);
    EXPECT_TRUE(D.PhaseAnglesValid);
    EXPECT_TRUE(D.Page.Repaints.contains(QStringLiteral("PaintBoxPA")));
    const QString Degree = QStringLiteral(" \u00B0");
    // Each angle appears under two names, one for the panel referred to Va and one for the panel
    // referred to Vab.
    const std::pair<const char *, const char *> Pairs[] = {
        {"LabelPA_Va_Va", "LabelPA_Vab_Vab"}, {"LabelPA_Va_Vb", "LabelPA_Vab_Vbc"},
        {"LabelPA_Va_Vc", "LabelPA_Vab_Vca"}, {"LabelPA_Va_Ia", "LabelPA_Vab_Ia"},
        {"LabelPA_Va_Ib", "LabelPA_Vab_Ib"},  {"LabelPA_Va_Ic", "LabelPA_Vab_Ic"},
    };
    // Six texts come from five words: the first is the reference against itself and is 0.0 without
    // a register, so text K belongs to word K - 1.
    const char *const Texts[] = {"0.0", "-180.0", "120.0", "30.0", "0.0", "-45.5"};
    for (int K = 0; K < 6; ++K) {
        EXPECT_EQ(D.Page.TextOf(QLatin1String(Pairs[K].first)), QLatin1String(Texts[K]) + Degree) << K;
        EXPECT_EQ(D.Page.TextOf(QLatin1String(Pairs[K].second)), QLatin1String(Texts[K]) + Degree) << K;
    }

    // A fresh display is used, since the flag and texts from the first decoding would otherwise
    // still be there.
    TTesmoDisplay Elsewhere;
    DecodeTesmoBlock(*Form, {QStringLiteral("TFrameQF3_PhaseSequence")}, 0x238C, Block, Elsewhere);
    EXPECT_FALSE(Elsewhere.PhaseAnglesValid);
    EXPECT_TRUE(Elsewhere.Page.IsEmpty());
    EXPECT_EQ(Form->PhaseAngleWords[0], -1800);   // stored all the same
}
