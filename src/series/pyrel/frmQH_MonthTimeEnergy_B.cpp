/*
 * Contributes only a name; the shared TOU page does the rest.
 */
#include "series/pyrel/frmQH_MonthTimeEnergy_B.h"

TFrameQH_MonthTimeEnergy_B::TFrameQH_MonthTimeEnergy_B(TFormDeviceUI *AView)
    : TPyrelTOUPage(AView, "TFrameQH_MonthTimeEnergy_B")
{
}
