#pragma once

#include "series/pyrel/PyrelEligibilityPage.h"

// Readings > Voltage Eligibility Ratio > Yearly: the current and the prior year's eligibility
// times and ratios, and when the prior year ended.
class TFrameQH_YearVEligibility : public TPyrelEligibilityPage
{
    Q_OBJECT
public:
    explicit TFrameQH_YearVEligibility(TFormDeviceUI *AView);
};
