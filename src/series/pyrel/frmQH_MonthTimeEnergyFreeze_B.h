#pragma once

#include "series/pyrel/PyrelTOUPage.h"

// Energy > Frozen Energy > Current Month TOU > B: the current month's energies per tariff as the
// last freeze left them, of phase B, no Es and no Total.
// Its values take no clicks.
class TFrameQH_MonthTimeEnergyFreeze_B : public TPyrelTOUPage
{
    Q_OBJECT
public:
    explicit TFrameQH_MonthTimeEnergyFreeze_B(TFormDeviceUI *AView);
};
