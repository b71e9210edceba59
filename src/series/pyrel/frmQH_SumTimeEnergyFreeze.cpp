/*
 * The shared tariff page does everything, told only this frame's name.
 */
#include "series/pyrel/frmQH_SumTimeEnergyFreeze.h"

TFrameQH_SumTimeEnergyFreeze::TFrameQH_SumTimeEnergyFreeze(TFormDeviceUI *AView)
    : TPyrelTOUPage(AView, "TFrameQH_SumTimeEnergyFreeze")
{
}
