/*
 * Describes the current and prior day to the base page; only the prior day has an end-time
 * caption.
 */
#include "series/pyrel/frmQH_DayVEligibility.h"

TFrameQH_DayVEligibility::TFrameQH_DayVEligibility(TFormDeviceUI *AView)
    : TPyrelEligibilityPage(AView, "FrameQH_DayVEligibility",
                            {{"Current Day: Run-Time", "Day", "", nullptr},
                             {"Prior Day: Run-Time", "YesterDay", "", "Prior Day ended at"}})
{
}
