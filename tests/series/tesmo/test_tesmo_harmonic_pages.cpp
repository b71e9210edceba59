// The Tesmo harmonic pages: the charts each spectrum page shows by register map and model, the
// scale and cycle buttons, the meter's blocks as bars and marks, and the THD page.
#include "TesmoViewFixture.h"

#include "series/tesmo/TesmoPage.h"
#include "shell/charts/BarChart.h"

#include <QLabel>
#include <QToolButton>

namespace {

// Drives the harmonic pages without a meter. A test opens a program window for a model and a
// firmware text, shows one page, then clicks buttons or hands register blocks straight to
// HandleReadRegisters, and reads the result back from controls found by object name. The firmware
// text picks the page class and the model picks which of its charts are on show. Tests that go
// through a table call TearDown() themselves after each case, and GoogleTest calls it once more at
// the end, so it has to bear repeated calls on one fixture.
class TesmoSpectrumPages : public TesmoViewTest
{
protected:
    TBarChart *Chart(const char *Name) const { return Control<TBarChart>(Name); }
    QToolButton *Button(const char *Name) const { return Control<QToolButton>(Name); }
    // The clicks run their handlers before the call returns, so a check may follow at once. With
    // Times at 0 nothing is clicked, which lets a table case leave a step out.
    void Click(const char *Name, int Times = 1) const
    {
        for (int K = 0; K < Times; ++K)
            Button(Name)->click();
    }
};

// Turns a blank-separated list of object names into single names. Empty parts are skipped because
// each part is looked up as a control, and an empty name would fail that lookup.
QStringList Split(const char *Names)
{
    return QString::fromLatin1(Names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

}  // namespace

// Tesmo B below "2.01" shows the 2nd~25th charts, the other models the 2nd~15th ones; from
// "2.01" one chart per phase; from "3.01" a Tesmo A the plain charts without cycle buttons, the
// other models the R charts.
TEST_F(TesmoSpectrumPages, TheChartsShownFollowMapAndModel)
{
    // Shown and Hidden name the controls to check, not the full set of the page; a control in
    // neither list is not tested for visibility.
    struct Case
    {
        int Model;
        const char *Firmware;
        int Page;
        const char *Class;
        const char *Shown;
        const char *Hidden;
    };
    // Pairs of cases keep page and firmware and change the model, so that the two lists swap: at
    // "2.00" Tesmo B shows the DV charts and hides the V ones, Tesmo A the other way round. Both
    // sets exist on the page in either case.
    const Case Cases[] = {
        {lmB, "2.00", lpVoltageSpectrum, "TFrameQF_THD_V", "ChartTHD_DVa ChartTHD_DVb ChartTHD_DVc",
         "ChartTHD_Va ChartTHD_Vb ChartTHD_Vc"},
        {lmA, "2.00", lpVoltageSpectrum, "TFrameQF_THD_V", "ChartTHD_Va ChartTHD_Vc", "ChartTHD_DVa ChartTHD_DVc"},
        {lmB, "1.50", lpCurrentSpectrum, "TFrameQF_THD_I", "ChartTHD_Ia ChartTHD_Ic", "ChartTHD_CIa ChartTHD_CIc"},
        {lmA, "1.50", lpCurrentSpectrum, "TFrameQF_THD_I", "ChartTHD_CIa ChartTHD_CIb", "ChartTHD_Ia ChartTHD_Ib"},
        {lmC, "2.50", lpVoltageSpectrum, "TFrameQFN_THD_V", "ChartTHD_Va ChartTHD_Vb ChartTHD_Vc Panel10", ""},
        {lmC, "2.50", lpCurrentSpectrum, "TFrameQFN_THD_I", "ChartTHD_Ia ChartTHD_Ic LabelTHD_Va LabelTHD_Ic", ""},
        {lmA, "3.01", lpVoltageSpectrum, "TFrameQF3_THD_V", "ChartTHD_Va ChartTHD_Vb ChartTHD_Vc",
         "ChartTHD_RVa ChartTHD_RVa2 ChartTHD_RVc SpBtnCyc_Va SpBtnCyc_Vc"},
        {lmC, "3.01", lpVoltageSpectrum, "TFrameQF3_THD_V", "ChartTHD_RVa ChartTHD_RVb SpBtnCyc_Vb",
         "ChartTHD_Va ChartTHD_RVa2 ChartTHD_RVb2"},
        {lmB, "3.01", lpCurrentSpectrum, "TFrameQF3_THD_I", "ChartTHD_RIa ChartTHD_RI4 SpBtnCyc_I4 SpBtnUp_I4",
         "ChartTHD_I4 ChartTHD_RI42 ChartTHD_Ic"},
        {lmA, "3.01", lpCurrentSpectrum, "TFrameQF3_THD_I", "ChartTHD_I4 ChartTHD_Ic", "ChartTHD_RI4 SpBtnCyc_I4"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Class << " model " << C.Model << " " << C.Firmware);
        OpenProgram(C.Model, QLatin1String(C.Firmware));
        // ASSERT leaves the test body at once, so a page that does not open also ends the cases
        // after it.
        ASSERT_TRUE(Show(C.Page));
        ASSERT_TRUE(PageIsOfClass(Page(), C.Class));
        for (const QString &Name : Split(C.Shown)) {
            // The control must exist before its state is asked for. This also stops a misspelt
            // name from crashing the test.
            ASSERT_NE(Control(Name.toLatin1().constData()), nullptr) << Name.toStdString();
            // isHidden() tells the control's own state. isVisible() would also depend on whether
            // the parents and the window are on screen.
            EXPECT_FALSE(Control(Name.toLatin1().constData())->isHidden()) << Name.toStdString();
        }
        for (const QString &Name : Split(C.Hidden)) {
            // Hidden controls are created all the same, so a missing one is a failure and does not
            // count as hidden.
            ASSERT_NE(Control(Name.toLatin1().constData()), nullptr) << Name.toStdString();
            EXPECT_TRUE(Control(Name.toLatin1().constData())->isHidden()) << Name.toStdString();
        }
        // findChildren also returns the hidden charts, so the title font is checked on charts that
        // a model does not show.
        for (TBarChart *Each : Page()->findChildren<TBarChart *>())
            EXPECT_EQ(Each->chart()->titleFont().pointSize(), Page()->font().pointSize());
        TearDown();
    }
}

TEST_F(TesmoSpectrumPages, ChartsHaveTheirTitlesAndOrders)
{
    // First and Last are harmonic orders, the ends of the range that the title gives in words.
    struct Case
    {
        int Model;
        const char *Firmware;
        int Page;
        const char *Chart;
        const char *Series;
        const char *Title;
        int First, Last;
    };
    // Visibility plays no part here: ChartTHD_Vc of a Tesmo B at "2.00" is hidden by the test
    // above, yet must carry its title and orders. Titles are compared character by character, so
    // the two blanks before the bracket in the R voltage titles count.
    const Case Cases[] = {
        {lmB, "2.00", lpVoltageSpectrum, "ChartTHD_DVb", "SeriesTHD_DVb", "Harmonic Spectrum Volts BN/CA (2nd~25th)", 2, 25},
        {lmB, "2.00", lpVoltageSpectrum, "ChartTHD_Vc", "SeriesTHD_Vc", "Harmonic Spectrum Volts CN/BC (2nd~15th)", 2, 15},
        {lmB, "2.00", lpCurrentSpectrum, "ChartTHD_CIa", "SeriesTHD_CIa", "Harmonic Spectrum I A (2nd~15th)", 2, 15},
        {lmB, "2.00", lpCurrentSpectrum, "ChartTHD_Ib", "SeriesTHD_Ib", "Harmonic Spectrum I B (2nd~25th)", 2, 25},
        {lmB, "2.50", lpVoltageSpectrum, "ChartTHD_Va", "SeriesTHD_Va", "Harmonic Spectrum Volts AN/AB (2nd~31st)", 2, 31},
        {lmB, "2.50", lpCurrentSpectrum, "ChartTHD_Ic", "SeriesTHD_Ic", "Harmonic Spectrum I C (2nd~31st)", 2, 31},
        {lmC, "3.01", lpVoltageSpectrum, "ChartTHD_Va", "SeriesTHD_Va", "Harmonic Spectrum Volts AN/AB (2nd~31st)", 2, 31},
        {lmC, "3.01", lpVoltageSpectrum, "ChartTHD_RVa", "SeriesTHD_RVa", "Harmonic Spectrum Volts AN/AB  (2nd~31st)", 2, 31},
        {lmC, "3.01", lpVoltageSpectrum, "ChartTHD_RVc2", "SeriesTHD_RVc2", "Harmonic Spectrum Volts CN/BC  (32nd~63st)", 32, 63},
        {lmC, "3.01", lpCurrentSpectrum, "ChartTHD_RIc", "SeriesTHD_RIC", "Harmonic Spectrum I C (2nd~31st)", 2, 31},
        {lmC, "3.01", lpCurrentSpectrum, "ChartTHD_RI42", "SeriesTHD_RI42", "Harmonic Spectrum I 4 (32nd~63st)", 32, 63},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Chart);
        OpenProgram(C.Model, QLatin1String(C.Firmware));
        ASSERT_TRUE(Show(C.Page));
        const TBarChart *Each = Chart(C.Chart);
        ASSERT_NE(Each, nullptr);
        EXPECT_EQ(Each->SeriesName(), QLatin1String(C.Series));
        EXPECT_EQ(Each->chart()->title(), QLatin1String(C.Title));
        EXPECT_EQ(Each->FirstOrder(), C.First);
        EXPECT_EQ(Each->LastOrder(), C.Last);
        // Every chart starts with 10 as its maximum; the click counts of the scale tests below
        // start from this value.
        EXPECT_EQ(Each->Maximum(), 10);
        TearDown();
    }
}

// The scale steps of one phase, each from the maximum reached by the clicks before; every
// chart of the phase steps, the other phases stay at 10.
TEST_F(TesmoSpectrumPages, TheScaleButtonsStepEveryChartOfTheirPhase)
{
    // A case first clicks Ups times on Up, then Downs times on Down, and only then once on Button,
    // the click under test.
    struct Case
    {
        const char *Name;
        int Ups;          // clicks on Up from 10 to reach the start
        int Downs;        // clicks on Down from there to reach the start
        const char *Button;
        double Expected;
    };
    // 10 -> 15 -> 20 -> 30 -> 40 -> 50 -> 100 -> ... -> 400 (13 clicks).
    const Case Cases[] = {
        {"Up at 400", 13, 0, "SpBtnUp_Vb", 400},
        {"Down at 5", 0, 1, "SpBtnDown_Vb", 5},
        {"Down 30 -> 20", 3, 0, "SpBtnDown_Vb", 20},
        {"Down 20 -> 15", 2, 0, "SpBtnDown_Vb", 15},
        {"Up 20 -> 30", 2, 0, "SpBtnUp_Vb", 30},
        {"Up 50 -> 100", 5, 0, "SpBtnUp_Vb", 100},
        {"Down 100 -> 50", 6, 0, "SpBtnDown_Vb", 50},
    };
    // Charts lists all charts of phase b on the page of that map. At "3.01" this includes
    // ChartTHD_RVb2, which is hidden until the cycle button is used but has to step with the
    // others.
    for (const auto &[Model, Firmware, Charts] :
         {std::tuple{lmC, "3.01", "ChartTHD_Vb ChartTHD_RVb ChartTHD_RVb2"},
          std::tuple{lmB, "2.00", "ChartTHD_Vb ChartTHD_DVb"}}) {
        for (const Case &C : Cases) {
            SCOPED_TRACE(testing::Message() << C.Name << " " << Firmware);
            // A new window for each case brings the maximum back to 10; without it the clicks of
            // the last case would add to the next.
            OpenProgram(Model, QLatin1String(Firmware));
            ASSERT_TRUE(Show(lpVoltageSpectrum));
            Click("SpBtnUp_Vb", C.Ups);
            Click("SpBtnDown_Vb", C.Downs);
            Click(C.Button);
            for (const QString &Name : Split(Charts))
                EXPECT_EQ(Chart(Name.toLatin1().constData())->Maximum(), C.Expected) << Name.toStdString();
            // Charts of the other phases must not move, which would show a button wired to the
            // wrong phase.
            for (TBarChart *Other : Page()->findChildren<TBarChart *>()) {
                if (!Split(Charts).contains(Other->objectName())) {
                    EXPECT_EQ(Other->Maximum(), 10) << Other->objectName().toStdString();
                }
            }
            TearDown();
        }
    }
}

// Twice the cycle button brings the 2nd~31st chart back; the scales stay as they were.
TEST_F(TesmoSpectrumPages, CyclingTwiceBringsTheRChartBackWithItsScale)
{
    OpenProgram(lmC, QStringLiteral("3.01"));
    ASSERT_TRUE(Show(lpCurrentSpectrum));
    // Three clicks go 10, 15, 20, 30 while ChartTHD_RI42 is still hidden; the last check shows
    // that it stepped too.
    Click("SpBtnUp_I4", 3);
    Click("SpBtnCyc_I4");
    EXPECT_TRUE(Chart("ChartTHD_RI4")->isHidden());
    EXPECT_FALSE(Chart("ChartTHD_RI42")->isHidden());
    EXPECT_FALSE(Chart("ChartTHD_RIc")->isHidden());   // another phase stays
    Click("SpBtnCyc_I4");
    EXPECT_FALSE(Chart("ChartTHD_RI4")->isHidden());
    EXPECT_TRUE(Chart("ChartTHD_RI42")->isHidden());
    EXPECT_EQ(Chart("ChartTHD_RI4")->Maximum(), 30);
    EXPECT_EQ(Chart("ChartTHD_RI42")->Maximum(), 30);
}

// The meter's answers reach the charts of the page on show; 0.04 % shows no mark, 0.06 % "0.1".
TEST_F(TesmoSpectrumPages, BlocksBecomeBarsAndMarks)
{
    OpenProgram(lmC, QStringLiteral("3.01"));
    ASSERT_TRUE(Show(lpVoltageSpectrum));
    // One word per order from 2 to 63, so the index is the order less 2 and the last index is 61.
    // A word counts hundredths of a percent: 10000 is 100 %.
    QVector<quint16> Block(62, 0);
    Block[0] = 4;       // order 2
    Block[1] = 6;       // order 3
    Block[2] = 10000;   // order 4
    Block[61] = 1234;   // order 63
    // The start address selects the phase: this one fills the two R charts of phase b, and
    // ChartTHD_RVa stays empty.
    Form->HandleReadRegisters(0x241F, Block);
    TBarChart *Low = Chart("ChartTHD_RVb");
    // Values are indexed by the order itself, so a chart up to order 31 holds 32 entries, and
    // entry 4 is order 4.
    ASSERT_EQ(Low->Values().size(), 32);
    // Marks have one decimal. 0.04 would round to 0.0 and is left blank, while 0.06 rounds to 0.1.
    EXPECT_EQ(Low->MarkText(2), "");
    EXPECT_EQ(Low->MarkText(3), "0.1");
    EXPECT_EQ(Low->Values().at(4), 100.0);
    EXPECT_EQ(Low->MarkText(4), "100.0");
    TBarChart *High = Chart("ChartTHD_RVb2");
    // The upper chart is also indexed from 0, not from its first order 32; order 63 therefore
    // needs 64 entries. Its word 1234 is 12.34 %, marked "12.3".
    ASSERT_EQ(High->Values().size(), 64);
    EXPECT_EQ(High->MarkText(63), "12.3");
    EXPECT_TRUE(Chart("ChartTHD_RVa")->Values().isEmpty());

    // From "2.01" the summary labels come with 0x0400.
    TearDown();
    OpenProgram(lmB, QStringLiteral("2.50"));
    ASSERT_TRUE(Show(lpCurrentSpectrum));
    // Six words, the three voltages before the three currents. The fourth, 10000, is current a and
    // prints as "100 %" without decimals; the third, 300, is voltage c and gives "3.00 %".
    Form->HandleReadRegisters(0x0400, {100, 200, 300, 10000, 5, 6});
    EXPECT_EQ(Control<QLabel>("LabelTHD_Ia")->text(), "100 %");
    EXPECT_EQ(Control<QLabel>("LabelTHD_Vc")->text(), "3.00 %");
}

TEST_F(TesmoSpectrumPages, TheTHDPageShowsItsLabels)
{
    OpenProgram(lmC, QStringLiteral("3.01"));
    ASSERT_TRUE(Show(lpTHD));
    ASSERT_TRUE(PageIsOfClass(Page(), "TFrameQF3_THD_total"));
    // The 33 words of this block do not share one scale: THD counts hundredths of a percent (321
    // is 3.21 %), the crest factor thousandths (1414 is 1.414) and the K factor tenths (27 is
    // 2.7).
    QVector<quint16> Block(33, 0);
    Block[7] = 321;     // THD I 4
    Block[11] = 1414;   // crest factor V A
    Block[32] = 27;     // K factor I 4
    Form->HandleReadRegisters(0x23C0, Block);
    EXPECT_EQ(Control<QLabel>("LabelTHD_I4")->text(), "3.21 %");
    EXPECT_EQ(Control<QLabel>("LabelTHD_Va_crest")->text(), "1.414");
    EXPECT_EQ(Control<QLabel>("LabelTHD_I4_K")->text(), "2.7");
    // A zero word is still printed, unlike the marks of the charts, which stay blank.
    EXPECT_EQ(Control<QLabel>("LabelTHD_Vb_thff")->text(), "0.00 %");
    for (const char *Panel : {"Panel10", "PanelTHD_V_part", "PanelTHD_I_part"})
        EXPECT_NE(Control(Panel), nullptr) << Panel;
}

// The Energy and Harmonics page takes the THD of the voltages and currents from 0x0400.
TEST_F(TesmoSpectrumPages, TheEnergyAndHarmonicsPageShowsTheTHDLabels)
{
    OpenProgram(lmA, QStringLiteral("2.00"));
    ASSERT_TRUE(Show(lpEnergyAndHarmonics));
    ASSERT_TRUE(PageIsOfClass(Page(), "TFrameQF_EnergyTHD"));
    // The values cover the edges of the format: 10000 drops its decimals, 9999 keeps them as
    // "99.99 %", and 1 gives "0.01 %".
    Form->HandleReadRegisters(0x0400, {10000, 1, 250, 1234, 0, 9999});
    const std::pair<const char *, const char *> Cases[] = {
        {"LabelTHD_Va", "100 %"},   {"LabelTHD_Vb", "0.01 %"}, {"LabelTHD_Vc", "2.50 %"},
        {"LabelTHD_Ia", "12.34 %"}, {"LabelTHD_Ib", "0.00 %"}, {"LabelTHD_Ic", "99.99 %"},
    };
    for (const auto &[Name, Text] : Cases)
        EXPECT_EQ(Control<QLabel>(Name)->text(), QLatin1String(Text)) << Name;
    Form->HandleReadRegisters(0x0400, {1, 2, 3, 4, 5});   // another length: unchanged
    // Had the five words been taken, this label would read "0.01 %"; the block is ignored as a
    // whole.
    EXPECT_EQ(Control<QLabel>("LabelTHD_Va")->text(), "100 %");
}
