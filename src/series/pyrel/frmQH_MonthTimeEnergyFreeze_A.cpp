/*
 * Differs from the other TOU pages only by the name passed.
 */
#include "series/pyrel/frmQH_MonthTimeEnergyFreeze_A.h"

TFrameQH_MonthTimeEnergyFreeze_A::TFrameQH_MonthTimeEnergyFreeze_A(TFormDeviceUI *AView)
    : TPyrelTOUPage(AView, "TFrameQH_MonthTimeEnergyFreeze_A")
{
}
