/*
 * Only the name passed to the shared tariff page is specific here.
 */
#include "series/pyrel/frmQH_SumTimeEnergy_B.h"

TFrameQH_SumTimeEnergy_B::TFrameQH_SumTimeEnergy_B(TFormDeviceUI *AView)
    : TPyrelTOUPage(AView, "TFrameQH_SumTimeEnergy_B")
{
}
