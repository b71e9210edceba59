/*
 * Builds through the shared TOU page, which receives just the name.
 */
#include "series/pyrel/frmQH_MonthTimeEnergy_A.h"

TFrameQH_MonthTimeEnergy_A::TFrameQH_MonthTimeEnergy_A(TFormDeviceUI *AView)
    : TPyrelTOUPage(AView, "TFrameQH_MonthTimeEnergy_A")
{
}
