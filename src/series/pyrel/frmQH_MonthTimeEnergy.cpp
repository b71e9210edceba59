/*
 * Adds nothing to the shared TOU page but its own name.
 */
#include "series/pyrel/frmQH_MonthTimeEnergy.h"

TFrameQH_MonthTimeEnergy::TFrameQH_MonthTimeEnergy(TFormDeviceUI *AView)
    : TPyrelTOUPage(AView, "TFrameQH_MonthTimeEnergy")
{
}
