/*
 * Hands its name to the shared TOU page, which builds it.
 */
#include "series/pyrel/frmQH_MonthTimeEnergyFreeze.h"

TFrameQH_MonthTimeEnergyFreeze::TFrameQH_MonthTimeEnergyFreeze(TFormDeviceUI *AView)
    : TPyrelTOUPage(AView, "TFrameQH_MonthTimeEnergyFreeze")
{
}
