#pragma once

#include "series/pyrel/PyrelTOUPage.h"

// Energy > Frozen Energy > Cumulative TOU > A: the cumulative energies per tariff as the last
// freeze left them, of phase A, no Es and no Total.
// Its values take no clicks.
class TFrameQH_SumTimeEnergyFreeze_A : public TPyrelTOUPage
{
    Q_OBJECT
public:
    explicit TFrameQH_SumTimeEnergyFreeze_A(TFormDeviceUI *AView);
};
