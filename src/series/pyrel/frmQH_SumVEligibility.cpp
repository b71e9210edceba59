/*
 * Sets up the shared eligibility page with one entry, the accumulated run time.
 */
#include "series/pyrel/frmQH_SumVEligibility.h"

TFrameQH_SumVEligibility::TFrameQH_SumVEligibility(TFormDeviceUI *AView)
    : TPyrelEligibilityPage(AView, "FrameQH_SumVEligibility",
                            {{"Accumulation: Run-Time", "Sum", "", nullptr}})
{
}
