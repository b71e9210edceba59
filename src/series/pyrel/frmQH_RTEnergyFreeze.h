#pragma once

#include "shell/device/PageFrame.h"

// Energy > Frozen Energy > Real-Time: the nine energy counters as the last freeze left them.
// Its values take no clicks.
class TFrameQH_RTEnergyFreeze : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQH_RTEnergyFreeze(TFormDeviceUI *AView);
};
