#pragma once

#include "series/pyrel/PyrelEligibilityPage.h"

// Readings > Voltage Eligibility Ratio > Cumulative: the eligibility times and ratios since the
// last reset; no prior period.
class TFrameQH_SumVEligibility : public TPyrelEligibilityPage
{
    Q_OBJECT
public:
    explicit TFrameQH_SumVEligibility(TFormDeviceUI *AView);
};
