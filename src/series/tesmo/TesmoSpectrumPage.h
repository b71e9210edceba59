#pragma once

#include "shell/pages/SpectrumPage.h"

// The layout of the Tesmo Voltage Spectrum and Current Spectrum pages, one per register map:
// - below "2.01" (Orders15And25): per phase a chart of orders 2..15 (Charts[0]) and one of
//   orders 2..25 (Charts[1]) on one place; a Tesmo B shows the second, every other model the
//   first;
// - from "2.01" (Orders31): the THD summary of the three voltages and currents on top, and per
//   phase one chart of orders 2..31 (Charts[0]);
// - from "3.01" (Ranged): per phase the plain, R and R2 charts of TSpectrumPage::AddRangedPhase;
//   a Tesmo A shows the plain chart (orders 2..31 only), the other models the R chart and, by
//   the cycle button, the R2 chart.
// The up and down buttons step every chart of their phase. The view's decoder fills the series
// by name.
class TTesmoSpectrumPage : public TSpectrumPage
{
    Q_OBJECT
public:
    enum class TKind { Orders15And25, Orders31, Ranged };
    struct TNames
    {
        TKind Kind;
        const char *Panel;
        const char *RGap;        // before the bracket of the R and R2 titles
        int PhaseCount;
        TRangedPhase Phases[4];
    };

    TTesmoSpectrumPage(TFormDeviceUI *AView, const TNames &Names);

private:
    void AddOrderRanges(QWidget *Panel, const TRangedPhase &Names, bool ModelB);
    void AddOrders31(QWidget *Panel, const TRangedPhase &Names);
};
