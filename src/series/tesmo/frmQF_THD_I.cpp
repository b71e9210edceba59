#include "series/tesmo/frmQF_THD_I.h"

namespace {

// The 2nd~25th charts bear the plain names, the 2nd~15th ones a C.
const TTesmoSpectrumPage::TNames Names = {
    TTesmoSpectrumPage::TKind::Orders15And25,
    "Panel18",
    "",
    3,
    {{"Ia", "I A", {"ChartTHD_CIa", "ChartTHD_Ia"},
      {"SeriesTHD_CIa", "SeriesTHD_Ia"}},
     {"Ib", "I B", {"ChartTHD_CIb", "ChartTHD_Ib"},
      {"SeriesTHD_CIb", "SeriesTHD_Ib"}},
     {"Ic", "I C", {"ChartTHD_CIc", "ChartTHD_Ic"},
      {"SeriesTHD_CIc", "SeriesTHD_Ic"}}},
};

}  // namespace

TFrameQF_THD_I::TFrameQF_THD_I(TFormDeviceUI *AView) : TTesmoSpectrumPage(AView, Names)
{
    setObjectName(QStringLiteral("FrameQF_THD_I"));
}
