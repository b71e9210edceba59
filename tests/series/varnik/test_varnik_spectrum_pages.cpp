// The harmonic pages of the Varnik view: which charts the spectrum pages show by model and
// firmware, the cycle and scale buttons, the bars and marks from the meter's blocks, and the THD
// page's labels.
#include "VarnikViewFixture.h"

#include "series/varnik/frmVarnik.h"
#include "shell/charts/BarChart.h"

#include <QLabel>
#include <QToolButton>

using namespace VarnikTest;

namespace {

// Checks which charts, scales, marks and labels the Varnik view's harmonic pages show. A test
// opens a form for a model and firmware, shows a page, then finds its controls by object name.
// Register blocks handed to the form's HandleReadRegisters come out as bar values and label texts,
// while button clicks change which charts are hidden and how far their axes reach. Lookups go to
// the page now shown, so Show has to succeed first.
const TViewClass VarnikView = &NewView<TFormVarnik>;

class VarnikSpectrumPages : public VarnikViewTest
{
protected:
    TBarChart *Chart(const QString &Name) const
    {
        return Page() ? Page()->findChild<TBarChart *>(Name) : nullptr;
    }
};

// One spectrum page as object names. The arrays share the phase index, so Phases[1], Plain[1],
// R[1] and R2[1] must name the same phase; Phases is also the ending of its button names, as in
// SpBtnCyc_Vb.
struct TPageNames
{
    int Page;
    const char *Phases[3];
    const char *Plain[3];
    const char *R[3];
    const char *R2[3];
};

const TPageNames Pages[] = {
    {qbVoltageSpectrum, {"Va", "Vb", "Vc"}, {"ChartTHD_Va", "ChartTHD_Vb", "ChartTHD_Vc"},
     {"ChartTHD_RVa", "ChartTHD_RVb", "ChartTHD_RVc"}, {"ChartTHD_RVa2", "ChartTHD_RVb2", "ChartTHD_RVc2"}},
    {qbCurrentSpectrum, {"Ia", "Ib", "Ic"}, {"ChartTHD_Ia", "ChartTHD_Ib", "ChartTHD_Ic"},
     {"ChartTHD_RIa", "ChartTHD_RIb", "ChartTHD_RIc"}, {"ChartTHD_RIa2", "ChartTHD_RIb2", "ChartTHD_RIc2"}},
};

}  // namespace

// The plain model below "3.01" has the plain charts alone; any other meter the R charts, with
// the cycle buttons that switch each phase to its orders 32..63 and back.
TEST_F(VarnikSpectrumPages, TheChartSetFollowsModelAndFirmware)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        bool Plain;
    };
    // An empty firmware counts as below 3.01, so the plain model then shows the plain charts. The
    // other models get the R charts even at 2.50 or with no firmware known.
    const Case Cases[] = {
        {imBase, "2.50", true}, {imBase, "", true}, {imBase, "3.01", false},
        {imA, "2.50", false},   {imC, "", false},
    };
    for (const Case &C : Cases) {
        for (const TPageNames &P : Pages) {
            SCOPED_TRACE(std::string(P.Phases[0]) + " model " + std::to_string(C.Model) + " " + C.Firmware);
            Open(C.Model, QLatin1String(C.Firmware), false, true, VarnikView);
            ASSERT_TRUE(Show(P.Page));
            // Both sets exist on the page for every meter and the choice is made by hiding, so a
            // missing chart is an error even where it would not be shown.
            for (int K = 0; K < 3; ++K) {
                ASSERT_NE(Chart(QLatin1String(P.Plain[K])), nullptr);
                ASSERT_NE(Chart(QLatin1String(P.R[K])), nullptr);
                ASSERT_NE(Chart(QLatin1String(P.R2[K])), nullptr);
                EXPECT_EQ(Chart(QLatin1String(P.Plain[K]))->isHidden(), !C.Plain);
                EXPECT_EQ(Chart(QLatin1String(P.R[K]))->isHidden(), C.Plain);
                EXPECT_TRUE(Chart(QLatin1String(P.R2[K]))->isHidden());
                const QString Cycle = QStringLiteral("SpBtnCyc_") + QLatin1String(P.Phases[K]);
                ASSERT_NE(Page()->findChild<QToolButton *>(Cycle), nullptr);
                EXPECT_EQ(Page()->findChild<QToolButton *>(Cycle)->isHidden(), C.Plain);
            }
            if (!C.Plain) {
                // The cycle switches one phase between R and R2; the others stay.
                auto *Cycle = Page()->findChild<QToolButton *>(QStringLiteral("SpBtnCyc_") + QLatin1String(P.Phases[1]));
                Cycle->click();
                EXPECT_TRUE(Chart(QLatin1String(P.R[1]))->isHidden());
                EXPECT_FALSE(Chart(QLatin1String(P.R2[1]))->isHidden());
                EXPECT_FALSE(Chart(QLatin1String(P.R[0]))->isHidden());
                Cycle->click();
                EXPECT_FALSE(Chart(QLatin1String(P.R[1]))->isHidden());
                EXPECT_TRUE(Chart(QLatin1String(P.R2[1]))->isHidden());
            }
            // The framework calls TearDown only once, after the test body, so each case closes its
            // view here before the next Open. After the last case it runs twice in a row and has
            // to bear that.
            TearDown();
        }
    }
}

TEST_F(VarnikSpectrumPages, ChartsHaveTheirTitlesAxesAndThePagesFontSize)
{
    Open(imA, QStringLiteral("3.01"), false, true, VarnikView);
    ASSERT_TRUE(Show(qbVoltageSpectrum));
    const std::pair<const char *, const char *> VoltageTitles[] = {
        {"ChartTHD_Va", "Harmonic Spectrum Volts AN/AB (2nd~31st)"},
        {"ChartTHD_RVb", "Harmonic Spectrum Volts BN/CA  (2nd~31st)"},
        {"ChartTHD_RVc2", "Harmonic Spectrum Volts CN/BC  (32nd~63st)"},
    };
    for (const auto &[Name, Title] : VoltageTitles)
        EXPECT_EQ(Chart(QLatin1String(Name))->chart()->title(), QLatin1String(Title)) << Name;
    // Order 1, the fundamental, is not charted; the second chart carries on at 32 where the first
    // ends.
    EXPECT_EQ(Chart(QStringLiteral("ChartTHD_RVa"))->FirstOrder(), 2);
    EXPECT_EQ(Chart(QStringLiteral("ChartTHD_RVa"))->LastOrder(), 31);
    EXPECT_EQ(Chart(QStringLiteral("ChartTHD_RVa2"))->FirstOrder(), 32);
    EXPECT_EQ(Chart(QStringLiteral("ChartTHD_RVa2"))->LastOrder(), 63);
    for (TBarChart *C : Page()->findChildren<TBarChart *>())
        EXPECT_EQ(C->chart()->titleFont().pointSize(), Page()->font().pointSize()) << C->objectName().toStdString();

    ASSERT_TRUE(Show(qbCurrentSpectrum));
    EXPECT_EQ(Chart(QStringLiteral("ChartTHD_RIc"))->SeriesName(), "SeriesTHD_RIC");
    EXPECT_EQ(Chart(QStringLiteral("ChartTHD_RIa"))->chart()->title(), "Harmonic Spectrum I A (2nd~31st)");
    EXPECT_EQ(Chart(QStringLiteral("ChartTHD_RIb2"))->chart()->title(), "Harmonic Spectrum I B (32nd~63st)");
}

// Up and down step the three charts of their phase only; each stops at its end.
TEST_F(VarnikSpectrumPages, ScaleButtonsStepTheChartsOfTheirPhase)
{
    Open(imA, QStringLiteral("3.01"), false, true, VarnikView);
    ASSERT_TRUE(Show(qbCurrentSpectrum));
    auto *Up = Control<QToolButton>("SpBtnUp_Ib");
    auto *Down = Control<QToolButton>("SpBtnDown_Ib");
    ASSERT_NE(Up, nullptr);
    ASSERT_NE(Down, nullptr);
    Up->click();
    Up->click();
    Up->click();
    // The hidden charts step along with the visible one, so switching the cycle keeps the scale.
    for (const char *Name : {"ChartTHD_Ib", "ChartTHD_RIb", "ChartTHD_RIb2"})
        EXPECT_EQ(Chart(QLatin1String(Name))->Maximum(), 30) << Name;
    EXPECT_EQ(Chart(QStringLiteral("ChartTHD_RIa"))->Maximum(), 10);
    EXPECT_EQ(Chart(QStringLiteral("ChartTHD_RIc"))->Maximum(), 10);
    // Phases A and C still have the starting maximum of 10. Ten clicks are far more than the three
    // that led up to 30, so phase B drops below its start and must hold at 5.
    for (int K = 0; K < 10; ++K)
        Down->click();
    EXPECT_EQ(Chart(QStringLiteral("ChartTHD_RIb"))->Maximum(), 5);
    EXPECT_EQ(Chart(QStringLiteral("ChartTHD_RIb2"))->Maximum(), 5);
}

// The meter's blocks reach the charts with the bar index as the order; a bar reading 0.0 has
// no mark.
TEST_F(VarnikSpectrumPages, BlocksBecomeBarsAndMarks)
{
    for (const bool Plain : {false, true}) {
        SCOPED_TRACE(Plain ? "plain" : "R");
        Open(Plain ? imBase : imA, QStringLiteral("2.50"), false, true, VarnikView);
        ASSERT_TRUE(Show(qbVoltageSpectrum));
        // Each phase takes 34 words, the first 30 being orders 2..31 in hundredths of a percent.
        // Phase B order 2 is word 34 with 100 x 1 + 0 + 1 = 101, read as 1.01; its order 31 is
        // word 63 with 130, read as 1.30.
        QVector<quint16> Voltage(102, 0);
        for (int P = 0; P < 3; ++P)
            for (int K = 0; K < 30; ++K)
                Voltage[34 * P + K] = quint16(100 * P + K + 1);   // order k + 2 of phase P
        Voltage[34 + 5] = 4;   // phase B order 7: 0.04 %, shown as 0.0
        Form->HandleReadRegisters(0x4062, Voltage);
        TBarChart *B = Chart(QLatin1String(Plain ? "ChartTHD_Vb" : "ChartTHD_RVb"));
        // Slots 0 and 1 are zero padding that keeps the index equal to the order, hence 32 values
        // for a last order of 31.
        ASSERT_EQ(B->Values().size(), 32);
        EXPECT_EQ(B->Values().at(0), 0);
        EXPECT_EQ(B->Values().at(1), 0);
        EXPECT_DOUBLE_EQ(B->Values().at(2), 1.01);
        EXPECT_DOUBLE_EQ(B->Values().at(31), 1.30);
        // Marks round to one decimal while bars keep two: 1.01 gives 1.0 and order 8 with 1.07
        // gives 1.1. Order 7 with 0.04 would round to 0.0 and so has none.
        EXPECT_EQ(B->MarkText(2), "1.0");
        EXPECT_EQ(B->MarkText(7), "");
        EXPECT_EQ(B->MarkText(8), "1.1");
        EXPECT_TRUE(Chart(QLatin1String(Plain ? "ChartTHD_RVb" : "ChartTHD_Vb"))->Values().isEmpty());
        if (!Plain) {
            // This block has 32 words per phase for orders 32..63, so word 64 + 31 ends phase C.
            // The chart still counts from order 0, which makes 64 values.
            QVector<quint16> Higher(96, 0);
            Higher[64 + 31] = 250;   // phase C order 63
            Form->HandleReadRegisters(0x4500, Higher);
            TBarChart *C2 = Chart(QStringLiteral("ChartTHD_RVc2"));
            ASSERT_EQ(C2->Values().size(), 64);
            EXPECT_EQ(C2->Values().at(63), 2.5);
            EXPECT_EQ(C2->MarkText(63), "2.5");
            EXPECT_EQ(C2->MarkText(32), "");
        }
        TearDown();
    }
}

TEST_F(VarnikSpectrumPages, TheTHDPageShowsItsLabels)
{
    Open(imA, QStringLiteral("3.01"), false, true, VarnikView);
    ASSERT_TRUE(Show(qbTHD));
    // The blocks lie end to end: 0x405A plus 8 words is 0x4062, the voltage orders, and 102 more
    // is 0x40C8, the current block. Word 3 is the voltage average in hundredths.
    QVector<quint16> Total(8, 0);
    Total[3] = 123;
    Form->HandleReadRegisters(0x405A, Total);
    // Each phase has 33 words here, the K factor last and in tenths: word 65 holds 31, shown as
    // 3.1.
    QVector<quint16> Current(99, 0);
    Current[33 + 32] = 31;   // phase B K factor
    Form->HandleReadRegisters(0x40C8, Current);
    EXPECT_EQ(Control<QLabel>("LabelTHD_Vavg")->text(), "1.23 %");
    EXPECT_EQ(Control<QLabel>("LabelTHD_Ib_K")->text(), "3.1");
    for (const char *Panel : {"Panel10", "PanelTHD_V_part", "PanelTHD_I_part"})
        EXPECT_NE(Control(Panel), nullptr) << Panel;
}
