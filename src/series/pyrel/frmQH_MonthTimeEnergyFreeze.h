#pragma once

#include "series/pyrel/PyrelTOUPage.h"

// Energy > Frozen Energy > Current Month TOU: the current month's energies per tariff as the
// last freeze left them.
// Its values take no clicks.
class TFrameQH_MonthTimeEnergyFreeze : public TPyrelTOUPage
{
    Q_OBJECT
public:
    explicit TFrameQH_MonthTimeEnergyFreeze(TFormDeviceUI *AView);
};
