#pragma once

#include "shell/PageFrame.h"

#include <array>

class TSpectrumPhase;

// The layout the Voltage Spectrum and Current Spectrum pages share: per phase three bar charts
// on one place, the plain chart of orders 2..31 (the plain model "Varnik" below firmware
// "3.01"), the R chart of orders 2..31 and the R2 chart of orders 32..63 (every other meter,
// shown in turn by the phase's cycle button), with the buttons that step the scale of all three.
// The view's decoder fills the series by name (ShowBarValues).
class TVarnikSpectrumPage : public TPageFrame
{
    Q_OBJECT
public:
    struct TPhaseNames
    {
        const char *Phase;      // "Va": the buttons' ending
        const char *Quantity;   // "Volts AN/AB": in the charts' titles
        const char *Charts[3];  // plain, R, R2
        const char *Series[3];
    };
    struct TNames
    {
        const char *Panel;
        const char *RGap;       // what stands before the bracket in the R and R2 titles
        TPhaseNames Phases[3];
    };

    TVarnikSpectrumPage(TFormDeviceUI *AView, const TNames &Names);

    void ShowBarValues(const QString &Series, const QVector<double> &Values) override;
    // The title and both axes of every chart in the point size given.
    void ScaleChartFonts(int Size);

private:
    TSpectrumPhase *AddPhase(QWidget *Panel, const char *RGap, const TPhaseNames &Names,
                             bool Plains);

    std::array<TSpectrumPhase *, 3> FPhases{};
};
