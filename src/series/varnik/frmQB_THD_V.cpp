#include "series/varnik/frmQB_THD_V.h"

namespace {

// The R and R2 titles have two blanks before the bracket.
const TVarnikSpectrumPage::TNames Names = {
    "Panel17",
    "  ",
    {RangedVoltagePhases[0], RangedVoltagePhases[1], RangedVoltagePhases[2]},
};

}  // namespace

TFrameQB_THD_V::TFrameQB_THD_V(TFormDeviceUI *AView) : TVarnikSpectrumPage(AView, Names)
{
    setObjectName(QStringLiteral("FrameQB_THD_V"));
}
