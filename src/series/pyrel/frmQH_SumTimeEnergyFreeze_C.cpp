/*
 * Adds only its own name to the shared tariff page.
 */
#include "series/pyrel/frmQH_SumTimeEnergyFreeze_C.h"

TFrameQH_SumTimeEnergyFreeze_C::TFrameQH_SumTimeEnergyFreeze_C(TFormDeviceUI *AView)
    : TPyrelTOUPage(AView, "TFrameQH_SumTimeEnergyFreeze_C")
{
}
