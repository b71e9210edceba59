/*
 * Relies on the shared TOU page for everything but its name.
 */
#include "series/pyrel/frmQH_MonthTimeEnergyFreeze_B.h"

TFrameQH_MonthTimeEnergyFreeze_B::TFrameQH_MonthTimeEnergyFreeze_B(TFormDeviceUI *AView)
    : TPyrelTOUPage(AView, "TFrameQH_MonthTimeEnergyFreeze_B")
{
}
