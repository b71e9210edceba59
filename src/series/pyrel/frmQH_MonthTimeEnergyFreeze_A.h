#pragma once

#include "series/pyrel/PyrelTOUPage.h"

// Energy > Frozen Energy > Current Month TOU > A: the current month's energies per tariff as the
// last freeze left them, of phase A, no Es and no Total.
// Its values take no clicks.
class TFrameQH_MonthTimeEnergyFreeze_A : public TPyrelTOUPage
{
    Q_OBJECT
public:
    explicit TFrameQH_MonthTimeEnergyFreeze_A(TFormDeviceUI *AView);
};
