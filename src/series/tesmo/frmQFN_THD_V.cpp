/*
 * Describes a voltage spectrum of three phases to TTesmoSpectrumPage.
 */
#include "series/tesmo/frmQFN_THD_V.h"

namespace {

// The line-to-line names run AB, CA, BC, so the second slot is BN or CA, not BC.
const TTesmoSpectrumPage::TNames Names = {
    TTesmoSpectrumPage::TKind::Orders31,
    "Panel17",
    "",
    3,
    {{"Va", "Volts AN/AB", {"ChartTHD_Va"},
      {"SeriesTHD_Va"}},
     {"Vb", "Volts BN/CA", {"ChartTHD_Vb"},
      {"SeriesTHD_Vb"}},
     {"Vc", "Volts CN/BC", {"ChartTHD_Vc"},
      {"SeriesTHD_Vc"}}},
};

}  // namespace

TFrameQFN_THD_V::TFrameQFN_THD_V(TFormDeviceUI *AView) : TTesmoSpectrumPage(AView, Names)
{
    setObjectName(QStringLiteral("FrameQFN_THD_V"));
}
