// The bar chart of the spectrum pages: its scale steps, its marks and axis labels, bars whose
// index is the harmonic order on a fixed order axis, and a phase's charts stepped and switched
// together; the chart drawn offscreen.
#include "shell/charts/BarChart.h"
#include "shell/controls/SpectrumPhase.h"

#include <QBarSeries>
#include <QCategoryAxis>
#include <QImage>
#include <QToolButton>
#include <QValueAxis>
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <array>
#include <cmath>
#include <memory>
#include <random>

TEST(BarChart, ScaleStepsFromTheChartsOwnMaximum)
{
    const std::pair<double, double> Up[] = {
        {10, 15}, {15, 20}, {20, 30}, {40, 50}, {50, 100}, {350, 400}, {395, 445}, {445, 445}, {400, 400},
        {0, 5}, {19.5, 24.5}, {49, 59}};
    for (const auto &[From, To] : Up)
        EXPECT_EQ(BarScaleUp(From), To) << "up from " << From;
    const std::pair<double, double> Down[] = {
        {7, 2}, {5, 5}, {2, 2}, {100, 50}, {50, 40}, {30, 20}, {20, 15}, {15, 10}, {10, 5}, {445, 395},
        {51, 1}};
    for (const auto &[From, To] : Down)
        EXPECT_EQ(BarScaleDown(From), To) << "down from " << From;

    // From the designed 10 the up steps end at 400; the down steps from there come back to 5.
    QVector<double> Steps{TBarChart::DesignedMaximum};
    while (BarScaleUp(Steps.last()) != Steps.last())
        Steps.append(BarScaleUp(Steps.last()));
    EXPECT_EQ(Steps.mid(0, 7), QVector<double>({10, 15, 20, 30, 40, 50, 100}));
    EXPECT_EQ(Steps.last(), 400);
    double Max = 400;
    while (BarScaleDown(Max) != Max)
        Max = BarScaleDown(Max);
    EXPECT_EQ(Max, 5);
}

TEST(BarChart, MarksAndAxisLabels)
{
    const std::pair<double, const char *> Marks[] = {
        {0, ""}, {0.04, ""}, {0.05, "0.1"}, {0.06, "0.1"}, {1.25, "1.3"}, {12.3, "12.3"}, {1234.56, "1,234.6"}};
    for (const auto &[Value, Text] : Marks)
        EXPECT_EQ(BarMarkText(Value), QLatin1String(Text)) << Value;
    EXPECT_EQ(BarAxisLabel(10), "10%");
    EXPECT_EQ(BarAxisLabel(2.5), "2.5%");
    EXPECT_EQ(BarAxisLabel(0.125), "0.125%");
    EXPECT_EQ(BarAxisLabel(1000), "1,000%");
    const std::pair<double, double> AxisSteps[] = {{10, 2}, {15, 5}, {20, 5}, {30, 10}, {5, 1}, {445, 100}, {2, 0.5}, {0, 1}};
    for (const auto &[Maximum, Step] : AxisSteps)
        EXPECT_DOUBLE_EQ(BarAxisStep(Maximum), Step) << Maximum;
}

namespace {

// Bars of orders 0..Last, all 0 but the ones given.
QVector<double> Spectrum(int Last, std::initializer_list<std::pair<int, double>> Bars)
{
    QVector<double> Values(Last + 1, 0.0);
    for (const auto &[Order, Value] : Bars)
        Values[Order] = Value;
    return Values;
}

bool IsRed(QRgb Pixel)
{
    return qRed(Pixel) > 200 && qGreen(Pixel) < 80 && qBlue(Pixel) < 80;
}

// The columns of the image that hold a red pixel.
QVector<int> RedColumns(const QImage &Image)
{
    QVector<int> Columns;
    for (int X = 0; X < Image.width(); ++X) {
        for (int Y = 0; Y < Image.height(); ++Y) {
            if (IsRed(Image.pixel(X, Y))) {
                Columns.append(X);
                break;
            }
        }
    }
    return Columns;
}

}  // namespace

TEST(BarChart, BarsAreIndexedByOrderOnAFixedAxis)
{
    auto Chart = std::make_unique<TBarChart>(nullptr, "ChartTHD_RVa", "SeriesTHD_RVa",
                                             QStringLiteral("Harmonic Spectrum Volts AN/AB  (2nd~31st)"), 2, 31);
    EXPECT_EQ(Chart->objectName(), "ChartTHD_RVa");
    EXPECT_EQ(Chart->SeriesName(), "SeriesTHD_RVa");
    EXPECT_EQ(Chart->chart()->title(), "Harmonic Spectrum Volts AN/AB  (2nd~31st)");
    EXPECT_FALSE(Chart->chart()->legend()->isVisible());
    EXPECT_DOUBLE_EQ(Chart->OrderAxis()->min(), 1.5);
    EXPECT_DOUBLE_EQ(Chart->OrderAxis()->max(), 31.5);
    EXPECT_EQ(Chart->Maximum(), 10);
    EXPECT_EQ(Chart->ValueAxis()->categoriesLabels(),
              QStringList({"0%", "2%", "4%", "6%", "8%", "10%"}));

    // Orders 0 and 1 are zero bars by rule; here they are not, and still lie outside the axis.
    Chart->resize(761, 177);
    Chart->show();
    Chart->SetValues(Spectrum(31, {{0, 9}, {1, 9}, {10, 5}, {3, 0.04}, {4, 0.06}}));
    EXPECT_EQ(Chart->Values().size(), 32);
    EXPECT_EQ(Chart->Values().at(10), 5);
    EXPECT_EQ(Chart->MarkText(10), "5.0");
    EXPECT_EQ(Chart->MarkText(4), "0.1");
    EXPECT_EQ(Chart->MarkText(3), "");   // reads 0.0: no mark
    EXPECT_EQ(Chart->MarkText(2), "");
    EXPECT_EQ(Chart->MarkText(1), "");   // outside the axis

    const QImage Image = Chart->grab().toImage();
    const QVector<int> Red = RedColumns(Image);
    ASSERT_FALSE(Red.isEmpty());
    const QPointF Order10 = Chart->chart()->mapToPosition(QPointF(10, 0), Chart->Series());
    const QPointF Order9 = Chart->chart()->mapToPosition(QPointF(9.5, 0), Chart->Series());
    const QPointF Order11 = Chart->chart()->mapToPosition(QPointF(10.5, 0), Chart->Series());
    // Only the bar of order 10 is tall enough to show; those of orders 0 and 1 are not drawn.
    EXPECT_GT(Red.first(), Order9.x());
    EXPECT_LT(Red.last(), Order11.x());
    EXPECT_LE(Red.first(), Order10.x());
    EXPECT_GE(Red.last(), Order10.x());

    // The higher range: 64 bars, the axis from 32 to 63.
    TBarChart High(nullptr, "ChartTHD_RVa2", "SeriesTHD_RVa2", QString(), 32, 63);
    High.SetValues(Spectrum(63, {{32, 1.5}, {63, 2}}));
    EXPECT_DOUBLE_EQ(High.OrderAxis()->min(), 31.5);
    EXPECT_DOUBLE_EQ(High.OrderAxis()->max(), 63.5);
    EXPECT_EQ(High.MarkText(32), "1.5");
    EXPECT_EQ(High.MarkText(63), "2.0");
    EXPECT_EQ(High.MarkText(31), "");
}

TEST(BarChart, ScaleAndFontSize)
{
    TBarChart Chart(nullptr, "ChartTHD_Ia", "SeriesTHD_Ia", QStringLiteral("Harmonic Spectrum I A (2nd~31st)"), 2, 31);
    Chart.ScaleUp();
    EXPECT_EQ(Chart.Maximum(), 15);
    EXPECT_EQ(Chart.ValueAxis()->max(), 15);
    EXPECT_EQ(Chart.ValueAxis()->categoriesLabels(), QStringList({"0%", "5%", "10%", "15%"}));
    Chart.SetMaximum(400);
    Chart.ScaleUp();
    EXPECT_EQ(Chart.Maximum(), 400);
    Chart.SetMaximum(7);
    Chart.ScaleDown();
    EXPECT_EQ(Chart.Maximum(), 2);

    Chart.SetFontSize(24);
    EXPECT_EQ(Chart.chart()->titleFont().pointSize(), 24);
    EXPECT_EQ(Chart.OrderAxis()->labelsFont().pointSize(), 24);
    EXPECT_EQ(Chart.ValueAxis()->labelsFont().pointSize(), 24);
}

// Whatever values a meter gives (zeros, tenths of a percent, values far beyond the scale, as a
// 16-bit tenth or a float reads), at any text size and any width the page gives the chart: every
// bar that reads more than 0.0 shows its mark whole, inside the plot area (clear of the title and
// the axes), and no two marks cover each other.
TEST(BarChart, EveryMarkIsReadWholeWhateverTheValuesAndTheSize)
{
    const unsigned Seed = 117;
    std::mt19937 Random(Seed);
    const double Magnitudes[] = {0, 0.04, 1, 10, 100, 6553.5, 99999.9};
    for (int Case = 0; Case < 60; ++Case) {
        const bool High = Case % 3 == 2;
        const int First = High ? 32 : 2;
        const int Last = High ? 63 : 31;
        TBarChart Chart(nullptr, "ChartTHD_Ia", "SeriesTHD_Ia",
                        QStringLiteral("Harmonic Spectrum I A (2nd~31st)"), First, Last);
        const int Points = std::array{8, 10, 12, 16, 20, 24}[Random() % 6];
        Chart.SetFontSize(Points);
        const double Top = std::array{5.0, 10.0, 50.0, 400.0}[Random() % 4];
        Chart.SetMaximum(Top);
        QVector<double> Values(Last + 1, 0.0);
        for (int Order = First; Order <= Last; ++Order) {
            const double Magnitude = Magnitudes[Random() % std::size(Magnitudes)];
            Values[Order] = std::round(Magnitude * (Random() % 1000) / 100.0) / 10.0;
        }
        const int Width = Chart.minimumWidth() + int(Random() % unsigned(Chart.minimumWidth()));
        Chart.resize(Width, Chart.minimumHeight());
        Chart.show();
        Chart.SetValues(Values);
        QCoreApplication::processEvents();

        const QRectF Plot = Chart.chart()->plotArea();
        const std::string At = "case " + std::to_string(Case) + " (seed " + std::to_string(Seed)
            + ", " + std::to_string(Points) + " pt, width " + std::to_string(Width) + ")";
        QVector<QRectF> Marks;
        for (int Order = First; Order <= Last; ++Order) {
            const QString Text = BarMarkText(Values[Order]);
            ASSERT_EQ(Chart.MarkText(Order), Text) << At << " order " << Order;
            if (Text.isEmpty())
                continue;
            const QRectF Mark = Chart.MarkArea(Order);
            EXPECT_TRUE(Plot.contains(Mark)) << At << " order " << Order << " mark " << Text.toStdString();
            for (const QRectF &Other : Marks)
                EXPECT_FALSE(Other.intersects(Mark)) << At << " order " << Order << " mark " << Text.toStdString();
            Marks.append(Mark);
        }
    }
}

TEST(SpectrumPhase, ButtonsStepEveryChartAndCycleSwitchesTheRanges)
{
    TSpectrumPhase Phase(nullptr, QStringLiteral("Va"), true);
    TBarChart *Plain = Phase.AddChart("ChartTHD_Va", "SeriesTHD_Va", QString(), 2, 31);
    TBarChart *Low = Phase.AddChart("ChartTHD_RVa", "SeriesTHD_RVa", QString(), 2, 31);
    TBarChart *High = Phase.AddChart("ChartTHD_RVa2", "SeriesTHD_RVa2", QString(), 32, 63);
    EXPECT_EQ(Phase.ButtonUp->objectName(), "SpBtnUp_Va");
    EXPECT_EQ(Phase.ButtonDown->objectName(), "SpBtnDown_Va");
    ASSERT_NE(Phase.ButtonCycle, nullptr);
    EXPECT_EQ(Phase.ButtonCycle->objectName(), "SpBtnCyc_Va");
    EXPECT_EQ(Phase.ChartOfSeries(QStringLiteral("SeriesTHD_RVa2")), High);
    EXPECT_EQ(Phase.ChartOfSeries(QStringLiteral("SeriesTHD_RVb")), nullptr);

    High->SetMaximum(20);   // each chart steps from its own maximum
    Phase.ButtonUp->click();
    EXPECT_EQ(Plain->Maximum(), 15);
    EXPECT_EQ(Low->Maximum(), 15);
    EXPECT_EQ(High->Maximum(), 30);
    Phase.ButtonDown->click();
    Phase.ButtonDown->click();
    EXPECT_EQ(Low->Maximum(), 5);
    EXPECT_EQ(High->Maximum(), 15);

    Plain->hide();
    High->hide();
    TSpectrumPhase::CycleOrderRange(Low, High);
    EXPECT_TRUE(Low->isHidden());
    EXPECT_FALSE(High->isHidden());
    TSpectrumPhase::CycleOrderRange(Low, High);
    EXPECT_FALSE(Low->isHidden());
    EXPECT_TRUE(High->isHidden());
    Low->hide();
    TSpectrumPhase::CycleOrderRange(Low, High);   // neither on show: nothing changes
    EXPECT_TRUE(Low->isHidden());
    EXPECT_TRUE(High->isHidden());
    EXPECT_EQ(TSpectrumPhase(nullptr, QStringLiteral("Ia"), false).ButtonCycle, nullptr);
}
