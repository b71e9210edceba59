/*
 * Relies on the shared tariff page, which gets this frame's name.
 */
#include "series/pyrel/frmQH_SumTimeEnergyFreeze_B.h"

TFrameQH_SumTimeEnergyFreeze_B::TFrameQH_SumTimeEnergyFreeze_B(TFormDeviceUI *AView)
    : TPyrelTOUPage(AView, "TFrameQH_SumTimeEnergyFreeze_B")
{
}
