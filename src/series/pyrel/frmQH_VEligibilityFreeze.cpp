/*
 * Sets up the shared eligibility page with four entries, for day, month, year and accumulation,
 * each marked "_frz" so that the frozen values are meant.
 */
#include "series/pyrel/frmQH_VEligibilityFreeze.h"

TFrameQH_VEligibilityFreeze::TFrameQH_VEligibilityFreeze(TFormDeviceUI *AView)
    : TPyrelEligibilityPage(AView, "FrameQH_VEligibilityFreeze",
                            {{"Current Day: Run-Time", "Day", "_frz", nullptr},
                             {"Current Month: Run-Time", "Month", "_frz", nullptr},
                             {"Current Year: Run-Time", "Year", "_frz", nullptr},
                             {"Accumulation: Run-Time", "Sum", "_frz", nullptr}})
{
}
