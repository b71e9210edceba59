/*
 * Passes its name on and has no code beyond that.
 */
#include "series/pyrel/frmQH_MonthTimeEnergy_C.h"

TFrameQH_MonthTimeEnergy_C::TFrameQH_MonthTimeEnergy_C(TFormDeviceUI *AView)
    : TPyrelTOUPage(AView, "TFrameQH_MonthTimeEnergy_C")
{
}
