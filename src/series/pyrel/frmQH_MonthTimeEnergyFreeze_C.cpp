/*
 * Supplies the shared TOU page with this page's name only.
 */
#include "series/pyrel/frmQH_MonthTimeEnergyFreeze_C.h"

TFrameQH_MonthTimeEnergyFreeze_C::TFrameQH_MonthTimeEnergyFreeze_C(TFormDeviceUI *AView)
    : TPyrelTOUPage(AView, "TFrameQH_MonthTimeEnergyFreeze_C")
{
}
