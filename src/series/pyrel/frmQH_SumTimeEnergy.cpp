/*
 * Passes its page name to the shared tariff page, nothing more.
 */
#include "series/pyrel/frmQH_SumTimeEnergy.h"

TFrameQH_SumTimeEnergy::TFrameQH_SumTimeEnergy(TFormDeviceUI *AView)
    : TPyrelTOUPage(AView, "TFrameQH_SumTimeEnergy")
{
}
