#pragma once

#include "shell/PageFrame.h"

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

private:
    QVector<TSpectrumPhase *> FPhases;
};
