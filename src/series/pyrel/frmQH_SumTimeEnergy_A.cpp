/*
 * Leaves all work to the shared tariff page, passing its name.
 */
#include "series/pyrel/frmQH_SumTimeEnergy_A.h"

TFrameQH_SumTimeEnergy_A::TFrameQH_SumTimeEnergy_A(TFormDeviceUI *AView)
    : TPyrelTOUPage(AView, "TFrameQH_SumTimeEnergy_A")
{
}
