/*
 * Supplies the shared tariff page with the name of this frame.
 */
#include "series/pyrel/frmQH_SumTimeEnergy_C.h"

TFrameQH_SumTimeEnergy_C::TFrameQH_SumTimeEnergy_C(TFormDeviceUI *AView)
    : TPyrelTOUPage(AView, "TFrameQH_SumTimeEnergy_C")
{
}
