/*
 * Describes a current spectrum of three phases to TTesmoSpectrumPage.
 */
#include "series/tesmo/frmQFN_THD_I.h"

namespace {

// Orders31 takes one chart and one series per phase, where the ranged kind names three of each.
const TTesmoSpectrumPage::TNames Names = {
    TTesmoSpectrumPage::TKind::Orders31,
    "Panel18",
    "",
    3,
    {{"Ia", "I A", {"ChartTHD_Ia"},
      {"SeriesTHD_Ia"}},
     {"Ib", "I B", {"ChartTHD_Ib"},
      {"SeriesTHD_Ib"}},
     {"Ic", "I C", {"ChartTHD_Ic"},
      {"SeriesTHD_Ic"}}},
};

}  // namespace

TFrameQFN_THD_I::TFrameQFN_THD_I(TFormDeviceUI *AView) : TTesmoSpectrumPage(AView, Names)
{
    setObjectName(QStringLiteral("FrameQFN_THD_I"));
}
