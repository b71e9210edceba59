#pragma once

#include "shell/device/PageFrame.h"

// The THD total page of the families with harmonic readings: the total harmonic distortion of
// the voltages and the currents, and per phase the odd and even distortion, THFF and crest
// factor of the voltages and the K factor of the currents, one column per phase in the two lower
// panels. The families' pages differ only in what their layout says.
struct TTHDTotalLayout
{
    bool FourthCurrent;     // the fourth current's total, odd and even THD and K factor too
    bool ThffBeforeCrest;   // a voltage phase's THFF stands above its crest factor
};

class TTHDTotalPage : public TPageFrame
{
    Q_OBJECT
public:
    TTHDTotalPage(TFormDeviceUI *AView, const char *ObjectName, const TTHDTotalLayout &Layout);
};
