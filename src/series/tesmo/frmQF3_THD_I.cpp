/*
 * Describes the three phases and the fourth current to TTesmoSpectrumPage.
 */
#include "series/tesmo/frmQF3_THD_I.h"

namespace {

// The count 4 must match the phase entries. The single blank stands before the bracket in titles.
const TTesmoSpectrumPage::TNames Names = {
    TTesmoSpectrumPage::TKind::Ranged,
    "Panel18",
    " ",
    4,
    {RangedCurrentPhases[0], RangedCurrentPhases[1], RangedCurrentPhases[2],
     {"I4", "I 4", {"ChartTHD_I4", "ChartTHD_RI4", "ChartTHD_RI42"},
      {"SeriesTHD_I4", "SeriesTHD_RI4", "SeriesTHD_RI42"}}},
};

}  // namespace

TFrameQF3_THD_I::TFrameQF3_THD_I(TFormDeviceUI *AView) : TTesmoSpectrumPage(AView, Names)
{
    setObjectName(QStringLiteral("FrameQF3_THD_I"));
}
