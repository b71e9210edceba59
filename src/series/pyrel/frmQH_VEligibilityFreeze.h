#pragma once

#include "series/pyrel/PyrelEligibilityPage.h"

// Readings > Voltage Eligibility Ratio > Frozen: the day's, month's, year's and cumulative
// eligibility times and ratios as the last freeze left them.
class TFrameQH_VEligibilityFreeze : public TPyrelEligibilityPage
{
    Q_OBJECT
public:
    explicit TFrameQH_VEligibilityFreeze(TFormDeviceUI *AView);
};
