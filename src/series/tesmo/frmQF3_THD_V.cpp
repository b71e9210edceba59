#include "series/tesmo/frmQF3_THD_V.h"

namespace {

// The R and R2 titles have two blanks before the bracket.
const TTesmoSpectrumPage::TNames Names = {
    TTesmoSpectrumPage::TKind::Ranged,
    "Panel17",
    "  ",
    3,
    {RangedVoltagePhases[0], RangedVoltagePhases[1], RangedVoltagePhases[2]},
};

}  // namespace

TFrameQF3_THD_V::TFrameQF3_THD_V(TFormDeviceUI *AView) : TTesmoSpectrumPage(AView, Names)
{
    setObjectName(QStringLiteral("FrameQF3_THD_V"));
}
