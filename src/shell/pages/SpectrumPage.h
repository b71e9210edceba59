#pragma once

#include "shell/device/PageFrame.h"

#include <QString>
#include <QVector>

class TBarChart;
class TSpectrumPhase;

// The base of the harmonic spectrum pages: one TSpectrumPhase per phase, stacked in the rows of
// a panel, each with its bar charts on one place and its scale (and cycle) buttons. The view's
// decoder fills the series by name (ShowBarValues); the charts take the page's text size.
class TSpectrumPage : public TPageFrame
{
    Q_OBJECT
public:
    // The names of a phase with three order ranges: the plain chart of orders 2..31, the R chart
    // of orders 2..31 and the R2 chart of orders 32..63, and their series.
    struct TRangedPhase
    {
        const char *Phase;      // "Va": the buttons' ending
        const char *Quantity;   // "Volts AN/AB": in the charts' titles
        const char *Charts[3];  // plain, R, R2
        const char *Series[3];
    };

    explicit TSpectrumPage(TFormDeviceUI *AView);

    void ShowBarValues(const QString &Series, const QVector<double> &Values) override;
    // The title and both axes of every chart in the point size given.
    void ScaleChartFonts(int Size);
    // The page's point size on its charts.
    void FitToTextSize() override;
    const QVector<TSpectrumPhase *> &Phases() const { return FPhases; }

protected:
    // A phase in the next row of the panel's grid.
    TSpectrumPhase *AddPhase(QWidget *Panel, const char *Phase, bool WithCycle);
    // A phase of three order ranges. With Plains only the plain chart shows and the cycle button
    // is hidden; otherwise the R chart shows and the cycle button switches it with the R2 chart.
    // The titles are "Harmonic Spectrum " + quantity + " (2nd~31st)" for the plain chart, and
    // the same with RGap before the bracket for the R chart and "(32nd~63st)" for the R2 chart.
    TSpectrumPhase *AddRangedPhase(QWidget *Panel, const char *RGap, const TRangedPhase &Names,
                                   bool Plains);

    // The whole page of three plain phases: on one panel, per phase only the chart of orders
    // 2..31 ("Harmonic Spectrum <quantity> (2nd~31st)") of the ranged names, with its scale
    // buttons; then the bottom panel, the text size, and that size on the charts.
    void BuildPlainPhases(const char *Panel, const TRangedPhase (&Phases)[3]);

private:
    QVector<TSpectrumPhase *> FPhases;
};

// The ranged phases both families name alike: the three voltages, and the currents of phases A
// to C (the R series of phase C is named with a capital C).
inline constexpr TSpectrumPage::TRangedPhase RangedVoltagePhases[3] = {
    {"Va", "Volts AN/AB", {"ChartTHD_Va", "ChartTHD_RVa", "ChartTHD_RVa2"},
     {"SeriesTHD_Va", "SeriesTHD_RVa", "SeriesTHD_RVa2"}},
    {"Vb", "Volts BN/CA", {"ChartTHD_Vb", "ChartTHD_RVb", "ChartTHD_RVb2"},
     {"SeriesTHD_Vb", "SeriesTHD_RVb", "SeriesTHD_RVb2"}},
    {"Vc", "Volts CN/BC", {"ChartTHD_Vc", "ChartTHD_RVc", "ChartTHD_RVc2"},
     {"SeriesTHD_Vc", "SeriesTHD_RVc", "SeriesTHD_RVc2"}},
};
inline constexpr TSpectrumPage::TRangedPhase RangedCurrentPhases[3] = {
    {"Ia", "I A", {"ChartTHD_Ia", "ChartTHD_RIa", "ChartTHD_RIa2"},
     {"SeriesTHD_Ia", "SeriesTHD_RIa", "SeriesTHD_RIa2"}},
    {"Ib", "I B", {"ChartTHD_Ib", "ChartTHD_RIb", "ChartTHD_RIb2"},
     {"SeriesTHD_Ib", "SeriesTHD_RIb", "SeriesTHD_RIb2"}},
    {"Ic", "I C", {"ChartTHD_Ic", "ChartTHD_RIc", "ChartTHD_RIc2"},
     {"SeriesTHD_Ic", "SeriesTHD_RIC", "SeriesTHD_RIc2"}},
};
