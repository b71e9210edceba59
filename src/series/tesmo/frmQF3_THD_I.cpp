#include "series/tesmo/frmQF3_THD_I.h"

namespace {

// The R series of phase C is named with a capital C.
const TTesmoSpectrumPage::TNames Names = {
    TTesmoSpectrumPage::TKind::Ranged,
    "Panel18",
    " ",
    4,
    {{"Ia", "I A", {"ChartTHD_Ia", "ChartTHD_RIa", "ChartTHD_RIa2"},
      {"SeriesTHD_Ia", "SeriesTHD_RIa", "SeriesTHD_RIa2"}},
     {"Ib", "I B", {"ChartTHD_Ib", "ChartTHD_RIb", "ChartTHD_RIb2"},
      {"SeriesTHD_Ib", "SeriesTHD_RIb", "SeriesTHD_RIb2"}},
     {"Ic", "I C", {"ChartTHD_Ic", "ChartTHD_RIc", "ChartTHD_RIc2"},
      {"SeriesTHD_Ic", "SeriesTHD_RIC", "SeriesTHD_RIc2"}},
     {"I4", "I 4", {"ChartTHD_I4", "ChartTHD_RI4", "ChartTHD_RI42"},
      {"SeriesTHD_I4", "SeriesTHD_RI4", "SeriesTHD_RI42"}}},
};

}  // namespace

TFrameQF3_THD_I::TFrameQF3_THD_I(TFormDeviceUI *AView) : TTesmoSpectrumPage(AView, Names)
{
    setObjectName(QStringLiteral("FrameQF3_THD_I"));
}
