/*
 * Describes a voltage spectrum with two charts per phase to TTesmoSpectrumPage.
 */
#include "series/tesmo/frmQF_THD_V.h"

namespace {

// The 2nd~15th chart comes first and bears the plain name here; on the current page the plain name
// is the 2nd~25th chart's.
const TTesmoSpectrumPage::TNames Names = {
    TTesmoSpectrumPage::TKind::Orders15And25,
    "Panel17",
    "",
    3,
    {{"Va", "Volts AN/AB", {"ChartTHD_Va", "ChartTHD_DVa"},
      {"SeriesTHD_Va", "SeriesTHD_DVa"}},
     {"Vb", "Volts BN/CA", {"ChartTHD_Vb", "ChartTHD_DVb"},
      {"SeriesTHD_Vb", "SeriesTHD_DVb"}},
     {"Vc", "Volts CN/BC", {"ChartTHD_Vc", "ChartTHD_DVc"},
      {"SeriesTHD_Vc", "SeriesTHD_DVc"}}},
};

}  // namespace

TFrameQF_THD_V::TFrameQF_THD_V(TFormDeviceUI *AView) : TTesmoSpectrumPage(AView, Names)
{
    setObjectName(QStringLiteral("FrameQF_THD_V"));
}
