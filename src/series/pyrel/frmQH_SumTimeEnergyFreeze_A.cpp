/*
 * Hands the shared tariff page the name of this frame.
 */
#include "series/pyrel/frmQH_SumTimeEnergyFreeze_A.h"

TFrameQH_SumTimeEnergyFreeze_A::TFrameQH_SumTimeEnergyFreeze_A(TFormDeviceUI *AView)
    : TPyrelTOUPage(AView, "TFrameQH_SumTimeEnergyFreeze_A")
{
}
