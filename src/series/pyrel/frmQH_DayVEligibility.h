#pragma once

#include "series/pyrel/PyrelEligibilityPage.h"

// Readings > Voltage Eligibility Ratio > Daily: the current and the prior day's eligibility times
// (hh:nn:ss) and ratios, and when the prior day ended.
class TFrameQH_DayVEligibility : public TPyrelEligibilityPage
{
    Q_OBJECT
public:
    explicit TFrameQH_DayVEligibility(TFormDeviceUI *AView);
};
