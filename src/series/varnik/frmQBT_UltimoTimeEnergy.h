#pragma once

#include "series/varnik/VarnikTariffPage.h"

// Energy > Prior Month TOU: the energy of the prior month per tariff, accumulated and (on meters
// that keep them) incremental. A click on an energy value presets the meter's register.
class TFrameQBT_UltimoTimeEnergy : public TVarnikTariffPage
{
    Q_OBJECT
public:
    explicit TFrameQBT_UltimoTimeEnergy(TFormDeviceUI *AView);
};
