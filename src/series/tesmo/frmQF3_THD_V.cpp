#include "series/tesmo/frmQF3_THD_V.h"

namespace {

// The R and R2 titles have two blanks before the bracket.
const TTesmoSpectrumPage::TNames Names = {
    TTesmoSpectrumPage::TKind::Ranged,
    "Panel17",
    "  ",
    3,
    {{"Va", "Volts AN/AB", {"ChartTHD_Va", "ChartTHD_RVa", "ChartTHD_RVa2"},
      {"SeriesTHD_Va", "SeriesTHD_RVa", "SeriesTHD_RVa2"}},
     {"Vb", "Volts BN/CA", {"ChartTHD_Vb", "ChartTHD_RVb", "ChartTHD_RVb2"},
      {"SeriesTHD_Vb", "SeriesTHD_RVb", "SeriesTHD_RVb2"}},
     {"Vc", "Volts CN/BC", {"ChartTHD_Vc", "ChartTHD_RVc", "ChartTHD_RVc2"},
      {"SeriesTHD_Vc", "SeriesTHD_RVc", "SeriesTHD_RVc2"}}},
};

}  // namespace

TFrameQF3_THD_V::TFrameQF3_THD_V(TFormDeviceUI *AView) : TTesmoSpectrumPage(AView, Names)
{
    setObjectName(QStringLiteral("FrameQF3_THD_V"));
}
