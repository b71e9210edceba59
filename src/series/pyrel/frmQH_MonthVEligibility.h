#pragma once

#include "series/pyrel/PyrelEligibilityPage.h"

// Readings > Voltage Eligibility Ratio > Monthly: the current and the prior month's eligibility
// times and ratios, and when the prior month ended.
class TFrameQH_MonthVEligibility : public TPyrelEligibilityPage
{
    Q_OBJECT
public:
    explicit TFrameQH_MonthVEligibility(TFormDeviceUI *AView);
};
