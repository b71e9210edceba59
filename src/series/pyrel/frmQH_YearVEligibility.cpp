/*
 * Describes the two yearly periods to the base page; only the prior year has an end caption.
 */
#include "series/pyrel/frmQH_YearVEligibility.h"

TFrameQH_YearVEligibility::TFrameQH_YearVEligibility(TFormDeviceUI *AView)
    : TPyrelEligibilityPage(AView, "FrameQH_YearVEligibility",
                            {{"Current Year: Run-Time", "Year", "", nullptr},
                             {"Prior Year: Run-Time", "LastYear", "", "Prior Year ended at"}})
{
}
