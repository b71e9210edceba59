#pragma once

#include "series/pyrel/PyrelTOUPage.h"

// Energy > Frozen Energy > Cumulative TOU: the cumulative energies per tariff as the last freeze
// left them.
// Its values take no clicks.
class TFrameQH_SumTimeEnergyFreeze : public TPyrelTOUPage
{
    Q_OBJECT
public:
    explicit TFrameQH_SumTimeEnergyFreeze(TFormDeviceUI *AView);
};
