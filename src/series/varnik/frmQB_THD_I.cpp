/*
 * Gives the shared spectrum page its panel name, a single blank and the three ranged current
 * phases.
 */
#include "series/varnik/frmQB_THD_I.h"

namespace {

const TVarnikSpectrumPage::TNames Names = {
    "Panel18",
    " ",
    {RangedCurrentPhases[0], RangedCurrentPhases[1], RangedCurrentPhases[2]},
};

}  // namespace

TFrameQB_THD_I::TFrameQB_THD_I(TFormDeviceUI *AView) : TVarnikSpectrumPage(AView, Names)
{
    setObjectName(QStringLiteral("FrameQB_THD_I"));
}
