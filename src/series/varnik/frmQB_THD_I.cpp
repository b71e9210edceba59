#include "series/varnik/frmQB_THD_I.h"

namespace {

// The R series of phase C is named with a capital C.
const TVarnikSpectrumPage::TNames Names = {
    "Panel18",
    " ",
    {{"Ia", "I A", {"ChartTHD_Ia", "ChartTHD_RIa", "ChartTHD_RIa2"},
      {"SeriesTHD_Ia", "SeriesTHD_RIa", "SeriesTHD_RIa2"}},
     {"Ib", "I B", {"ChartTHD_Ib", "ChartTHD_RIb", "ChartTHD_RIb2"},
      {"SeriesTHD_Ib", "SeriesTHD_RIb", "SeriesTHD_RIb2"}},
     {"Ic", "I C", {"ChartTHD_Ic", "ChartTHD_RIc", "ChartTHD_RIc2"},
      {"SeriesTHD_Ic", "SeriesTHD_RIC", "SeriesTHD_RIc2"}}},
};

}  // namespace

TFrameQB_THD_I::TFrameQB_THD_I(TFormDeviceUI *AView) : TVarnikSpectrumPage(AView, Names)
{
    setObjectName(QStringLiteral("FrameQB_THD_I"));
}
