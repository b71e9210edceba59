#pragma once

#include "shell/device/PageFrame.h"

class TEnergyLabel;

// Energy: the eight energy counters, each a label the user clicks to preset it, and "Reset
// Energy".
class TFrameQA_RTEnergy : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQA_RTEnergy(TFormDeviceUI *AView);

    // The clicked label's pair, by its tag (the offset from 0x0156).
    void LabelEp_posClick(TEnergyLabel *Label);
};
