#pragma once

#include "series/varnik/VarnikTariffPage.h"

// Energy > Current Month TOU: the energy of the current month per tariff, accumulated and (on
// meters that keep them) incremental, and the maximum demand per tariff with its moment. A click
// on an energy value presets the meter's register; each Clear button clears one tariff's demand.
class TFrameQBT_SumTimeEnergy : public TVarnikTariffPage
{
    Q_OBJECT
public:
    explicit TFrameQBT_SumTimeEnergy(TFormDeviceUI *AView);
};
