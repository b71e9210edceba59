#pragma once

#include "shell/device/PageFrame.h"

#include <initializer_list>

// One group of a voltage eligibility reading page: the run time of the period and, for each
// voltage and for the three phases together, the eligibility time and ratio. Its value labels
// are "Label" + Stem + the quantity ("VRunTime", "VaETime", "VaERatio", ...) + Suffix; a group of
// a prior period also shows when that period ended ("Label" + Stem + "VERecTime").
struct TPyrelEligibilityGroup
{
    const char *Caption;          // of the run time: "Current Day: Run-Time"
    const char *Stem;             // "Day", "YesterDay", ...
    const char *Suffix;           // "" or "_frz"
    const char *EndedAtCaption;   // "Prior Day ended at"; nullptr: no end of period
};

// What the five voltage eligibility reading pages share: a panel per group, filled by the
// display decoder; the page holds no values of its own.
class TPyrelEligibilityPage : public TPageFrame
{
    Q_OBJECT
protected:
    TPyrelEligibilityPage(TFormDeviceUI *AView, const char *ObjectName,
                          std::initializer_list<TPyrelEligibilityGroup> Groups);
};
