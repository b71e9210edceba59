#pragma once

#include "series/pyrel/PyrelTOUPage.h"

// Energy > Frozen Energy > Cumulative TOU > B: the cumulative energies per tariff as the last
// freeze left them, of phase B, no Es and no Total.
// Its values take no clicks.
class TFrameQH_SumTimeEnergyFreeze_B : public TPyrelTOUPage
{
    Q_OBJECT
public:
    explicit TFrameQH_SumTimeEnergyFreeze_B(TFormDeviceUI *AView);
};
