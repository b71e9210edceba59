/*
 * Describes two sections to the shared eligibility page; only the prior month passes a caption for
 * its end.
 */
#include "series/pyrel/frmQH_MonthVEligibility.h"

TFrameQH_MonthVEligibility::TFrameQH_MonthVEligibility(TFormDeviceUI *AView)
    : TPyrelEligibilityPage(AView, "FrameQH_MonthVEligibility",
                            {{"Current Month: Run-Time", "Month", "", nullptr},
                             {"Prior Month: Run-Time", "Ultimo", "", "Prior Month ended at"}})
{
}
